// The page shows its first screen with only the frame and the first screen's features; the other
// features arrive in a second script after it. Every way to another screen or window taken
// before that script has run waits for it and then works, and a failed load is told.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

const { ACC, CAT } = m;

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

// The names of the later script and the later sheet in the page as served.
async function laterNames(on) {
  const index = await (await fetch(on.origin + '/')).text();
  return {
    script: /<script type="text\/plain" id="laterScript" data-src="([^"]+)"><\/script>/.exec(index)[1],
    sheet: /<link id="laterSheet" data-href="([^"]+)">/.exec(index)[1],
  };
}

// Whether the later script has run: the Settings feature is one of its own.
const laterRan = (page) => page.evaluate(() => typeof Tindo.settings === 'object');

const screenTitle = (page) => page.evaluate(() => {
  const h1 = document.querySelector('#page h1');
  return h1 ? h1.textContent : null;
});

// Holds each request for `file` until the returned release() is called; `answer(route, asked)`
// then serves it.
async function hold(page, file, answer) {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  let asked = 0;
  await page.route('**/' + file, async (route) => {
    asked++;
    await held;
    await answer(route, asked);
  });
  return release;
}

// A fresh page whose later script is held until `release()` and later sheet until
// `releaseSheet()`; `answer(route, asked)` serves the script, `options.answerSheet` the sheet
// (as it is, unless told).
async function pageWithLaterHeld(answer, options) {
  const opts = options || {};
  const on = opts.server || server;
  const context = await browser.newContext({ viewport: opts.viewport || { width: 1240, height: 820 }, reducedMotion: 'reduce' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const names = await laterNames(on);
  const release = await hold(page, names.script, answer);
  const releaseSheet = await hold(page, names.sheet, opts.answerSheet || ((route) => route.continue()));
  await page.goto(on.url);
  await page.waitForFunction(() => typeof state === 'object' && state.shown === true);
  // New books open the welcome over the first screen; the screen underneath is what is pressed.
  if (!opts.keepWelcome) await page.evaluate(() => Tindo.welcome.closeWelcome());
  const releaseBoth = () => {
    release();
    releaseSheet();
  };
  return { context, page, errors, names, release: releaseBoth, releaseScript: release, releaseSheet };
}

test('the first screen shows while the later script is still held back', async () => {
  const { context, page, errors, release } = await pageWithLaterHeld((route) => route.continue());
  try {
    assert.equal(await screenTitle(page), 'Overview');
    assert.equal(await laterRan(page), false);
    // Every screen has its menu button from the start, in the menu's order.
    const menu = await page.locator('#nav [data-page]').evaluateAll((bs) => bs.map((b) => b.dataset.page));
    assert.deepEqual(menu, await page.evaluate(() => MENU));
    release();
    await page.evaluate(() => whenAllLoaded());
    assert.equal(await laterRan(page), true);
    // Each feature's own record replaced the stand-in its menu button was drawn from, and says
    // the same.
    const differ = await page.evaluate(() => LATER_SCREENS.filter(([name, label, iconName]) =>
      PAGES[name].label !== label || PAGES[name].icon !== iconName).map(([name]) => name));
    assert.deepEqual(differ, []);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a screen or window asked for before the later script has run opens once it has', async () => {
  const cases = [
    { name: 'a menu button', act: (page) => page.locator('#nav [data-page="transactions"]').click(), page: 'transactions', title: 'Transactions' },
    { name: 'a link on the first screen', act: (page) => page.locator('#page [data-go="sell"]').first().click(), page: 'sell', title: 'Quick sale' },
    { name: 'the Add button', act: (page) => page.locator('#addBtn').click() },
    { name: 'the N key', act: (page) => page.keyboard.press('n') },
  ];
  for (const c of cases) {
    const { context, page, errors, release } = await pageWithLaterHeld((route) => route.continue());
    try {
      await c.act(page);
      assert.equal(await laterRan(page), false, c.name);
      assert.equal(await screenTitle(page), 'Overview', c.name + ': nothing changes before the script has run');
      assert.equal(await page.evaluate(() => modalOpen()), false, c.name);
      release();
      if (!c.page) await page.waitForFunction(() => modalOpen());
      else await page.waitForFunction((t) => document.querySelector('#page h1').textContent === t, c.title);
      assert.equal(await page.evaluate(() => state.page), c.page || 'overview', c.name);
      assert.deepEqual(errors, [], c.name);
    } finally {
      await context.close();
    }
  }
});

test('a later script or sheet that fails to load is told, and asked again by the next press', async () => {
  for (const which of ['script', 'sheet']) {
    let failing = true;
    const answer = (route) => (failing ? route.abort() : route.continue());
    const pass = (route) => route.continue();
    const { context, page, errors, release } = await pageWithLaterHeld(which === 'script' ? answer : pass,
      { answerSheet: which === 'sheet' ? answer : pass });
    try {
      release();
      await page.locator('#page', { hasText: 'Part of Tindo could not be loaded. Reload the page to try again.' }).waitFor();
      assert.equal(await laterRan(page), false, which + ': the script never runs without the sheet');
      failing = false;
      await page.locator('#nav [data-page="owed"]').click();
      await page.waitForFunction(() => document.querySelector('#page h1') && document.querySelector('#page h1').textContent === 'Money owed');
      assert.equal(await laterRan(page), true, which);
      // What came the first time is not asked again: one copy of each.
      const copies = await page.evaluate(() => [
        document.querySelectorAll(`script[src="${document.getElementById('laterScript').dataset.src}"]`).length,
        document.querySelectorAll(`link[rel="stylesheet"][href="${document.getElementById('laterSheet').dataset.href}"]`).length,
      ]);
      assert.deepEqual(copies, [1, 1], which);
      assert.deepEqual(errors, [], which);
    } finally {
      await context.close();
    }
  }
});

test('a screen asked for before the later styles are in is drawn with them', async () => {
  const { context, page, errors, names, releaseScript, releaseSheet } = await pageWithLaterHeld((route) => route.continue());
  try {
    // Notes the look of the Settings screen at the moment it is written, before any frame.
    await page.evaluate(() => {
      new MutationObserver(() => {
        const hero = document.querySelector('#page .set-hero');
        if (hero && !window.heroLook) window.heroLook = getComputedStyle(hero).display;
      }).observe(document.querySelector('#page'), { childList: true, subtree: true });
    });
    await page.locator('#nav [data-page="settings"]').click();
    const scriptCame = page.waitForResponse((r) => r.url().endsWith('/' + names.script));
    releaseScript();
    await scriptCame;
    // A screen that waited only for the script is written within its few reads: given a second
    // to do so, it is caught written without its styles.
    await page.waitForFunction(() => window.heroLook, null, { timeout: 1000 }).catch(() => {});
    assert.equal(await screenTitle(page), 'Overview', 'the screen waits for its styles, not only its script');
    assert.equal(await laterRan(page), false, 'the script runs only once the sheet is in');
    releaseSheet();
    await page.waitForFunction(() => document.querySelector('#page .set-hero') !== null);
    assert.equal(await page.evaluate(() => state.page), 'settings');
    assert.equal(await page.evaluate(() => window.heroLook), 'flex', 'the screen\'s own styles applied when it was written');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

// Every computed style of every element drawn in the page's body, by its place in the document;
// of one not drawn in a drawn parent, only whether it is (what is inside it has no look yet).
function lookOfPage() {
  const look = {};
  document.querySelectorAll('html, body, body *').forEach((el, i) => {
    if (el.tagName === 'SCRIPT' || el.tagName === 'LINK') return;
    const cs = getComputedStyle(el);
    const where = i + ' ' + el.tagName.toLowerCase() + (el.id ? '#' + el.id : '') + (el.className && el.className.baseVal === undefined
      ? '.' + String(el.className).trim().split(/\s+/).join('.') : '');
    if (!el.checkVisibility()) {
      if (!el.parentElement || el.parentElement.checkVisibility()) look[where + ' display'] = cs.display;
      return;
    }
    for (const prop of cs) look[where + ' ' + prop] = cs.getPropertyValue(prop);
    for (const pseudo of ['::before', '::after']) {
      const ps = getComputedStyle(el, pseudo);
      if (ps.content === 'none' || ps.content === 'normal') continue;
      for (const prop of ps) look[where + pseudo + ' ' + prop] = ps.getPropertyValue(prop);
    }
  });
  return look;
}

test('the first screen and the welcome over it look the same before and after the later styles', async () => {
  // Books with something in each of the overview's cards, so its lists and charts are drawn.
  const books = await m.startBooks();
  try {
    await m.addTx(books, { date: '2026-03-03', kind: 'income', amount: 800000, category_id: CAT.sales, scope: 'business', payee: 'Kato Traders' });
    await m.addTx(books, { date: '2026-03-05', amount: 10000, fee: 500, category_id: CAT.transport, payee: 'Shell Ntinda' });
    await m.addTx(books, { date: '2026-03-07', kind: 'transfer', amount: 50000, fee: 1000, to_account_id: ACC.cash, category_id: null });
    await books.call('save_bill', { bill: m.bill({ name: 'School fees', amount: 900000, next_due: '2026-03-20' }) });
    await books.call('credit_give', { client: 'Okello Wholesale', phone: '0772 111222', amount: 45000, what: null });
    const cases = [
      { name: 'new books, wide', server, viewport: { width: 1240, height: 820 } },
      { name: 'new books, phone', server, viewport: { width: 390, height: 844 } },
      { name: 'books in use, wide', server: books, viewport: { width: 1240, height: 820 } },
      { name: 'books in use, phone', server: books, viewport: { width: 390, height: 844 } },
    ];
    for (const c of cases) {
      // The later script stays held: the later sheet is the only change.
      const { context, page, errors, release, releaseSheet } = await pageWithLaterHeld((route) => route.continue(),
        { server: c.server, viewport: c.viewport, keepWelcome: true });
      try {
        await page.waitForFunction(() => !document.querySelector('#page').classList.contains('enter'));
        // Read once before: the first reading lays out the frame the welcome holds out of layout
        // (content-visibility), and some of the frame's sizes read differently once it is.
        await page.evaluate(`(${lookOfPage})(), 0`);
        // Kept in the page: the looks are large, and only their difference comes back.
        const taken = await page.evaluate(`(window.lookBefore = (${lookOfPage})(), Object.keys(window.lookBefore).length)`);
        assert.ok(taken > 1000, c.name);
        releaseSheet();
        await page.evaluate(() => laterSheet());
        assert.equal(await laterRan(page), false, c.name);
        const changed = await page.evaluate(`((before, after) => [...new Set([...Object.keys(before), ...Object.keys(after)])]
          .filter((k) => before[k] !== after[k]).map((k) => k + ': ' + before[k] + ' -> ' + after[k]))(window.lookBefore, (${lookOfPage})())`);
        assert.deepEqual(changed, [], c.name);
        release();
        assert.deepEqual(errors, [], c.name);
      } finally {
        await context.close();
      }
    }
  } finally {
    await books.stop();
  }
});

test('books with a PIN show the lock screen first, styled, and the PIN opens them', async () => {
  const locked = await m.startBooks();
  const context = await browser.newContext({ viewport: { width: 1240, height: 820 }, reducedMotion: 'reduce' });
  try {
    assert.equal(typeof (await locked.call('set_pin', { current: null, pin: '2468' })), 'string');
    assert.equal(await locked.call('lock_now'), true);
    // Notes what the page showed when the lock screen appeared.
    await context.addInitScript(() => {
      new MutationObserver(() => {
        const lock = document.querySelector('#lock');
        if (!lock || lock.classList.contains('hidden') || window.lockFirst) return;
        window.lockFirst = {
          screen: document.querySelector('#page').children.length,
          position: getComputedStyle(lock).position,
        };
      }).observe(document, { attributes: true, attributeFilter: ['class'], subtree: true });
    });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(locked.url);
    await page.waitForSelector('#lock:not(.hidden)');
    assert.deepEqual(await page.evaluate(() => window.lockFirst), { screen: 0, position: 'fixed' },
      'nothing drawn under the lock, and the lock in its own styles');
    assert.equal(await laterRan(page), false, 'the lock does not wait for the later part');
    assert.equal(await page.evaluate(() => state.shown === true), false);
    await page.locator('#lockPin').fill('2468');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#lock.hidden', { state: 'attached' });
    await page.waitForFunction(() => state.shown === true && document.querySelector('#page h1'));
    assert.equal(await screenTitle(page), 'Overview');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    await locked.stop();
  }
});
