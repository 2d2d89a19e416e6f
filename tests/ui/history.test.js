// The change history: pages of sixty entries with "Show older", the table filter, the lines of
// a change, and putting a deleted transaction back.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

const { ACC, CAT } = m;

let browser;
let server;
let view;
const sent = []; // the arguments of every history read the page made

before(async () => {
  browser = await h.launchBrowser();
  server = await m.startBooks();
  for (let i = 1; i <= 61; i++) await m.addTx(server, { amount: 1000 * i, category_id: CAT.food, payee: 'Shop ' + i });
  view = await h.openPage(browser, server);
  view.page.on('request', (r) => {
    if (r.url().endsWith('/invoke/history')) sent.push(r.postDataJSON());
  });
  await m.menu(view.page, 'History');
});
after(async () => {
  if (view) await view.close();
  if (browser) await browser.close();
  if (server) await server.stop();
});

const entries = (page) => page.locator('.hist-row').evaluateAll((rows) => rows.map((r) => {
  const text = (el) => (el ? el.textContent.replace(/\s+/g, ' ').trim() : '');
  return [text(r.querySelector('.hist-time')), text(r.querySelector('.pill')), r.querySelector('.pill').className,
    text(r.querySelector('.hist-body .muted')), text(r.querySelector('.hist-sum')), r.querySelector('button') ? text(r.querySelector('button')) : ''];
}));

test('sixty entries at a time, newest first, and Show older for the rest', async () => {
  const { page } = view;
  assert.deepEqual(await m.texts(page, '.page-head h1, .page-head .ph-sub'), ['History',
    'Everything added, changed or deleted in Tindo on this device, newest first']);
  assert.deepEqual(await m.texts(page, '#histFilter option'), ['Everything', 'Transactions', 'Money owed', 'Orders', 'Clients',
    'Accounts', 'Bills', 'Goals', 'Invoices']);
  assert.deepEqual(sent.at(-1), { before: null, filter: '' });
  const shown = await entries(page);
  assert.equal(shown.length, 60);
  assert.deepEqual(shown[0], ['10:00', 'Added', 'pill hist-add', 'Transaction',
    'Money out UGX 61,000 to Shop 61 (Food & Groceries), 10 Mar', '']);
  assert.deepEqual(await m.texts(page, '.hist-day'), ['15 Mar']);
  assert.equal(await page.locator('#histMore').textContent(), 'Show older');
  await page.locator('#histMore').click();
  await page.waitForFunction(() => document.querySelectorAll('.hist-row').length === 61);
  assert.deepEqual(sent.at(-1), { before: await page.evaluate(() => state.hist[59].id), filter: '' });
  assert.equal((await entries(page))[60][4], 'Money out UGX 1,000 to Shop 1 (Food & Groceries), 10 Mar');
  assert.equal(await page.locator('#histMore').count(), 0);
  assert.deepEqual(await m.texts(page, '.hist-day'), ['15 Mar'], 'one heading for a day that runs across two pages');
  m.noErrors(view);
});

test('the filter names a table, empty for everything, and stays when the page is opened again', async () => {
  const { page } = view;
  await page.locator('#histFilter').selectOption({ label: 'Money owed' });
  await page.waitForSelector('#histList .empty');
  assert.deepEqual(sent.at(-1), { before: null, filter: 'receivables' });
  assert.deepEqual(await m.texts(page, '#histList .empty b, #histList .empty p'), ['Nothing here yet',
    'Each time you add, change or delete something, it shows up here.']);
  assert.equal(await page.locator('#histMoreWrap').innerHTML(), '');
  await m.menu(page, 'Overview');
  await m.menu(page, 'History');
  assert.equal(await page.locator('#histFilter').inputValue(), 'receivables');
  assert.deepEqual(sent.at(-1), { before: null, filter: 'receivables' });
  await page.locator('#histFilter').selectOption({ label: 'Everything' });
  await page.waitForFunction(() => document.querySelectorAll('.hist-row').length === 60);
  assert.deepEqual(sent.at(-1), { before: null, filter: '' });
});

test('a change shows each changed field with its old value struck through', async () => {
  const { page } = view;
  const row = (await server.call('list_transactions', { filter: { search: 'Shop 5' } })).at(-1);
  await server.call('save_transaction', { tx: { ...m.tx({}), ...row, id: row.id, amount: 2500, note: 'two loaves' } });
  await m.menu(page, 'History');
  const [top] = await entries(page);
  assert.deepEqual(top.slice(1, 4), ['Changed', 'pill hist-edit', 'Transaction']);
  const changes = await page.locator('.hist-row').first().locator('.hist-changes li').evaluateAll((lis) => lis.map((li) => [
    li.querySelector('.muted').textContent, li.querySelector('s').textContent, li.querySelector('b').textContent]));
  assert.deepEqual(changes, [['Amount:', 'UGX 5,000', 'UGX 2,500'], ['Note:', '(none)', 'two loaves']]);
  assert.match(await page.locator('.hist-row').first().locator('.hist-changes li').first().textContent(), /^Amount: UGX 5,000 → UGX 2,500$/);
  // A changed date reads as the page writes dates.
  await server.call('save_transaction', { tx: { ...m.tx({}), ...row, id: row.id, amount: 2500, note: 'two loaves', date: '2026-03-12' } });
  await m.menu(page, 'History');
  assert.deepEqual(await page.locator('#histList > .hist-day:first-child + .hist-row .hist-changes li').allTextContents(), ['Date: 10 Mar → 12 Mar']);
});

test('a transfer names both accounts, and dates read as the page writes them', async () => {
  const { page } = view;
  await m.addTx(server, { date: '2026-02-28', kind: 'transfer', amount: 40000, account_id: ACC.bank, to_account_id: ACC.cash, category_id: null });
  await m.menu(page, 'History');
  assert.equal((await entries(page))[0][4], 'Moved UGX 40,000 from Bank to Cash, 28 Feb');
});

test('a deleted transaction can be put back once', async () => {
  const { page } = view;
  const [row] = await server.call('list_transactions', { filter: { search: 'Shop 7' } });
  await server.call('delete_transaction', { id: row.id });
  await m.menu(page, 'History');
  const [top] = await entries(page);
  assert.deepEqual(top.slice(1, 6), ['Deleted', 'pill hist-delete', 'Transaction', 'Money out UGX 7,000 to Shop 7 (Food & Groceries), 10 Mar', 'Put back']);
  await page.locator('.hist-row').first().getByRole('button', { name: 'Put back' }).click();
  assert.equal(await m.toastIs(page, 'Put back'), false);
  await page.waitForFunction(() => document.querySelector('.hist-row .pill').textContent === 'Added');
  const after = await entries(page);
  assert.deepEqual(after[0].slice(1, 3), ['Added', 'pill hist-add']);
  assert.deepEqual(after[1].slice(1, 2).concat(after[1][5]), ['Deleted', ''], 'the deletion offers no put-back any more');
  assert.equal((await server.call('list_transactions', { filter: { search: 'Shop 7' } }))[0].id, row.id);
  assert.equal(await page.locator('#sideBalance').textContent(), (await page.evaluate(() => fmt(state.boot.accounts.reduce((s, a) => s + a.balance, 0)))));
});

test('a refused put-back shows the back end\'s text and keeps the page', async () => {
  const { page } = view;
  await m.addTx(server, { amount: 800, category_id: CAT.airtime, reference: 'MP-R9' });
  const [row] = await server.call('list_transactions', { filter: { search: 'Airtime' } });
  await server.call('delete_transaction', { id: row.id });
  await m.addTx(server, { amount: 900, category_id: CAT.airtime, reference: 'MP-R9' });
  await m.menu(page, 'History');
  const before = await entries(page);
  await page.locator('.hist-row').getByRole('button', { name: 'Put back' }).first().click();
  assert.equal(await m.toastIs(page, 'A transaction with the same transaction ID was saved again since, so this one is not needed'), true);
  assert.deepEqual(await entries(page), before);
  m.noErrors(view);
});
