// The relock's two minutes at their edge, on a clock that stands still until the test moves it:
// out of sight for a millisecond less the page stays open, for exactly two minutes it locks,
// whether its timer runs or the page only finds the time passed on coming back.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

const TWO_MINUTES = 120000;

let server;
let browser;

before(async () => {
  server = await h.startServer();
  browser = await h.launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

test('two minutes out of sight lock the page to the millisecond, by its timer and on coming back', async () => {
  const context = await browser.newContext({ viewport: { width: 1240, height: 820 }, reducedMotion: 'reduce' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  // A back end with a PIN, whose lock answers are counted.
  let locked = false;
  const calls = { lock_now: 0, lock_status: 0, unlock: 0 };
  const answers = {
    lock_now: () => { locked = true; return { ok: true }; },
    lock_status: () => ({ ok: { has_pin: true, locked, protected: false, support: false } }),
    unlock: () => { locked = false; return { ok: true }; },
  };
  for (const name of Object.keys(calls)) {
    await page.route('**/invoke/' + name, (route) => {
      calls[name]++;
      return route.fulfill({ json: answers[name]() });
    });
  }
  await m.holdClock(page);
  await page.goto(server.url);
  await h.started(page);
  await m.countSent(page);
  // Counted from here, as the page counts what it sends.
  for (const name of Object.keys(calls)) calls[name] = 0;
  const settled = () => m.callsSettled(page, Object.keys(calls), (name) => calls[name]);
  const sight = (hidden) => page.evaluate((v) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => v });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const lockShown = () => page.locator('#lock').evaluate((el) => !el.classList.contains('hidden'));
  const unlock = async () => {
    await page.keyboard.type('1234');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#lock.hidden', { state: 'attached' });
    await page.waitForFunction(() => !relocking); // the relock ends by redrawing the screen
    await settled();
  };
  // Out of sight while the page's clock moves: its own timer.
  await sight(true);
  await page.clock.runFor(TWO_MINUTES - 1);
  await settled();
  assert.equal(calls.lock_now, 0, 'a millisecond short of two minutes by the timer');
  assert.equal(await lockShown(), false);
  await page.clock.runFor(1);
  await settled();
  assert.equal(calls.lock_now, 1, 'two minutes to the millisecond by the timer');
  await page.waitForSelector('#lock:not(.hidden)');
  await sight(false);
  await unlock();

  // The clock jumps while no timer runs, as on a phone that slept: the time passed is found on
  // coming back.
  const awayFor = async (ms) => {
    await sight(true);
    await page.clock.setSystemTime((await page.evaluate(() => Date.now())) + ms);
    await sight(false);
    await settled();
  };
  await awayFor(TWO_MINUTES - 1);
  assert.equal(calls.lock_now, 1, 'a millisecond short of two minutes on coming back');
  assert.equal(await lockShown(), false);
  await awayFor(TWO_MINUTES);
  assert.equal(calls.lock_now, 2, 'two minutes to the millisecond on coming back');
  await page.waitForSelector('#lock:not(.hidden)');
  await unlock();
  assert.deepEqual(errors, []);
  await context.close();
});
