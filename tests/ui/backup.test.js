// Backups to Downloads, plain and locked, and restoring them from the Settings screen, against
// the real program. The shell's open dialog is played by the test: it answers the file the test
// picked.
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
  await server.invoke('save_business_profile', { profile: { name: 'Before', kind: 'shop' } });
  view = await h.openPage(browser, server);
  await view.page.evaluate(() => {
    window.__TINDO__ = {
      dialog: {
        open: async (options) => {
          window.openedWith = options;
          return window.pickedFile || null;
        },
      },
    };
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

const downloads = () => fs.readdirSync(server.dirs.downloads).sort();
const head = (file, n) => fs.readFileSync(file).subarray(0, n).toString('latin1');
const text = (page, sel) => page.locator(sel).textContent();

// Goes to Settings and waits for a fresh drawing, also when Settings is on show already.
async function openSettings(page) {
  await page.evaluate(() => { const card = document.querySelector('#set-backup'); if (card) card.dataset.old = '1'; });
  await page.locator('#nav [data-page="settings"]').click();
  await page.waitForSelector('#set-backup:not([data-old])');
}

async function toastSays(page, pattern) {
  await page.waitForFunction((p) => new RegExp(p).test(document.querySelector('#toast').textContent), pattern.source);
  return page.locator('#toast').textContent();
}

async function businessName() {
  return (await server.invoke('bootstrap')).ok.business.name;
}

// Answers the restore's question for the PIN or password, which restores at once.
async function restoreWith(page, secret) {
  await page.locator('#sbValue').fill(secret);
  await page.locator('#sbValue').press('Enter');
}

// Picks `file` in the open dialog and says yes to the question.
async function startRestore(page, file) {
  await page.evaluate((f) => { window.pickedFile = f; }, file);
  await page.locator('#doRestore').click();
  await page.waitForSelector('#cbYes');
  assert.equal(await text(page, '#modalCard p'), 'Replace all current data with this backup? A safety copy of today\'s data is kept first.');
  await page.locator('#cbYes').click();
}

let plainCopy;
let lockedCopy;

test('"Back up now" writes a plain copy into Downloads', async () => {
  const { page } = view;
  await openSettings(page);
  assert.equal(await text(page, '#set-backup > p:first-of-type'),
    'Your data stays on this computer. Make a backup every week and keep a copy on Google Drive or a flash disk.');
  assert.deepEqual(await page.$$eval('#set-backup .btn-grid button', (bs) => bs.map((b) => b.textContent)),
    ['Back up now', 'Locked backup (password)', 'Restore a backup…', 'Export to Excel (CSV)']);
  await page.locator('#doBackup').click();
  const said = await toastSays(page, /^Backup saved to /);
  plainCopy = said.slice('Backup saved to '.length);
  assert.equal(path.dirname(plainCopy), server.dirs.downloads);
  assert.match(path.basename(plainCopy), /^Tindo-backup-20260315-10\d\d\.db$/);
  assert.equal(head(plainCopy, 16), 'SQLite format 3\0');
});

test('a locked backup needs a password of six, typed twice', async () => {
  const { page } = view;
  await page.locator('#doLocked').click();
  await page.waitForSelector('#lbf');
  assert.equal(await text(page, '#modalCard h3'), 'Locked backup');
  assert.deepEqual(await page.$$eval('#lbf input', (is) => is.map((i) => [i.id, i.type, i.autocomplete])),
    [['lb1', 'password', 'new-password'], ['lb2', 'password', 'new-password']]);
  assert.equal(await text(page, '#lbf .callout'), 'Write this password down. Nobody, not even Velmora, can open the backup without it.');
  const before = downloads();
  for (const [a, b, message] of [['12345', '12345', 'Use a password of at least 6 letters or numbers'],
    ['secret-1', 'secret-2', 'The two passwords are not the same']]) {
    await page.locator('#lb1').fill(a);
    await page.locator('#lb2').fill(b);
    await page.locator('#lbSave').click();
    await toastSays(page, new RegExp('^' + message + '$'));
    assert.match(await page.locator('#toast').getAttribute('class'), /err/);
    await page.evaluate(() => { document.querySelector('#toast').textContent = ''; });
  }
  assert.deepEqual(downloads(), before, 'nothing was written');
  await page.locator('#lb1').fill('mama-rose-7');
  await page.locator('#lb2').fill('mama-rose-7');
  await page.locator('#lbSave').click();
  const said = await toastSays(page, /^Locked backup saved to /);
  lockedCopy = said.slice('Locked backup saved to '.length);
  await page.waitForSelector('#lbf', { state: 'detached' });
  assert.match(path.basename(lockedCopy), /^Tindo-backup-20260315-10\d\d\.tindo$/);
  assert.equal(head(lockedCopy, 8), 'TINDOBK1');
});

test('restoring a plain copy brings the books back; a cancelled question or no file changes nothing', async () => {
  const { page } = view;
  await server.invoke('save_business_profile', { profile: { name: 'After', kind: 'shop' } });

  await page.evaluate(() => { window.pickedFile = null; });
  await page.locator('#doRestore').click();
  await page.waitForFunction(() => window.openedWith !== undefined);
  assert.deepEqual(await page.evaluate(() => window.openedWith), { filters: [{ name: 'Tindo backup', extensions: ['db', 'tindo'] }] });
  assert.equal(await page.locator('#modal.hidden').count(), 1, 'no file: no question');

  await page.evaluate((f) => { window.pickedFile = f; }, plainCopy);
  await page.locator('#doRestore').click();
  await page.waitForSelector('#cbNo');
  assert.equal(await text(page, '#cbYes'), 'Restore');
  await page.locator('#cbNo').click();
  assert.equal(await businessName(), 'After');

  await startRestore(page, plainCopy);
  await toastSays(page, /^Backup restored$/);
  await page.waitForFunction(() => state.page === 'overview' && document.querySelector('.brand-sub').textContent === 'Before');
  assert.equal(await businessName(), 'Before');
  const data = path.dirname((await server.invoke('data_location')).ok);
  assert.ok(fs.readdirSync(data).some((f) => /before-restore/.test(f)), 'a safety copy was kept');
});

test('a locked backup asks for its password; a wrong one is told with the window open for another try', async () => {
  const { page } = view;
  await server.invoke('save_business_profile', { profile: { name: 'After again', kind: 'shop' } });
  await openSettings(page);
  await startRestore(page, lockedCopy);
  await page.waitForSelector('#sbValue');
  assert.equal(await text(page, '#modalCard h3'), 'Locked backup');
  assert.equal(await text(page, '#modalCard label span'), 'Password of this backup');
  assert.equal(await text(page, '#sbForm button[type=submit]'), 'Restore', 'the button says what it does');
  assert.equal(await page.locator('#sbValue').getAttribute('type'), 'password');
  await restoreWith(page, 'wrong-password');
  await toastSays(page, /^That password does not open this backup$/);
  assert.equal(await businessName(), 'After again');
  await page.waitForSelector('#sbForm button[type=submit]:not([disabled])');
  assert.equal(await page.evaluate(() => !document.querySelector('#modal').classList.contains('hidden')), true, 'the window stays open');
  assert.equal(await page.locator('#sbValue').inputValue(), 'wrong-password', 'what was typed stays, to be mended');

  await restoreWith(page, 'mama-rose-7');
  await toastSays(page, /^Backup restored$/);
  await page.waitForFunction(() => state.page === 'overview');
  assert.equal(await businessName(), 'Before');

  const notes = path.join(server.dirs.root, 'notes.txt');
  fs.writeFileSync(notes, 'shopping list: sugar, salt');
  await openSettings(page);
  await startRestore(page, notes);
  await toastSays(page, /^That file is not a Tindo backup$/);
});

test('with the books locked by a PIN, "Back up now" makes a locked backup', async () => {
  const { page } = view;
  assert.equal(typeof (await server.invoke('set_pin', { current: null, pin: '2468' })).ok, 'string');
  await openSettings(page);
  for (const f of downloads()) fs.rmSync(path.join(server.dirs.downloads, f));
  await page.locator('#doBackup').click();
  await page.waitForSelector('#lbf');
  assert.equal(await page.locator('#lbf p.muted').first().textContent(),
    'Your books are locked with your PIN, so their backup is locked too, with a password you choose.');
  await page.locator('#lb1').fill('pin-books-1');
  await page.locator('#lb2').fill('pin-books-1');
  await page.locator('#lbSave').click();
  const said = await toastSays(page, /^Locked backup saved to /);
  const file = said.slice('Locked backup saved to '.length);
  assert.deepEqual(downloads(), [path.basename(file)], 'no plain copy is written');
  assert.equal(head(file, 8), 'TINDOBK1');
});

test('a copy of a protected data file asks for the PIN it had', async () => {
  const { page } = view;
  const dataFile = (await server.invoke('data_location')).ok;
  const copy = path.join(server.dirs.root, 'other-device.db');
  fs.copyFileSync(dataFile, copy);
  assert.match(head(copy, 8), /^TINDODB[12]$/);
  await server.invoke('save_business_profile', { profile: { name: 'Changed since', kind: 'shop' } });
  await openSettings(page);
  await startRestore(page, copy);
  await page.waitForSelector('#sbValue');
  assert.equal(await text(page, '#modalCard label span'), 'PIN this copy had');
  assert.equal(await page.locator('#sbValue').getAttribute('inputmode'), 'numeric');
  await restoreWith(page, '2468');
  await toastSays(page, /^Backup restored$/);
  await page.waitForFunction(() => state.page === 'overview');
  assert.equal(await businessName(), 'Before');
  assert.equal((await server.invoke('lock_status')).ok.locked, false, 'protected books stay open under their own PIN');
});

test('a restored copy that carries a PIN comes back locked; its data file can then be locked too', async () => {
  const { page } = view;
  // A plain copy of books with a PIN (the page never writes one; an older copy may be one).
  const pinned = path.join(server.dirs.root, 'pinned.db');
  await server.invoke('backup', { dest: pinned, password: null });
  assert.equal(head(pinned, 16), 'SQLite format 3\0');
  assert.equal((await server.invoke('remove_pin', { current: '2468' })).ok, null);
  assert.deepEqual((await server.invoke('lock_status')).ok, { has_pin: false, locked: false, protected: false, support: false });

  await openSettings(page);
  await startRestore(page, pinned);
  await page.waitForSelector('#lock:not(.hidden)');
  await page.waitForFunction(() => document.querySelector('#toast').textContent === 'Backup restored');
  assert.ok(await page.locator('#lockForgot').evaluate((el) => el.classList.contains('hidden')),
    'plain books have no recovery code');
  await page.locator('#lockPin').fill('2468');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#lock.hidden', { state: 'attached' });
  await page.waitForFunction(() => state.page === 'overview');

  await openSettings(page);
  assert.equal(await text(page, '#set-pin .callout'), 'Your PIN locks the screen only. Someone who copies the data file could still read it. Lock the data file too');
  assert.equal(await page.locator('#pinNewCode').count(), 0);
  await page.locator('#pinProtect').click();
  await page.waitForSelector('#sbValue');
  assert.equal(await text(page, '#modalCard h3'), 'Lock the data file');
  await page.locator('#sbValue').fill('1111');
  await page.locator('#sbValue').press('Enter');
  await toastSays(page, /^That PIN is not right$/);
  await page.locator('#pinProtect').click();
  await page.locator('#sbValue').fill('2468');
  await page.locator('#sbValue').press('Enter');
  await page.waitForSelector('#recShow');
  assert.match(await text(page, '#recShow'), /^[2-9A-HJKMNP-Z]{5}(-[2-9A-HJKMNP-Z]{5}){3}$/);
  await page.locator('#recDone').check();
  await page.locator('#recOk').click();
  await page.waitForSelector('#pinNewCode');
  assert.equal(await page.locator('#pinProtect').count(), 0);
  assert.equal((await server.invoke('lock_status')).ok.protected, true);
  assert.match(head((await server.invoke('data_location')).ok, 8), /^TINDODB[12]$/);
  assert.deepEqual(view.errors, []);
});
