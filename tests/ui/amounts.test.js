// Every box the owner types a figure into keeps her digits as typed and refuses a figure larger
// than the page can hold, in her language, before anything is sent: the box still shows every
// digit, the window stays open, and the books are as they were. An argument the back end could
// not read is told as a sentence, never in its JSON library's words.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

const { CAT } = m;

let browser;
let server;

before(async () => {
  browser = await h.launchBrowser();
  server = await m.startBooks();
  await server.call('save_bill', { bill: m.bill({ name: 'Shop rent', amount: 150000, next_due: '2026-03-20' }) });
  await server.call('save_goal', { goal: { id: 0, name: 'New fridge', target: 900000, saved: 100000, due_date: '2026-06-01' } });
  await server.call('credit_give', { client: 'Okello Wholesale', phone: '', amount: 45000, what: null });
  await server.call('save_receivable', {
    receivable: { id: null, client: 'Achieng Jane', phone: '', description: 'Dresses', amount: 250000, due_date: '2026-03-01' },
  });
  await server.call('save_product', { product: { id: null, name: 'Sugar 1kg', price: 5000, stock: 20, low_at: 3 } });
  await m.addTx(server, { date: '2026-03-05', amount: 10000, category_id: CAT.food });
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

// The boxes: the screen they are on, the control that opens their window (none for a box on the
// screen itself) and the fold that holds the box, if any, the box, how the owner saves (a button, or leaving the box for a budget) and
// the command that must never be sent.
const BOXES = [
  { name: 'transaction amount', screen: 'overview', open: '#addBtn', box: '#tAmount', save: '#txForm button[type=submit]', cmd: 'save_transaction' },
  { name: 'transaction fee', screen: 'overview', open: '#addBtn', reveal: '.more-fields summary', box: '#tFee', save: '#tAgain', cmd: 'save_transaction' },
  { name: 'bill amount', screen: 'plans', open: '#newBill', box: '#bAmt', save: '#bf button[type=submit]', cmd: 'save_bill' },
  { name: 'bill payment', screen: 'plans', open: '[data-pay]', box: '#pAmt', save: '#pf button[type=submit]', cmd: 'pay_bill' },
  { name: 'goal target', screen: 'plans', open: '#newGoal', box: '#gT', save: '#gf button[type=submit]', cmd: 'save_goal' },
  { name: 'goal savings', screen: 'plans', open: '#newGoal', box: '#gS', save: '#gf button[type=submit]', cmd: 'save_goal' },
  { name: 'money added to a goal', screen: 'plans', open: '[data-add]', box: '#pbValue', save: '#pbForm button[type=submit]', cmd: 'contribute_goal' },
  { name: 'expected payment', screen: 'owed', open: '#newOwed', box: '#rAmt', save: '#rf button[type=submit]', cmd: 'save_receivable' },
  { name: 'payment received', screen: 'owed', open: '[data-rpay]', box: '#rpAmt', save: '#rpf button[type=submit]', cmd: 'record_receivable_payment' },
  { name: 'invoice line price', screen: 'owed', open: '#newInvoice', box: '.l-price', save: '#invf button[type=submit]', cmd: 'create_invoice' },
  { name: 'invoice line quantity', screen: 'owed', open: '#newInvoice', box: '.l-qty', save: '#invf button[type=submit]', cmd: 'create_invoice' },
  { name: 'given on credit', screen: 'owed', open: '#creditGive', box: '#cgAmt', save: '#cgf button[type=submit]', cmd: 'credit_give' },
  { name: 'credit paid', screen: 'owed', open: '[data-cpay]', box: '#cpAmt', save: '#cpf button[type=submit]', cmd: 'credit_pay' },
  { name: 'order sale total', screen: 'orders', open: '#newOrder', box: '#oSale', save: '#of button[type=submit]', cmd: 'save_order' },
  { name: 'order supplier cost', screen: 'orders', open: '#newOrder', box: '#oSup', save: '#of button[type=submit]', cmd: 'save_order' },
  { name: 'order delivery cost', screen: 'orders', open: '#newOrder', box: '#oDel', save: '#of button[type=submit]', cmd: 'save_order' },
  { name: 'order quantity', screen: 'orders', open: '#newOrder', box: '#oQty', save: '#of button[type=submit]', cmd: 'save_order' },
  { name: 'what-if cost', screen: 'forecast', open: null, box: '#wiAmt', save: '#wiForm button[type=submit]', cmd: 'forecast_what_if' },
  { name: 'product price', screen: 'sell', open: '#newProduct', box: '#pdPrice', save: '#pdf button[type=submit]', cmd: 'save_product' },
  { name: 'stock bought', screen: 'sell', open: '[data-restock]', box: '#rsCost', save: '#rsf button[type=submit]', cmd: 'restock_product' },
  { name: 'stock counted in', screen: 'sell', open: '[data-restock]', box: '#rsQty', save: '#rsf button[type=submit]', cmd: 'restock_product' },
  { name: 'quick sale quantity', screen: 'sell', open: '#qtyOther', box: '#pbValue', save: '#pbForm button[type=submit]', cmd: 'sell_product' },
  { name: 'budget', screen: 'budgets', open: null, box: '[data-budget]', save: null, cmd: 'save_category' },
  { name: 'opening balance', screen: 'accounts', open: '#newAcc', box: '#aOb', save: '#accForm button[type=submit]', cmd: 'save_account' },
  { name: 'real balance check', screen: 'accounts', open: null, box: '.reconcile input', save: '[data-check]', cmd: 'reconcile' },
  { name: 'category budget', screen: 'settings', open: '#newCat', box: '#cBud', save: '#catForm button[type=submit]', cmd: 'save_category' },
  { name: 'message amount', screen: 'sms', open: null, box: '.p-amount', save: '#importSms', cmd: 'import_parsed' },
  { name: 'message fee', screen: 'sms', open: null, box: '.p-fee', save: '#importSms', cmd: 'import_parsed' },
];

// Figures of 20, 22 and 24 digits, and the digits grouped as a money box shows them (a count's box
// shows them bare).
const FIGURES = [20, 22, 24].map((n) => '9'.repeat(n - 4) + '1234');
const grouped = (digits) => digits.replace(/\B(?=(\d{3})+(?!\d))/g, ',');

const REFUSED = { lg: 'Omuwendo ogwo munene nnyo', sw: 'Kiasi hicho ni kikubwa mno' };

// Everything a refused save could have changed.
async function books() {
  const [boot, tx, owed, credit, shop, orders] = await Promise.all([server.call('bootstrap'),
    server.call('list_transactions', { filter: { limit: -1 } }), server.call('owed'), server.call('credit_book'), server.call('shop'),
    server.call('orders_page', { month: '2026-03' })]);
  return JSON.stringify({ accounts: boot.accounts, categories: boot.categories, goals: boot.goals, bills: boot.bills, tx, owed, credit, shop, orders });
}

async function show(page, screen) {
  await page.evaluate((s) => goShow(s), screen);
  await page.waitForFunction((s) => state.page === s && document.querySelector('#page h1'), screen);
  await m.readsDone(page);
}

async function refusedEverywhere(language) {
  const before = await books();
  const view = await h.openPage(browser, server);
  const { page } = view;
  try {
    await m.countSent(page);
    await page.evaluate(async () => {
      state.parsed = await api('parse_sms', { text: 'You have received UGX 20,000 from KATO TRADERS 0772999888 on 12/03/2026 10:05. ' +
        'Your new balance is UGX 160,300. Transaction ID: 81234567891.', defaultAccount: 2 });
    });
    const found = [];
    for (const row of BOXES) {
      await show(page, row.screen);
      if (row.open) {
        await page.locator(row.open).first().click();
        if (row.reveal) await page.locator(row.reveal).click();
        await page.waitForSelector('#modal:not(.hidden) ' + row.box);
      }
      for (const digits of FIGURES) {
        const box = page.locator(row.box).first();
        await box.fill(digits);
        const kept = await box.inputValue();
        const said = await m.toastAfter(page, () => (row.save ? page.locator(row.save).first().click() : box.press('Tab')), REFUSED[language]);
        const stillOpen = row.open ? await m.modalShown(page) : true;
        found.push([row.name, digits.length, kept === grouped(digits) || kept === digits, said, stillOpen]);
      }
      if (row.open && await m.modalShown(page)) await m.escape(page);
    }
    await m.readsDone(page);
    const sent = await page.evaluate(() => window.sentCalls);
    assert.deepEqual(found.filter((f) => !f[2] || !f[3] || !f[4]), [], 'every figure kept as typed, refused as an error, its window open');
    assert.deepEqual(BOXES.filter((row) => sent[row.cmd]).map((row) => row.cmd), [], 'no save was sent');
    m.noErrors(view);
  } finally {
    await view.close();
  }
  assert.equal(await books(), before, 'the books are as they were');
}

for (const language of ['lg', 'sw']) {
  test('every amount box refuses a figure of 20, 22 or 24 digits in the owner\'s language and saves nothing (' + language + ')', async () => {
    await m.inLanguage(server, { language }, () => refusedEverywhere(language));
  });
}

test('the welcome refuses a starting balance too large in its own line, and keeps the digits for mending', async () => {
  const view = await h.openPage(browser, server);
  const { page } = view;
  try {
    await m.countSent(page);
    await page.evaluate(() => Tindo.welcome.openWelcome(3));
    await page.waitForSelector('#welcome .wl-card-wrap.step-3');
    const choice = page.locator('#welcome [data-acc="0"]');
    if (await choice.getAttribute('aria-pressed') !== 'true') await choice.click();
    const box = page.locator('#welcome [data-amt="0"]');
    await box.fill(FIGURES[1]);
    await page.locator('#welcome [data-wl="next"]').click();
    await page.waitForFunction(() => document.querySelector('#wlErr').textContent === 'That amount is too large');
    assert.equal(await box.inputValue(), grouped(FIGURES[1]));
    assert.equal(await page.evaluate(() => window.sentCalls.setup_accounts || 0), 0);
    m.noErrors(view);
  } finally {
    await view.close();
  }
});

test('the largest figure the page holds is saved to the unit; one more is refused', async () => {
  const view = await h.openPage(browser, server);
  const { page } = view;
  try {
    await show(page, 'plans');
    for (const [typed, saved] of [['9007199254740991', 9007199254740991], ['9007199254740992', null], ['00012,345', 12345]]) {
      await page.locator('#newGoal').click();
      await page.waitForSelector('#modal:not(.hidden) #gT');
      await page.fill('#gName', 'Goal ' + typed);
      await page.fill('#gT', typed);
      const said = saved === null ? 'That amount is too large' : 'Goal saved';
      await m.toastAfter(page, () => page.locator('#gf button[type=submit]').click(), said);
      if (saved === null) await m.escape(page);
      const goal = (await server.call('bootstrap')).goals.find((g) => g.name === 'Goal ' + typed);
      assert.equal(goal ? goal.target : null, saved, typed);
    }
    m.noErrors(view);
  } finally {
    await view.close();
  }
});

test('an argument the back end could not read is told as a sentence, never in the library\'s words', async () => {
  const view = await h.openPage(browser, server);
  const { page } = view;
  try {
    await m.inLanguage(server, { language: 'lg' }, async () => {
      await page.reload();
      await h.started(page);
      const shown = m.toastAfter(page, () => page.evaluate(() => run(() => api('save_goal', { goal: { id: 0, name: 'x', target: 1e20, saved: 0 } })).catch(() => {})),
        "Tindo tesobodde kusoma ky'owandiise. Kikebere oddemu.");
      assert.equal(await shown, true);
    });
  } finally {
    await view.close();
  }
});
