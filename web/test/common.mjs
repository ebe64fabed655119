// Shared by the browser test and the load-time measurement: a static server
// for the built site on 127.0.0.1, Debian's chromium found on PATH, and the
// page's scripted-driver bridge.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, '..', '..');
export const siteDir = path.resolve(process.env.KELBO_SITE || path.join(repo, 'build-web', 'site'));

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves only files inside the site folder; anything else is a 404.
export function serve(dir = siteDir) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let rel = decodeURIComponent(url.pathname);
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(dir, '.' + rel);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-cache' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, base: `http://127.0.0.1:${server.address().port}/` }));
  });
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
