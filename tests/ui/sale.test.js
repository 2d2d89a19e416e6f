// Quick sale: adding items, selling with a quantity, the count and the low banner, Undo of the
// last sale only while it is still that sale, stock coming in, a refused window that keeps what
// was typed, item names as text, and the screen in Luganda.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

let browser;
let server;
let view;

const SUGAR = '<i>Sugar</i> 1kg';

before(async () => {
  browser = await h.launchBrowser();
  server = await m.startBooks();
  view = await h.openPage(browser, server);
  await m.menu(view.page, 'Quick sale');
});
after(async () => {
  if (view) await view.close();
  if (browser) await browser.close();
  if (server) await server.stop();
});

const buttons = (page) => page.locator('.sell-btn').evaluateAll((bs) => bs.map((b) =>
  [b.querySelector('.sell-name').textContent, b.querySelector('.sell-price').textContent,
    Array.from(b.querySelector('.sell-meta').children, (c) => c.textContent).join(' ')]));
const sellBtn = (page, name) => page.locator('.sell-btn', { has: page.locator('.sell-name', { hasText: name }) });
const listRow = (page, name) => page.locator('#page .card .list-row', { hasText: name });
const count = async (name) => (await server.call('shop', {})).products.find((p) => p.name === name).stock;
const sales = async () => (await server.call('list_transactions', { filter: { kind: 'income' } })).map((t) => [t.id, t.note, t.amount]);

test('with nothing to sell, only the head, the empty card and the note show', async () => {
  const { page } = view;
  assert.deepEqual(await m.texts(page, '#page > *'), [
    'Quick sale Tap what you sold. Tindo saves the money and counts the stock. + Add what you sell',
    'Nothing to sell yet Add the things you sell most, with the price of one. Then each sale is one tap. + Add what you sell',
    'Each tap saves business income under Sales. If you tapped by mistake, press Undo , or delete the sale in Transactions and the pieces go back on the count.',
  ]);
  assert.equal(await page.locator('#sellAcc, .chips').count(), 0);
});

test('items added in the window show as buttons; a refused save keeps what was typed', async () => {
  const { page } = view;
  await page.locator('#page .empty button').click();
  assert.equal(await m.modalTitle(page), 'Add what you sell');
  assert.equal(await page.locator('#pdStockRow').isVisible(), false);
  await page.locator('#pdName').fill(SUGAR);
  await page.locator('#pdPrice').fill('5000');
  await page.locator('#pdCount').check();
  await page.locator('#pdStock').fill('3');
  await page.locator('#pdLow').fill('1');
  await m.redrawn(page, () => page.locator('#pdf button[type=submit]').click(), 'Quick sale');
  assert.equal(await m.toastIs(page, 'Saved'), false);

  await page.locator('#newProduct').click();
  await page.locator('#pdName').fill('<I>SUGAR</I> 1KG');
  await page.locator('#pdPrice').fill('4000');
  await page.locator('#pdf button[type=submit]').click();
  assert.equal(await m.toastIs(page, '<I>SUGAR</I> 1KG is already on your list'), true);
  assert.equal(await m.modalShown(page), true);
  assert.equal(await page.locator('#pdName').inputValue(), '<I>SUGAR</I> 1KG');
  await page.locator('#pdName').fill('Soap');
  await m.redrawn(page, () => page.locator('#pdf button[type=submit]').click(), 'Quick sale');

  // Ticked with the count empty: counted, none left.
  await page.locator('#newProduct').click();
  await page.locator('#pdName').fill('Matches');
  await page.locator('#pdPrice').fill('500');
  await page.locator('#pdCount').check();
  await m.redrawn(page, () => page.locator('#pdf button[type=submit]').click(), 'Quick sale');
  assert.deepEqual(await buttons(page), [[SUGAR, 'UGX 5,000', '3 left'], ['Matches', 'UGX 500', 'None left'], ['Soap', 'UGX 4,000', '']]);
  assert.deepEqual(await m.texts(page, '.banner.warn'), ['Running low: Matches']);
  assert.equal(await page.locator('.sell-btn .pill.bad').count(), 1);
  assert.deepEqual(await m.texts(page, '#page .card .list-row .muted'), ['UGX 5,000 each · 3 left', 'UGX 500 each · 0 left', 'UGX 4,000 each · not counted']);
});

test('a chosen quantity sells once and goes back to one; Other takes any number above 0', async () => {
  const { page } = view;
  await m.redrawn(page, () => page.locator('[data-qty="2"]').click(), 'Quick sale');
  assert.deepEqual(await m.texts(page, '.chip.on'), ['2']);
  assert.equal(await page.locator('#sellAcc').inputValue(), String(m.ACC.cash)); // the first cash account
  await page.locator('#sellAcc').selectOption(String(m.ACC.airtel));
  await sellBtn(page, 'Sugar').dblclick();
  assert.equal(await m.toastIs(page, 'Sold 2 \u00d7 ' + SUGAR + ' for UGX 10,000. 1 left.'), false);
  await page.waitForSelector('#undoSale');
  assert.deepEqual(await m.texts(page, '.banner:not(.warn)'), ['Sold 2 \u00d7 ' + SUGAR + ' for UGX 10,000. 1 left. Undo']);
  assert.deepEqual(await m.texts(page, '.banner.warn'), ['Running low: ' + SUGAR + ', Matches']);
  assert.deepEqual(await m.texts(page, '.chip.on'), ['1']);
  assert.equal(await count(SUGAR), 1);
  const sold = await server.call('list_transactions', { filter: { kind: 'income' } });
  assert.deepEqual(sold.map((t) => [t.account_id, t.category_id, t.scope]), [[m.ACC.airtel, m.CAT.sales, 'business']]); // the double tap sold once
  assert.equal(await page.locator('#sellAcc').inputValue(), String(m.ACC.airtel));
  assert.deepEqual((await buttons(page))[0], [SUGAR, 'UGX 5,000', '1 left 2 sold today']);
  assert.deepEqual(await m.texts(page, '.duo > div:first-child'), ['Sold today UGX 10,000 1 sale']);

  await page.locator('#qtyOther').click();
  assert.equal(await m.modalTitle(page), 'How many?');
  await page.locator('#pbValue').fill('7');
  await m.redrawn(page, () => page.locator('#pbForm button[type=submit]').click(), 'Quick sale');
  assert.deepEqual(await m.texts(page, '.chip.on'), ['7']);
  await page.locator('#qtyOther').click();
  await page.locator('#pbValue').fill('0');
  await page.locator('#pbForm button[type=submit]').click();
  await m.calm(page);
  assert.deepEqual(await m.texts(page, '.chip.on'), ['7']);
  await m.redrawn(page, () => page.locator('[data-qty="1"]').click(), 'Quick sale');
});

test('Undo removes the last sale and puts its pieces back, also after visiting another screen', async () => {
  const { page } = view;
  await m.menu(page, 'Orders');
  await m.menu(page, 'Quick sale');
  await m.redrawn(page, () => page.locator('#undoSale').click(), 'Quick sale');
  assert.equal(await m.toastIs(page, 'Sale removed'), false);
  assert.equal(await page.locator('#undoSale').count(), 0);
  assert.equal(await count(SUGAR), 3);
  assert.deepEqual(await sales(), []);
});

test('Undo deletes nothing once that transaction is no longer the sale', async () => {
  const { page } = view;
  // Changed in Transactions: the same number, another amount.
  await m.redrawn(page, () => sellBtn(page, 'Soap').click(), 'Quick sale');
  const [[id]] = await sales();
  await server.call('save_transaction', { tx: m.tx({ id, date: '2026-03-15', kind: 'income', amount: 4500, category_id: m.CAT.sales,
    scope: 'business', account_id: m.ACC.cash, note: 'Sale: Soap' }) });
  await m.redrawn(page, () => page.locator('#undoSale').click(), 'Quick sale');
  assert.equal(await m.toastIs(page, 'That sale is no longer in your books as it was, so nothing was deleted.'), true);
  assert.deepEqual(await sales(), [[id, 'Sale: Soap', 4500]]);
  assert.equal(await page.locator('#undoSale').count(), 0);

  // Deleted in Transactions and its number taken by a new income.
  await m.redrawn(page, () => sellBtn(page, 'Soap').click(), 'Quick sale');
  const sold = (await sales())[0][0];
  await server.call('delete_transaction', { id: sold });
  await m.addTx(server, { kind: 'income', amount: 4000, category_id: m.CAT.sales, date: '2026-03-15', note: 'Sale: Soap' });
  await m.redrawn(page, () => page.locator('#undoSale').click(), 'Quick sale');
  assert.equal(await m.toastIs(page, 'That sale is no longer in your books as it was, so nothing was deleted.'), true);
  assert.equal((await sales()).length, 2);
  m.noErrors(view);
});

test('stock that came in is counted, and what it cost is a business expense', async () => {
  const { page } = view;
  await listRow(page, 'Soap').getByRole('button', { name: 'Stock came in' }).click();
  assert.equal(await m.modalTitle(page), 'Stock came in · Soap');
  assert.equal(await page.locator('#rsf > p.muted').first().textContent(), 'Not counted yet. Tindo starts counting from this number.');
  await page.locator('#rsf button[type=submit]').click();
  assert.equal(await m.toastIs(page, 'Enter how many came in'), true);
  assert.equal(await m.modalShown(page), true);
  await page.locator('#rsQty').fill('12');
  await page.locator('#rsCost').fill('30000');
  await page.locator('#rsAcc').selectOption(String(m.ACC.airtel));
  await m.redrawn(page, () => page.locator('#rsf button[type=submit]').click(), 'Quick sale');
  assert.equal(await m.toastIs(page, 'Soap: 12 left now'), false);
  const spent = await server.call('list_transactions', { filter: { kind: 'expense' } });
  assert.deepEqual(spent.map((t) => [t.amount, t.account_id, t.category_id, t.scope, t.note]),
    [[30000, m.ACC.airtel, m.CAT.stock, 'business', 'Stock: 12 x Soap']]);

  await listRow(page, 'Sugar').getByRole('button', { name: 'Stock came in' }).click();
  assert.equal(await m.modalTitle(page), 'Stock came in · ' + SUGAR);
  assert.equal(await page.locator('#rsf > p.muted').first().textContent(), '3 left now.');
  await page.locator('#rsQty').fill('2');
  await m.redrawn(page, () => page.locator('#rsf button[type=submit]').click(), 'Quick sale');
  assert.equal(await m.toastIs(page, SUGAR + ': 5 left now'), false);
  assert.equal((await server.call('list_transactions', { filter: { kind: 'expense' } })).length, 1);
});

test('removing an item takes it off the list; its sales stay', async () => {
  const { page } = view;
  await listRow(page, 'Soap').getByRole('button', { name: 'Edit' }).click();
  assert.equal(await m.modalTitle(page), 'Edit item');
  await m.redrawn(page, () => page.locator('#pdDel').click(), 'Quick sale');
  assert.equal(await m.toastIs(page, 'Removed. Past sales stay in your books.'), false);
  assert.deepEqual((await buttons(page)).map((b) => b[0]), [SUGAR, 'Matches']);
  assert.equal((await sales()).length, 2);
  assert.equal(await page.locator('#page i, #page img').count(), 0); // names never became markup
  m.noErrors(view);
});

test('Luganda: the quick sale screen and its item window speak it', async () => {
  await m.inLanguage(server, { language: 'lg' }, async () => {
    const lg = await h.openPage(browser, server);
    const { page } = lg;
    await m.menu(page, 'Okutunda amangu');
    assert.equal(await page.locator('.ph-sub').textContent(), "Nyiga ky'otunze. Tindo eterekera ensimbi era ebala ebyamaguzi.");
    assert.equal(await page.locator('#newProduct').textContent(), "+ Yongerako by'otunda");
    assert.deepEqual(await m.texts(page, '.banner.warn b'), ['Biggwaayo:']);
    assert.deepEqual(await m.texts(page, '#page .card h2'), ['Olukalala lwo']);
    await listRow(page, 'Matches').getByRole('button', { name: 'Kyusa' }).click();
    assert.equal(await m.modalTitle(page), 'Kyusa ekintu');
    assert.deepEqual(await m.texts(page, '#pdf label > span'), ['Erinnya', "Omuwendo gw'ekimu (UGX)", 'Bala ebisigadde',
      "Bimeka by'olina kati", 'Ntegeeza nga bisigadde bino']);
    m.noErrors(lg);
    await lg.close();
  });
});

// A sale's toast and banner, the buttons' counts and the list's lines say the owner's language:
// the back end's own line is English, so the page says it from the sale's figures.
test('Luganda and Kiswahili: a sale, its banner and the counts speak them', async () => {
  const expected = {
    lg: {
      sold: 'Otunze 1 \u00d7 Matches ku UGX 500. Tewasigaddeyo na kimu.',
      meta: ['Bisigadde 5', 'Tewasigadde Bitundiddwa 1 leero'],
      rows: ['UGX 5,000 buli kimu · bisigadde 5', 'UGX 500 buli kimu · bisigadde 0', 'UGX 300 buli kimu · tebibalibwa'],
      plain: 'Otunze 1 \u00d7 Tea ku UGX 300.',
    },
    sw: {
      sold: 'Umeuza 1 \u00d7 Matches kwa UGX 500. Hakuna iliyobaki kwenye hesabu.',
      meta: ['Zimebaki 5', 'Hakuna iliyobaki Zimeuzwa 2 leo'],
      rows: ['UGX 5,000 kila kimoja · zimebaki 5', 'UGX 500 kila kimoja · zimebaki 0', 'UGX 300 kila kimoja · havihesabiwi'],
      plain: 'Umeuza 1 \u00d7 Tea kwa UGX 300.',
    },
  };
  await server.call('save_product', { product: { id: null, name: 'Tea', price: 300, stock: null, low_at: 0 } });
  for (const language of ['lg', 'sw']) {
    await m.inLanguage(server, { language }, async () => {
      const view2 = await h.openPage(browser, server);
      const { page } = view2;
      try {
        await m.redrawn(page, () => page.evaluate(() => goShow('sell')), language === 'lg' ? 'Okutunda amangu' : 'Mauzo ya haraka');
        const want = expected[language];
        await sellBtn(page, 'Matches').click();
        assert.equal(await m.toastIs(page, want.sold), false);
        await page.waitForSelector('#undoSale');
        assert.deepEqual(await m.texts(page, '.banner:not(.warn) > span'), [want.sold]);
        const metas = (await buttons(page)).filter((b) => b[0] !== 'Tea').map((b) => b[2]);
        assert.deepEqual(metas, want.meta);
        assert.deepEqual(await m.texts(page, '#page .card .list-row .muted'), want.rows);
        // An item that is not counted says nothing of a count.
        await sellBtn(page, 'Tea').click();
        assert.equal(await m.toastIs(page, want.plain), false);
        m.noErrors(view2);
      } finally {
        await view2.close();
      }
    });
  }
});
