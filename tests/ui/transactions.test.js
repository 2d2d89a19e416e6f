// Recording money: the transaction editor from the top bar, the N key and a row, and the
// Transactions page with its search, filters, totals and CSV export.
'use strict';

const { test, before, after, describe } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const h = require('./harness');
const m = require('./money_support');

const { ACC, CAT } = m;

let browser;
before(async () => {
  browser = await h.launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
});

// The books' movements, newest first, without the fields the editor does not set.
async function listed(server, filter) {
  const rows = await server.call('list_transactions', { filter: filter || {} });
  return rows.map((r) => ({
    date: r.date, kind: r.kind, amount: r.amount, fee: r.fee, account_id: r.account_id, to_account_id: r.to_account_id,
    category_id: r.category_id, scope: r.scope, payee: r.payee, note: r.note, reference: r.reference,
  }));
}

const chosen = async (page) => ({
  kind: await page.locator('#kindSeg .on').textContent(),
  scope: await page.locator('#scopeSeg .on').textContent(),
  chip: await page.locator('#catChips .chip.on').count() ? await page.locator('#catChips .chip.on').textContent() : null,
});

async function chip(page, name) {
  await page.locator('#catChips .chip', { hasText: name }).click();
}

async function saveEditor(page, toast) {
  await page.locator('#txForm').getByRole('button', { name: 'Save', exact: true }).click();
  assert.equal(await m.toastIs(page, toast), false, toast);
}

describe('the transaction editor', () => {
  let server;
  let view;
  before(async () => {
    server = await m.startBooks();
    view = await h.openPage(browser, server);
  });
  after(async () => {
    if (view) await view.close();
    if (server) await server.stop();
  });

  test('a new expense from the top bar: its starting values, the page checks and the record sent', async () => {
    const { page } = view;
    await page.getByRole('button', { name: 'Add transaction N' }).click();
    assert.equal(await m.modalTitle(page), 'New transaction');
    assert.deepEqual(await chosen(page), { kind: 'Money out', scope: 'Personal', chip: null });
    assert.equal(await page.locator('#tAcc option:checked').textContent(), 'MTN MoMo', 'the first Mobile Money wallet');
    assert.equal(await page.locator('#tDate').inputValue(), '2026-03-15');
    assert.equal(await page.locator('#accLabel').textContent(), 'From account');
    assert.ok(await page.locator('#toWrap').isHidden());
    assert.ok(await page.locator('#tPhoto').isVisible());
    assert.equal(await page.locator('#tAmount').getAttribute('placeholder'), '0');
    assert.equal(await page.locator('#amtWrap').getAttribute('class'), 'amount-wrap exp');
    assert.equal(await page.locator('.amount-cur').textContent(), 'UGX');
    assert.equal(await page.locator('details.more-fields[open]').count(), 0);
    assert.equal(await page.locator('#catChips .chip').count(), 16, 'the expense categories');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'tAmount');

    await page.locator('#txForm').getByRole('button', { name: 'Save', exact: true }).click();
    assert.equal(await m.toastIs(page, 'Enter an amount'), true);
    await page.locator('#tAmount').pressSequentially('1950000');
    assert.equal(await page.locator('#tAmount').inputValue(), '1,950,000');
    await page.locator('#tAmount').fill('');
    await page.locator('#tAmount').pressSequentially('12500');
    await page.locator('#txForm').getByRole('button', { name: 'Save', exact: true }).click();
    assert.equal(await m.toastIs(page, 'Pick a category'), true);
    assert.equal(await m.modalShown(page), true);

    await chip(page, 'Transport & Fuel');
    assert.equal((await chosen(page)).chip, 'Transport & Fuel');
    await page.locator('#tPayee').fill('Shell Ntinda');
    await page.locator('#tNote').fill('fuel');
    await page.locator('.more-fields summary').click();
    await page.locator('#tFee').pressSequentially('500');
    await page.locator('#tRef').fill('MP260315.1000.A1');
    await page.locator('#tRef').press('Enter');
    assert.equal(await m.toastIs(page, 'Saved'), false);
    assert.equal(await m.modalShown(page), false);
    assert.deepEqual(await listed(server), [{
      date: '2026-03-15', kind: 'expense', amount: 12500, fee: 500, account_id: ACC.mtn, to_account_id: null,
      category_id: CAT.transport, scope: 'personal', payee: 'Shell Ntinda', note: 'fuel', reference: 'MP260315.1000.A1',
    }]);
    // The overview under the window was drawn again with the new figures.
    await page.waitForFunction(() => document.querySelector('.hero-stats .full') &&
      document.querySelectorAll('.hero-stats .full')[1].textContent === 'UGX 13,000');
  });

  test('the kind and scope rules of money in, and the N key', async () => {
    const { page } = view;
    await page.getByRole('button', { name: '+ Income' }).click();
    await m.modalTitle(page);
    assert.deepEqual(await chosen(page), { kind: 'Money in', scope: 'Personal', chip: null });
    assert.equal(await page.locator('#accLabel').textContent(), 'Into account');
    assert.deepEqual(await m.texts(page, '#catChips .chip'), ['Client Payments', 'Sales', 'Other Income']);
    await page.locator('#kindSeg').getByRole('button', { name: 'Money out' }).click();
    assert.equal((await chosen(page)).scope, 'Personal');
    await page.locator('#kindSeg').getByRole('button', { name: 'Money in' }).click();
    assert.deepEqual(await chosen(page), { kind: 'Money in', scope: 'Business', chip: null });
    assert.equal(await page.locator('#amtWrap').getAttribute('class'), 'amount-wrap inc');
    await m.escape(page);

    await page.keyboard.press('n');
    assert.equal(await m.modalTitle(page), 'New transaction');
    assert.deepEqual(await chosen(page), { kind: 'Money out', scope: 'Personal', chip: null });
    await page.locator('#kindSeg').getByRole('button', { name: 'Money in' }).click();
    await chip(page, 'Sales');
    await page.locator('#tAmount').fill('300000');
    await page.locator('#tPayee').fill('Kato');
    await saveEditor(page, 'Saved');
    const [row] = await listed(server, { kind: 'income' });
    assert.deepEqual([row.kind, row.amount, row.category_id, row.scope, row.payee, row.reference], ['income', 300000, CAT.sales, 'business', 'Kato', null]);
  });

  test('a category lives only in its own kind; a transfer hides them and sends none', async () => {
    const { page } = view;
    await page.getByRole('button', { name: '\u2212 Expense' }).click();
    await m.modalTitle(page);
    await chip(page, 'Food & Groceries');
    await page.locator('#kindSeg').getByRole('button', { name: 'Move money' }).click();
    assert.ok(await page.locator('#catBlock').isHidden());
    assert.ok(await page.locator('#toWrap').isVisible());
    assert.equal(await page.locator('#amtWrap').getAttribute('class'), 'amount-wrap');
    await page.locator('#kindSeg').getByRole('button', { name: 'Money out' }).click();
    assert.equal((await chosen(page)).chip, 'Food & Groceries', 'an expense category survives a transfer');
    await page.locator('#kindSeg').getByRole('button', { name: 'Money in' }).click();
    assert.equal((await chosen(page)).chip, null);
    await page.locator('#kindSeg').getByRole('button', { name: 'Money out' }).click();
    assert.equal((await chosen(page)).chip, null, 'forgotten once the kind had no such category');

    // A transfer whose To is left on its first option sends that account.
    await chip(page, 'Food & Groceries');
    await page.locator('#kindSeg').getByRole('button', { name: 'Move money' }).click();
    await page.locator('#tAmount').fill('50000');
    await page.locator('.more-fields summary').click();
    await page.locator('#tFee').fill('1000');
    await saveEditor(page, 'Saved');
    const [moved] = await listed(server, { kind: 'transfer' });
    // The press on "Money in" chose Business for this new movement, and the scope stays.
    assert.deepEqual(moved, {
      date: '2026-03-15', kind: 'transfer', amount: 50000, fee: 1000, account_id: ACC.mtn, to_account_id: ACC.cash,
      category_id: null, scope: 'business', payee: '', note: '', reference: null,
    });
    // From and To the same account: the back end's text, and the window keeps what was typed.
    await page.keyboard.press('n');
    await m.modalTitle(page);
    await page.locator('#kindSeg').getByRole('button', { name: 'Move money' }).click();
    await page.locator('#tAcc').selectOption(String(ACC.cash));
    await page.locator('#tAmount').fill('7000');
    await page.locator('#txForm').getByRole('button', { name: 'Save', exact: true }).click();
    assert.equal(await m.toastIs(page, 'Pick a different account to move the money to'), true);
    assert.equal(await page.locator('#tAmount').inputValue(), '7,000');
    await m.escape(page);
  });

  test('refusals of the back end keep the window; Save & add another opens a fresh one', async () => {
    const { page } = view;
    await page.keyboard.press('n');
    await m.modalTitle(page);
    await chip(page, 'Airtime');
    await page.locator('#tAmount').fill('2000');
    await page.locator('#tDate').fill('');
    await page.locator('#txForm').getByRole('button', { name: 'Save', exact: true }).click();
    assert.equal(await m.toastIs(page, 'Invalid date: '), true);
    assert.equal(await page.locator('#tAmount').inputValue(), '2,000');
    await m.escape(page);

    await page.getByRole('button', { name: '+ Income' }).click();
    await m.modalTitle(page);
    await page.locator('#kindSeg').getByRole('button', { name: 'Money in' }).click();
    await chip(page, 'Client Payments');
    await page.locator('#tAmount').fill('45000');
    await page.locator('#tDate').fill('2026-03-01');
    await page.locator('#tAcc').selectOption(String(ACC.bank));
    await page.getByRole('button', { name: 'Save & add another' }).click();
    assert.equal(await m.toastIs(page, 'Saved'), false);
    assert.equal(await m.modalTitle(page), 'New transaction');
    assert.deepEqual(await chosen(page), { kind: 'Money in', scope: 'Personal', chip: null });
    assert.equal(await page.locator('#tAmount').inputValue(), '');
    assert.equal(await page.locator('#tDate').inputValue(), '2026-03-15');
    assert.equal(await page.locator('#tAcc option:checked').textContent(), 'MTN MoMo');
    await page.getByRole('button', { name: 'Cancel' }).click();
    assert.equal(await m.modalShown(page), false);
  });

  test('a row opens its movement; a changed kind keeps the scope and forgets the category', async () => {
    const { page } = view;
    await m.menu(page, 'Transactions');
    await page.locator('.tx-table tr', { hasText: 'Shell Ntinda' }).locator('.c-main').click();
    assert.equal(await m.modalTitle(page), 'Edit transaction');
    assert.deepEqual(await chosen(page), { kind: 'Money out', scope: 'Personal', chip: 'Transport & Fuel' });
    assert.equal(await page.locator('#tAmount').inputValue(), '12,500');
    assert.equal(await page.locator('details.more-fields[open]').count(), 1, 'open: it has a fee');
    assert.equal(await page.locator('#tFee').inputValue(), '500');
    assert.equal(await page.locator('#tRef').inputValue(), 'MP260315.1000.A1');
    assert.equal(await page.locator('#tPhoto').count(), 0, 'a saved movement offers no receipt reading');
    assert.deepEqual(await m.texts(page, '#modalCard .modal-actions button'), ['Delete', 'Cancel', 'Save']);
    await page.locator('#kindSeg').getByRole('button', { name: 'Money in' }).click();
    assert.deepEqual(await chosen(page), { kind: 'Money in', scope: 'Personal', chip: null });
    await page.locator('#txForm').getByRole('button', { name: 'Save', exact: true }).click();
    assert.equal(await m.toastIs(page, 'Pick a category'), true);
    await chip(page, 'Other Income');
    await page.locator('#tAmount').fill('13000');
    await m.redrawn(page, () => saveEditor(page, 'Updated'), 'Transactions');
    const rows = await listed(server, { search: 'Shell' });
    assert.deepEqual([rows[0].kind, rows[0].amount, rows[0].category_id, rows[0].scope], ['income', 13000, CAT.otherIncome, 'personal']);
    // The Edit button opens the same window.
    await page.locator('.tx-table tr', { hasText: 'Kato' }).getByRole('button', { name: 'Edit' }).click();
    assert.equal(await m.modalTitle(page), 'Edit transaction');
    assert.equal(await page.locator('#tPayee').inputValue(), 'Kato');
    await m.escape(page);
  });

  test('deleting from a row and from the editor asks first', async () => {
    const { page } = view;
    const kato = page.locator('.tx-table tr', { hasText: 'Kato' });
    await kato.getByRole('button', { name: 'Delete' }).click();
    assert.equal(await m.modalTitle(page), 'Are you sure?');
    assert.equal(await page.locator('#modalCard p').textContent(), 'Delete this income of UGX 300,000?');
    await page.getByRole('button', { name: 'Cancel' }).click();
    assert.equal((await listed(server, { search: 'Kato' })).length, 1);
    await kato.getByRole('button', { name: 'Delete' }).click();
    await m.redrawn(page, () => page.locator('#modalCard').getByRole('button', { name: 'Delete' }).click(), 'Transactions');
    assert.equal(await m.toastIs(page, 'Deleted'), false);
    assert.equal((await listed(server, { search: 'Kato' })).length, 0);
    assert.equal(await page.locator('.tx-table tr', { hasText: 'Kato' }).count(), 0);

    // From the editor: cancelling the question closes it and the editor does not come back.
    await page.locator('.tx-table tr', { hasText: 'Shell Ntinda' }).locator('.c-main').click();
    await m.modalTitle(page);
    await page.locator('#tDelete').click();
    assert.equal(await page.locator('#modalCard p').textContent(), 'Delete this income of UGX 13,000?');
    await page.getByRole('button', { name: 'Cancel' }).click();
    assert.equal(await m.modalShown(page), false);
    assert.equal((await listed(server, { search: 'Shell' })).length, 1);
    await page.locator('.tx-table tr', { hasText: 'Shell Ntinda' }).locator('.c-main').click();
    await m.modalTitle(page);
    await page.locator('#tDelete').click();
    await m.redrawn(page, () => page.locator('#modalCard').getByRole('button', { name: 'Delete' }).click(), 'Transactions');
    assert.equal((await listed(server, { search: 'Shell' })).length, 0);
  });

  test('reading a receipt photo follows the receipt settings', async () => {
    const { page } = view;
    await page.keyboard.press('n');
    await m.modalTitle(page);
    // Fresh books keep receipt reading off: the button says so and opens no picker.
    let chooser = false;
    page.once('filechooser', () => { chooser = true; });
    await page.locator('#tPhoto').click();
    assert.equal(await m.toastIs(page, 'Reading receipt photos is off. Turn it on in Settings, under Receipt photos.'), true);
    assert.equal(chooser, false);

    // Switched on: the photo is sent as a JPEG and the answer fills the boxes.
    await page.route('**/invoke/receipt_settings', (route) => route.fulfill({ json: { ok: { enabled: true, service: '', model: '' } } }));
    let sent = null;
    await page.route('**/invoke/read_receipt', (route) => {
      sent = route.request().postDataJSON();
      route.fulfill({ json: { ok: { amount: 23500, date: null, payee: 'Capital Shoppers', note: 'Bread, milk', category_id: CAT.food, paid_by: 'cash' } } });
    });
    await page.locator('#kindSeg').getByRole('button', { name: 'Money in' }).click();
    await page.locator('#tDate').fill('2026-03-11');
    const picked = page.waitForEvent('filechooser');
    await page.locator('#tPhoto').click();
    const png = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==', 'base64');
    await (await picked).setFiles({ name: 'receipt.png', mimeType: 'image/png', buffer: png });
    await page.waitForFunction(() => document.querySelector('#tPhotoMsg').textContent.startsWith('Filled in'));
    assert.match(sent.image, /^data:image\/jpeg;base64,/);
    assert.equal(await page.locator('#tPhotoMsg').textContent(), 'Filled in. The date could not be read, so check it.');
    assert.deepEqual(await chosen(page), { kind: 'Money out', scope: 'Business', chip: 'Food & Groceries' });
    assert.equal(await page.locator('#tAmount').inputValue(), '23,500');
    assert.equal(await page.locator('#tDate').inputValue(), '2026-03-11', 'no date read: the date stays');
    assert.equal(await page.locator('#tPayee').inputValue(), 'Capital Shoppers');
    assert.equal(await page.locator('#tNote').inputValue(), 'Bread, milk');
    assert.equal(await page.locator('#tAcc option:checked').textContent(), 'Cash');
    assert.equal(await page.locator('#tPhoto').isDisabled(), false);
    await page.unroute('**/invoke/read_receipt');
    await page.unroute('**/invoke/receipt_settings');
    await m.escape(page);
    m.noErrors(view);
  });

  // Kept last: a refused write leaves the back end's transaction open for the next one.
  test('on the phone host date fields show the day first, whatever the phone\'s own date order', async () => {
    const { page } = view;
    assert.equal(await page.evaluate(() => document.documentElement.classList.contains('nice-dates')), false, 'not on a computer');
    const phone = await h.openPage(browser, server, { width: 390, height: 844, hasTouch: true,
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130 Mobile Safari/537.36' });
    try {
      const p = phone.page;
      assert.equal(await p.evaluate(() => document.documentElement.classList.contains('nice-dates')), true);
      await p.evaluate(() => Tindo.transactions.openTx(null, 'expense'));
      await p.waitForSelector('#modal:not(.hidden) #tDate');
      const stamp = () => p.locator('#tDate').evaluate((el) => [el.dataset.show, el.classList.contains('empty')]);
      assert.deepEqual(await stamp(), ['15 Mar 2026', false], 'a field drawn with its date');
      await p.locator('#tDate').fill('2026-03-04');
      assert.deepEqual(await stamp(), ['4 Mar 2026', false], 'a date picked');
      await p.locator('#tDate').fill('');
      assert.deepEqual(await stamp(), ['Choose a date', true], 'no date');
      m.noErrors(phone);
    } finally {
      await phone.close();
    }
  });

  test('a transaction ID that is already saved is refused and the window keeps what was typed', async () => {
    const { page } = view;
    await addTxWithRef(server);
    await page.keyboard.press('n');
    await m.modalTitle(page);
    await chip(page, 'Airtime');
    await page.locator('#tAmount').fill('2000');
    await page.locator('.more-fields summary').click();
    await page.locator('#tRef').fill('  ');
    await saveEditor(page, 'Saved');
    assert.equal((await listed(server, { search: 'airtime' }))[0].reference, null, 'an empty box sends no ID');
    await page.keyboard.press('n');
    await m.modalTitle(page);
    await chip(page, 'Airtime');
    await page.locator('#tAmount').fill('3000');
    await page.locator('.more-fields summary').click();
    await page.locator('#tRef').fill('MP-DUP-1');
    await page.locator('#txForm').getByRole('button', { name: 'Save', exact: true }).click();
    assert.equal(await m.toastIs(page, 'This transaction ID is already saved'), true);
    assert.equal(await page.locator('#tAmount').inputValue(), '3,000');
    assert.equal(await page.locator('#tRef').inputValue(), 'MP-DUP-1');
    await m.escape(page);
  });
});

function addTxWithRef(server) {
  return m.addTx(server, { date: '2026-03-01', amount: 900, category_id: CAT.airtime, reference: 'MP-DUP-1' });
}

describe('the Transactions page', () => {
  let server;
  let view;
  before(async () => {
    server = await m.startBooks();
    await m.addTx(server, { date: '2026-02-27', amount: 5000, category_id: CAT.food, payee: 'Owino Market' });
    await m.addTx(server, { date: '2026-03-03', kind: 'income', amount: 800000, category_id: CAT.sales, scope: 'business', payee: 'Kato Traders' });
    await m.addTx(server, { date: '2026-03-05', amount: 10000, fee: 500, category_id: CAT.transport, payee: 'Shell Ntinda', note: 'Fuel for the boda' });
    await m.addTx(server, { date: '2026-03-06', amount: 300000, account_id: ACC.bank, category_id: CAT.rent, scope: 'business', payee: 'Landlord' });
    await m.addTx(server, { date: '2026-03-07', kind: 'transfer', amount: 50000, fee: 1000, to_account_id: ACC.cash, category_id: null });
    await m.addTx(server, { date: '2026-03-08', kind: 'income', amount: 20000, fee: 700, account_id: ACC.airtel, category_id: CAT.otherIncome, payee: 'Refund' });
    await m.addTx(server, { date: '2026-03-09', amount: 4000, account_id: ACC.cash, category_id: null, note: 'sweets' });
    for (let i = 1; i <= 95; i++) {
      await m.addTx(server, { date: '2026-01-' + String(1 + (i % 28)).padStart(2, '0'), amount: 100 * i, fee: 10, category_id: CAT.airtime, payee: 'Card ' + i });
    }
    view = await h.openPage(browser, server);
    await m.menu(view.page, 'Transactions');
  });
  after(async () => {
    if (view) await view.close();
    if (server) await server.stop();
  });

  const titles = (page) => m.texts(page, '.tx-table tbody .c-main .title');
  const sub = (page) => m.texts(page, '.page-head .ph-sub');
  // A press drawn before the next one lands also counts as a new drawing: wait for the month.
  const monthShown = (page, month) => page.waitForFunction((mo) => {
    const line = document.querySelector('#page .ph-sub');
    return line && line.textContent.includes(' in ' + mo + ' ');
  }, month);

  test('the month list: rows, their cells and the totals of what is listed, every fee in money out', async () => {
    const { page } = view;
    assert.deepEqual(await sub(page), ['6 in March 2026 · UGX 820,000 in · UGX 316,200 out (fees included)']);
    assert.equal(await page.locator('.ph-sub .in').textContent(), 'UGX 820,000 in');
    assert.equal(await page.locator('.ph-sub .out').textContent(), 'UGX 316,200 out');
    assert.deepEqual(await m.texts(page, '.tx-table thead th'), ['Date', 'Details', 'Category', 'Account', 'Amount', '']);
    const rows = await page.locator('.tx-table tbody tr').evaluateAll((trs) => trs.map((tr) => {
      const cells = Array.from(tr.children);
      const text = (el) => el.innerText.replace(/\s+/g, ' ').trim();
      return [text(cells[0]), text(cells[1]), text(cells[3]), text(cells[4]), cells[4].className];
    }));
    assert.deepEqual(rows, [
      ['9 Mar', 'sweets', 'Cash', '\u22124,000', 'amt c-amt out'],
      ['8 Mar', 'Refund fee 700', 'Airtel Money', '+20,000', 'amt c-amt in'],
      ['7 Mar', 'Transfer fee 1,000', 'MTN MoMo to Cash', '50,000', 'amt c-amt'],
      ['6 Mar', 'Landlord Business', 'Bank', '\u2212300,000', 'amt c-amt out'],
      ['5 Mar', 'Shell Ntinda Fuel for the boda fee 500', 'MTN MoMo', '\u221210,000', 'amt c-amt out'],
      ['3 Mar', 'Kato Traders Business', 'MTN MoMo', '+800,000', 'amt c-amt in'],
    ]);
    assert.deepEqual(await page.locator('.tx-table tbody tr td:nth-child(3)').evaluateAll((tds) => tds.map((td) =>
      Array.from(td.childNodes).filter((n) => !(n.classList && n.classList.contains('only-phone-i'))).map((n) => n.textContent).join(''))),
    ['Uncategorised', 'Other Income', 'Moved money', 'Rent', 'Transport & Fuel', 'Sales']);
    assert.equal(await page.locator('.tx-table .pill.biz').count(), 2);
    m.noErrors(view);
  });

  test('the search waits for typing to stop, keeps the focus and ignores letter case', async () => {
    const { page } = view;
    const box = page.locator('#fSearch');
    assert.equal(await box.getAttribute('placeholder'), 'Search payee, note or category…');
    // Each keystroke and each search read, on the page's own clock.
    await page.evaluate(() => {
      window.searchLog = [];
      document.addEventListener('input', (e) => window.searchLog.push({ at: performance.now(), typed: e.target.value }), true);
      const send = window.fetch;
      window.fetch = (url, init) => {
        const body = init && init.body ? JSON.parse(init.body) : {};
        if (String(url).endsWith('/list_transactions')) window.searchLog.push({ at: performance.now(), search: body.filter.search });
        return send(url, init);
      };
    });
    await box.click();
    await box.pressSequentially('FUEL', { delay: 60 });
    await page.waitForFunction(() => state.filter.search === 'FUEL' &&
      document.querySelectorAll('.tx-table tbody tr').length === 1);
    assert.deepEqual(await titles(page), ['Shell Ntinda']);
    // A slow machine may pause between keys, so a search may run for the first letters; but
    // only for letters that stood still for the wait, never sooner than the wait after they
    // were typed, and the last one is for every letter. (A search decided in a pause can still
    // be waiting its turn behind a drawing when the next key comes.)
    const log = await page.evaluate(() => window.searchLog);
    const keys = log.filter((e) => e.typed);
    assert.deepEqual(keys.map((e) => e.typed), ['F', 'FU', 'FUE', 'FUEL']);
    for (const e of log.filter((e) => !e.typed)) {
      const i = keys.findLastIndex((k) => k.typed === e.search && k.at <= e.at);
      assert.ok(i >= 0, 'a search for "' + e.search + '", which was never typed');
      assert.ok(e.at - keys[i].at >= 245, 'a search ' + Math.round(e.at - keys[i].at) + ' ms after its keystroke');
      if (i + 1 < keys.length) {
        const stood = keys[i + 1].at - keys[i].at;
        assert.ok(stood >= 245, 'a search for "' + e.search + '", which stood for only ' + Math.round(stood) + ' ms');
      }
    }
    assert.equal(log.filter((e) => !e.typed).pop().search, 'FUEL');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'fSearch');
    assert.equal(await page.evaluate(() => document.activeElement.selectionStart), 4);
    await box.pressSequentially('x');
    await page.waitForSelector('#page .empty');
    assert.equal(await page.locator('#page .empty b').first().textContent(), 'No transactions match');
    assert.equal(await page.locator('#page .empty p').textContent(), 'Change the filters or press N to add one.');
    assert.deepEqual(await sub(page), ['0 in March 2026 · UGX 0 in · UGX 0 out (fees included)']);
    await box.fill('rent');
    await page.waitForFunction(() => document.querySelectorAll('.tx-table tbody tr').length === 1);
    assert.deepEqual(await titles(page), ['Landlord'], 'a category name matches too');
    await box.fill('   ');
    await page.waitForFunction(() => document.querySelectorAll('.tx-table tbody tr').length === 6);
    await box.fill('');
    await page.waitForFunction(() => state.filter.search === '' && document.querySelectorAll('.tx-table tbody tr').length === 6);
  });

  test('the filters narrow the list, survive a month change and clear from the menu', async () => {
    const { page } = view;
    const pick = async (id, value, count) => {
      await page.locator(id).selectOption(value);
      await page.waitForFunction((n) => document.querySelectorAll('.tx-table tbody tr').length === n, count);
    };
    assert.deepEqual(await m.texts(page, '#fKind option'), ['All types', 'Expenses', 'Income', 'Transfers']);
    assert.deepEqual(await m.texts(page, '#fScope option'), ['Business + personal', 'Business only', 'Personal only']);
    assert.deepEqual(await m.texts(page, '#fAcc option'), ['All accounts', 'Cash', 'MTN MoMo', 'Airtel Money', 'Bank']);
    assert.equal((await m.texts(page, '#fCat option'))[1], 'Client Payments', 'income categories first');
    await pick('#fAcc', String(ACC.cash), 2);
    assert.deepEqual(await titles(page), ['sweets', 'Transfer'], 'a transfer into the account is listed');
    await pick('#fAcc', '', 6);
    await pick('#fScope', 'business', 2);
    assert.deepEqual(await sub(page), ['2 in March 2026 · UGX 800,000 in · UGX 300,000 out (fees included)']);
    await pick('#fScope', '', 6);
    await pick('#fKind', 'transfer', 1);
    assert.deepEqual(await sub(page), ['1 in March 2026 · UGX 0 in · UGX 1,000 out (fees included)']);
    await pick('#fKind', 'expense', 3);
    await pick('#fCat', String(CAT.transport), 1);
    await m.redrawn(page, () => page.locator('#prevMonth').click(), 'Transactions');
    assert.equal(await page.locator('#fKind').inputValue(), 'expense');
    assert.equal(await page.locator('#page .empty').count(), 1, 'February has no transport spending');
    await pick('#fCat', '', 1);
    assert.deepEqual(await titles(page), ['Owino Market']);
    await m.menu(page, 'Transactions');
    assert.deepEqual(await page.evaluate(() => state.filter), { search: '', kind: '', scope: '', account_id: '', category_id: '' });
    assert.equal(await page.locator('#fKind').inputValue(), '');
    await m.redrawn(page, () => page.locator('#nextMonth').click(), 'Transactions');
    assert.equal((await titles(page)).length, 6);
  });

  test('Export CSV saves every transaction, whatever the filters', async () => {
    const { page } = view;
    await page.locator('#fKind').selectOption('income');
    await page.waitForFunction(() => document.querySelectorAll('.tx-table tbody tr').length === 2);
    await page.getByRole('button', { name: 'Export CSV' }).click();
    await page.waitForFunction(() => document.querySelector('#toast').textContent.startsWith('Saved to '));
    const toast = await page.locator('#toast').textContent();
    const file = toast.slice('Saved to '.length);
    assert.match(file, /^.*\/downloads\/Tindo-transactions-\d{8}-\d{4}\.csv$/);
    assert.ok(file.startsWith(server.dirs.downloads));
    const lines = fs.readFileSync(file, 'utf8').split('\n');
    assert.equal(lines[0], 'Date,Type,Amount (UGX),Fee (UGX),Account,To account,Category,Business/Personal,Payee,Note,Transaction ID');
    assert.equal(lines.length, 104, 'a header, 102 transactions and the closing line feed');
    assert.equal(lines[1], '2026-03-09,expense,4000,0,"Cash","","",personal,"","sweets",""');
    assert.equal(lines[7], '2026-02-27,expense,5000,0,"MTN MoMo","","Food & Groceries",personal,"Owino Market","",""');
    assert.equal(lines[103], '');
    await page.locator('#fKind').selectOption('');
    await page.waitForFunction(() => document.querySelectorAll('.tx-table tbody tr').length === 6);
  });

  test('a long month shows its first rows at once and the rest as the list is scrolled', async () => {
    const { page } = view;
    await m.redrawn(page, () => page.locator('#prevMonth').click(), 'Transactions');
    await m.redrawn(page, () => page.locator('#prevMonth').click(), 'Transactions');
    await monthShown(page, 'January 2026');
    // Every row counts in the head line, drawn or not: 100 × (1 + … + 95) and a fee of 10 on each.
    assert.deepEqual(await sub(page), ['95 in January 2026 · UGX 0 in · UGX 456,950 out (fees included)']);
    const drawn = () => page.locator('.tx-table tbody tr').count();
    assert.equal(await drawn(), 40);
    await page.locator('#page').evaluate((p) => { p.scrollTop = p.scrollHeight; });
    await page.waitForFunction(() => document.querySelectorAll('.tx-table tbody tr').length === 95);
    assert.equal(await page.locator('.tx-end').count(), 0);
    const titles95 = await titles(page);
    assert.equal(new Set(titles95).size, 95, 'each row once');
    await page.locator('.tx-table tr', { hasText: 'Card 1' }).last().locator('.c-main').click();
    assert.equal(await m.modalTitle(page), 'Edit transaction');
    await m.escape(page);
    await m.redrawn(page, () => page.locator('#nextMonth').click(), 'Transactions');
    await m.redrawn(page, () => page.locator('#nextMonth').click(), 'Transactions');
  });

  test('quick presses of the month arrows end on the month of the last press', async () => {
    const { page } = view;
    await m.readsDone(page); // starts the page's count of replies to come
    // The reads answer late and out of turn, so each press lands while redraws are on their way.
    const delays = [220, 10, 140, 0, 80, 30];
    let n = 0;
    const slow = (url) => /\/invoke\/(bootstrap|list_transactions)$/.test(url.pathname);
    await page.route(slow, async (route) => {
      await new Promise((r) => setTimeout(r, delays[n++ % delays.length]));
      await route.continue();
    });
    // Two presses come the moment a month's list arrives, as the next thing the page does.
    await page.evaluate(() => {
      let presses = 2;
      const send = window.fetch;
      window.fetch = (url, init) => send(url, init).then((res) => {
        if (!String(url).endsWith('/list_transactions') || presses <= 0) return res;
        presses--;
        const json = res.json.bind(res);
        res.json = () => json().then((v) => {
          const next = new MessageChannel();
          next.port1.onmessage = () => document.querySelector('#prevMonth').click();
          next.port2.postMessage(null);
          return v;
        });
        return res;
      });
    });
    await page.locator('#prevMonth').click();
    await page.locator('#prevMonth').click();
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowRight');
    await page.locator('#nextMonth').click();
    await page.waitForFunction(() => state.month === '2025-11');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await monthShown(page, 'January 2026');
    await m.readsDone(page);
    await page.unroute(slow);
    assert.equal(await page.evaluate(() => state.month), '2026-01');
    assert.equal(await page.locator('#monthLabel').textContent(), 'January 2026');
    assert.deepEqual(await sub(page), ['95 in January 2026 · UGX 0 in · UGX 456,950 out (fees included)']);
    assert.equal(await page.locator('.tx-table tbody tr').count(), 40);
    await page.locator('#nextMonth').click();
    await page.locator('#nextMonth').click();
    await monthShown(page, 'March 2026');
    await m.readsDone(page);
    assert.equal((await titles(page)).length, 6);
  });

  test('a window opened while the screen is still loading stays, and the screen draws under it', async () => {
    const { page } = view;
    let release;
    const held = new Promise((r) => { release = r; });
    let asked;
    const reached = new Promise((r) => { asked = r; });
    await page.route('**/invoke/list_transactions', async (route) => {
      asked();
      await held;
      await route.continue();
    });
    await page.locator('#prevMonth').click();
    await reached;
    await page.keyboard.press('n');
    assert.equal(await m.modalTitle(page), 'New transaction');
    await page.locator('#tAmount').pressSequentially('2500');
    release();
    await monthShown(page, 'February 2026');
    await m.readsDone(page);
    await page.unroute('**/invoke/list_transactions');
    assert.deepEqual(await titles(page), ['Owino Market']);
    assert.equal(await m.modalShown(page), true);
    assert.equal(await m.modalTitle(page), 'New transaction');
    assert.equal(await page.locator('#tAmount').inputValue(), '2,500');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'tAmount');
    await m.escape(page);
    await m.redrawn(page, () => page.locator('#nextMonth').click(), 'Transactions');
    await monthShown(page, 'March 2026');
    m.noErrors(view);
  });

  test('on a phone each row is a card and the date and account ride along', async () => {
    const phone = await h.openPage(browser, server, { width: 390, height: 844, hasTouch: true });
    const { page } = phone;
    await page.locator('#tabbar [data-tab="transactions"]').click();
    await page.waitForSelector('.tx-table');
    const first = page.locator('.tx-table tbody tr').first();
    assert.equal(await first.locator('td').nth(2).innerText(), '9 Mar · Uncategorised · Cash');
    assert.ok(await first.locator('td').first().isHidden());
    await first.click();
    assert.equal(await m.modalTitle(page), 'Edit transaction');
    m.noErrors(phone);
    await phone.close();
  });
});

describe('a month of more than a thousand movements in books of a hundred thousand', () => {
  let server;
  let view;
  before(async () => {
    server = await m.startBooks();
    const list = [];
    // February 2026: 600 expenses of 2,000 with a fee of 100, 500 sales of 5,000, and 400
    // withdrawals of 10,000 from Mobile Money to cash with a fee of 500.
    for (let i = 0; i < 1500; i++) {
      const date = '2026-02-' + String(1 + (i % 28)).padStart(2, '0');
      if (i < 600) list.push({ date, amount: 2000, fee: 100, payee: 'Shop ' + i });
      else if (i < 1100) list.push({ date, kind: 'income', amount: 5000, category_id: CAT.sales, scope: 'business', payee: 'Buyer ' + i });
      else list.push({ date, kind: 'transfer', amount: 10000, fee: 500, to_account_id: ACC.cash, category_id: null });
    }
    // Eight years before it, a thousand movements a month.
    for (let i = 0; list.length < 100000; i++) {
      const month = 2018 * 12 + (i % 97);
      list.push({ date: Math.floor(month / 12) + '-' + String(1 + (month % 12)).padStart(2, '0') + '-' + String(1 + (i % 28)).padStart(2, '0'),
        amount: 1000, account_id: ACC.cash, payee: 'Old ' + i });
    }
    await m.addMany(server, list);
    view = await h.openPage(browser, server);
    await m.menu(view.page, 'Transactions');
    await m.redrawn(view.page, () => view.page.locator('#prevMonth').click(), 'Transactions');
  });
  after(async () => {
    if (view) await view.close();
    if (server) await server.stop();
  });

  test('the head line counts the whole month, says where the list stops and shows the rest', async () => {
    const { page } = view;
    assert.deepEqual(await m.texts(page, '.page-head .ph-sub'),
      ['1,500 in February 2026 · UGX 2,500,000 in · UGX 1,460,000 out (fees included)']);
    assert.deepEqual(await m.texts(page, '.tx-more'), ['The newest 1,000 of 1,500 are listed. Show the next 500 or narrow the search.']);
    await m.redrawn(page, () => page.locator('#txMore').click(), 'Transactions');
    assert.equal(await page.locator('.tx-more').count(), 0, 'every row is listed now');
    for (let drawn = 0; drawn < 1500;) {
      await page.locator('#page').evaluate((p) => { p.scrollTop = p.scrollHeight; });
      await page.waitForFunction((n) => document.querySelectorAll('.tx-table tbody tr').length > n || n === 1500 ||
        !document.querySelector('.tx-end'), drawn);
      drawn = await page.locator('.tx-table tbody tr').count();
      if (!(await page.locator('.tx-end').count())) break;
    }
    assert.equal(await page.locator('.tx-table tbody tr').count(), 1500);
    assert.deepEqual(await m.texts(page, '.page-head .ph-sub'),
      ['1,500 in February 2026 · UGX 2,500,000 in · UGX 1,460,000 out (fees included)']);
    await page.locator('#fKind').selectOption('transfer');
    await page.waitForFunction(() => document.querySelectorAll('.tx-table tbody tr').length === 40);
    assert.deepEqual(await m.texts(page, '.page-head .ph-sub'), ['400 in February 2026 · UGX 0 in · UGX 200,000 out (fees included)']);
    assert.equal(await page.locator('.tx-more').count(), 0);
    m.noErrors(view);
  });

  test('the overview gives the same month the same money in and out, fees and all', async () => {
    const { page } = view;
    await m.menu(page, 'Overview');
    const figures = await page.locator('.hero-stats > div').evaluateAll((els) => els.map((el) =>
      [el.firstElementChild.textContent, el.querySelector('.full').textContent, (el.querySelector('.fees-note') || {}).textContent || '']));
    assert.deepEqual(figures, [
      ['Money in', 'UGX 2,500,000', ''],
      ['Money out', 'UGX 1,460,000', '(fees included)'],
      ['Left', 'UGX 1,040,000', ''],
    ]);
    m.noErrors(view);
  });
});

describe('an owner who flicks to the end of a long month', () => {
  let server;
  let view;
  before(async () => {
    server = await m.startBooks();
    // 700 movements this month: the first rows and two batches after them are not all of them.
    await m.addMany(server, Array.from({ length: 700 }, (_, i) => ({
      date: '2026-03-' + String(1 + (i % 14)).padStart(2, '0'), amount: 1000 + i, payee: 'Stall ' + i,
    })));
    view = await h.openPage(browser, server);
    await m.menu(view.page, 'Transactions');
  });
  after(async () => {
    if (view) await view.close();
    if (server) await server.stop();
  });

  test('reaches every row, though the end of the list never leaves the screen between batches', async () => {
    const { page } = view;
    assert.equal(await page.locator('.tx-table tbody tr').count(), 40);
    // The owner is at the new end the moment a batch is in, before the list's end could be
    // measured out of sight.
    await page.evaluate(() => {
      const list = document.querySelector('#page');
      new MutationObserver(() => { list.scrollTop = list.scrollHeight; })
        .observe(document.querySelector('.tx-table tbody'), { childList: true });
      list.scrollTop = list.scrollHeight;
    });
    await page.waitForFunction(() => document.querySelectorAll('.tx-table tbody tr').length === 700);
    assert.equal(await page.locator('.tx-end').count(), 0);
    assert.equal(new Set(await m.texts(page, '.tx-table tbody .c-main .title')).size, 700, 'each row once');
    m.noErrors(view);
  });
});
