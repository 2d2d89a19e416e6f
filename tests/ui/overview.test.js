// The overview as the owner meets it: on books with nothing in them, and on a month with
// income, spending, fees, a transfer, bills and a goal.
'use strict';

const { test, before, after, describe } = require('node:test');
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

// The hero's three figures: label, full text (also the tooltip) and short text.
async function heroStats(page) {
  return page.locator('.hero-stats > div').evaluateAll((tiles) => tiles.map((t) => [
    t.querySelector('span').textContent, t.querySelector('.full').textContent,
    t.querySelector('.short').textContent, t.querySelector('b').title,
  ]));
}

const line = (page, sel) => page.locator(sel).first().evaluate((e) => e.textContent.replace(/\s+/g, ' ').trim());

describe('on books with nothing in them', () => {
  let server;
  let view;
  before(async () => {
    server = await m.startBooks();
    view = await h.openPage(browser, server);
    // A business whose profile has no name.
    await view.page.route('**/invoke/bootstrap', async (route) => {
      const reply = await (await route.fetch()).json();
      reply.ok.business.name = '';
      await route.fulfill({ json: reply });
    });
    await m.menu(view.page, 'Overview');
  });
  after(async () => {
    if (view) await view.context.close();
    if (server) await server.stop();
  });

  test('every section shows with zero figures and the first-step empty state', async () => {
    const { page } = view;
    assert.equal(await page.locator('#page h1').textContent(), 'Overview');
    assert.equal(await page.locator('.hero-label').textContent(), 'Total balance');
    assert.equal(await page.locator('.hero-total').textContent(), 'UGX 0');
    assert.equal(await page.locator('.hero-month').textContent(), 'This month');
    assert.equal(await page.locator('.hero-hi b').count(), 0, 'a business without a name is greeted without one');
    assert.deepEqual(await heroStats(page), [
      ['Money in', 'UGX 0', '0', 'UGX 0'], ['Money out', 'UGX 0', '0', 'UGX 0'], ['Left', 'UGX 0', '0', 'UGX 0'],
    ]);
    assert.deepEqual(await m.texts(page, '.quick-actions button'), ['Money in', 'Money out', 'Quick sale', 'Ask Tindo']);
    // No account holds money or is used yet: the setup card instead of wallets.
    assert.equal(await page.locator('.wallet').count(), 0);
    assert.equal(await line(page, '.setup-money b'), 'Where do you keep your money?');
    assert.equal(await page.locator('#setupMoney').textContent(), 'Add my money');
    assert.deepEqual(await m.texts(page, '.ask-chips .chip'), [
      'Where is my money going this month?', 'Can I afford my next bills? What should I do first?', 'How can I grow my profit?',
    ]);
    assert.equal(await line(page, '.home-note'), '15 of 31 days of March 2026 · Fees 0 · Business income 0');
    assert.deepEqual(await m.texts(page, '.owed-card .sub'), ['Nobody owes you money right now', 'Nothing is late']);
    assert.equal(await page.locator('.owed-card .value.late').count(), 0);
    assert.equal(await page.locator('.donut text').first().textContent(), 'No spending');
    assert.equal(await line(page, '.legend'), 'Nothing spent yet this month.');
    assert.equal(await page.locator('.insights').count(), 0);
    assert.ok((await line(page, '.grid.two .card:nth-child(2)')).endsWith('Add a few transactions and insights will appear here.'));
    assert.equal(await page.locator('.bars .bar').count(), 31);
    assert.equal(await page.locator('.bars .bar.today').count(), 1);
    assert.equal(await page.locator('.trend .m').count(), 6);
    // An empty month splits nothing: both parts at 0%.
    assert.deepEqual(await page.locator('.split > i').evaluateAll((els) => els.map((e) => e.style.width)), ['0%', '0%']);
    assert.ok((await m.texts(page, '.grid.three .card p.muted')).includes('No bills in the next 45 days.'));
    assert.ok((await m.texts(page, '.grid.three .card p.muted')).includes('Add a payee when you record spending to see this.'));
    assert.equal(await page.locator('.fees-card').count(), 0);
    assert.equal(await line(page, '.home-empty b'), 'Start with one transaction');
    assert.equal(await line(page, '.home-empty p'), 'Your first transaction will bring this page to life. To add one, press N.');
    assert.equal(await page.locator('.home-empty.card').count(), 0, 'the empty state has no card frame');
    m.noErrors(view);
  });

  test('the greeting follows the device clock', async () => {
    const { page } = view;
    for (const [hour, minute, words] of [[11, 59, 'Good morning'], [12, 0, 'Good afternoon'], [16, 59, 'Good afternoon'], [17, 0, 'Good evening']]) {
      await page.clock.setFixedTime(new Date(2026, 2, 15, hour, minute));
      await m.menu(page, 'Overview');
      assert.equal(await line(page, '.hero-hi'), words, hour + ':' + minute);
    }
  });

  test('the quick actions open the editor on the right side and go to their screens', async () => {
    const { page } = view;
    await page.locator('.quick-actions').getByRole('button', { name: 'Money in' }).click();
    assert.equal(await m.modalTitle(page), 'New transaction');
    assert.equal(await page.locator('#kindSeg .on').textContent(), 'Money in');
    assert.equal(await page.locator('#scopeSeg .on').textContent(), 'Personal');
    await m.escape(page);
    await page.locator('.quick-actions').getByRole('button', { name: 'Money out' }).click();
    await m.modalTitle(page);
    assert.equal(await page.locator('#kindSeg .on').textContent(), 'Money out');
    await m.escape(page);
    await m.redrawn(page, () => page.locator('.quick-actions').getByRole('button', { name: 'Quick sale' }).click(), 'Quick sale');
    await m.menu(page, 'Overview');
    await m.redrawn(page, () => page.locator('.ask-chips .chip').nth(1).click(), 'Ask Tindo');
    // The screen takes the question at once and asks it in a new chat.
    assert.deepEqual(await page.evaluate(() => [state.askFirst, state.chat[0].role, state.chat[0].content]),
      [null, 'user', 'Can I afford my next bills? What should I do first?']);
    await m.menu(page, 'Overview');
    await page.evaluate(() => { Tindo.welcome.openWelcome = (step) => { window.welcomeAt = step; }; });
    await page.locator('#setupMoney').click();
    assert.equal(await page.evaluate(() => window.welcomeAt), 3);
  });
});

describe('on a month with money in and out', () => {
  let server;
  let view;
  before(async () => {
    server = await m.startBooks();
    const { ACC, CAT } = m;
    await server.call('save_account', { id: ACC.cash, name: 'Cash', kind: 'cash', openingBalance: 50000 });
    await m.addTx(server, { date: '2026-02-20', kind: 'income', amount: 300000, category_id: CAT.sales, scope: 'business' });
    await m.addTx(server, { date: '2026-03-02', kind: 'income', amount: 1200000, category_id: CAT.sales, scope: 'business', payee: 'Sarah' });
    await m.addTx(server, { date: '2026-03-05', amount: 150000, fee: 1000, category_id: CAT.food, payee: 'Capital Shoppers' });
    await m.addTx(server, { date: '2026-03-10', amount: 400000, category_id: CAT.rent, scope: 'business', payee: 'Landlord' });
    await m.addTx(server, { date: '2026-03-12', amount: 20000, account_id: ACC.cash, category_id: null, note: 'snacks' });
    await m.addTx(server, { date: '2026-03-13', amount: 30000, account_id: ACC.cash, category_id: CAT.untracked });
    await m.addTx(server, { date: '2026-03-14', kind: 'transfer', amount: 100000, fee: 2500, to_account_id: ACC.cash, category_id: null });
    const food = { id: CAT.transport, name: 'Transport & Fuel', kind: 'expense', color: '#ef4444', monthly_budget: 200000 };
    await server.call('save_category', { category: food });
    for (const [name, due] of [['Water', '2026-03-12'], ['Airtime', '2026-03-15'], ['Internet', '2026-03-22'], ['Rent', '2026-03-23'],
      ['School fees', '2026-04-29'], ['Licence', '2026-04-30']]) {
      await server.call('save_bill', { bill: m.bill({ name, next_due: due, amount: 50000 }) });
    }
    await server.call('save_goal', { goal: { id: 0, name: 'Laptop', target: 1800000, due_date: null, saved: 450000 } });
    view = await h.openPage(browser, server);
  });
  after(async () => {
    if (view) await view.context.close();
    if (server) await server.stop();
  });

  test('the hero states the balance and the month in full and in short', async () => {
    const { page } = view;
    await page.clock.setFixedTime(new Date(2026, 2, 15, 9, 30));
    await m.menu(page, 'Overview');
    assert.equal(await line(page, '.hero-hi'), 'Good morning, Mama Rose Shop');
    assert.equal(await page.locator('.hero-hi b').textContent(), 'Mama Rose Shop');
    assert.equal(await page.locator('.hero-total').textContent(), 'UGX 946,500');
    assert.deepEqual(await heroStats(page), [
      ['Money in', 'UGX 1,200,000', '1.2M', 'UGX 1,200,000'],
      ['Money out', 'UGX 603,500', '604k', 'UGX 603,500'],
      ['Left', 'UGX 596,500', '597k', 'UGX 596,500'],
    ]);
    assert.equal(await line(page, '.home-note'), '15 of 31 days of March 2026 · Fees 4k · Business income 1.2M');
    m.noErrors(view);
  });

  test('the wallets show what the books count and what the last SMS said', async () => {
    const { page } = view;
    assert.deepEqual(await m.texts(page, '.wallet'), [
      'Cash UGX 100,000 Cash in hand',
      'MTN MTN MoMo UGX 846,500 Counted by Tindo',
    ]);
    assert.equal(await page.locator('.wallet').nth(1).evaluate((e) => e.style.getPropertyValue('--wb')), '#ffcc00');
    assert.equal(await page.locator('.wallet').first().evaluate((e) => e.style.getPropertyValue('--wb')), '');
    // Balances read from SMS come with the wallets; the page says whether they agree.
    await page.route('**/invoke/home_wallets', async (route) => {
      const reply = await (await route.fetch()).json();
      reply.ok[0].sms_balance = 90000;
      reply.ok[0].sms_date = '2026-03-14';
      reply.ok[1].sms_balance = 846500;
      reply.ok[1].sms_date = '2026-03-13';
      await route.fulfill({ json: reply });
    });
    await m.menu(page, 'Overview');
    assert.deepEqual(await m.texts(page, '.wallet-sub'), ['SMS says UGX 90,000 · 14 Mar', 'Same as your last SMS · 13 Mar']);
    assert.equal(await page.locator('.wallet-sub b').first().textContent(), 'UGX 90,000');
    // A failing wallet read counts as none.
    await page.unroute('**/invoke/home_wallets');
    await page.route('**/invoke/home_wallets', (route) => route.fulfill({ json: { error: 'Database is busy, try again' } }));
    await m.menu(page, 'Overview');
    assert.equal(await page.locator('#setupMoney').count(), 1);
    assert.ok(await page.locator('.hero-total').isVisible());
    await page.unroute('**/invoke/home_wallets');
    await m.menu(page, 'Overview');
    await m.redrawn(page, () => page.getByRole('link', { name: 'Manage' }).click(), 'Accounts');
    await m.menu(page, 'Overview');
  });

  test('where the money went: the ring, the legend and the way into the list', async () => {
    const { page } = view;
    assert.deepEqual(await m.texts(page, '.legend .legend-row'), [
      'Rent 400,000 66%',
      'Food & Groceries 150,000 25%',
      'Untracked / Unknown 30,000 5%',
      'Uncategorised 20,000 3%',
      'Mobile money fees 3,500 1%',
    ]);
    // Only rows of a category can be pressed; the budgeted category with nothing spent is left out.
    assert.deepEqual(await page.locator('.legend .legend-row').evaluateAll((rows) => rows.map((r) => r.tagName)),
      ['BUTTON', 'BUTTON', 'BUTTON', 'DIV', 'DIV']);
    assert.equal(await page.locator('.donut path').count(), 5);
    assert.deepEqual(await m.texts(page, '.donut text'), ['Spent', '604k']);
    assert.equal(await page.locator('.donut path title').first().textContent(), 'Rent: UGX 400,000');
    await m.redrawn(page, () => page.locator('.legend-row', { hasText: 'Food & Groceries' }).click(), 'Transactions');
    assert.deepEqual(await page.evaluate(() => state.filter), { search: '', kind: '', scope: '', account_id: '', category_id: String(2) });
    assert.equal(await page.locator('#fCat').inputValue(), '2');
    assert.deepEqual(await m.texts(page, '.tx-table .c-main .title'), ['Capital Shoppers']);
    await m.menu(page, 'Overview');
  });

  test('insights, charts, the split and the top payees', async () => {
    const { page } = view;
    const insights = await m.texts(page, '.grid.two .insights li');
    assert.equal(insights[0], 'You spent 50% of the money that came in this month.');
    assert.equal(insights[1], 'Biggest spending: Rent (UGX 400,000).');
    // The page says each line from its key and values; in English it reads as the back end writes it.
    assert.deepEqual(await m.texts(page, '.grid.two:not(.even) .insights li'), (await server.call('summary', { month: '2026-03' })).insights);
    const bars = await page.locator('.bars .bar').evaluateAll((els) => els.map((e) => [e.classList.contains('today'), e.title]));
    assert.equal(bars.length, 31);
    assert.deepEqual(bars[4], [false, '5 Mar: UGX 151,000']);
    assert.deepEqual(bars[14], [true, '15 Mar: UGX 0']);
    assert.deepEqual(await m.texts(page, '.bars + .axis span'), ['1', '16', '31']);
    const trend = await page.locator('.trend .m').evaluateAll((ms) => ms.map((x) => [x.querySelector('.lbl').textContent,
      x.querySelector('.b.i').title, x.querySelector('.b.e').title]));
    assert.deepEqual(trend.slice(-2), [['Feb', 'In: UGX 300,000', 'Out: UGX 0'], ['Mar', 'In: UGX 1,200,000', 'Out: UGX 603,500']]);
    assert.deepEqual(await page.locator('.split > i').evaluateAll((els) => els.map((e) => e.style.width)), ['66.56%', '33.44%']);
    assert.deepEqual(await m.texts(page, '.split-lines .list-row'), [
      'Business spending UGX 400,000', 'Personal spending UGX 201,000', 'Business income UGX 1,200,000',
    ]);
    const payees = page.locator('.grid.three .card').nth(2);
    assert.deepEqual(await m.texts(page, '.grid.three .card:nth-child(3) .list-row'), [
      'Landlord UGX 400,000', 'Capital Shoppers UGX 151,000',
    ]);
    assert.equal(await payees.locator('.callout.warn').textContent(), 'UGX 30,000 is marked untracked this month.');
  });

  test('what comes next: bills by their days and the goals', async () => {
    const { page } = view;
    const rows = await page.locator('.coming').evaluateAll((els) => els.map((e) => [
      e.querySelector('.title').textContent, e.querySelector('.muted').textContent, e.querySelector('.num').textContent,
      e.querySelector('.pill').textContent, e.querySelector('.pill').className]));
    assert.deepEqual(rows, [
      ['Water', '12 Mar', 'UGX 50,000', '3 days late', 'pill bad'],
      ['Airtime', '15 Mar', 'UGX 50,000', 'Today', 'pill warn'],
      ['Internet', '22 Mar', 'UGX 50,000', 'in 7 days', 'pill warn'],
      ['Rent', '23 Mar', 'UGX 50,000', 'in 8 days', 'pill'],
      ['School fees', '29 Apr', 'UGX 50,000', 'in 45 days', 'pill'],
    ]);
    assert.deepEqual(await m.texts(page, '.home-goal-top'), ['Laptop 450k / 1.8M']);
    assert.equal(await page.locator('.home-goal .progress > i').evaluate((e) => e.style.width), '25%');
    await m.redrawn(page, () => page.getByRole('link', { name: 'All bills' }).click(), 'Bills & Goals');
    await m.menu(page, 'Overview');
  });

  test('money owed and the Mobile Money fees', async () => {
    const { page } = view;
    const fees = page.locator('.fees-card');
    assert.deepEqual(await m.texts(page, '.fees-card h2'), ['Mobile Money fees UGX 3,500']);
    assert.equal(await fees.locator('.insights li').first().textContent(), 'You paid UGX 3,500 in fees this month, on 2 transactions.');
    assert.deepEqual(await m.texts(page, '.fees-card .insights li'), (await server.call('fee_watch', { month: '2026-03' })).sentences);
    assert.deepEqual(await m.texts(page, '.fees-card .list-row'), ['Withdrawals 1 time UGX 2,500', 'Sending and paying 1 time UGX 1,000']);
    await page.route('**/invoke/owed', (route) => route.fulfill({
      json: { ok: { items: [], clients: [], total_outstanding: 750000, overdue_total: 250000, overdue_count: 1, open_count: 3 } },
    }));
    await m.menu(page, 'Overview');
    assert.deepEqual(await m.texts(page, '.owed-card .value'), ['UGX 750,000', 'UGX 250,000']);
    assert.deepEqual(await m.texts(page, '.owed-card .sub'), ['3 payments still to come in', '1 payment is late']);
    assert.equal(await page.locator('.owed-card .value.late').textContent(), 'UGX 250,000');
    await page.unroute('**/invoke/owed');
    await m.redrawn(page, () => page.getByRole('button', { name: 'See who owes you' }).click(), 'Money owed');
    await m.menu(page, 'Overview');
  });

  test('other months: the tag, the days line and a shortfall', async () => {
    const { page } = view;
    await m.redrawn(page, () => page.locator('#prevMonth').click(), 'Overview');
    assert.equal(await page.locator('.hero-month').textContent(), 'February 2026');
    assert.equal(await line(page, '.home-note'), '28 of 28 days of February 2026 · Fees 0 · Business income 300k');
    assert.equal(await page.locator('.bars .bar.today').count(), 0);
    await m.redrawn(page, () => page.locator('#nextMonth').click(), 'Overview');
    await m.redrawn(page, () => page.locator('#nextMonth').click(), 'Overview');
    assert.equal(await page.locator('.hero-month').textContent(), 'April 2026');
    assert.equal(await line(page, '.home-note'), 'April 2026 · Fees 0 · Business income 0');
    assert.deepEqual((await heroStats(page))[2], ['Left', 'UGX 0', '0', 'UGX 0']);
    // A month that spent more than came in is short.
    await server.call('save_transaction', { tx: m.tx({ date: '2026-04-02', amount: 70000, category_id: m.CAT.food }) });
    await m.menu(page, 'Overview');
    assert.deepEqual((await heroStats(page))[2], ['Short by', 'UGX 70,000', '70k', 'UGX 70,000']);
    await m.redrawn(page, () => page.locator('#prevMonth').click(), 'Overview');
    m.noErrors(view);
  });

  test('on a phone the short figures and two starter questions show', async () => {
    const phone = await h.openPage(browser, server, { width: 390, height: 844, hasTouch: true });
    const { page } = phone;
    assert.deepEqual(await page.locator('.hero-stats b').evaluateAll((bs) => bs.map((b) => b.innerText)), ['1.2M', '604k', '597k']);
    assert.deepEqual(await page.locator('.ask-chips .chip').evaluateAll((cs) => cs.map((c) => c.offsetParent !== null)), [true, true, false]);
    m.noErrors(phone);
    await phone.context.close();
  });
});
