// Orders: the month's orders with their profit and status buttons, the order window, marking
// paid and posting once, a refused window that keeps what was chosen, and order texts as text.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

let browser;
let server;
let view;

const MARKUP = '<img src=x onerror="window.__hit=1">';

function order(fields) {
  return { id: null, date: '2026-03-10', customer: '', product: 'Rice 25kg', qty: 1, sale_total: 100000, supplier_cost: 0,
    delivery_cost: 0, status: 'pending', note: '', ...fields };
}

before(async () => {
  browser = await h.launchBrowser();
  server = await m.startBooks();
  view = await h.openPage(browser, server);
  await m.menu(view.page, 'Orders');
});
after(async () => {
  if (view) await view.close();
  if (browser) await browser.close();
  if (server) await server.stop();
});

// Each row's cells as a reader on a computer sees them (the phone's extra line left out).
const rows = (page) => page.locator('#page tbody tr').evaluateAll((trs) => trs.map((tr) => Array.from(tr.cells).map((td) => {
  const parts = [];
  const walk = document.createTreeWalker(td, NodeFilter.SHOW_TEXT);
  for (let n = walk.nextNode(); n; n = walk.nextNode()) {
    const t = n.nodeValue.replace(/\s+/g, ' ').trim();
    if (t && !n.parentElement.closest('.only-phone-i')) parts.push(t);
  }
  return parts.join(' ');
})));
const row = (page, product) => page.locator('#page tbody tr', { hasText: product });

test('a month without orders says how to start, and "+ Order" there opens the window', async () => {
  const { page } = view;
  assert.deepEqual(await m.texts(page, '.page-head'),
    ['Orders 0 orders in March 2026. Profit is the sale price less supplier and delivery costs. + Order']);
  assert.deepEqual(await m.texts(page, '#page .empty'), ['No orders in March 2026 Add an order to see the profit on each sale. + Order']);
  await page.locator('#page .empty button').click();
  assert.equal(await m.modalTitle(page), 'New order');
  await m.escape(page);
});

test('one pending order: singular words, no sales yet, and the product card waits for a payment', async () => {
  const { page } = view;
  await server.call('save_order', { order: order({ customer: 'Nakato', product: 'Sugar', sale_total: 50000, supplier_cost: 30000 }) });
  await m.menu(page, 'Orders');
  assert.equal(await page.locator('.ph-sub').textContent(), '1 order in March 2026. Profit is the sale price less supplier and delivery costs.');
  assert.deepEqual(await m.texts(page, '.summary-lead'), ['Profit UGX 0 No sales yet']);
  assert.deepEqual(await m.texts(page, '.summary-row'), ['Sales UGX 0 Paid and delivered orders', 'Costs UGX 0 Supplier + delivery',
    'Not paid yet UGX 50,000 1 pending order, not counted in profit']);
  assert.deepEqual(await m.texts(page, '#page .card'), ['Profit by product March 2026 Profit appears here once an order is paid.']);
});

test('each status offers its own buttons; a loss shows red; names in any case share one product row', async () => {
  const { page } = view;
  await server.call('save_order', { order: order({ product: 'Rice 25kg', sale_total: 120000, supplier_cost: 90000, status: 'paid', date: '2026-03-11' }) });
  await server.call('save_order', { order: order({ product: 'rice 25KG', sale_total: 80000, supplier_cost: 70000, delivery_cost: 20000, status: 'delivered', date: '2026-03-12' }) });
  await m.menu(page, 'Orders');
  assert.deepEqual(await rows(page), [
    ['12 Mar', '—', '1 × rice 25KG', '80,000', '90,000', '\u221210,000', 'Delivered', 'Post to books Edit'],
    ['11 Mar', '—', '1 × Rice 25kg', '120,000', '90,000', '30,000', 'Paid', 'Post to books Delivered Edit'],
    ['10 Mar', 'Nakato', '1 × Sugar', '50,000', '30,000', '20,000', 'Pending', 'Mark paid Edit'],
  ]);
  assert.equal(await row(page, 'rice 25KG').locator('td.amt.late').count(), 1);
  assert.deepEqual(await m.texts(page, '.summary-lead'), ['Profit UGX 20,000 10% of sales']);
  assert.deepEqual(await m.texts(page, '#page .card .list-row'), ['rice 25KG 2 orders · 2 sold · sales 200,000 · costs 180,000 UGX 20,000']);
});

test('a refused post keeps its window with the chosen account; marking paid and posting then goes through once', async () => {
  const { page } = view;
  await row(page, 'Sugar').getByRole('button', { name: 'Mark paid' }).click();
  assert.equal(await m.modalTitle(page), 'Order paid');
  assert.deepEqual(await m.texts(page, '#opf .list-row'), ['Money in · Sales +50,000', 'Money out · Stock & Supplies \u221230,000', 'Profit UGX 20,000']);
  assert.equal(await page.locator('#opAcc').inputValue(), String(m.ACC.mtn)); // the first Mobile Money account
  await page.locator('#opAcc').selectOption(String(m.ACC.bank));
  await page.locator('#opDate').fill('');
  await page.locator('#opGo').click();
  assert.equal(await m.toastIs(page, 'Invalid date: '), true);
  assert.equal(await m.modalShown(page), true);
  assert.equal(await page.locator('#opAcc').inputValue(), String(m.ACC.bank));
  assert.equal(await page.locator('#opGo').isDisabled(), false);

  await page.locator('#opDate').fill('2026-03-14');
  await m.redrawn(page, () => page.locator('#opGo').click(), 'Orders');
  assert.equal(await m.toastIs(page, 'Posted to your books'), false);
  assert.deepEqual((await rows(page))[2].slice(6), ['Paid In books', 'Delivered Edit']);
  const posted = await server.call('list_transactions', { filter: { search: 'Order #' } });
  assert.deepEqual(posted.map((t) => [t.date, t.kind, t.amount, t.account_id]).sort(),
    [['2026-03-14', 'expense', 30000, m.ACC.bank], ['2026-03-14', 'income', 50000, m.ACC.bank]]);

  await m.redrawn(page, () => row(page, 'Sugar').getByRole('button', { name: 'Delivered' }).click(), 'Orders');
  assert.equal(await m.toastIs(page, 'Marked delivered'), false);
  assert.deepEqual((await rows(page))[2].slice(6), ['Delivered In books', 'Edit']);
});

test('a posted order is locked in its window; a refused save keeps what was typed', async () => {
  const { page } = view;
  await row(page, 'Sugar').getByRole('button', { name: 'Edit' }).click();
  assert.equal(await m.modalTitle(page), 'Edit order');
  assert.deepEqual(await page.locator('#oSale, #oSup, #oDel').evaluateAll((els) => els.map((e) => e.disabled)), [true, true, true]);
  assert.deepEqual(await m.texts(page, '#oStatus option'), ['Paid', 'Delivered']);
  assert.equal(await page.locator('#of .muted.small').textContent(), 'This order is already in your books, so its amounts can\'t change here.');
  await m.escape(page);

  await page.locator('#newOrder').click();
  assert.equal(await m.modalTitle(page), 'New order');
  await page.locator('#oCust').fill('Okello');
  await page.locator('#oSale').fill('90000');
  await page.locator('#oSup').fill('100000');
  assert.equal(await page.locator('#oProfit').textContent(), '\u2212UGX 10,000');
  assert.equal(await page.locator('#oProfit').getAttribute('class'), 'late');
  await page.locator('#of button[type=submit]').click();
  assert.equal(await m.toastIs(page, 'Say what was ordered'), true);
  assert.equal(await m.modalShown(page), true);
  assert.equal(await page.locator('#oCust').inputValue(), 'Okello');

  // Saved into February, it leaves March's screen and shows there.
  await page.locator('#oProd').fill('Beans');
  await page.locator('#oDate').fill('2026-02-20');
  await m.redrawn(page, () => page.locator('#of button[type=submit]').click(), 'Orders');
  assert.equal(await m.toastIs(page, 'Order saved'), false);
  assert.equal(await row(page, 'Beans').count(), 0);
  await m.redrawn(page, () => page.locator('#prevMonth').click(), 'Orders');
  assert.deepEqual((await rows(page)).map((r) => r.slice(0, 3)), [['20 Feb', 'Okello', '1 × Beans']]);

  // Deleting asks first; the order then leaves the month.
  await row(page, 'Beans').getByRole('button', { name: 'Edit' }).click();
  await page.locator('#oDelBtn').click();
  assert.equal(await page.locator('#modalCard .muted').textContent(), 'Delete this order?');
  await m.redrawn(page, () => page.locator('#cbYes').click(), 'Orders');
  assert.equal(await m.toastIs(page, 'Order deleted'), false);
  assert.equal(await page.locator('#page .empty b').textContent(), 'No orders in February 2026');
  await m.redrawn(page, () => page.locator('#nextMonth').click(), 'Orders');
  m.noErrors(view);
});

test('customer, product and note with markup show as text on the screen and in both windows', async () => {
  const { page } = view;
  await server.call('save_order', { order: order({ customer: MARKUP, product: MARKUP + ' bag', note: '<b>fragile</b>', status: 'paid', date: '2026-03-13' }) });
  await m.menu(page, 'Orders');
  const r = row(page, 'bag');
  assert.deepEqual((await rows(page))[0].slice(1, 3), [MARKUP, '1 × ' + MARKUP + ' bag <b>fragile</b>']);
  assert.deepEqual((await m.texts(page, '#page .card .list-row .title')).slice(0, 1), [MARKUP + ' bag']);
  await r.getByRole('button', { name: 'Post to books' }).click();
  assert.equal(await page.locator('#opf > p.muted').first().textContent(), '1 × ' + MARKUP + ' bag for ' + MARKUP);
  await m.escape(page);
  await r.getByRole('button', { name: 'Edit' }).click();
  assert.deepEqual(await page.locator('#oCust, #oProd, #oNote').evaluateAll((els) => els.map((e) => e.value)), [MARKUP, MARKUP + ' bag', '<b>fragile</b>']);
  assert.ok((await page.locator('#custList option').evaluateAll((os) => os.map((o) => o.value))).includes(MARKUP));
  await m.escape(page);
  assert.equal(await page.locator('#page img, #modal img, #page tbody b').count(), 0);
  assert.equal(await page.evaluate(() => window.__hit), undefined);
  m.noErrors(view);
});

test('Kiswahili: the screen and the order window speak it', async () => {
  await m.inLanguage(server, { language: 'sw' }, async () => {
    const sw = await h.openPage(browser, server);
    const { page } = sw;
    await m.menu(page, 'Oda');
    assert.equal(await page.locator('#newOrder').textContent(), '+ Oda');
    assert.deepEqual(await m.texts(page, '#page thead th'), ['Tarehe', 'Mteja', 'Bidhaa', 'Mauzo', 'Gharama', 'Faida', 'Hali', '']);
    await page.locator('#newOrder').click();
    assert.equal(await m.modalTitle(page), 'Oda mpya');
    assert.deepEqual(await m.texts(page, '#of label > span'), ['Mteja', 'Tarehe', 'Bidhaa', 'Idadi', 'Bei ya mauzo, jumla (UGX)',
      'Gharama ya msambazaji (UGX)', 'Usafirishaji na gharama nyingine (UGX)', 'Hali', 'Maelezo']);
    m.noErrors(sw);
    await sw.close();
  });
});
