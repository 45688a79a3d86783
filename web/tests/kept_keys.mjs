// Which keys Chromium keeps for itself, and which reach a page that takes
// every key it is given (as the calendar's terminal does, with
// preventDefault): a real Chromium window on a virtual X display (Xvfb),
// typed into by xdotool as a keyboard would, since keys sent through the
// browser's DevTools protocol reach the page whatever the browser would do
// with them. Prints one line a key: "reaches the page", "kept" (the page saw
// nothing), or what the browser did instead.
//   node web/tests/kept_keys.mjs        (needs Xvfb and xdotool: scripts/setup web)
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// xdotool's names, and what the program makes of them.
const keys = [
  ['F1', 'F1'], ['F2', 'F2'], ['F3', 'F3'], ['F5', 'F5'], ['F6', 'F6'], ['F7', 'F7'],
  ['F8', 'F8'], ['F9', 'F9'], ['F10', 'F10'], ['F11', 'F11'], ['F12', 'F12'],
  ['alt+F1', 'Alt-F1'], ['ctrl+F5', 'Ctrl-F5'], ['ctrl+F10', 'Ctrl-F10'],
  ['Escape', 'Esc'], ['Prior', 'PgUp'], ['Next', 'PgDn'], ['Left', 'Left'], ['Right', 'Right'],
  ['alt+a', 'Alt-A'], ['alt+c', 'Alt-C'], ['alt+d', 'Alt-D'], ['alt+f', 'Alt-F'],
  ['alt+j', 'Alt-J'], ['alt+o', 'Alt-O'], ['alt+s', 'Alt-S'], ['alt+t', 'Alt-T'],
  ['alt+x', 'Alt-X'], ['ctrl+r', 'Ctrl-R'], ['ctrl+w', 'Ctrl-W'],
];

const probe = `<!doctype html><title>keys</title><body><textarea id=t autofocus></textarea><script>
const t = document.getElementById('t');
const send = (what) => fetch('/log', { method: 'POST', body: what });
addEventListener('keydown', (e) => {
  if (!['Control', 'Alt', 'Shift'].includes(e.key)) send('key ' + e.key);
  e.preventDefault();
}, true);
addEventListener('load', () => { t.focus(); send('loaded'); });
</script></body>`;

const log = [];
const server = createServer((request, response) => {
  if (request.method === 'POST') {
    let body = '';
    request.on('data', (d) => (body += d));
    request.on('end', () => { log.push(body); response.end(); });
    return;
  }
  response.writeHead(200, { 'Content-Type': 'text/html' }).end(probe);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function until(test, ms = 10000) {
  for (const end = Date.now() + ms; Date.now() < end; await pause(50)) if (test()) return true;
  return false;
}

const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x800x24', '-nolisten', 'tcp'],
                   { stdio: ['ignore', 'pipe', 'ignore'] });
const display = await new Promise((resolve) => xvfb.stdout.once('data', (d) => resolve(`:${String(d).trim()}`)));
const env = { ...process.env, DISPLAY: display };
const profile = mkdtempSync(join(tmpdir(), 'qxcal-keys-'));
const chromiumArgs = [
  `--user-data-dir=${profile}`, '--no-first-run', '--no-default-browser-check', '--disable-gpu',
  '--disable-quic', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--password-store=basic', '--window-size=1000,700', url,
];
if (process.getuid?.() === 0) chromiumArgs.unshift('--no-sandbox');
const chromium = spawn('chromium', chromiumArgs, { env, stdio: 'ignore' });
const xdotool = (...args) => execFileSync('xdotool', args, { env, encoding: 'utf8' }).trim();

try {
  if (!(await until(() => log.includes('loaded'), 30000))) throw new Error('the page never loaded');
  const window = xdotool('search', '--sync', '--onlyvisible', '--name', 'keys').split('\n')[0];
  for (const [name, meaning] of keys) {
    // No window manager runs on the display: the window takes the focus
    // itself.
    xdotool('windowfocus', '--sync', window);
    // Back to the page's text box, whatever the last key focused.
    xdotool('mousemove', '--window', window, '100', '150', 'click', '1');
    await pause(300);
    const before = log.length;
    xdotool('key', '--clearmodifiers', name);
    await pause(700);
    const after = log.slice(before);
    const reached = after.some((l) => l.startsWith('key '));
    const reloaded = after.includes('loaded');
    let open = chromium.exitCode === null;
    try {
      open &&= xdotool('search', '--onlyvisible', '--name', 'keys').length > 0;
    } catch {
      open = false;  // xdotool finds no such window
    }
    const what = !open ? 'kept: the browser closed the page'
                 : reloaded ? 'kept: the browser reloaded the page'
                 : reached ? 'reaches the page' : 'kept';
    console.log(`${meaning.padEnd(9)} ${what}`);
    if (!open) break;
    if (!reached) xdotool('key', 'Escape');  // out of whatever the browser opened
  }
} finally {
  if (chromium.exitCode === null && chromium.signalCode === null) {
    const ended = new Promise((resolve) => chromium.once('exit', resolve));
    chromium.kill();
    await ended;
  }
  xvfb.kill();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
