// A picture of the page as a visitor sees it, for the README: the page
// built by scripts/web, opened in headless Chromium at a start moment,
// after the keys given (Playwright's names: F1, ArrowRight, ...).
//   node web/tests/screenshot.mjs OUT.png [START] [KEY]...
import { launch, open, serve } from './page_harness.mjs';

const [out, start = '1993-11-11T09:00:00', ...keys] = process.argv.slice(2);
if (!out) {
  console.error('usage: node web/tests/screenshot.mjs OUT.png [START] [KEY]...');
  process.exit(2);
}
const server = await serve();
const browser = await launch();
try {
  const { page } = await open(browser, server.url, start);
  for (const key of keys) await page.keyboard.press(key);
  // The soft blink's visible half of the second, once the keys are drawn.
  await page.waitForFunction(() => (performance.now() - window.qxcal.firstScreen) % 1000 < 250);
  await page.waitForTimeout(100);
  await page.locator('main').screenshot({ path: out });
} finally {
  await browser.close();
  server.close();
}
