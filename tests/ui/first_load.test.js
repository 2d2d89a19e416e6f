// Books with a PIN show the lock first. The head sends the overview's reads with the start's
// calls before it knows the books are locked; locked books refuse them, the page sets their
// answers aside, and once the PIN opens the books it asks each of those reads once more.
// Open books: those reads leave with the start's calls, not after the start data's answer.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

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

const READS = ['summary {"month":"2026-03"}', 'home_wallets {}', 'owed {}', 'fee_watch {"month":"2026-03"}'];

// A page in a context of its own (an empty cache, as a first load has), with its errors kept.
async function freshPage(motion) {
  const context = await browser.newContext({ viewport: { width: 1240, height: 820 }, reducedMotion: motion || 'reduce' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  return { context, page, errors };
}

// Every command the page asks for, as "name arguments", in the order asked.
function askedOf(page) {
  const asked = [];
  page.on('request', (r) => {
    const at = r.url().indexOf('/invoke/');
    if (at >= 0) asked.push(r.url().slice(at + '/invoke/'.length) + ' ' + r.postData());
  });
  return asked;
}

test('locked books: the overview\'s reads refused before the PIN are not used; after it each is asked once', async () => {
  assert.equal(typeof (await server.invoke('set_pin', { current: null, pin: '2468' })).ok, 'string');
  assert.equal((await server.invoke('lock_now')).ok, true);
  const { context, page, errors } = await freshPage();
  try {
    const asked = askedOf(page);
    await page.goto(server.url);
    await page.waitForSelector('#lock:not(.hidden)');
    // The lock may stay open: the key is out of the address (and the history) meanwhile.
    await page.waitForFunction(() => window.location.hash === '');
    assert.equal(await page.evaluate(() => sessionStorage.getItem('tindo_key')), server.key);
    const beforePin = asked.length;
    await page.locator('#lockPin').fill('2468');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => state.shown === true && document.querySelector('#page h1') !== null);
    const times = (read) => asked.slice(beforePin).filter((a) => a === read).length;
    assert.deepEqual(READS.map(times), [1, 1, 1, 1], 'each of the overview\'s reads once after the PIN');
    assert.equal(await page.getByText('Tindo could not start').count(), 0, 'no refused answer was taken');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

// The frame is held out of view (content-visibility) until a screen is drawn in it: it shows
// with the first screen, or with the error of a start that failed, and never empty.
async function frameShown(page) {
  return page.evaluate(() => getComputedStyle(document.querySelector('.app')).contentVisibility !== 'hidden');
}

// The welcome on new books covers the whole frame from its first frame, with motion or without
// (only its card moves in): the frame beneath stays out of layout until the page has loaded the
// rest, or until the welcome closes if that comes first.
test('the frame beneath the welcome at the start waits for the rest of the page', async (t) => {
  assert.equal((await server.invoke('bootstrap')).ok.business.setup_done, false, 'new books open the welcome');
  const index = await (await fetch(server.origin + '/')).text();
  const laterSheet = /id="laterSheet" data-href="([^"]+)"/.exec(index)[1];
  const cases = [
    { name: 'without motion, until the rest has loaded', motion: 'reduce', close: false },
    { name: 'without motion, until the welcome closes', motion: 'reduce', close: true },
    { name: 'with motion, until the rest has loaded', motion: 'no-preference', close: false },
    { name: 'with motion, until the welcome closes', motion: 'no-preference', close: true },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      let release = () => {};
      const held = new Promise((resolve) => { release = resolve; });
      const { context, page, errors } = await freshPage(c.motion);
      try {
        await page.route('**/' + laterSheet, async (route) => {
          await held;
          return route.continue();
        });
        await page.goto(server.url);
        await page.waitForFunction(() => state.shown === true && document.querySelector('#welcome .wl-hello') !== null);
        assert.equal(await frameShown(page), false, 'the frame beneath the welcome as it first shows');
        assert.equal(await page.locator('#welcome').isVisible(), true);
        const backdropMoves = await page.evaluate(() => document.getAnimations().some((a) => a.effect && a.effect.target && a.effect.target.id === 'welcome'));
        assert.equal(backdropMoves, false, 'nothing of the frame shows through the welcome as it opens');
        if (c.close) {
          await page.evaluate(() => Tindo.welcome.closeWelcome());
          assert.equal(await frameShown(page), true, 'the frame shows as the welcome closes');
          assert.equal(await page.locator('#page .hero').isVisible(), true);
        }
        release();
        await page.evaluate(() => whenAllLoaded());
        // once the page is next idle
        await page.waitForFunction(() => !document.documentElement.classList.contains('covered'), null, { timeout: 5000 });
        assert.equal(await frameShown(page), true, 'the frame is laid out once the rest has loaded');
        if (c.close) await page.waitForFunction(() => document.querySelector('#welcome') === null, null, { timeout: 5000 });
        else assert.equal(await page.locator('#welcome').count(), 1, 'the welcome stays open until closed');
        assert.deepEqual(errors, []);
      } finally {
        release();
        await context.close();
      }
    });
  }
});

// Books already set up open no welcome: the first screen shows with the frame.
test('the frame shows with the first screen, or with the error of a failed start', async (t) => {
  assert.equal((await server.invoke('save_business_profile', { profile: { name: 'Nakato Store' } })).ok.setup_done, true);
  const cases = [
    { name: 'a first screen that waits for its reads', hold: 'summary', fail: null, shows: '#page h1' },
    { name: 'a start whose data cannot be read', hold: null, fail: 'bootstrap', shows: '#page .empty' },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      let release = () => {};
      const held = new Promise((resolve) => { release = resolve; });
      const { context, page, errors } = await freshPage();
      try {
        let asked = () => {};
        const reached = new Promise((resolve) => { asked = resolve; });
        await page.route('**/invoke/*', async (route) => {
          const cmd = route.request().url().split('/invoke/')[1];
          if (cmd === c.fail) return route.fulfill({ status: 500, contentType: 'application/json', body: '{"error":"The books could not be read."}' });
          if (cmd === c.hold) {
            asked();
            await held;
          }
          return route.continue();
        });
        await page.goto(server.url);
        if (c.hold) {
          await reached;
          await page.waitForFunction(() => document.readyState === 'complete');
          assert.equal(await frameShown(page), false, 'the frame is out of view while the first screen waits');
          release();
        }
        await page.waitForSelector(c.shows);
        assert.equal(await frameShown(page), true, 'the frame shows with what is drawn in it');
        assert.equal(await page.locator(c.shows).first().isVisible(), true);
        assert.deepEqual(errors, []);
      } finally {
        release();
        await context.close();
      }
    });
  }
});

// The browser looks over every form field of a page as it finishes loading: the lock's cards
// wait in their template until the lock first shows, then are put in place once, drawn whole.
test('no form field in the page as loaded; the lock puts its cards in place once, with their icons', async () => {
  const { context, page, errors } = await freshPage();
  try {
    await page.goto(server.url);
    await page.waitForFunction(() => state.shown === true && document.querySelector('#page h1') !== null);
    const fields = () => page.evaluate(() => ({
      fields: document.querySelectorAll('#lock input, #lock form').length,
      template: document.querySelectorAll('#lockCards').length,
    }));
    assert.deepEqual(await fields(), { fields: 0, template: 1 });
    for (let showing = 0; showing < 2; showing++) {
      await page.evaluate(() => { Tindo.lock.askPin(true); });
      await page.waitForSelector('#lock:not(.hidden)');
      assert.deepEqual(await page.evaluate(() => ({
        cards: Array.from(document.querySelectorAll('#lock .lock-card')).map((c) => c.id),
        icons: ['#fingerKey', '.kp-back'].map((s) => document.querySelectorAll('#lock ' + s + ' svg').length),
        focused: document.activeElement.id,
      })), { cards: ['lockForm', 'recForm', 'supResetForm'], icons: [1, 1], focused: 'lockPin' });
      assert.deepEqual(await fields(), { fields: 5 + 3, template: 0 });
      await page.evaluate(() => document.querySelector('#lock').classList.add('hidden'));
    }
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('open books: the overview\'s reads leave with the start\'s calls, before the start data is answered', async () => {
  const { context, page, errors } = await freshPage();
  try {
    const asked = askedOf(page);
    let readsLeft = () => {};
    const allReadsLeft = new Promise((resolve) => { readsLeft = resolve; });
    page.on('request', () => { if (READS.every((read) => asked.includes(read))) readsLeft(); });
    // The start data is answered only once every read has left: a page that sent its reads only
    // after that answer would never draw its first screen.
    let closed = false;
    await page.route('**/invoke/bootstrap', async (route) => {
      await Promise.race([allReadsLeft, context.waitForEvent('close', { timeout: 0 }).then(() => { closed = true; })]);
      if (!closed) await route.continue();
    });
    await page.goto(server.url);
    await page.waitForFunction(() => state.shown === true && document.querySelector('#page h1') !== null);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.today), '2026-03-15');
    assert.deepEqual(READS.map((read) => asked.filter((a) => a === read).length), [1, 1, 1, 1], 'and each once');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
