// Books with a PIN show the lock first: the head sends none of the overview's reads for them,
// and once the PIN opens the books the page asks each of those reads once.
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

test('locked books: none of the overview\'s reads before the PIN, then each once', async () => {
  assert.equal(typeof (await server.invoke('set_pin', { current: null, pin: '2468' })).ok, 'string');
  assert.equal((await server.invoke('lock_now')).ok, true);
  const context = await browser.newContext({ viewport: { width: 1240, height: 820 }, reducedMotion: 'reduce' });
  try {
    const page = await context.newPage();
    const errors = [];
    const asked = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('request', (r) => {
      const at = r.url().indexOf('/invoke/');
      if (at >= 0) asked.push(r.url().slice(at + '/invoke/'.length) + ' ' + r.postData());
    });
    await page.goto(server.url);
    await page.waitForSelector('#lock:not(.hidden)');
    // The head's answers have been read by the time the page's script shows the lock.
    const times = (read) => asked.filter((a) => a === read).length;
    assert.deepEqual(READS.map(times), [0, 0, 0, 0], 'nothing of the overview before the PIN');
    // The lock may stay open: the key is out of the address (and the history) meanwhile.
    await page.waitForFunction(() => window.location.hash === '');
    assert.equal(await page.evaluate(() => sessionStorage.getItem('tindo_key')), server.key);
    await page.locator('#lockPin').fill('2468');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => state.shown === true && document.querySelector('#page h1') !== null);
    assert.deepEqual(READS.map(times), [1, 1, 1, 1], 'each of the overview\'s reads once');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
