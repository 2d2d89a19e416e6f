// The page's own clockwork on a controlled clock: the background timers after the start, and
// the relock after two minutes out of sight.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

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

// A page whose calls of `names` are counted (and answered by `answers` when given).
async function countedPage(names, answers) {
  const context = await browser.newContext({ viewport: { width: 1240, height: 820 }, reducedMotion: 'reduce' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const calls = Object.fromEntries(names.map((n) => [n, 0]));
  for (const name of names) {
    await page.route('**/invoke/' + name, async (route) => {
      calls[name]++;
      const answer = answers && answers[name];
      if (answer !== undefined) await route.fulfill({ json: typeof answer === 'function' ? answer() : answer });
      else await route.continue();
    });
  }
  return { context, page, errors, calls };
}

test('the timers start after the first screen and repeat on their own', async () => {
  const { context, page, errors, calls } = await countedPage(['reminders_tick', 'update_check', 'drive_auto_backup'], {
    update_check: { ok: { configured: true, current: '2.4.6', version: '2.5.0', notes: 'Faster' } },
  });
  // The page's clock stands still until the test moves it.
  await m.holdClock(page);
  await page.goto(server.url);
  await h.started(page);
  await m.countSent(page);
  // Moves the clock, waits until every call it caused has reached this side, and compares.
  const step = async (ms, expected) => {
    await page.clock.runFor(ms);
    await m.callsSettled(page, Object.keys(calls), (name) => calls[name]);
    assert.deepEqual(calls, expected, 'after ' + ms + ' ms more');
  };
  // The timers start once the first screen is painted and the rest of the page has run: two
  // frames after it, within the first tenth of a second.
  await page.clock.runFor(100);
  await step(2800, { reminders_tick: 0, update_check: 0, drive_auto_backup: 0 });
  await step(300, { reminders_tick: 1, update_check: 0, drive_auto_backup: 0 });
  await step(5000, { reminders_tick: 1, update_check: 1, drive_auto_backup: 0 });
  await page.waitForFunction(() => document.querySelector('#toast').textContent === 'A newer Tindo is ready. Open Settings to update.');
  assert.equal(await page.evaluate(() => state.update.version), '2.5.0');
  await step(7000, { reminders_tick: 1, update_check: 1, drive_auto_backup: 1 });
  // Every 30 minutes and every 3 hours from the start; a failing tick changes nothing.
  await step(1800000 - 15100, { reminders_tick: 2, update_check: 1, drive_auto_backup: 1 });
  await step(10800000 - 1800000, { reminders_tick: 7, update_check: 1, drive_auto_backup: 2 });
  assert.deepEqual(errors, []);
  await context.close();
});

test('two minutes out of sight lock the page again; less does not', async () => {
  let locked = false;
  const { context, page, errors, calls } = await countedPage(['lock_now', 'lock_status', 'unlock'], {
    lock_now: () => { locked = true; return { ok: true }; },
    lock_status: () => ({ ok: { has_pin: true, locked, protected: false, support: false } }),
    unlock: () => { locked = false; return { ok: true }; },
  });
  await page.goto(server.url);
  await h.started(page);
  // Steps the page's idea of now and its visibility, as leaving and coming back does.
  const awayFor = (s) => {
    const realNow = Date.now.bind(Date);
    const start = realNow();
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
    Date.now = () => realNow() - start + s * 1000 + start;
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
    document.dispatchEvent(new Event('visibilitychange'));
    Date.now = realNow;
  };
  const away = (seconds) => page.evaluate(awayFor, seconds);

  // Past every timer the page set while away or on coming back.
  await m.afterTimers(page, awayFor, 119);
  assert.equal(calls.lock_now, 0);
  assert.ok(await page.locator('#lock').evaluate((el) => el.classList.contains('hidden')));

  await page.locator('#nav').getByRole('button', { name: 'Help', exact: true }).click();
  await page.waitForFunction(() => document.querySelector('#page h1').textContent === 'Help');
  await away(121);
  await page.waitForSelector('#lock:not(.hidden)');
  assert.equal(calls.lock_now, 1);
  await page.keyboard.type('1234');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#lock.hidden', { state: 'attached' });
  await page.waitForFunction(() => document.querySelector('#page h1').textContent === 'Help');

  // Without a PIN the back end has nothing to lock and nothing changes.
  await page.unroute('**/invoke/lock_now');
  await page.route('**/invoke/lock_now', (route) => { calls.lock_now++; return route.fulfill({ json: { ok: false } }); });
  // The relock's own redraw must be over before the next time away counts.
  await page.waitForFunction(() => !relocking);
  await m.countSent(page);
  await away(300);
  // Coming back asks the back end to lock at once; the check waits until that call was sent
  // and its answer handled, however late the page gets to send it.
  await m.until(() => page.evaluate(() => window.sentCalls.lock_now === 1 && window.repliesOut === 0),
    'the relock asked the back end and handled its answer');
  await page.waitForFunction(() => !relocking);
  assert.equal(calls.lock_now, 2);
  assert.ok(await page.locator('#lock').evaluate((el) => el.classList.contains('hidden')));
  assert.deepEqual(errors, []);
  await context.close();
});

test('a relock asked again while lock_now is on its way sends it once, and not again while the lock screen shows', async () => {
  let locked = false;
  const { context, page, errors } = await countedPage(['lock_status'], {
    lock_status: () => ({ ok: { has_pin: true, locked, protected: false, support: false } }),
  });
  await page.goto(server.url);
  await h.started(page);
  let asked = 0;
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route('**/invoke/lock_now', async (route) => {
    asked++;
    await held;
    locked = true;
    await route.fulfill({ json: { ok: true } });
  });
  await m.countSent(page);
  // The timer's relock and the return to view's, both before the back end has answered.
  await page.evaluate(() => { relock(); relock(); });
  assert.equal(await page.evaluate(() => window.sentCalls.lock_now), 1);
  release();
  await page.waitForSelector('#lock:not(.hidden)');
  await page.evaluate(() => { relock(); });
  assert.equal(await page.evaluate(() => window.sentCalls.lock_now), 1);
  assert.equal(asked, 1);
  assert.deepEqual(errors, []);
  await context.close();
});
