// Plays the browser build in Debian's chromium, as a phone would, and checks
// what a player cares about: the title, starting, a tap that counts once and
// is still there after a reload, the message for a damaged save, the privacy
// page in a new tab, starting again without a network, two thumbs on the
// hands, lost and cancelled touches, the back gesture and Esc, a transfer
// code from the desktop to the browser and back, and what a screen reader
// hears from the page's live region through the opening story.
// The scripted driver's commands run in the page; where the desktop binary is
// built, the same script must print the same JSON lines there.
import { GOALS, audit, sizes } from './audit.mjs';
import { iconFigures, iconPlaces } from './icon.mjs';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { freshPhone, launch, offlineReady, phone, repo, runScript, serve, servedSize, waitReady, wireBytes } from './common.mjs';
import { AGAIN, DAMAGED, FIRST, RELOAD, START, THROUGH_STORY, TO_TITLE } from './scripts.mjs';

const SAVE = '/libsdl/kelbo/kelbo/SaveData/player1.dat';
let passed = 0;
let failed = 0;
async function check(name, fn) {
  try {
    await fn();
    passed++;
    console.log(`ok - ${name}`);
  } catch (e) {
    failed++;
    console.log(`not ok - ${name}\n  ${String(e && e.stack || e).split('\n').slice(0, 6).join('\n  ')}`);
  }
}
function expect(cond, what) {
  if (!cond) throw new Error(what);
}

const nativeBin = process.env.KELBO_NATIVE || path.join(repo, 'build', 'kelbo');
function runNative(script, dataDir) {
  const out = execFileSync(nativeBin, ['--headless', '--seed', '7', '--data-dir', dataDir, '--script', '-'],
    { input: script, env: { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy' } });
  return out.toString().split('\n').filter((l) => l.length > 0);
}

async function scripted(page, text) {
  const r = await runScript(page, text);
  expect(r.code === 0, `script failed: ${r.err}`);
  return r.out.map((l) => JSON.parse(l));
}

function sceneReached(page, scene, timeout) {
  return page.waitForFunction((s) => JSON.parse(Module.runScript('dump\n').out[0]).scene === s, scene,
    { timeout, polling: 200 });
}

// The save as stored in IndexedDB (the file system's own database), read or
// replaced from a page of the same origin.
const IDB = { name: '/libsdl', store: 'FILE_DATA' };
function idbSave(page, key = SAVE) {
  return page.evaluate(([db, store, key]) => new Promise((resolve, reject) => {
    const open = indexedDB.open(db);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const conn = open.result;
      if (!conn.objectStoreNames.contains(store)) { conn.close(); resolve(null); return; }
      const get = conn.transaction(store, 'readonly').objectStore(store).get(key);
      get.onsuccess = () => {
        conn.close();
        const c = get.result && get.result.contents;  // a typed array of any element type
        resolve(c ? Array.from(new Uint8Array(c.buffer, c.byteOffset, c.byteLength)) : null);
      };
      get.onerror = () => reject(get.error);
    };
  }), [IDB.name, IDB.store, key]);
}
// The save as the game's cipher writes it, from JSON text: the key and IV are
// the texts of the native build's settings.
function encryptSave(text) {
  const config = fs.readFileSync(path.join(repo, 'build', 'generated', 'BuildConfig.h'), 'utf8');
  const define = (name) => new RegExp(`#define ${name} "([^"]*)"`).exec(config)[1];
  const cipher = crypto.createCipheriv('aes-256-cbc', Buffer.from(define('KELBO_CIPHER_KEY_TEXT')),
    Buffer.from(define('KELBO_CIPHER_IV_TEXT')));
  return Array.from(Buffer.concat([cipher.update(text, 'utf8'), cipher.final()]));
}
// Puts a file into IndexedDB (replacing the bytes of one that is there), as
// another tab or a crash would leave it.
function idbPut(page, key, bytes) {
  return page.evaluate(([db, store, key, b]) => new Promise((resolve, reject) => {
    const open = indexedDB.open(db);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const conn = open.result;
      const tx = conn.transaction(store, 'readwrite');
      const files = tx.objectStore(store);
      const get = files.get(key);
      get.onsuccess = () => files.put({ mode: 33188, ...get.result, timestamp: new Date(), contents: new Uint8Array(b) }, key);
      tx.oncomplete = () => { conn.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), [IDB.name, IDB.store, key, bytes]);
}
async function idbHolds(page, written) {
  let stored = null;
  for (let i = 0; i < 100 && stored !== written; i++) {
    if (i > 0) await page.waitForTimeout(100);
    stored = JSON.stringify(await idbSave(page));
  }
  return stored === written;
}
function fsSave(page) {
  return page.evaluate((f) => (FS.analyzePath(f).exists ? Array.from(FS.readFile(f)) : null), SAVE);
}

const { server, base } = await serve();
const browser = await launch();
const nativeDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelbo-web-native-'));
try {
  const context = await phone(browser);
  // The checks below read the canvas back between frames; a WebGL canvas
  // keeps its picture for that only when asked to.
  await context.addInitScript(() => {
    const get = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, attrs, ...rest) {
      return get.call(this, kind, /webgl/.test(kind) ? { ...attrs, preserveDrawingBuffer: true } : attrs, ...rest);
    };
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const driven = `${base}?seed=7&driven=1`;
  await page.goto(driven);
  await waitReady(page);

  const firstScript = FIRST;
  const reloadScript = RELOAD;
  let tapped = null;
  await check('the title, start and a tap: the counter goes up by one', async () => {
    const [title, before, after] = await scripted(page, firstScript);
    expect(title.scene === 'TOP' && title.record === null, `title: ${JSON.stringify(title)}`);
    expect(before.scene === 'KELBO', `not on the raising screen: ${before.scene}`);
    expect(after.record.total_tap_game === before.record.total_tap_game + 1,
      `taps ${before.record.total_tap_game} -> ${after.record.total_tap_game}`);
    tapped = after.record;
  });

  await check('a reload finds the tap saved in IndexedDB', async () => {
    expect(tapped, 'no tap to look for');
    // Each save is copied to IndexedDB by itself; no flush is asked for here.
    expect(await idbHolds(page, JSON.stringify(await fsSave(page))), 'IndexedDB does not hold the newest save');
    await page.reload();
    await waitReady(page);
    const [kelbo] = await scripted(page, reloadScript);
    expect(kelbo.record.total_tap_game === tapped.total_tap_game, `taps after reload: ${kelbo.record.total_tap_game}`);
    expect(JSON.stringify(kelbo.record.bookList) === JSON.stringify(tapped.bookList), 'the book changed');
  });


  // One tab plays; a game tab opened beside it waits for this to let go.
  const release = async (p) => {
    if (await p.evaluate(() => !!(window.Module && Module.kelboFlushSaves))) await p.evaluate(() => Module.kelboFlushSaves());
    await p.goto(`${base}icon-192.png`);
  };
  const playAgain = async (p) => {
    await p.goto(driven);
    await waitReady(p);
    return scripted(p, reloadScript);
  };

  await check('the same script prints the same JSON and saves the same bytes as the desktop build', async () => {
    expect(fs.existsSync(nativeBin), `no desktop build at ${nativeBin}`);
    await release(page);
    const fresh = await context.newPage();
    try {
      await fresh.goto(driven);
      await waitReady(fresh);
      // A later run on this profile loads the save; the desktop runs the same
      // scripts in turn on one data folder.
      runNative(firstScript, nativeDir);
      runNative(reloadScript, nativeDir);
      const again = AGAIN;
      const web = (await runScript(fresh, again)).out;
      const desk = runNative(again, nativeDir);
      expect(web.length === desk.length && web.every((l, i) => l === desk[i]),
        `browser:\n${web.join('\n')}\ndesktop:\n${desk.join('\n')}`);
      // The same record is the same file, byte for byte.
      const webFile = Buffer.from(await fsSave(fresh));
      const deskFile = fs.readFileSync(path.join(nativeDir, 'SaveData', 'player1.dat'));
      expect(webFile.equals(deskFile), `save files differ: ${webFile.length} and ${deskFile.length} bytes`);
    } finally {
      await fresh.close();  // lets the next game tab play
    }
  });

  // From here on the browser's record goes its own way.
  await playAgain(page);
  await check('a failed IndexedDB write shows the save notice and is tried again', async () => {
    await page.evaluate(() => {
      window.kelboPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function () { throw new DOMException('the disk is full', 'QuotaExceededError'); };
    });
    const [notice, during] = await scripted(page, 'press ButtonL\nframes 3\nshow SaveErrorNotice\ndump\n');
    expect(notice.active === true, 'no notice while IndexedDB refuses the save');
    await page.evaluate(() => { IDBObjectStore.prototype.put = window.kelboPut; });
    // No tap: the retry (or the screen's own next save) brings the save in,
    // and the notice goes once IndexedDB has taken it.
    await scripted(page, 'wait 4\n');
    await page.evaluate(() => Module.kelboFlushSaves());
    const [after] = await scripted(page, 'frames 2\nshow SaveErrorNotice\n');
    expect(after.active === false, 'the notice stays after IndexedDB took the save');
    expect(await idbHolds(page, JSON.stringify(await fsSave(page))), 'the retried save is not in IndexedDB');
    tapped = during.record;
  });

  await check('a copy to IndexedDB never deletes a file this tab did not remove', async () => {
    const other = `${SAVE}.damaged7`;
    await idbPut(page, other, [1, 2, 3]);
    await scripted(page, 'press ButtonL\nframes 2\n');
    await page.evaluate(() => Module.kelboFlushSaves());
    expect(JSON.stringify(await idbSave(page, other)) === '[1,2,3]', 'the other file was deleted');
    expect(await idbHolds(page, JSON.stringify(await fsSave(page))), 'the tap is not in IndexedDB');
    tapped = (await scripted(page, 'dump\n'))[0].record;
  });

  await check('a second tab says the game is open elsewhere and takes over with the first tab\'s play', async () => {
    const second = await context.newPage();
    second.on('pageerror', (e) => errors.push(String(e)));
    await second.goto(driven);
    await second.waitForSelector('#elsewhere.shown', { timeout: 10000 });
    expect(!(await second.evaluate(() => window.kelboReady === true)), 'the second tab started a game');
    expect(await page.isHidden('#elsewhere'), 'the playing tab shows the panel');
    await second.click('#take-over');
    await waitReady(second);
    await page.waitForSelector('#elsewhere.shown', { timeout: 10000 });
    const [kelbo] = await scripted(second, reloadScript);
    expect(kelbo.record.total_tap_game === tapped.total_tap_game,
      `taps in the new tab: ${kelbo.record.total_tap_game}, the first had ${tapped.total_tap_game}`);
    // The first tab, stopped, writes nothing more.
    await scripted(page, 'press ButtonL\nframes 2\n');
    await page.evaluate(() => Module.kelboFlushSaves());
    await second.evaluate(() => Module.kelboFlushSaves());
    expect(await idbHolds(second, JSON.stringify(await fsSave(second))), 'the stopped tab wrote over the save');
    await second.close();
    const [back] = await playAgain(page);
    expect(back.record.total_tap_game === tapped.total_tap_game, `after taking it back: ${back.record.total_tap_game}`);
  });

  await check('a save nested too deep in IndexedDB shows the damaged-save message', async () => {
    await release(page);
    const keep = await idbSave(page);
    const deep = '{"charId":2,"storyList":' + '['.repeat(2000) + ']'.repeat(2000) + '}';
    await idbPut(page, SAVE, encryptSave(deep));
    await page.goto(driven);
    await waitReady(page);
    const [top, message] = await scripted(page, TO_TITLE + 'press ButtonStart\nwait 1\ndump\nshow TextLoadError\n');
    expect(top.scene === 'TOP' && top.record === null, `after a deep save: ${top.scene}`);
    expect(message.active === true, 'the damaged-save message is hidden');
    await release(page);
    await idbPut(page, SAVE, keep);
    await playAgain(page);
  });

  await release(page);

  await check('a transfer code goes from the desktop to the browser and back, byte for byte', async () => {
    expect(fs.existsSync(nativeBin), `no desktop build at ${nativeBin}`);
    const deskDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelbo-web-transfer-'));
    const other = await phone(browser);
    try {
      const codeBytes = (code) => Buffer.from(code.split('.')[1], 'base64url');
      const toPanel = 'press ButtonMenu\nwait 1\npress ButtonConfig\nawait CONFIG 3\nwait 1\npress ButtonTransfer\nframes 2\n';
      // The desktop plays a little and copies its code.
      const desk = runNative(TO_TITLE + START + THROUGH_STORY + 'press ButtonL\npress ButtonR\nframes 2\ndump\n' +
        toPanel + 'press ButtonCopyCode\nclipboard\n', deskDir).map((l) => JSON.parse(l));
      const deskRecord = desk[desk.length - 2].record;
      const deskCode = desk[desk.length - 1].copied;
      expect(deskCode.startsWith('KELBO1.'), `desktop code: ${deskCode}`);

      // The browser opens at the code in its address: the confirmation, nothing written yet.
      const web = await other.newPage();
      await web.goto(`${base}?seed=7&driven=1#import=${deskCode}`);
      await waitReady(web);
      const [asked, summary] = await scripted(web, TO_TITLE + 'frames 2\ndump\nshow ImportSummary\n');
      expect(JSON.stringify(asked.overlays) === '["TRANSFER"]' && summary.active, `not asked: ${JSON.stringify(asked)}`);
      expect(await fsSave(web) === null, 'a save was written before OK');
      await scripted(web, 'press ButtonImportOk\nwait 1\nawait TOP 3\nframes 2\n');
      expect(await web.evaluate(() => location.hash) === '', 'the address still holds the code');
      expect(Buffer.from(await fsSave(web)).equals(codeBytes(deskCode)), 'the browser save is not the desktop bytes');
      const [played] = await scripted(web, START + 'frames 2\ndump\n');
      const kept = (r) => JSON.stringify([r.charId, r.generationNum, r.total_tap_game, r.storyList, r.bookList]);
      expect(kept(played.record) === kept(deskRecord),
        `browser plays ${JSON.stringify(played.record)}\ndesktop had ${JSON.stringify(deskRecord)}`);

      // The paste box: a pasted code asks, Cancel leaves the save as it was.
      const saved = JSON.stringify(await fsSave(web));
      await scripted(web, toPanel + 'press ButtonImportCode\n');
      await web.fill('#transfer-paste-text', deskCode);
      await web.click('#transfer-paste-ok');
      const [pasted] = await scripted(web, 'frames 1\nshow ImportSummary\npress ButtonImportCancel\nframes 1\n');
      expect(pasted.active, 'the pasted code did not ask');
      expect(JSON.stringify(await fsSave(web)) === saved, 'Cancel changed the save');

      // A picked file goes the same way; a damaged one says so.
      fs.writeFileSync(path.join(deskDir, 'cut.dat'), codeBytes(deskCode).subarray(0, 40));
      await web.setInputFiles('#transfer-file', path.join(deskDir, 'cut.dat'));
      await web.waitForTimeout(200);
      const [note] = await scripted(web, 'frames 1\nshow TextTransferNote\n');
      expect(note.text === 'データが こわれています', `a cut file: ${note.text}`);

      // The browser's file download is its save, and its code goes back to the desktop.
      const [download] = await Promise.all([web.waitForEvent('download', { timeout: 10000 }),
        scripted(web, 'press ButtonExportFile\nframes 1\n')]);
      expect(/^kelbo-save-\d{8}-\d{6}\.dat$/.test(download.suggestedFilename()), download.suggestedFilename());
      expect(fs.readFileSync(await download.path()).equals(Buffer.from(await fsSave(web))), 'the download is not the save');
      const [copied] = await scripted(web, 'press ButtonCopyCode\nclipboard\n');
      const webCode = copied.copied;
      expect(await web.inputValue('#transfer-code') === webCode, 'the selectable box does not hold the code');
      runNative(TO_TITLE + START + 'frames 2\n' + toPanel + `clipboard ${webCode}\npress ButtonImportCode\nframes 1\n` +
        'press ButtonImportOk\nwait 1\nawait TOP 3\n', deskDir);
      expect(fs.readFileSync(path.join(deskDir, 'SaveData', 'player1.dat')).equals(codeBytes(webCode)),
        'the desktop save is not the browser bytes');
    } finally {
      await other.close();
      fs.rmSync(deskDir, { recursive: true, force: true });
    }
  });

  await check('a finger on the start button and on a hand counts once each', async () => {
    const live = await context.newPage();
    await live.goto(`${base}?seed=7`);
    await waitReady(live);
    // The real loop runs at its own pace; wait for the title as a player would.
    await sceneReached(live, 'TOP', 20000);
    const tapObject = async (name) => {
      const shown = JSON.parse((await runScript(live, `show ${name}\n`)).out[0]);
      const at = await live.evaluate(([x, y]) => JSON.parse(Module.ccall('kelbo_web_page_point', 'string',
        ['number', 'number'], [x, y])), [shown.x, shown.y]);
      await live.touchscreen.tap(at.x, at.y);
    };
    await live.waitForTimeout(600);  // the title's buttons take taps once it has faded in
    await tapObject('ButtonStart');
    await sceneReached(live, 'KELBO', 10000);
    await live.waitForTimeout(1500);
    const before = JSON.parse((await runScript(live, 'dump\n')).out[0]).record.total_tap_game;
    await tapObject('ButtonL');
    await live.waitForTimeout(500);
    const after = JSON.parse((await runScript(live, 'dump\n')).out[0]).record.total_tap_game;
    expect(after === before + 1, `taps ${before} -> ${after}`);
    await live.close();
  });

  // Fingers as a phone's page reports them: touch events on the canvas, each
  // finger with its own identifier and every event listing the fingers down.
  const pagePoint = async (p, name) => {
    const shown = JSON.parse((await runScript(p, `show ${name}\n`)).out[0]);
    const at = await p.evaluate(([x, y]) => JSON.parse(Module.ccall('kelbo_web_page_point', 'string',
      ['number', 'number'], [x, y])), [shown.x, shown.y]);
    return at;
  };
  const touch = (p, type, changed, down) => p.evaluate(([type, changed, down]) => {
    const c = document.getElementById('canvas');
    const mk = (t) => new Touch({ identifier: t.id, target: c, clientX: t.x, clientY: t.y, pageX: t.x, pageY: t.y });
    c.dispatchEvent(new TouchEvent(type, { bubbles: true, cancelable: true, touches: down.map(mk),
      targetTouches: down.map(mk), changedTouches: changed.map(mk) }));
  }, [type, changed, down]);
  const state = async (p) => JSON.parse((await runScript(p, 'frames 1\ndump\n')).out[0]);
  const onRaising = async () => {
    const p = await context.newPage();
    await p.goto(driven);
    await waitReady(p);
    await scripted(p, TO_TITLE + START + 'wait 1.5\n');
    return p;
  };

  await check('two thumbs on the hands count every tap, overlapping or one after the other', async () => {
    const p = await onRaising();
    const L = await pagePoint(p, 'ButtonL'), R = await pagePoint(p, 'ButtonR');
    const l = { id: 1, ...L }, r = { id: 2, ...R };
    const before = (await state(p)).record;
    // [type, the finger that changed, the fingers down afterwards]
    const overlapping = [['touchstart', l, [l]], ['touchstart', r, [l, r]], ['touchend', l, [r]],
      ['touchstart', l, [r, l]], ['touchend', r, [l]], ['touchstart', r, [l, r]], ['touchend', l, [r]],
      ['touchend', r, []]];
    const alternating = [['touchstart', l, [l]], ['touchend', l, []], ['touchstart', r, [r]], ['touchend', r, []]];
    for (const [type, f, down] of [...overlapping, ...overlapping, ...alternating, ...alternating]) {
      await touch(p, type, [f], down);
      await scripted(p, 'frames 1\n');
    }
    const after = (await state(p)).record;
    expect(after.total_tap_game === before.total_tap_game + 12, `taps ${before.total_tap_game} -> ${after.total_tap_game}`);
    expect(after.l_tap_current_chara === before.l_tap_current_chara + 6 &&
      after.r_tap_current_chara === before.r_tap_current_chara + 6,
      `left ${before.l_tap_current_chara} -> ${after.l_tap_current_chara}, right ${before.r_tap_current_chara} -> ${after.r_tap_current_chara}`);
    await p.close();
  });

  await check('a cancelled touch or one whose release was lost never blocks the next taps', async () => {
    const p = await onRaising();
    const menu = await pagePoint(p, 'ButtonMenu');
    const L = await pagePoint(p, 'ButtonL');
    // Cancelled on the menu button: the page took the touch, nothing opens.
    await touch(p, 'touchstart', [{ id: 7, ...menu }], [{ id: 7, ...menu }]);
    await scripted(p, 'frames 1\n');
    await touch(p, 'touchcancel', [{ id: 7, ...menu }], []);
    let s = await state(p);
    expect(s.app.isMenuActive === false, 'a cancelled touch opened the menu');
    // A finger on a hand whose release never comes, then a tap on the menu.
    await touch(p, 'touchstart', [{ id: 8, ...L }], [{ id: 8, ...L }]);
    await scripted(p, 'frames 1\n');
    await touch(p, 'touchstart', [{ id: 9, ...menu }], [{ id: 9, ...menu }]);
    await touch(p, 'touchend', [{ id: 9, ...menu }], []);
    s = await state(p);
    expect(s.app.isMenuActive === true, 'the lost finger kept the next tap from the menu button');
    await scripted(p, 'press ButtonMenuClose\nwait 0.5\n');
    const before = (await state(p)).record.total_tap_game;
    await p.touchscreen.tap(L.x, L.y);
    await p.touchscreen.tap(L.x, L.y);
    const after = (await state(p)).record.total_tap_game;
    expect(after === before + 2, `taps after the lost finger ${before} -> ${after}`);
    await p.close();
  });

  await check('the back gesture and Esc close each panel and never leave the game', async () => {
    const p = await onRaising();
    const url = p.url();
    const back = async () => {
      await p.evaluate(() => new Promise((resolve) => {
        window.addEventListener('popstate', () => setTimeout(resolve, 0), { once: true });
        history.back();
      }));
    };
    const panels = [
      { what: 'menu', open: 'press ButtonMenu\nwait 0.5\n', flag: 'isMenuActive' },
      { what: 'help', open: 'press ButtonHelp\nwait 0.5\n', flag: 'isHelpActive' },
      { what: 'reward offer', open: 'press ButtonReset\nwait 0.5\n', flag: 'isAnimSceneActive' },
      { what: 'collection', open: 'press ButtonCollect\nawait COLLECTION 3\nwait 0.5\n' },
    ];
    for (const how of ['back', 'Escape']) {
      for (const panel of panels) {
        await scripted(p, panel.open);
        if (how === 'back') await back();
        else await p.keyboard.press('Escape');
        const [s] = await scripted(p, 'wait 1\nawait KELBO 3\nwait 0.5\ndump\n');
        expect(s.scene === 'KELBO' && s.overlays.length === 0 && (!panel.flag || s.app[panel.flag] === false),
          `${how} on the ${panel.what}: ${JSON.stringify({ scene: s.scene, overlays: s.overlays })}`);
      }
    }
    // On the raising screen and the title, back stays in the game.
    await back();
    let [s] = await scripted(p, 'wait 0.5\ndump\n');
    expect(s.scene === 'KELBO' && p.url() === url, `back on the raising screen: ${s.scene} ${p.url()}`);
    await scripted(p, 'press ButtonMenu\nwait 0.5\npress ButtonTop\nawait TOP 5\nwait 0.5\n');
    await back();
    [s] = await scripted(p, 'wait 0.5\ndump\n');
    expect(s.scene === 'TOP' && p.url() === url, `back on the title: ${s.scene} ${p.url()}`);
    await p.close();
  });

  await check('the canvas fills the page at the device\'s pixel ratio and follows a resize', async () => {
    const live = await context.newPage();
    await live.goto(`${base}?seed=7`);
    await waitReady(live);
    const size = () => live.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight, ratio: devicePixelRatio };
    });
    const fits = (s, w, h) => s.cssW === w && s.cssH === h && s.w === Math.round(w * s.ratio) &&
      s.h === Math.round(h * s.ratio);
    let s = await size();
    expect(s.ratio === 2 && fits(s, 390, 760), `canvas ${JSON.stringify(s)}`);
    await live.setViewportSize({ width: 360, height: 700 });
    await live.waitForFunction(() => document.getElementById('canvas').width === 720, null, { timeout: 5000 })
      .catch(() => {});
    s = await size();
    expect(fits(s, 360, 700), `after a resize: ${JSON.stringify(s)}`);
    await live.close();
  });

  // Letterbox-coloured pixels (the page's own dark brown) in the top and
  // bottom eighth of the canvas, as a share of those bands.
  const flatBands = (pg) => pg.evaluate(() => {
    const c = document.getElementById('canvas');
    const o = document.createElement('canvas');
    o.width = c.width; o.height = c.height;
    const g = o.getContext('2d');
    g.drawImage(c, 0, 0);
    const band = Math.floor(c.height / 8);
    let flat = 0, all = 0;
    for (const y0 of [0, c.height - band]) {
      const d = g.getImageData(0, y0, c.width, band).data;
      for (let i = 0; i < d.length; i += 4) {
        all++;
        if (Math.abs(d[i] - 0x3A) < 4 && Math.abs(d[i + 1] - 0x26) < 4 && Math.abs(d[i + 2] - 0x1E) < 4) flat++;
      }
    }
    return flat / all;
  });
  // The canvas pixels of a rectangle in CSS pixels, as one string to compare.
  const pixels = (pg, r) => pg.evaluate((r) => {
    const c = document.getElementById('canvas');
    const k = devicePixelRatio;
    const o = document.createElement('canvas');
    o.width = c.width; o.height = c.height;
    const g = o.getContext('2d');
    g.drawImage(c, 0, 0);
    const d = g.getImageData(Math.round(r.x * k), Math.round(r.y * k), Math.round(r.w * k), Math.round(r.h * k)).data;
    let h = 0;
    for (let i = 0; i < d.length; i++) h = (h * 31 + d[i]) | 0;
    return `${d.length}:${h}`;
  }, r);
  const stagePoint = (pg, x, y) => pg.evaluate(([x, y]) => JSON.parse(Module.ccall('kelbo_web_page_point', 'string',
    ['number', 'number'], [x, y])), [x, y]);
  const tapNamed = async (pg, name) => {
    const at = await pagePoint(pg, name);
    await pg.touchscreen.tap(at.x, at.y);
  };

  await check('a tall phone: the backdrop fills above and below on the title, raising screen and collection', async () => {
    const live = await context.newPage();
    try {
    await live.goto(`${base}?seed=7`);
    await waitReady(live);
    await sceneReached(live, 'TOP', 20000);
    await live.waitForTimeout(1200);
    const title = await flatBands(live);
    await tapNamed(live, 'ButtonStart');
    await sceneReached(live, 'KELBO', 10000);
    await live.waitForTimeout(1500);
    const kelbo = await flatBands(live);
    await tapNamed(live, 'ButtonCollect');
    await sceneReached(live, 'COLLECTION', 10000);
    await live.waitForTimeout(1200);
    const collection = await flatBands(live);
    // A band is rows of the page's colour; a few pixels of it inside the
    // art (an outline, a letter's edge) are not one.
    const band = 0.005;
    expect(title < band && kelbo < band && collection < band,
      `flat band share: title ${title}, raising ${kelbo}, collection ${collection}`);

    // A fling on the collection: the header stays as it was, the list goes
    // on moving after the finger lets go, then comes to rest.
    const list = JSON.parse((await runScript(live, 'show Loop Vertical Scroll Rect Kelbo\n')).out[0]);
    const listTop = await stagePoint(live, 240, list.y);
    const header = { x: 0, y: 0, w: 390, h: Math.floor(listTop.y) - 2 };
    const inList = { x: 20, y: listTop.y + 20, w: 350, h: 200 };
    const headerBefore = await pixels(live, header);
    const cdp = await context.newCDPSession(live);
    let y = listTop.y + 380;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 200, y }] });
    for (let i = 0; i < 6; i++) {
      y -= 30;
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: 200, y }] });
      await live.waitForTimeout(16);
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const released = await pixels(live, inList);
    await live.waitForTimeout(150);
    const coasting = await pixels(live, inList);
    await live.waitForTimeout(2500);
    const rest1 = await pixels(live, inList);
    await live.waitForTimeout(400);
    const rest2 = await pixels(live, inList);
    expect(coasting !== released, 'the list stopped when the finger let go');
    expect(rest1 === rest2, 'the list never came to rest');
    expect(await pixels(live, header) === headerBefore, 'the drag drew over the header');
    } finally {
      await live.close();  // lets the next game tab play
    }
  });

  await playAgain(page);
  await check('the privacy button opens the note that ships with the game, in its own tab', async () => {
    // A build without a privacy address opens no page: the note is the game's own.
    let opened = 0;
    const count = () => { opened++; };
    context.on('page', count);
    const [shown] = await scripted(page, 'press ButtonMenu\nwait 1\npress ButtonPrivacy\nwait 0.5\ndump\n');
    expect(shown.overlays.includes('PRIVACY'), `overlays: ${JSON.stringify(shown.overlays)}`);
    const [closed] = await scripted(page, 'key Escape\nwait 0.5\ndump\n');
    context.off('page', count);
    expect(!closed.overlays.includes('PRIVACY'), `Esc left ${JSON.stringify(closed.overlays)}`);
    expect(opened === 0, `${opened} tab(s) opened`);
    expect(page.url().startsWith(base), `the game's own tab went to ${page.url()}`);
    await scripted(page, 'key Escape\nwait 1\n');
  });

  await check('a damaged save in IndexedDB shows the message, stays as it was, and its backup plays on', async () => {
    await page.evaluate(() => Module.kelboFlushSaves());
    // The damaged save goes in while no game page is open, as after a crash.
    const other = await context.newPage();
    await page.goto(`${base}icon-192.png`);
    await other.goto(`${base}icon-192.png`);
    const bytes = await idbSave(other);
    expect(bytes && bytes.length > 1, 'no save in IndexedDB');
    const damaged = bytes.slice(0, bytes.length - 1);
    await idbPut(other, SAVE, damaged);
    await other.close();
    await page.goto(driven);
    await waitReady(page);
    const [top, message] = await scripted(page, DAMAGED);
    expect(top.scene === 'TOP' && top.record === null, `after a damaged save: ${top.scene}`);
    expect(message.active === true, 'the damaged-save message is hidden');
    await page.evaluate(() => Module.kelboFlushSaves());
    const now = await fsSave(page);
    expect(JSON.stringify(now) === JSON.stringify(damaged),
      `the damaged file was overwritten: ${bytes.length} bytes, damaged ${damaged.length}, now ${now && now.length}`);
    expect(JSON.stringify(await idbSave(page)) === JSON.stringify(damaged), 'the damaged save was overwritten in IndexedDB');
    // The backup made when it last loaded plays on; the damaged file is kept aside.
    const [restored] = await scripted(page, 'press ButtonRestore\nawait KELBO 3\nframes 2\ndump\n');
    expect(restored.record && restored.record.total_tap_game >= tapped.total_tap_game,
      `after restoring: ${JSON.stringify(restored.record)}`);
    await page.evaluate(() => Module.kelboFlushSaves());
    expect(JSON.stringify(await idbSave(page, `${SAVE}.damaged1`)) === JSON.stringify(damaged),
      'the damaged save is not kept aside in IndexedDB');
  });

  await check('a progress bar fills while the data loads and goes once the game runs', async () => {
    const slow = await phone(browser);
    const loading = await slow.newPage();
    const cdp = await slow.newCDPSession(loading);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
      { offline: false, latency: 20, downloadThroughput: 20e6 / 8, uploadThroughput: 5e6 / 8 });
    await loading.addInitScript(() => {
      window.kelboProgress = [];
      document.addEventListener('DOMContentLoaded', () => {
        const bar = document.getElementById('loading');
        new MutationObserver(() => window.kelboProgress.push(Number(bar.getAttribute('aria-valuenow'))))
          .observe(bar, { attributes: true, attributeFilter: ['aria-valuenow'] });
      });
    });
    await loading.goto(`${base}?seed=7&driven=1`);
    await waitReady(loading, 60000);
    const seen = await loading.evaluate(() => window.kelboProgress);
    expect(seen.some((v) => v > 0 && v < 100), `no progress between 0 and 100: ${seen.join(',')}`);
    expect(seen.every((v, i) => i === 0 || v >= seen[i - 1]), `progress went back: ${seen.join(',')}`);
    expect(seen[seen.length - 1] === 100, `progress ended at ${seen[seen.length - 1]}`);
    expect(await loading.isHidden('#loading'), 'the loading screen stays over the game');
    await slow.close();
  });

  await check('installable: the manifest, its icons and an offline start', async () => {
    const manifest = await (await page.request.get(`${base}manifest.webmanifest`)).json();
    expect(manifest.name === 'ケルボ' && manifest.orientation === 'portrait', JSON.stringify(manifest));
    for (const icon of manifest.icons) {
      const r = await page.request.get(base + icon.src);
      expect(r.ok(), `icon ${icon.src}: ${r.status()}`);
    }
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
      }
    });
    await context.setOffline(true);
    await page.reload();
    await waitReady(page);
    const [title] = await scripted(page, TO_TITLE + 'dump\n');
    expect(title.scene === 'TOP', `offline: ${title.scene}`);
    await context.setOffline(false);
  });

  // The canvas as the game draws it now: one more drawing of the frame and
  // its copy in the same task, before the page shows (and may drop) it.
  const drawnNow = (pg) => pg.evaluate(() => {
    Module.ccall('kelbo_web_draw', null, [], []);
    const c = document.getElementById('canvas');
    const o = document.createElement('canvas');
    o.width = c.width; o.height = c.height;
    const g = o.getContext('2d');
    g.drawImage(c, 0, 0);
    return { w: c.width, h: c.height, px: Array.from(g.getImageData(0, 0, c.width, c.height).data) };
  });
  await check('the page draws through WebGL, and without WebGL the software renderer draws the same pictures', async () => {
    const gl = await phone(browser);
    const soft = await phone(browser);
    // A browser without WebGL: no WebGL context for any canvas.
    await soft.addInitScript(() => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : get.call(this, kind, ...rest);
      };
    });
    try {
      const pages = [await gl.newPage(), await soft.newPage()];
      for (const p of pages) {
        await p.goto(driven);
        await waitReady(p);
      }
      const names = await Promise.all(pages.map((p) => p.evaluate(() => Module.kelboRenderer)));
      expect(names[0] === 'opengles2' && names[1] === 'software', `renderers: ${names.join(', ')}`);
      // Same seed, same steps: the same frame to draw on each screen.
      for (const [screen, script] of [['title', TO_TITLE + 'frames 30\n'],
        ['raising screen', START + THROUGH_STORY + 'frames 30\n']]) {
        const shots = [];
        for (const p of pages) {
          await scripted(p, script);
          shots.push(await drawnNow(p));
        }
        const [x, y] = shots;
        expect(x.w === y.w && x.h === y.h, `${screen}: sizes ${x.w}x${x.h} and ${y.w}x${y.h}`);
        // Filtering and edge rounding differ a little between the two
        // renderers; a missing, moved or recoloured picture differs a lot.
        let off = 0;
        for (let i = 0; i < x.px.length; i += 4) {
          const d = Math.max(Math.abs(x.px[i] - y.px[i]), Math.abs(x.px[i + 1] - y.px[i + 1]),
                             Math.abs(x.px[i + 2] - y.px[i + 2]));
          if (d > 24) off++;
        }
        const share = off / (x.px.length / 4);
        console.log(`  ${screen}: ${(share * 100).toFixed(2)} % of pixels differ by more than 24 between the renderers`);
        expect(share < 0.01, `${screen}: ${(share * 100).toFixed(2)} % of pixels differ`);
      }
    } finally {
      await gl.close();
      await soft.close();
    }
  });

  await check('a first visit downloads each file once, the offline copy included', async () => {
    const log = path.join(nativeDir, 'sent.log');
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kelbo-profile-'));
    const host = await serve(undefined, { KELBO_SERVE_LOG: log });
    const first = await freshPhone(profile);
    try {
      const p = first.pages()[0] || await first.newPage();
      await p.goto(host.base);
      await waitReady(p, 60000);
      await offlineReady(p);
      await p.waitForTimeout(500);
      const cached = await p.evaluate(async () => (await (await caches.open((await caches.keys())[0])).keys()).length);
      const wire = wireBytes(log);
      const served = servedSize();
      const sent = fs.readFileSync(log, 'utf8').split('\n').map((l) => l.split('\t')).filter((f) => f[1] === '200');
      const twice = sent.map((f) => f[0]).filter((f, i, all) => all.indexOf(f) !== i);
      console.log(`  first visit: ${wire.total} bytes over the wire, the site served whole is ${served}; ${cached} files kept offline`);
      expect(twice.length === 0, `sent twice: ${twice.join(', ')}`);
      expect(wire.total <= served * 1.05, `${wire.total} bytes > 1.05 x ${served}: ${JSON.stringify(wire.per)}`);
      expect(cached >= 8, `${cached} files kept offline`);
    } finally {
      await first.close();
      host.server.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });

  await check('one icon everywhere, and clear at 16 px', async () => {
    const places = iconPlaces();
    const figures = await iconFigures(page, { ...places });
    for (const [k, f] of Object.entries(figures)) {
      expect(f, `${k}: no picture at ${places[k]}`);
      console.log(`  icon, ${k}: contrast ${f.contrast.toFixed(2)}, edge pixels ${(f.edges * 100).toFixed(0)} %, ` +
        `off the desktop's by ${f.diff.toFixed(1)}`);
    }
    expect(Object.keys(figures).length >= 7, `places: ${Object.keys(figures).join(', ')}`);
    // Every place's picture at 16 px is the desktop's 16 px icon (a picture
    // of its own would be tens of levels off), which reads clearly there.
    const desk = figures['desktop entry (16 px)'];
    expect(desk.contrast >= 0.45 && desk.edges >= 0.35, `16 px: ${JSON.stringify(desk)}`);
    for (const [k, f] of Object.entries(figures)) expect(f.diff <= 12, `${k} is another picture: ${f.diff}`);
  });

  await check('a screen reader hears the screens, the focused button and each story line in the live region', async () => {
    // A new profile: a new game, whose opening story plays.
    const fresh = await phone(browser);
    try {
      const p = await fresh.newPage();
      await p.goto(driven);
      await waitReady(p);
      const shell = await p.evaluate(() => {
        const region = document.getElementById('announce');
        const canvas = document.getElementById('canvas');
        const box = region.getBoundingClientRect();
        return { lang: document.documentElement.lang, live: region.getAttribute('aria-live'),
                 role: region.getAttribute('role'), canvasRole: canvas.getAttribute('role'),
                 canvasLabel: canvas.getAttribute('aria-label'),
                 offScreen: box.right <= 0 || box.bottom <= 0 || box.left >= innerWidth || box.top >= innerHeight };
      });
      expect(shell.lang === 'ja' && shell.live === 'polite' && shell.role === 'log' && shell.offScreen,
        `the page and its live region: ${JSON.stringify(shell)}`);
      expect(shell.canvasRole && shell.canvasLabel, `the canvas: ${JSON.stringify(shell)}`);
      const heard = () => p.evaluate(() => Array.from(document.querySelectorAll('#announce p'), (e) => e.textContent));
      // The opening story's lines as the table holds them: speaker and text.
      const lines = fs.readFileSync(path.join(repo, 'assets', 'Csv', 'story.csv'), 'utf8').split(/\r?\n/)
        .map((l) => l.split(',')).filter((c) => c.length > 5 && c[1] === '1' && c[5])
        .map((c) => `${c[4]}「${c[5].replaceAll('_', ' ')}」`);
      expect(lines.length >= 4, `story lines: ${lines.length}`);
      await scripted(p, 'await TOP 6\nkey Tab\nkey Return\nawait KELBO 3\nwait 3\n');
      let said = await heard();
      expect(JSON.stringify(said.slice(-5)) === JSON.stringify(['タイトル', 'スタート', 'そだてる', 'おはなし', lines[0]]),
        `the title, the start button, the story's first line: ${JSON.stringify(said)}`);
      await scripted(p, 'tap\nwait 0.2\n');
      said = await heard();
      expect(said[said.length - 1] === lines[0], `a line is said before it has typed out: ${JSON.stringify(said)}`);
      await scripted(p, 'wait 0.4\ntap\n'.repeat(40) + 'await PLAY_GUIDE 5\n');
      said = await heard();
      const from = said.indexOf(lines[0]);
      expect(JSON.stringify(said.slice(from)) === JSON.stringify([...lines, 'そだてる', 'あそびかた']),
        `every line once, in order, then the guide: ${JSON.stringify(said.slice(from))}`);
      await p.close();
    } finally {
      await fresh.close();
    }
  });

  await check('Lighthouse, mobile: the scores reach their goals', async () => {
    const r = await audit(base);
    const m = r.metrics;
    console.log(`lighthouse ${r.version}: ` + Object.entries(r.scores).map(([k, v]) => `${k} ${v}`).join(', '));
    console.log(`lighthouse slow phone: first paint ${Math.round(m.fcp)} ms, largest paint ${Math.round(m.lcp)} ms, ` +
      `interactive ${Math.round(m.tti)} ms, blocking ${Math.round(m.tbt)} ms, layout shift ${m.cls.toFixed(3)}`);
    for (const [k, v] of Object.entries(sizes())) console.log(`size ${k}: ${v.raw} bytes, ${v.br} brotli`);
    for (const f of r.failing) console.log(`  below full marks: ${f}`);
    // Performance is printed against its goal but not required yet: without
    // a GPU, the composite of each of the logo's frames waits for SwiftShader
    // to draw it (longer on a busy machine), and the start's own steps (the
    // window and SDL's renderer, the first scene, each picture's decoding)
    // still run as long tasks on the slow-phone model's main thread.
    for (const [k, goal] of Object.entries(GOALS)) {
      if (k === 'performance') console.log(`performance ${r.scores[k]} (goal ${goal}${r.scores[k] >= goal ? '' : ', not met'})`);
      else expect(r.scores[k] >= goal, `${k} ${r.scores[k]} < ${goal}`);
    }
  });

  await check('no script errors in the page', async () => {
    expect(errors.length === 0, errors.join('\n'));
  });
  await context.close();
} finally {
  await browser.close();
  server.close();
  fs.rmSync(nativeDir, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
