// The page's first screen is the terminal program's, cell for cell in
// characters and colours (of a blank, its background): both are read from
// cells (xterm.js's buffer, and tmux's capture of build/qxcal), never from
// pixels. The clock runs on both sides and blinking cells blink softly in
// the page, so each side is read several times over the first seconds, and
// one moment must match exactly: the same clock text, with the page's
// blinking cells in their visible phase against the terminal's blink
// attribute.
//   node --test first_screen_test.mjs   (QXCAL_NATIVE: the terminal program)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launch, open, sampleScreens, serve } from './page_harness.mjs';

const native =
  process.env.QXCAL_NATIVE ?? fileURLToPath(new URL('../../build/qxcal', import.meta.url));
const nativeScreens = fileURLToPath(new URL('native_screens.sh', import.meta.url));
const seconds = 2;

let server;
let browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

// A blank shows only its background: the painter may send it in any
// foreground, and what each terminal keeps there is no part of the picture.
const visible = (cells) => cells.map((row) => row.map(([ch, fg, bg]) => [ch, ch === ' ' ? -1 : fg, bg]));
const key = (cells) => JSON.stringify(visible(cells));

function differences(web, terminal) {
  const out = [];
  for (let r = 0; r < 25; ++r) {
    for (let c = 0; c < 80; ++c) {
      const [ch, fg, bg] = web[r][c];
      const [tch, tfg, tbg, tblink] = terminal[r][c];
      if (ch !== tch || (fg !== tfg && ch !== ' ') || bg !== tbg) {
        out.push(`row ${r + 1} column ${c + 1}: page "${ch}" ${fg}/${bg}, ` +
                 `terminal "${tch}" ${tfg}/${tbg}${tblink ? ' blinking' : ''}`);
      }
    }
  }
  return out;
}

for (const start of ['1993-11-11T09:00:00', '2031-07-04T12:00:00']) {
  test(`the first screen started at ${start} is the terminal program's`, async (t) => {
    const terminalSamples = execFileSync('bash', [nativeScreens, native, start.replace('T', ' '),
                                                  String(seconds)], { encoding: 'utf8' })
      .trim().split('\n').map((line) => JSON.parse(line));
    assert.ok(terminalSamples.length > 0, 'the terminal program showed no screen');
    const byScreen = new Map(terminalSamples.map((s) => [key(s), s]));

    const { page, errors, firstScreenMs } = await open(browser, server.url, start);
    t.diagnostic(`first screen ${Math.round(firstScreenMs)} ms after the page began to load`);
    const webSamples = await sampleScreens(page, seconds * 1000);
    await page.close();
    assert.deepEqual(errors, []);

    const matched = webSamples.some((s) => byScreen.has(key(s)));
    if (!matched) {
      // The nearest pair says where they differ.
      let best = null;
      for (const w of webSamples) {
        for (const t of terminalSamples) {
          const d = differences(w, t);
          if (!best || d.length < best.length) best = d;
        }
      }
      assert.fail(`no moment of the page matches the terminal's; nearest:\n${best.slice(0, 20).join('\n')}`);
    }
  });
}
