// Shared by the browser test and the load-time measurement: a static server
// for the built site on 127.0.0.1, Debian's chromium found on PATH, and the
// page's scripted-driver bridge.
import fs from 'node:fs';
import { spawn } from 'node:child_process';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, '..', '..');
export const siteDir = path.resolve(process.env.KELBO_SITE || path.join(repo, 'build-web', 'site'));

// The site as scripts/serve-web.sh serves it (precompressed files, wasm
// type, cache headers), on a free port of 127.0.0.1; close() stops it.
// extra: more environment for it (KELBO_SERVE_RATE, _LATENCY, _LOG).
export async function serve(dir = siteDir, extra = {}) {
  const port = await new Promise((resolve) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const p = probe.address().port;
      probe.close(() => resolve(p));
    });
  });
  const child = spawn('bash', [path.join(repo, 'scripts', 'serve-web.sh'), String(port)],
                      { env: { ...process.env, ...extra, KELBO_SITE: dir }, stdio: ['ignore', 'pipe', 'ignore'] });
  await new Promise((resolve, reject) => {
    child.once('exit', (code) => reject(new Error(`serve-web.sh stopped (${code})`)));
    child.stdout.on('data', (d) => { if (String(d).includes('serving')) resolve(); });
  });
  child.removeAllListeners('exit');
  const server = { close: () => child.kill('SIGTERM') };
  return { server, base: `http://127.0.0.1:${port}/` };
}

export function findChromium() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch { /* next */ }
    }
  }
  throw new Error('no chromium on PATH (scripts/setup.sh installs Debian\'s)');
}

// WebGL without a GPU: SwiftShader, which headless Chromium no longer picks
// by itself.
export const BROWSER_ARGS = ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', '--use-angle=swiftshader',
                             '--enable-unsafe-swiftshader'];

export function launch() {
  return chromium.launch({ executablePath: findChromium(), headless: true, args: BROWSER_ARGS });
}

// A first visit as a phone makes it: a fresh profile of its own on disk (an
// HTTP cache as a real browser keeps it, which the offline copy fills from).
export function freshPhone(profileDir) {
  return chromium.launchPersistentContext(profileDir, { executablePath: findChromium(), headless: true,
    args: BROWSER_ARGS, viewport: { width: 390, height: 760 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
}

// Bytes the host sends for the site, each file as a browser asking for brotli
// gets it (the .br copy where there is one).
export function servedSize(dir = siteDir) {
  let total = 0;
  for (const f of fs.readdirSync(dir)) {
    if (/\.(br|gz)$/.test(f)) continue;
    const br = path.join(dir, `${f}.br`);
    total += fs.statSync(fs.existsSync(br) ? br : path.join(dir, f)).size;
  }
  return total;
}

// The host's log (KELBO_SERVE_LOG): body bytes sent, in all and per path.
export function wireBytes(logFile) {
  const per = {};
  let total = 0;
  if (!fs.existsSync(logFile)) return { total, per };
  for (const line of fs.readFileSync(logFile, 'utf8').split('\n')) {
    const [p, , n] = line.split('\t');
    if (!p) continue;
    per[p] = (per[p] || 0) + Number(n);
    total += Number(n);
  }
  return { total, per };
}

// Resolves once the service worker has filled its cache and runs.
export function offlineReady(page) {
  return page.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    if (reg.active && reg.active.state !== 'activated') {
      await new Promise((r) => reg.active.addEventListener('statechange', r, { once: true }));
    }
  });
}

// A phone-shaped context: portrait, touch, pixel ratio 2.
export function phone(browser) {
  return browser.newContext({ viewport: { width: 390, height: 760 }, deviceScaleFactor: 2,
                              hasTouch: true, isMobile: true });
}

export async function waitReady(page, timeout = 30000) {
  await page.waitForFunction(() => window.kelboReady === true, null, { timeout });
}

// Runs script commands in the page: {code, out: [lines], err}.
export function runScript(page, text) {
  return page.evaluate((t) => Module.runScript(t), text);
}
