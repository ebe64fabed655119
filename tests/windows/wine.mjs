// Plays the Windows build under Debian's Wine, in a throw-away prefix, and
// checks what a Windows player and packager care about: the same scripts
// print the same JSON lines and leave the same save bytes as the desktop
// build; the installer installs silently per user, the installed game saves
// under %APPDATA%, the uninstaller removes the program and its entries and
// keeps the save; --version and the executable's resources; a damaged save
// shows the recovery title; a second copy on the same folder is refused.
//   node tests/windows/wine.mjs   (after scripts/windows.sh and a native build)
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { AGAIN, DAMAGED, FIRST, RELOAD, TO_TITLE } from '../../web/test/scripts.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const version = /project\(Kelbo VERSION ([0-9.]+)/.exec(fs.readFileSync(path.join(repo, 'CMakeLists.txt'), 'utf8'))[1];
const dist = path.join(repo, 'build-win', 'dist');
const portable = path.join(dist, `kelbo-${version}-win64`, 'kelbo.exe');
const setup = path.join(dist, `kelbo-setup-${version}.exe`);
const nativeBin = process.env.KELBO_NATIVE || path.join(repo, 'build', 'kelbo');

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'kelbo-wine-'));
const prefix = path.join(tmp, 'prefix');
// No Mono or Gecko prompts, no debug noise; the game's text as UTF-8.
const wineEnv = {
  ...process.env, WINEPREFIX: prefix, WINEDEBUG: '-all', WINEDLLOVERRIDES: 'mscoree,mshtml=',
  LANG: 'C.UTF-8', LC_ALL: 'C.UTF-8', SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy', DISPLAY: '',
};
const WINE = process.env.KELBO_WINE || 'wine';

let passed = 0;
let failed = 0;
function check(name, fn) {
  try {
    fn();
    passed++;
    console.log(`ok - ${name}`);
  } catch (e) {
    failed++;
    console.log(`not ok - ${name}\n  ${String(e && e.stack || e).split('\n').slice(0, 8).join('\n  ')}`);
  }
}
function expect(cond, what) {
  if (!cond) throw new Error(what);
}

function wine(args, input) {
  const r = spawnSync(WINE, args, { env: wineEnv, input, timeout: 300000, maxBuffer: 64 << 20 });
  // Processes the program left (an uninstaller copies itself and goes on) end first.
  spawnSync('wineserver', ['-w'], { env: wineEnv, timeout: 120000 });
  return { code: r.status, out: r.stdout.toString(), err: r.stderr.toString() };
}
function lines(text) {
  return text.split(/\r?\n/).filter((l) => l.length > 0);
}
// A folder of this machine as the Windows program sees it (Wine's Z: drive).
function winPath(p) {
  return 'Z:' + p.replace(/\//g, '\\');
}
function playWin(exe, script, dataDir) {
  const args = [exe, '--headless', '--seed', '7', '--script', '-'];
  if (dataDir) args.push('--data-dir', winPath(dataDir));
  const r = wine(args, script);
  expect(r.code === 0, `${path.basename(exe)} exited ${r.code}: ${r.err}`);
  return lines(r.out);
}
function playNative(script, dataDir) {
  const out = execFileSync(nativeBin, ['--headless', '--seed', '7', '--data-dir', dataDir, '--script', '-'],
    { input: script, env: { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy' } });
  return lines(out.toString());
}
function saveOf(dataDir) {
  return fs.readFileSync(path.join(dataDir, 'SaveData', 'player1.dat'));
}

for (const f of [portable, setup, nativeBin]) {
  if (!fs.existsSync(f)) {
    console.log(`not ok - ${f} is missing (run scripts/windows.sh and build the desktop game)`);
    process.exit(1);
  }
}
// The prefix is made once; its first start takes a while.
spawnSync('wineboot', ['-i'], { env: wineEnv, timeout: 300000 });
spawnSync('wineserver', ['-w'], { env: wineEnv, timeout: 120000 });
const users = path.join(prefix, 'drive_c', 'users');
const user = fs.readdirSync(users).find((u) => u !== 'Public');
const home = path.join(users, user);
const appData = path.join(home, 'AppData', 'Roaming');
const installDir = path.join(home, 'AppData', 'Local', 'Programs', 'Kelbo');
const startMenu = path.join(appData, 'Microsoft', 'Windows', 'Start Menu', 'Programs', 'Kelbo.lnk');
const uninstallKey = 'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kelbo';
const prefSave = path.join(appData, 'kelbo', 'kelbo');

check('the same scripts print the same JSON lines and leave the same save bytes as the desktop build', () => {
  // A folder named in Japanese: paths with any user name must work.
  const winDir = path.join(tmp, 'データ');
  const deskDir = path.join(tmp, 'desk');
  for (const script of [FIRST, RELOAD, AGAIN]) {
    const w = playWin(portable, script, winDir);
    const d = playNative(script, deskDir);
    expect(w.length === d.length && w.every((l, i) => l === d[i]), `windows:\n${w.join('\n')}\ndesktop:\n${d.join('\n')}`);
    expect(saveOf(winDir).equals(saveOf(deskDir)), `save files differ after:\n${script.slice(0, 60)}`);
  }
});

check('--version prints the version, and the executable holds the icon, the version and the manifest', () => {
  const r = wine([portable, '--version']);
  expect(r.code === 0 && r.out.trim() === `kelbo ${version}`, `--version: ${r.code} ${JSON.stringify(r.out)}`);
  const rc = execFileSync('x86_64-w64-mingw32-windres', ['-i', portable, '-O', 'rc'], { maxBuffer: 1 << 28 }).toString();
  const commas = `${version.split('.').join(', ')}, 0`.replace(/, /g, ',\\s*');
  expect(/RT_GROUP_ICON/.test(rc), 'no icon group resource');
  expect(new RegExp(`FILEVERSION\\s+${commas}`).test(rc), 'FILEVERSION differs from the project version');
  expect(rc.includes(`VALUE "ProductVersion", "${version}"`), 'ProductVersion differs from the project version');
  expect(/RT_MANIFEST/.test(rc), 'no manifest resource');
  const pe = execFileSync('x86_64-w64-mingw32-objdump', ['-p', portable], { maxBuffer: 1 << 28 }).toString();
  expect(/Subsystem\s+00000002/.test(pe), 'not a GUI-subsystem program');
  const dlls = [...pe.matchAll(/DLL Name: (\S+)/g)].map((m) => m[1].toLowerCase());
  const loose = dlls.filter((d) => fs.existsSync(path.join(path.dirname(portable), d)) ||
    /^(libstdc|libgcc|libwinpthread|sdl2|libcrypto|libfreetype)/.test(d));
  expect(loose.length === 0, `needs DLLs beyond Windows' own: ${loose.join(' ')}`);
});

check('the installer installs silently per user, with a Start-menu entry and an uninstall entry', () => {
  const r = wine([setup, '/S']);
  expect(r.code === 0, `installer exited ${r.code}: ${r.err}`);
  expect(fs.existsSync(path.join(installDir, 'kelbo.exe')), `no kelbo.exe in ${installDir}`);
  expect(fs.existsSync(path.join(installDir, 'assets', 'Fonts', 'ipagp.ttf')), 'no font beside the assets');
  expect(fs.existsSync(path.join(installDir, 'assets', 'Fonts', 'LICENSE-IPA-Font.txt')), 'no font licence');
  expect(fs.existsSync(startMenu), 'no Start-menu entry');
  const q = wine(['reg', 'query', uninstallKey]);
  expect(q.code === 0 && /UninstallString/.test(q.out) && /DisplayVersion\s+REG_SZ\s+/.test(q.out) &&
    q.out.includes(version), `uninstall entry: ${q.out} ${q.err}`);
});

check('the installed game plays from its folder and saves under %APPDATA%', () => {
  const out = playWin(path.join(installDir, 'kelbo.exe'), FIRST);
  const last = JSON.parse(out[out.length - 1]);
  expect(last.scene === 'KELBO' && last.record && last.record.total_tap_game >= 1, `last line: ${out[out.length - 1]}`);
  expect(fs.existsSync(path.join(prefSave, 'SaveData', 'player1.dat')), `no save under ${prefSave}`);
});

check('a second copy on the same data folder is refused while the first runs', () => {
  const dir = path.join(tmp, 'locked');
  const first = spawn(WINE, [portable, '--headless', '--seed', '7', '--data-dir', winPath(dir), '--script', '-'],
    { env: wineEnv, stdio: ['pipe', 'ignore', 'ignore'] });
  first.stdin.end(TO_TITLE + 'wait 20\n');
  const lock = path.join(dir, 'SaveData', '.lock');
  const until = Date.now() + 60000;
  while (!fs.existsSync(lock) && Date.now() < until) spawnSync('sleep', ['0.5']);
  spawnSync('sleep', ['2']);
  const second = spawnSync(WINE, [portable, '--headless', '--seed', '7', '--data-dir', winPath(dir), '--script', '-'],
    { env: wineEnv, input: TO_TITLE + 'dump\n', timeout: 120000 });
  first.kill();
  spawnSync('wineserver', ['-k'], { env: wineEnv });
  expect(second.status === 1 && /already running|うごいています/.test(second.stderr.toString()),
    `second copy: ${second.status} ${second.stderr}`);
});

check('a damaged save shows the recovery title and stays as it was', () => {
  const file = path.join(prefSave, 'SaveData', 'player1.dat');
  const bytes = fs.readFileSync(file);
  const damaged = bytes.subarray(0, bytes.length - 1);
  fs.writeFileSync(file, damaged);
  const [top, message] = playWin(path.join(installDir, 'kelbo.exe'), DAMAGED).map((l) => JSON.parse(l));
  expect(top.scene === 'TOP' && top.record === null, `after a damaged save: ${JSON.stringify(top)}`);
  expect(message.active === true, 'the damaged-save message is hidden');
  expect(fs.readFileSync(file).equals(damaged), 'the damaged file was overwritten');
  fs.writeFileSync(file, bytes);
});

check('the uninstaller removes the program and its entries and keeps the save', () => {
  const r = wine([path.join(installDir, 'uninstall.exe'), '/S']);
  expect(r.code === 0, `uninstaller exited ${r.code}: ${r.err}`);
  expect(!fs.existsSync(installDir), `${installDir} is still there: ${fs.existsSync(installDir) && fs.readdirSync(installDir)}`);
  expect(!fs.existsSync(startMenu), 'the Start-menu entry is still there');
  expect(wine(['reg', 'query', uninstallKey]).code !== 0, 'the uninstall entry is still there');
  expect(fs.existsSync(path.join(prefSave, 'SaveData', 'player1.dat')), 'the save was removed');
});

check('the installer takes a chosen folder (/D=) with a Japanese name', () => {
  const r = wine([setup, '/S', '/D=C:\\ゲーム\\Kelbo']);
  expect(r.code === 0, `installer exited ${r.code}: ${r.err}`);
  const dir = path.join(prefix, 'drive_c', 'ゲーム', 'Kelbo');
  expect(fs.existsSync(path.join(dir, 'kelbo.exe')), `no kelbo.exe in ${dir}`);
  const out = playWin(path.join(dir, 'kelbo.exe'), RELOAD);
  expect(JSON.parse(out[0]).scene === 'KELBO', `installed there it does not play: ${out[0]}`);
});

spawnSync('wineserver', ['-k'], { env: wineEnv });
fs.rmSync(tmp, { recursive: true, force: true });
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
