// Sizes and load times of the browser build, one row each:
//   name<TAB>value<TAB>unit<TAB>goal
// Sizes are gzip-compressed bytes (what a server sends). Times are from the
// start of navigation in a fresh profile to the game's first frame and to the
// title, served on 127.0.0.1, with and without a 20 Mbit/s link.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, phone, serve, siteDir, waitReady } from './common.mjs';

const rows = [];
const row = (name, value, unit, goal = '') => rows.push([name, value, unit, goal]);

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

const LINK = { offline: false, latency: 20, downloadThroughput: (20e6 / 8), uploadThroughput: (5e6 / 8) };

async function measure(browser, base, throttled) {
  const context = await phone(browser);
  const page = await context.newPage();
  if (throttled) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', LINK);
  }
  // The logo's own length is not load time: the title is timed from the first frame.
  await page.addInitScript(() => {
    window.kelboTimes = {};
    const start = () => {
      window.kelboTimes.ready = performance.now();
      requestAnimationFrame(() => requestAnimationFrame(() => { window.kelboTimes.frame = performance.now(); }));
    };
    Object.defineProperty(window, 'kelboReady', {
      configurable: true, get() { return !!window.kelboTimes.ready; }, set(v) { if (v) start(); } });
  });
  await page.goto(`${base}?seed=7`);
  await waitReady(page, 120000);
  await page.waitForFunction(() => window.kelboTimes.frame, null, { timeout: 10000 });
  await page.waitForFunction(() => JSON.parse(Module.runScript('dump\n').out[0]).scene === 'TOP', null,
    { timeout: 60000, polling: 50 });
  const title = await page.evaluate(() => performance.now());
  const { frame } = await page.evaluate(() => window.kelboTimes);
  await context.close();
  return { frame, title };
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

const { server, base } = await serve();
const browser = await launch();
try {
  const local = await measure(browser, base, false);
  row('web.load.local.first_frame', Math.round(local.frame), 'ms');
  row('web.load.local.title', Math.round(local.title), 'ms');
  const slow = await measure(browser, base, true);
  row('web.load.20mbit.first_frame', Math.round(slow.frame), 'ms');
  row('web.load.20mbit.title', Math.round(slow.title), 'ms');
  // The logo plays for its own length whatever the link; measured on the local run.
  const logo = local.title - local.frame;
  row('web.load.20mbit.title_less_logo', Math.round(slow.title - logo), 'ms', '<= 3000');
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
