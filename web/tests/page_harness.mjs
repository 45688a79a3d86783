// What the browser tests share: the built page served on 127.0.0.1, Debian's
// Chromium started headless through playwright-core (no browser of its
// own), and the page's screen read back as cells from xterm.js's buffer, in
// PC colours, as tests/e2e/screen_cells.py reads the terminal program's.
import { execFileSync } from 'node:child_process';
import { createReadStream, existsSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

export const site =
  process.env.QXCAL_WEB_SITE ?? fileURLToPath(new URL('../../build-web/site', import.meta.url));

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm',
};

// A static file server of the folder, as any host would serve it.
export async function serve(folder = site) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(folder, path === '/' ? 'index.html' : path);
    if (!file.startsWith(folder) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
    createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// Chromium found on PATH, with the machine's network calls switched off.
export async function launch() {
  const executablePath =
    process.env.QXCAL_CHROMIUM ?? execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  return chromium.launch({
    executablePath,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

// The page's terminal read in the page: rows of [character, fg, bg, bold,
// whether both colours are of the sixteen], as xterm.js's buffer holds them.
function readTerminal() {
  const buffer = window.qxcal.terminal.buffer.active;
  const rows = [];
  let cell;
  for (let y = 0; y < 25; ++y) {
    const line = buffer.getLine(buffer.viewportY + y);
    const row = [];
    for (let x = 0; x < 80; ++x) {
      cell = line.getCell(x, cell);
      row.push([cell.getChars() || ' ', cell.isFgDefault() ? -1 : cell.getFgColor(),
                cell.isBgDefault() ? -1 : cell.getBgColor(), cell.isBold() ? 1 : 0,
                (cell.isFgPalette() || cell.isFgDefault()) && (cell.isBgPalette() || cell.isBgDefault())]);
    }
    rows.push(row);
  }
  return rows;
}

// ANSI colour order to the PC's (blue 1, red 4), as screen_cells.py has it.
const ansiToPc = [0, 4, 2, 6, 1, 5, 3, 7];
const pc = (ansi) => ansiToPc[ansi & 7] + (ansi & 8 ? 8 : 0);

// The rows as cells of [character, fg, bg] in PC colours: the terminal's
// default colours count as grey on black, and bold makes a dark colour
// bright.
function toPc(raw) {
  return raw.map((row) => row.map(([ch, fg, bg, bold, sixteen]) => {
    if (!sixteen || fg > 15 || bg > 15) throw new Error('a colour outside the sixteen');
    let f = fg < 0 ? 7 : pc(fg);
    if (bold && f < 8) f += 8;
    return [ch, f, bg < 0 ? 0 : pc(bg) & 7];
  }));
}

// The 25 rows of the page's terminal, each 80 cells of [character, fg, bg].
export async function screen(page) {
  return toPc(await page.evaluate(readTerminal));
}

// The screen read every `everyMs` for `forMs`, in the page itself so that
// no moment is missed between reads.
export async function sampleScreens(page, forMs, everyMs = 40) {
  const samples = await page.evaluate(async ([read, forMs, everyMs]) => {
    const readTerminal = new Function(`return (${read})()`);
    const out = [];
    const end = performance.now() + forMs;
    while (performance.now() < end) {
      out.push(JSON.stringify(readTerminal()));
      await new Promise((resolve) => setTimeout(resolve, everyMs));
    }
    return out;
  }, [readTerminal.toString(), forMs, everyMs]);
  // One text a sample: the browser hands back a long text far sooner than
  // as many small arrays.
  return samples.map((sample) => toPc(JSON.parse(sample)));
}

export const rowText = (cells, row) => cells[row - 1].map((c) => c[0]).join('');
export const screenText = (cells) => cells.map((row) => row.map((c) => c[0]).join('')).join('\n');

// Opens the page (with ?start= when given) and waits for the calendar's
// first picture.
export async function open(browser, url, start) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(start ? `${url}?start=${start}` : url);
  await page.waitForFunction(() => {
    const b = window.qxcal?.terminal?.buffer.active;
    return b && b.getLine(0).translateToString().trim() !== '';
  }, null, { timeout: 10000 });
  const firstScreenMs = await page.evaluate(() => window.qxcal.firstScreen);
  return { page, errors, firstScreenMs };
}

// Waits until row `row` holds `text` (a string or a RegExp); a timeout
// says what the screen held.
export async function waitForText(page, row, text, timeout = 5000) {
  try {
    await page.waitForFunction(([r, t, isRe]) => {
      const b = window.qxcal.terminal.buffer.active;
      const line = b.getLine(b.viewportY + r - 1).translateToString();
      return isRe ? new RegExp(t).test(line) : line.includes(t);
    }, [row, text instanceof RegExp ? text.source : text, text instanceof RegExp], { timeout });
  } catch (e) {
    throw new Error(`row ${row} never showed "${text}"; the screen:\n${screenText(await screen(page))}`);
  }
}
