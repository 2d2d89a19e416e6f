// Text from the books is shown as text: names, payees, notes and IDs holding markup go through
// every money page and window without becoming markup.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

const { ACC } = m;
const EVIL = '<img src=x onerror=window.__pwned=1>';
const COLOUR = 'red;background:url(x)" onmouseover="window.__pwned=2';

let browser;
let server;
let view;
let accId;
let catId;

before(async () => {
  browser = await h.launchBrowser();
  server = await m.startBooks();
  await server.call('save_business_profile', { profile: { name: EVIL + ' Shop', kind: 'shop', owner: '', phone: '', pay_to: '' } });
  accId = await server.call('save_account', { id: null, name: EVIL + ' MoMo', kind: 'mobile_money', openingBalance: 10000 });
  catId = await server.call('save_category', { category: { id: 0, name: EVIL + ' cat', kind: 'expense', color: COLOUR, monthly_budget: 5000 } });
  await m.addTx(server, { date: '2026-03-09', amount: 3000, fee: 100, account_id: accId, category_id: catId,
    payee: EVIL + ' payee', note: EVIL + ' note', reference: EVIL + ' ref' });
  const changed = await m.addTx(server, { date: '2026-03-08', amount: 500, account_id: accId, category_id: catId, payee: 'plain' });
  await server.call('save_transaction', { tx: m.tx({ id: changed, date: '2026-03-08', amount: 500, account_id: accId, category_id: catId, payee: EVIL + ' new' }) });
  const gone = await m.addTx(server, { date: '2026-03-07', amount: 700, account_id: accId, category_id: catId, payee: EVIL + ' gone' });
  await server.call('delete_transaction', { id: gone });
  await m.addTx(server, { date: '2026-03-06', kind: 'transfer', amount: 1000, account_id: accId, to_account_id: ACC.cash, category_id: null, note: EVIL + ' moved' });
  await server.call('save_bill', { bill: m.bill({ name: EVIL + ' bill', note: EVIL + ' bnote', category_id: catId, account_id: accId, next_due: '2026-03-20' }) });
  await server.call('save_goal', { goal: { id: 0, name: EVIL + ' goal', target: 90000, saved: 1000, due_date: '2026-04-01' } });
  view = await h.openPage(browser, server);
});
after(async () => {
  if (view) await view.close();
  if (browser) await browser.close();
  if (server) await server.stop();
});

// Nothing from the books became an element or ran.
async function clean(page, where) {
  const found = await page.evaluate(() => ({
    images: document.querySelectorAll('img').length,
    handlers: document.querySelectorAll('[onerror], [onmouseover]').length,
    pwned: window.__pwned,
  }));
  assert.deepEqual(found, { images: 0, handlers: 0, pwned: undefined }, where);
}

async function shows(page, selector, text, where) {
  const all = await page.locator(selector).evaluateAll((els) => els.map((e) => e.textContent));
  assert.ok(all.some((t) => t.includes(text)), where + ': ' + selector + ' shows ' + JSON.stringify(text) + ' in ' + JSON.stringify(all));
}

test('the overview', async () => {
  const { page } = view;
  await clean(page, 'overview');
  await shows(page, '.hero-hi b', EVIL + ' Shop', 'greeting');
  await shows(page, '.brand-sub', EVIL + ' Shop', 'side bar');
  await shows(page, '.wallet-name', EVIL + ' MoMo', 'wallet');
  await shows(page, '.legend .name', EVIL + ' cat', 'legend');
  await shows(page, '.donut title', EVIL + ' cat', 'ring');
  await shows(page, '.insights li', 'Biggest spending: ' + EVIL + ' cat', 'insights');
  await shows(page, '.grid.three .list-row .title', EVIL + ' payee', 'top payees');
  await shows(page, '.coming .title', EVIL + ' bill', 'coming up');
  await shows(page, '.home-goal-top span', EVIL + ' goal', 'goals');
  assert.equal(await page.locator('.legend-row[data-cat] .dot').first().evaluate((d) => d.style.background), 'rgb(203, 213, 225)',
    'a colour that is not a plain colour is not used');
});

test('the Transactions page and the editor', async () => {
  const { page } = view;
  await m.menu(page, 'Transactions');
  await clean(page, 'transactions');
  await shows(page, '.tx-table .title', EVIL + ' payee', 'row title');
  await shows(page, '.tx-table .title', EVIL + ' moved', 'a transfer titled by its note');
  await shows(page, '.tx-meta', EVIL + ' note', 'row note');
  await shows(page, '.tx-cat', EVIL + ' cat', 'category chip');
  await shows(page, '.tx-table td', EVIL + ' MoMo to Cash', 'transfer accounts');
  await shows(page, '#fAcc option', EVIL + ' MoMo', 'account filter');
  await shows(page, '#fCat option', EVIL + ' cat', 'category filter');
  await page.locator('#fSearch').fill('<img');
  await page.waitForFunction(() => document.querySelectorAll('.tx-table tbody tr').length === 3);
  assert.equal(await page.locator('#fSearch').inputValue(), '<img');
  await clean(page, 'search');

  await page.locator('.tx-table tr', { hasText: EVIL + ' payee' }).locator('.c-main').click();
  await m.modalTitle(page);
  await clean(page, 'editor');
  assert.deepEqual(await page.evaluate(() => ['#tPayee', '#tNote', '#tRef'].map((id) => document.querySelector(id).value)),
    [EVIL + ' payee', EVIL + ' note', EVIL + ' ref']);
  await shows(page, '#catChips .chip', EVIL + ' cat', 'editor chip');
  await shows(page, '#tAcc option', EVIL + ' MoMo', 'editor account');
  await page.locator('#tDelete').click();
  await clean(page, 'delete question');
  await page.getByRole('button', { name: 'Cancel' }).click();
  await m.calm(page);
});

test('accounts, the category window and budgets', async () => {
  const { page } = view;
  await m.menu(page, 'Accounts');
  await clean(page, 'accounts');
  await shows(page, '.acct-name b', EVIL + ' MoMo', 'account card');
  await page.locator('.acct').nth(4).getByRole('button', { name: 'Edit' }).click();
  await m.modalTitle(page);
  assert.equal(await page.locator('#aName').inputValue(), EVIL + ' MoMo');
  await clean(page, 'account window');
  await m.escape(page);
  await page.evaluate((id) => Tindo.accounts.openCategory(catById(id)), catId);
  await m.modalTitle(page);
  assert.equal(await page.locator('#cName').inputValue(), EVIL + ' cat');
  assert.equal(await page.locator('#cColor').inputValue(), '#0f7a4f');
  await clean(page, 'category window');
  await m.escape(page);
  await m.menu(page, 'Budgets');
  await clean(page, 'budgets');
  await shows(page, '.budget-row .chip', EVIL + ' cat', 'budget row');
  assert.equal(await page.getByLabel('Monthly budget for ' + EVIL + ' cat').inputValue(), '5,000');
});

test('history', async () => {
  const { page } = view;
  await m.menu(page, 'History');
  await clean(page, 'history');
  await shows(page, '.hist-sum', EVIL + ' gone', 'deleted summary');
  await shows(page, '.hist-changes b', EVIL + ' new', 'changed value');
});

test('bills, goals and their windows', async () => {
  const { page } = view;
  await m.menu(page, 'Bills & Goals');
  await clean(page, 'plans');
  await shows(page, '.bill-title .title', EVIL + ' bill', 'bill');
  await shows(page, '.bill-main .muted', EVIL + ' bnote', 'bill note');
  await shows(page, '.goal-top .title', EVIL + ' goal', 'goal');
  await page.getByRole('button', { name: 'Mark paid' }).click();
  assert.equal(await m.modalTitle(page), 'Pay ' + EVIL + ' bill');
  await shows(page, '#pAcc option', EVIL + ' MoMo', 'pay from');
  assert.equal(await page.locator('#pAcc').inputValue(), String(accId), 'the bill\'s own account');
  await clean(page, 'pay window');
  await m.escape(page);
  await page.locator('.bill').getByRole('button', { name: 'Edit' }).click();
  await m.modalTitle(page);
  assert.deepEqual([await page.locator('#bName').inputValue(), await page.locator('#bNote').inputValue()], [EVIL + ' bill', EVIL + ' bnote']);
  await shows(page, '#bCat option', EVIL + ' cat', 'bill category');
  await clean(page, 'bill window');
  await m.escape(page);
  await page.getByRole('button', { name: '+ Add money' }).click();
  assert.equal(await m.modalTitle(page), 'Add money to ' + EVIL + ' goal');
  await clean(page, 'add money');
  await m.escape(page);
  await page.locator('.goal').getByRole('button', { name: 'Edit' }).click();
  await m.modalTitle(page);
  assert.equal(await page.locator('#gName').inputValue(), EVIL + ' goal');
  await clean(page, 'goal window');
  await m.escape(page);
  m.noErrors(view);
});
