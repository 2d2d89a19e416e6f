// The page shows its first screen with only the frame and the first screen's features; the other
// features arrive in a second script after it. Every way to another screen or window taken
// before that script has run waits for it and then works, and a failed load is told.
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

async function laterScriptName() {
  const index = await (await fetch(server.origin + '/')).text();
  return /<script type="text\/plain" id="laterScript" data-src="([^"]+)"><\/script>/.exec(index)[1];
}

// Whether the later script has run: the Settings feature is one of its own.
const laterRan = (page) => page.evaluate(() => typeof Tindo.settings === 'object');

const screenTitle = (page) => page.evaluate(() => {
  const h1 = document.querySelector('#page h1');
  return h1 ? h1.textContent : null;
});

// A fresh page whose later script is held until `release()`; `answer(route)` then serves it.
async function pageWithLaterHeld(answer) {
  const context = await browser.newContext({ viewport: { width: 1240, height: 820 }, reducedMotion: 'reduce' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  let asked = 0;
  await page.route('**/' + await laterScriptName(), async (route) => {
    asked++;
    await held;
    await answer(route, asked);
  });
  await page.goto(server.url);
  await page.waitForFunction(() => typeof state === 'object' && state.shown === true);
  // New books open the welcome over the first screen; the screen underneath is what is pressed.
  await page.evaluate(() => Tindo.welcome.closeWelcome());
  return { context, page, errors, release };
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

test('a later script that fails to load is told, and asked again by the next press', async () => {
  const { context, page, errors, release } = await pageWithLaterHeld((route, asked) => (asked === 1 ? route.abort() : route.continue()));
  try {
    release();
    await page.locator('#page', { hasText: 'Part of Tindo could not be loaded. Reload the page to try again.' }).waitFor();
    assert.equal(await laterRan(page), false);
    await page.locator('#nav [data-page="owed"]').click();
    await page.waitForFunction(() => document.querySelector('#page h1') && document.querySelector('#page h1').textContent === 'Money owed');
    assert.equal(await laterRan(page), true);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
