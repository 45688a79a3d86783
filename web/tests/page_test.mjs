// The calendar in the page, worked with keys as a visitor would: the month
// and year steps, the help screen, another date shown, the screen saver, a
// date search, the shell the page does not have, and the end. Each test
// opens the page at a day of its own and reads the screen's text from
// xterm.js's buffer.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { launch, open, rowText, screen, serve, site, waitForText } from './page_harness.mjs';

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

// Tuesday 15 March 1994, a month without a holiday: no notice holds the keys.
const start = '1994-03-15T10:00:00';
const hints = '<N>ew Date <PgUp/PgDn> Yr <←→> Mo <Esc>Exit';

async function calendar(t) {
  const { page, errors } = await open(browser, server.url, start);
  t.after(async () => {
    await page.close();
    assert.deepEqual(errors, [], 'the page reported errors');
  });
  await waitForText(page, 22, hints);
  return page;
}

test("the screen's text is the page's own text, for screen readers", async (t) => {
  const page = await calendar(t);
  // The terminal's rows as the accessibility tree holds them, and as drawn.
  for (const selector of ['.xterm-accessibility-tree', '.xterm-rows']) {
    await page.waitForFunction((s) => document.querySelector(s)?.textContent.includes('March 1994'),
                                selector);
    const text = await page.locator(selector).textContent();
    assert.ok(text.includes(hints), `${selector} lacks the key hints`);
    assert.ok(text.includes('New Year\'s Day'), `${selector} lacks the holidays`);
  }
});

test('the arrows step the month and PgUp and PgDn the year', async (t) => {
  const page = await calendar(t);
  const steps = [
    ['ArrowRight', 'April 1994', '04-15-94'],
    ['ArrowLeft', 'March 1994', '03-15-94'],
    ['ArrowLeft', 'February 1994', '02-15-94'],
    ['PageUp', 'February 1993', '02-15-93'],
    ['PageDown', 'February 1994', '02-15-94'],
    ['PageDown', 'February 1995', '02-15-95'],
  ];
  for (const [key, month, date] of steps) {
    await page.keyboard.press(key);
    await waitForText(page, 8, month);
    await waitForText(page, 4, date);
  }
});

test('F1 and its second key F2 show the help screen, and any key returns', async (t) => {
  const page = await calendar(t);
  for (const [key, back] of [['F1', 'a'], ['F2', 'Enter']]) {
    await page.keyboard.press(key);
    await waitForText(page, 3, 'QX-Morlan Tarlovinesque+ Help Screen');
    await waitForText(page, 19, '<Ctrl-F5> Edit Title Heading');
    await page.keyboard.press(back);
    await waitForText(page, 22, hints);
    assert.match(rowText(await screen(page), 8), /March 1994/);
  }
});

test('N shows the date typed, and C comes back to the home date', async (t) => {
  const page = await calendar(t);
  await page.keyboard.press('n');
  await waitForText(page, 22, 'Enter New Date:');
  // The field ends with its last digit.
  await page.keyboard.type('07-04-94');
  await waitForText(page, 4, '07-04-94');
  await waitForText(page, 8, 'July 1994');
  await page.keyboard.press('c');
  await waitForText(page, 8, 'March 1994');
});

test('S starts the screen saver, and F10 or its second key Esc ends it', async (t) => {
  const page = await calendar(t);
  for (const end of ['F10', 'Escape']) {
    await page.keyboard.press('s');
    await waitForText(page, 3, 'Press <F10> Key To Return to Zentap');
    assert.equal(rowText(await screen(page), 22).trim(), '', 'the saver shows the calendar');
    await page.keyboard.press(end);
    await waitForText(page, 22, hints);
  }
});

test('X and Alt-X find the weekday of a date', async (t) => {
  const page = await calendar(t);
  for (const [key, date, weekday] of [['x', '12-25-99', 'Saturday'], ['Alt+x', '02-29-96', 'Thursday']]) {
    await page.keyboard.press(key);
    await waitForText(page, 22, 'Enter New Date:');
    await page.keyboard.type(date);
    await waitForText(page, 22, `DOW for ${date} is ${weekday}`);
    await page.keyboard.press('Enter');
    await waitForText(page, 22, hints);
  }
});

test('Ctrl-F5 sets the title heading, and its second key F5 opens the editor again', async (t) => {
  const page = await calendar(t);
  await page.keyboard.press('Control+F5');
  await waitForText(page, 22, 'Title:');
  await page.keyboard.type('my days');
  await page.keyboard.press('Enter');
  await waitForText(page, 20, 'Save Title Heading? (Y/N)');
  await page.keyboard.press('y');
  await waitForText(page, 4, 'My Days');
  await waitForText(page, 22, hints);
  // Left without saving, the editor leaves the heading as it was.
  await page.keyboard.press('F5');
  await waitForText(page, 22, 'Title:');
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  await waitForText(page, 22, hints);
  assert.match(rowText(await screen(page), 4), /My Days/);
});

test('Ctrl-F10 and its second key F9 say the page has no shell, and the calendar goes on', async (t) => {
  const page = await calendar(t);
  for (const key of ['Control+F10', 'F9']) {
    await page.keyboard.press(key);
    await waitForText(page, 1, 'Type EXIT to Return to QX-Morlan Calendar');
    await waitForText(page, 20, 'The command interpreter could not be started');
    await waitForText(page, 22, hints, 8000);
  }
});

test('Esc ends the calendar with its last line on the screen', async (t) => {
  const page = await calendar(t);
  await page.keyboard.press('Escape');
  await waitForText(page, 1, 'QX-Morlan Calendar - Thank you');
});

test('a page whose program file is missing says so on its screen', async (t) => {
  const folder = mkdtempSync(join(tmpdir(), 'qxcal-site-'));
  cpSync(site, folder, { recursive: true });
  rmSync(join(folder, 'qxcal.wasm'));
  const broken = await serve(folder);
  const page = await browser.newPage();
  t.after(async () => {
    await page.close();
    broken.close();
    rmSync(folder, { recursive: true, force: true });
  });
  await page.goto(broken.url);
  await waitForText(page, 2, 'qxcal could not start in this page');
});

// A bad start in the address is told as a bad --start is, with the value as
// typed and none of its control characters acting on the page's terminal.
test('a start the address gives that is no moment is said to be one, and nothing starts', async (t) => {
  const page = await browser.newPage();
  t.after(() => page.close());
  for (const [given, shown] of [['1993-13-40T09:00:00', 'not "1993-13-40T09:00:00"'],
                                ['%1b[2J%1b[5;5Hx', 'not "?[2J?[5;5Hx"']]) {
    await page.goto(`${server.url}?start=${given}`);
    await waitForText(page, 1, 'qxcal: ?start= wants YYYY-MM-DDTHH:MM:SS or YYYY-MM-DD,');
    await waitForText(page, 2, shown);
  }
});
