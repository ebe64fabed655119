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
export async function serve(dir = siteDir) {
  const port = await new Promise((resolve) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const p = probe.address().port;
      probe.close(() => resolve(p));
    });
  });
  const child = spawn('bash', [path.join(repo, 'scripts', 'serve-web.sh'), String(port)],
                      { env: { ...process.env, KELBO_SITE: dir }, stdio: ['ignore', 'pipe', 'ignore'] });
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

export function launch() {
  return chromium.launch({ executablePath: findChromium(), headless: true,
                           args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'] });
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
