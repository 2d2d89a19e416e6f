// Google Drive where the build decides: a build without Google's sign-in settings offers no
// Drive card, and a started sign-in can be cancelled while it waits for the browser.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

let browser;

before(async () => {
  browser = await h.launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
});

async function openSettings(page) {
  await page.evaluate(() => { const card = document.querySelector('#set-backup'); if (card) card.dataset.old = '1'; });
  await page.locator('#nav [data-page="settings"]').click();
  await page.waitForSelector('#set-backup:not([data-old])');
}

const backupCards = (page) => page.$$eval('#sg-backup .set-cards > .card', (cs) => cs.map((c) => c.id));

test('a build without Google settings shows no Drive card', async () => {
  const server = await h.startServer({ TINDO_GOOGLE_CLIENT_ID: '' });
  const view = await h.openPage(browser, server);
  try {
    assert.equal((await server.invoke('drive_status')).ok.available, false);
    await openSettings(view.page);
    assert.deepEqual(await backupCards(view.page), ['set-backup', 'set-wifi']);
    assert.equal(await view.page.locator('#drOn').count(), 0, 'no "Connect Google Drive"');
    assert.deepEqual(view.errors, []);
  } finally {
    await view.close();
    await server.stop();
  }
});

test('a started sign-in can be cancelled, and Connect works again', async () => {
  // Google's page is only written out in serve mode, never fetched: its address is on loopback.
  const server = await h.startServer({ TINDO_GOOGLE_CLIENT_ID: 'stand-in.apps.googleusercontent.com',
    TINDO_GOOGLE_AUTH_URL: 'http://127.0.0.1:9/auth' });
  const view = await h.openPage(browser, server);
  const { page } = view;
  const opened = () => server.stderr.filter((l) => l.startsWith('{"open":'));
  try {
    await openSettings(page);
    assert.deepEqual(await backupCards(page), ['set-backup', 'set-drive', 'set-wifi']);
    assert.equal(await page.locator('#drCancel').count(), 0, 'nothing to cancel yet');
    await page.locator('#drOn').click();
    await page.waitForFunction(() => document.querySelector('#drOn').textContent === 'Waiting for Google in your browser…');
    await m.until(() => opened().length === 1, 'the sign-in started');
    assert.equal(await page.locator('#drCancel').textContent(), 'Cancel');
    await page.evaluate(() => { document.querySelector('#set-backup').dataset.old = '1'; });
    await page.locator('#drCancel').click();
    await page.waitForFunction(() => document.querySelector('#toast').textContent === 'Google sign-in was cancelled');
    assert.doesNotMatch(await page.locator('#toast').getAttribute('class'), /err/, 'the owner\'s own choice is no error');
    await page.waitForSelector('#set-backup:not([data-old])');
    assert.equal(await page.locator('#drOn:not([disabled])').textContent(), 'Connect Google Drive');
    assert.equal(await page.locator('#drCancel').count(), 0);
    assert.equal((await server.invoke('drive_status')).ok.connected, false);

    // The next press starts a new sign-in that waits again.
    await page.locator('#drOn').click();
    await m.until(() => opened().length === 2, 'a second sign-in started');
    await page.locator('#drCancel').click();
    await page.waitForFunction(() => document.querySelector('#drOn') && !document.querySelector('#drOn').disabled);
    assert.deepEqual(view.errors, []);
  } finally {
    await view.close();
    await server.stop();
  }
});
