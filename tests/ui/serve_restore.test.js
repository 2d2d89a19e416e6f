// Restoring a backup in serve mode: a browser has no file dialog of the shell, so the owner
// picks the file in the page and the page sends it to the program in pieces. The same question,
// password prompt and safety copy as in the window.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

let server;
let browser;
let view;

before(async () => {
  server = await h.startServer();
  browser = await h.launchBrowser();
  view = await h.openPage(browser, server);
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

async function name(business) {
  const reply = await server.invoke('save_business_profile', { profile: { name: business, kind: 'shop' } });
  assert.ok(reply.ok, JSON.stringify(reply));
}

async function businessName() {
  return (await server.invoke('bootstrap')).ok.business.name;
}

async function toastSays(page, text) {
  await page.waitForFunction((t) => document.querySelector('#toast').textContent === t, text);
}

async function openSettings(page) {
  await page.evaluate(() => { const card = document.querySelector('#set-backup'); if (card) card.dataset.old = '1'; });
  await page.locator('#nav [data-page="settings"]').click();
  await page.waitForSelector('#set-backup:not([data-old])');
}

// Presses "Restore a backup…", picks `file` in the page's own chooser and says yes.
async function restoreFrom(page, file) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.locator('#doRestore').click()]);
  assert.equal(chooser.isMultiple(), false);
  assert.equal(await chooser.element().getAttribute('accept'), '.db,.tindo');
  await chooser.setFiles(file);
  await page.waitForSelector('#cbYes');
  assert.equal(await page.locator('#modalCard p').textContent(),
    'Replace all current data with this backup? A safety copy of today\'s data is kept first.');
  await page.locator('#cbYes').click();
}

const uploads = () => fs.readdirSync(path.join(server.dirs.cache, 'com.velmorasoftware.tindo')).filter((f) => f.startsWith('restore-'));
const safetyCopies = async () => {
  const data = path.dirname((await server.invoke('data_location')).ok);
  return fs.readdirSync(data).filter((f) => /before-restore/.test(f));
};

test('in a browser, a plain backup of more than one piece is picked in the page, sent and restored', async () => {
  const { page } = view;
  assert.equal(await page.evaluate(() => window.__TINDO__), undefined, 'serve mode: no shell');
  await name('Before');
  // Long notes make the copy larger than one piece.
  for (let i = 0; i < 3; i += 1) {
    const reply = await server.invoke('save_transaction', { tx: { id: null, date: '2026-03-10', kind: 'income', amount: 1000 + i, fee: 0,
      account_id: 1, to_account_id: null, category_id: null, scope: 'business', payee: 'Customer', note: String(i).repeat(500000),
      reference: null } });
    assert.ok(reply.ok, JSON.stringify(reply).slice(0, 200));
  }
  const copy = (await server.invoke('backup', {})).ok;
  assert.ok(fs.statSync(copy).size > (1 << 20), 'the copy is larger than one piece');
  await name('After');
  const sent = [];
  page.on('request', (r) => { if (r.url().includes('/invoke/restore_upload_')) sent.push(r.url().split('/').pop()); });

  await openSettings(page);
  await restoreFrom(page, copy);
  await toastSays(page, 'Backup restored');
  await page.waitForFunction(() => state.page === 'overview' && document.querySelector('.brand-sub').textContent === 'Before');
  assert.equal(await businessName(), 'Before');
  assert.equal((await safetyCopies()).length, 1, 'a safety copy was kept');
  assert.equal(sent[0], 'restore_upload_start');
  assert.ok(sent.filter((s) => s === 'restore_upload_piece').length >= 2, 'sent in pieces: ' + sent.join(' '));
  assert.ok(sent.includes('restore_upload_finish'));
  assert.deepEqual(uploads(), [], 'the sent file is gone');
});

test('in a browser, a locked backup asks for its password; a wrong one is told with the window open, and Cancel leaves nothing behind', async () => {
  const { page } = view;
  await name('In the locked copy');
  const locked = (await server.invoke('backup', { password: 'mama-rose-7' })).ok;
  await name('Later');
  await openSettings(page);

  await restoreFrom(page, locked);
  await page.waitForSelector('#sbValue');
  assert.equal(await page.locator('#modalCard h3').textContent(), 'Locked backup');
  assert.equal(await page.locator('#modalCard label span').textContent(), 'Password of this backup');
  await page.locator('#sbValue').fill('wrong-password');
  await page.locator('#sbValue').press('Enter');
  await toastSays(page, 'That password does not open this backup');
  assert.equal(await businessName(), 'Later');
  await page.waitForSelector('#sbForm button[type=submit]:not([disabled])');
  assert.equal(await page.locator('#sbValue').inputValue(), 'wrong-password', 'the window stays open for another try');
  await page.locator('#sbNo').click();
  await page.waitForSelector('#modal.hidden', { state: 'attached' });
  assert.equal(await businessName(), 'Later');
  assert.deepEqual(uploads(), [], 'a stopped restore drops what was sent');

  // A wrong password and then the right one in the same window: the file is sent again.
  await restoreFrom(page, locked);
  await page.waitForSelector('#sbValue');
  await page.locator('#sbValue').fill('not-this-one');
  await page.locator('#sbValue').press('Enter');
  await toastSays(page, 'That password does not open this backup');
  await page.waitForSelector('#sbForm button[type=submit]:not([disabled])');
  await page.locator('#sbValue').fill('mama-rose-7');
  await page.locator('#sbValue').press('Enter');
  await toastSays(page, 'Backup restored');
  assert.equal(await businessName(), 'In the locked copy');
  assert.deepEqual(uploads(), []);

  const notes = path.join(server.dirs.root, 'notes.txt');
  fs.writeFileSync(notes, 'shopping list: sugar, salt');
  await openSettings(page);
  await restoreFrom(page, notes);
  await toastSays(page, 'That file is not a Tindo backup');
  assert.equal(await businessName(), 'In the locked copy');
  assert.deepEqual(view.errors, []);
});
