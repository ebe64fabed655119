// Lighthouse's mobile audit of the page as a static host serves it: the
// scores of its four categories and the load figures of its slow-phone model
// (simulated 4x slower processor and a slow 4G link), printed one a line.
import fs from 'node:fs';
import path from 'node:path';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import { findChromium, siteDir } from './common.mjs';

export const GOALS = { performance: 95, accessibility: 95, 'best-practices': 100, seo: 95 };

// Bytes a browser downloads for each built file, as the host sends it (brotli).
export function sizes(dir = siteDir) {
  const out = {};
  for (const f of fs.readdirSync(dir)) {
    const m = /^kelbo\.[0-9a-f]+\.(js|wasm|data)$/.exec(f);
    if (!m) continue;
    const br = path.join(dir, `${f}.br`);
    out[m[1]] = { raw: fs.statSync(path.join(dir, f)).size, br: fs.existsSync(br) ? fs.statSync(br).size : null };
  }
  return out;
}

export async function audit(url) {
  // WebGL as a phone has it: SwiftShader here, no GPU on the test machine.
  // (Forcing ANGLE onto SwiftShader for everything leaves Lighthouse without
  // a largest-paint figure.)
  const flags = ['--headless=new', '--enable-unsafe-swiftshader', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  const chrome = await chromeLauncher.launch({ chromePath: findChromium(), chromeFlags: flags });
  try {
    const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error',
      onlyCategories: Object.keys(GOALS) });
    const lhr = result.lhr;
    const scores = {};
    for (const k of Object.keys(GOALS)) scores[k] = Math.round((lhr.categories[k].score ?? 0) * 100);
    const metric = (id) => lhr.audits[id]?.numericValue;
    const failing = [];
    for (const k of Object.keys(GOALS)) {
      for (const ref of lhr.categories[k].auditRefs) {
        const a = lhr.audits[ref.id];
        if (ref.weight > 0 && a.score !== null && a.score < 1) failing.push(`${k}: ${ref.id} (${a.displayValue || a.score})`);
      }
    }
    return {
      scores,
      metrics: {
        fcp: metric('first-contentful-paint'), lcp: metric('largest-contentful-paint'),
        tbt: metric('total-blocking-time'), cls: metric('cumulative-layout-shift'),
        si: metric('speed-index'), tti: metric('interactive'),
      },
      failing,
      version: lhr.lighthouseVersion,
    };
  } finally {
    await chrome.kill();
  }
}

// Run alone: node audit.mjs URL
if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  const r = await audit(process.argv[2]);
  console.log(JSON.stringify({ ...r, sizes: sizes() }, null, 1));
}
