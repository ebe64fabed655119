// The game's one icon, wherever it shows: the desktop entry's 16 px theme
// icon must read clearly (contrast and edges, not a blur), and every place's
// picture, brought down to 16 px, must be that same picture.
import fs from 'node:fs';
import path from 'node:path';
import { repo, siteDir } from './common.mjs';

// Pictures each place shows, by where it is named: the page's favicon,
// home-screen icon and loading picture, the manifest's icons (from the site),
// the desktop entry's theme icon and the window's (from the desktop build).
export function iconPlaces(nativeBuild = path.join(repo, 'build')) {
  const html = fs.readFileSync(path.join(siteDir, 'index.html'), 'utf8');
  const manifest = JSON.parse(fs.readFileSync(path.join(siteDir, 'manifest.webmanifest'), 'utf8'));
  // The desktop's 16 px theme icon first: the others are compared with it.
  const entry = fs.readFileSync(path.join(repo, 'dist', 'kelbo.desktop'), 'utf8');
  const name = /^Icon=(.+)$/m.exec(entry)?.[1];
  const places = {
    'desktop entry (16 px)': path.join(nativeBuild, 'dist', 'icons', 'hicolor', '16x16', 'apps', `${name}.png`),
  };
  const attr = (re, what) => {
    const m = re.exec(html);
    if (m) places[what] = path.join(siteDir, m[1]);
  };
  attr(/<link rel="icon" href="([^"]+)"/, 'page icon');
  attr(/<link rel="apple-touch-icon" href="([^"]+)"/, 'home-screen icon');
  attr(/<div id="loading"[^>]*>\s*<img src="([^"]+)"/, 'loading screen');
  for (const i of manifest.icons) places[`manifest ${i.sizes}`] = path.join(siteDir, i.src);
  places.window = path.join(nativeBuild, 'assets', 'Icons', 'kelbo.png');
  return places;
}

// In a page: each picture at 16 px (the browser's own downscale); inside its
// tile's border (the middle 12 x 12 pixels, where the creature is): its
// contrast (spread of the middle 80 % of lightness, 0..1) and its share of
// edge pixels (a neighbour at least 0.25 lighter or darker); and how far the
// whole picture is from the first one (mean per-channel difference, 0..255).
export async function iconFigures(page, places) {
  const data = {};
  for (const [k, f] of Object.entries(places)) data[k] = fs.existsSync(f) ? fs.readFileSync(f).toString('base64') : null;
  return page.evaluate(async (data) => {
    const out = {};
    let ref = null;
    for (const [k, b64] of Object.entries(data)) {
      if (!b64) { out[k] = null; continue; }
      const img = new Image();
      img.src = `data:image/png;base64,${b64}`;
      await img.decode();
      const c = new OffscreenCanvas(16, 16);
      const g = c.getContext('2d');
      g.imageSmoothingQuality = 'high';
      g.drawImage(img, 0, 0, 16, 16);
      const d = g.getImageData(0, 0, 16, 16).data;
      const lum = [];
      for (let i = 0; i < d.length; i += 4) {
        const a = d[i + 3] / 255;
        // Seen on a white page: transparent corners are white.
        const ch = (v) => (v / 255) * a + (1 - a);
        lum.push(0.2126 * ch(d[i]) + 0.7152 * ch(d[i + 1]) + 0.0722 * ch(d[i + 2]));
      }
      const inner = [];
      for (let y = 2; y < 14; y++) for (let x = 2; x < 14; x++) inner.push(lum[y * 16 + x]);
      inner.sort((a, b) => a - b);
      const contrast = inner[Math.floor(0.9 * inner.length)] - inner[Math.floor(0.1 * inner.length)];
      let edges = 0;
      for (let y = 2; y < 14; y++) {
        for (let x = 2; x < 14; x++) {
          const v = lum[y * 16 + x];
          const n = [[1, 0], [-1, 0], [0, 1], [0, -1]].some(([dx, dy]) => {
            const xx = x + dx, yy = y + dy;
            return xx >= 0 && yy >= 0 && xx < 16 && yy < 16 && Math.abs(lum[yy * 16 + xx] - v) >= 0.25;
          });
          if (n) edges++;
        }
      }
      let diff = 0;
      if (!ref) ref = d;  // the first place given is the one compared with
      for (let i = 0; i < d.length; i++) diff += Math.abs(d[i] - ref[i]);
      out[k] = { contrast, edges: edges / 144, diff: diff / d.length };
    }
    return out;
  }, data);
}
