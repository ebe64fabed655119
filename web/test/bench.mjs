// Sizes and load times of the browser build, one row each:
//   name<TAB>value<TAB>unit<TAB>goal
// Sizes are gzip-compressed bytes. Load times are from the start of
// navigation in a fresh profile to the game's first frame and to the title,
// served by scripts/serve-web.sh on 127.0.0.1, unshaped and on two shaped
// links, with the service worker filling its cache as on a real first visit.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import os from 'node:os';
import { START, THROUGH_STORY, TO_TITLE } from './scripts.mjs';
import { freshPhone, launch, offlineReady, phone, serve, servedSize, siteDir, waitReady, wireBytes } from './common.mjs';

const rows = [];
// A row: name, value, unit, goal; and the floor measured beside it, if any
// (a goal "<= N x" is then a ratio to it).
const row = (name, value, unit, goal = '', floor = '') => rows.push(floor === '' ? [name, value, unit, goal] : [name, value, unit, goal, floor]);

let total = 0;
// The built files carry their hash in their names (kelbo.0123abcd.wasm).
const built = (f) => fs.readdirSync(siteDir).find((n) => n.replace(/\.[0-9a-f]{8,}\./, '.') === f) || f;
for (const f of ['kelbo.wasm', 'kelbo.js', 'kelbo.data', 'index.html', 'sw.js', 'manifest.webmanifest']) {
  const bytes = fs.readFileSync(path.join(siteDir, built(f)));
  const gz = zlib.gzipSync(bytes, { level: 9 }).length;
  total += gz;
  if (['kelbo.wasm', 'kelbo.js', 'kelbo.data'].includes(f)) row(`web.size.${f.replace('kelbo.', '')}`, gz, 'bytes gz');
}
row('web.size.total', total, 'bytes gz', '<= 5000000');

// First visits through the compressing host on a shaped link (every
// response, the service worker's too, shares it), in a fresh profile, with
// the phone's processor four times slower. Floors: the same bytes at the
// same link speed (what a page doing nothing but download would need).
const LINKS = [
  { name: '20mbit_40ms', rate: 20e6, latency: 40 },
  { name: '1.6mbit_150ms', rate: 1.6e6, latency: 150 },
];

async function measure(link) {
  const log = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'kelbo-wire-')), 'sent.log');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kelbo-profile-'));
  const env = link ? { KELBO_SERVE_RATE: String(link.rate), KELBO_SERVE_LATENCY: String(link.latency) } : {};
  const { server, base } = await serve(siteDir, { ...env, KELBO_SERVE_LOG: log });
  const context = await freshPhone(profile);
  try {
    const page = context.pages()[0] || await context.newPage();
    if (link) {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    }
    await page.addInitScript(() => {
      window.kelboTimes = {};
      const start = () => {
        window.kelboTimes.ready = performance.now();
        requestAnimationFrame(() => requestAnimationFrame(() => { window.kelboTimes.frame = performance.now(); }));
      };
      Object.defineProperty(window, 'kelboReady', {
        configurable: true, get() { return !!window.kelboTimes.ready; }, set(v) { if (v) start(); } });
    });
    await page.goto(base);
    await waitReady(page, 240000);
    await page.waitForFunction(() => window.kelboTimes.frame, null, { timeout: 30000 });
    await page.waitForFunction(() => JSON.parse(Module.runScript('dump\n').out[0]).scene === 'TOP', null,
      { timeout: 120000, polling: 50 });
    const title = await page.evaluate(() => performance.now());
    const { frame } = await page.evaluate(() => window.kelboTimes);
    await offlineReady(page);
    await page.waitForTimeout(500);
    const wire = wireBytes(log);
    return { frame, title, wire };
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(path.dirname(log), { recursive: true, force: true });
  }
}

// Main-thread time of one drawn frame (the game's renderer drawing the
// current screen again, nothing stepped), beside a canvas-2D page drawing the
// same sprites at the same sizes from bitmaps made once: median of 60 page
// frames each, in the same tab, the two taking turns. The game's frame is
// called straight, as its own loop calls it, not through ccall's wrapper.
async function frameCost(browser, base, scenes) {
  const context = await phone(browser);
  const page = await context.newPage();
  const out = [];
  try {
    await page.goto(`${base}?seed=7&driven=1`);
    await waitReady(page);
    const renderer = await page.evaluate(() => Module.kelboRenderer);
    for (const [scene, script] of scenes) {
      await page.evaluate((t) => Module.runScript(t), script);
      const r = await page.evaluate(async () => {
        const list = JSON.parse(Module.ccall('kelbo_web_draw_list', 'string', [], []));
        const game = document.getElementById('canvas');
        const floor = document.createElement('canvas');
        floor.width = game.width; floor.height = game.height;
        floor.style.cssText = 'position:fixed;left:0;top:0;width:100vw;height:100vh;z-index:5';
        document.body.appendChild(floor);
        const g = floor.getContext('2d');
        // Pictures at their drawn size; a text is a bitmap of its size too.
        const bitmaps = new Map();
        for (const d of list) {
          if (d.kind === 'F' || d.w <= 0 || d.h <= 0) continue;
          const key = `${d.file}|${d.w}|${d.h}`;
          if (bitmaps.has(key)) continue;
          let src;
          if (d.kind === 'I' && FS.analyzePath(d.file).exists) src = new Blob([FS.readFile(d.file)], { type: 'image/png' });
          else {
            const c = new OffscreenCanvas(d.w, d.h);
            const cg = c.getContext('2d');
            cg.fillStyle = '#4A2F25';
            cg.font = `${Math.max(8, d.h - 4)}px sans-serif`;
            cg.fillText('ケルボ ケルボ ケルボ', 0, d.h - 2);
            src = c;
          }
          bitmaps.set(key, await createImageBitmap(src, { resizeWidth: d.w, resizeHeight: d.h, resizeQuality: 'high' }));
        }
        const draw2d = () => {
          for (const d of list) {
            g.globalAlpha = d.a / 255;
            if (d.kind === 'F') { g.fillStyle = '#3A261E'; g.fillRect(d.x, d.y, d.w, d.h); continue; }
            const b = bitmaps.get(`${d.file}|${d.w}|${d.h}`);
            if (b) g.drawImage(b, d.x, d.y);
          }
        };
        const drawGame = () => Module._kelbo_web_draw();
        // The page's clock counts tenths of a millisecond (a page that is not
        // cross-origin isolated): each page frame draws the frame `repeat`
        // times and counts that share of the whole. The first ten frames
        // (uploads, warm-up) draw it 20 times and set `repeat` so that a page
        // frame's drawing lasts at least about 1 ms, ten ticks, where 20
        // draws of a 0.015 ms frame would last 3. Not more: each drawing of
        // the game's is drawn again by the software GPU on the same cores.
        const time = async (fn) => {
          const ms = [];
          let repeat = 20;
          for (let i = 0; i < 70; i++) {
            await new Promise((r) => requestAnimationFrame(() => {
              const t0 = performance.now();
              for (let k = 0; k < repeat; k++) fn();
              ms.push((performance.now() - t0) / repeat);
              r();
            }));
            if (i === 9) {
              const warm = ms.splice(0, 10).sort((a, b) => a - b);
              repeat = Math.min(1000, Math.max(20, Math.ceil(1 / Math.max(warm[5], 0.001))));
            }
          }
          ms.sort((a, b) => a - b);
          return ms[Math.floor(ms.length / 2)];
        };
        // Interleaved halves, so that neither side gets the quieter moment.
        const a1 = await time(drawGame), b1 = await time(draw2d);
        const a2 = await time(drawGame), b2 = await time(draw2d);
        floor.remove();
        return { game: (a1 + a2) / 2, floor: (b1 + b2) / 2, draws: list.length };
      });
      out.push({ scene, renderer, ...r });
    }
  } finally {
    await context.close();
  }
  return out;
}

// Plays a script on a live page in real time, a command at a time, as a
// player would (a long script run at once would stall the page's own loop),
// then waits for the scene it leads to.
async function walk(page, scene, script) {
  for (const line of (script || '').split('\n').filter((l) => l)) {
    const [cmd, arg] = line.split(' ');
    if (cmd === 'wait') await page.waitForTimeout(Number(arg) * 1000);
    else if (cmd === 'await') {
      await page.waitForFunction((s) => JSON.parse(Module.runScript('dump\n').out[0]).scene === s, arg,
        { timeout: 60000, polling: 100 });
    } else await page.evaluate((t) => Module.runScript(t), `${line}\n`);
  }
  await page.waitForFunction((s) => JSON.parse(Module.runScript('dump\n').out[0]).scene === s, scene,
    { timeout: 60000, polling: 200 });
}

// Share of the page's main thread that is busy over `seconds` while the
// page is left alone (the renderer's task time, as DevTools counts it).
async function mainThreadBusy(page, cdp, seconds) {
  const metrics = async () => {
    const { metrics: m } = await cdp.send('Performance.getMetrics');
    const get = (n) => m.find((x) => x.name === n).value;
    return { busy: get('TaskDuration'), at: get('Timestamp') };
  };
  const a = await metrics();
  await page.waitForTimeout(seconds * 1000);
  const b = await metrics();
  return (100 * (b.busy - a.busy)) / (b.at - a.at);
}

// The raising screen of a live page at phone size, left alone, beside a
// page showing the same picture with no script of its own: the share of
// each one's main thread that is busy. The readings take turns.
async function idleBusy(browser, base, toRaising) {
  const context = await phone(browser);
  const page = await context.newPage();
  try {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    await page.goto(`${base}?seed=7`);
    await waitReady(page, 120000);
    for (const [scene, script] of toRaising) await walk(page, scene, script);
    await page.waitForTimeout(3000);  // the screen's opening moves end
    const picture = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
    const floor = await context.newPage();
    const floorCdp = await context.newCDPSession(floor);
    await floorCdp.send('Performance.enable');
    await floor.setContent(`<body style="margin:0;background:#3A261E"><img src="${picture}" style="width:100vw;height:100vh;object-fit:contain"></body>`);
    let game = 0, bare = 0;
    for (let i = 0; i < 2; i++) {
      await page.bringToFront();
      game += await mainThreadBusy(page, cdp, 5) / 2;
      await floor.bringToFront();
      bare += await mainThreadBusy(floor, floorCdp, 5) / 2;
    }
    return { game, bare };
  } finally {
    await context.close();
  }
}

// Frames per second on each screen of a live page with the processor four
// times slower: page frames in two seconds, and the slowest tenth of them.
async function slowFps(browser, base, tour) {
  const context = await phone(browser);
  const page = await context.newPage();
  const out = [];
  try {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.goto(`${base}?seed=7`);
    await waitReady(page, 120000);
    for (const [scene, script] of tour) {
      await walk(page, scene, script);
      await page.waitForTimeout(1500);  // the screen's pictures are decoded as it opens
      const r = await page.evaluate(() => new Promise((resolve) => {
        const gaps = [];
        let last = performance.now();
        const t0 = last;
        const step = (now) => {
          gaps.push(now - last);
          last = now;
          if (now - t0 < 2000) requestAnimationFrame(step);
          else {
            gaps.sort((a, b) => a - b);
            resolve({ fps: gaps.length / ((now - t0) / 1000), p90: gaps[Math.floor(gaps.length * 0.9)] });
          }
        };
        requestAnimationFrame(step);
      }));
      out.push({ scene, ...r });
    }
  } finally {
    await context.close();
  }
  return out;
}

// Taps made right before the tab reloads or closes: how many of `tries` are
// still there when the game opens again. The copy to IndexedDB starts in the
// same task as the save; whether it lands is the browser's to decide.
async function tapsKept(browser, base, how, delayMs, tries = 6) {
  const context = await phone(browser);
  const url = `${base}?seed=7&driven=1`;
  const toRaising = 'await TOP 6\npress ButtonStart\nawait KELBO 3\nframes 2\n';
  const through = 'wait 0.4\ntap\n'.repeat(40) + 'await PLAY_GUIDE 5\npress ButtonHome\nawait KELBO 3\nframes 2\n';
  const taps = async (p) =>
    JSON.parse((await p.evaluate((t) => Module.runScript(t), `${toRaising}dump\n`)).out.pop()).record.total_tap_game;
  let page = await context.newPage();
  await page.goto(url);
  await waitReady(page);
  await page.evaluate((t) => Module.runScript(t), toRaising + through);
  let kept = 0;
  for (let i = 0; i < tries; i++) {
    const before = JSON.parse((await page.evaluate(() => Module.runScript('dump\n'))).out[0]).record.total_tap_game;
    await page.evaluate(() => Module.runScript('press ButtonL\n'));
    if (delayMs > 0) await page.waitForTimeout(delayMs);
    if (how === 'reload') {
      await page.reload();
    } else {
      await page.close();
      page = await context.newPage();
      await page.goto(url);
    }
    await waitReady(page);
    if ((await taps(page)) === before + 1) kept++;
  }
  await context.close();
  return kept;
}

const served = servedSize();
row('web.size.served', served, 'bytes', '(brotli where the host has it)');
const STORY = 'wait 0.4\ntap\n'.repeat(40) + 'await PLAY_GUIDE 5\n';
const SCENES = [
  ['title', TO_TITLE + 'frames 2\n'],
  ['raising', START + THROUGH_STORY + 'frames 30\n'],
  ['collection', 'press ButtonCollect\nawait COLLECTION 3\nframes 30\n'],
];
// Every screen a new player sees, in a live page: scene, commands to reach it.
const TOUR = [
  ['TOP', null],
  ['KELBO', 'press ButtonStart\n'],  // the opening story
  ['PLAY_GUIDE', STORY],
  ['KELBO', 'press ButtonHome\n'],
  ['COLLECTION', 'press ButtonCollect\n'],
];
for (const link of (process.env.KELBO_BENCH_NO_LOAD ? [] : [null, ...LINKS])) {
  const r = await measure(link);
  const name = link ? link.name : 'local';
  row(`web.load.${name}.first_frame`, Math.round(r.frame), 'ms');
  row(`web.load.${name}.title`, Math.round(r.title), 'ms');
  if (link) {
    // The floor: the same bytes at the link's speed, after one round trip per file.
    const floor = r.wire.total * 8 / link.rate * 1000 + link.latency * 2;
    row(`web.load.${name}.floor_transfer`, Math.round(floor), 'ms', '(floor: the first visit\'s bytes at link speed)');
  }
  row(`web.load.${name}.wire_bytes`, r.wire.total, 'bytes', `<= ${Math.round(served * 1.05)} (1.05 x served)`);
}
const { server, base } = await serve();
const browser = await launch();
try {
  for (const f of await frameCost(browser, base, SCENES)) {
    // The floor: a canvas-2D page drawing the frame's sprites (f.draws of them).
    row(`web.frame.${f.scene}.${f.renderer} (${f.draws} draws)`, f.game.toFixed(4), 'ms', '<= 2 x', f.floor.toFixed(4));
  }
  const idle = await idleBusy(browser, base, TOUR.slice(0, 4));
  // The floor: a page showing the same picture, with no script.
  row('web.idle.raising.main_thread_busy', idle.game.toFixed(2), '% of a core', '<= 3', idle.bare.toFixed(2));
  for (const f of await slowFps(browser, base, TOUR)) {
    f.scene = f.scene === 'KELBO' && !rows.some((r) => r[0] === 'web.fps_at_4x_cpu.story') ? 'story' : f.scene;
    row(`web.fps_at_4x_cpu.${f.scene}`, f.fps.toFixed(1), 'frames/s', '>= 30');
    row(`web.fps_at_4x_cpu.${f.scene}.p90_gap`, f.p90.toFixed(1), 'ms', '<= 33.3');
  }
  if (!process.env.KELBO_BENCH_NO_LASTING) {
    for (const how of ['reload', 'close']) {
      for (const ms of [0, 10, 50]) row(`web.save.kept_at_${how}_${ms}ms`, await tapsKept(browser, base, how, ms), 'of 6');
    }
  }
} finally {
  await browser.close();
  server.close();
}
for (const r of rows) console.log(r.join('\t'));
