// Where the money is kept: the Accounts page with its badges and balance checks, the account
// and category windows, and the Budgets page.
'use strict';

const { test, before, after, describe } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

const { ACC, CAT } = m;

let browser;
let server;
let view;
before(async () => {
  browser = await h.launchBrowser();
  server = await m.startBooks();
  await server.call('save_account', { id: ACC.cash, name: 'Cash', kind: 'cash', openingBalance: 50000 });
  await server.call('save_account', { id: ACC.mtn, name: 'MTN MoMo', kind: 'mobile_money', openingBalance: 100000 });
  await m.addTx(server, { date: '2026-03-04', amount: 20000, category_id: CAT.food, payee: 'Owino Market' });
  await m.addTx(server, { date: '2026-03-05', amount: 7000, account_id: ACC.cash, category_id: CAT.transport });
  await m.addTx(server, { date: '2026-02-10', amount: 12000, account_id: ACC.cash, category_id: CAT.food });
  view = await h.openPage(browser, server);
  await m.menu(view.page, 'Accounts');
});
after(async () => {
  if (view) await view.close();
  if (browser) await browser.close();
  if (server) await server.stop();
});

const card = (page, name) => page.locator('.acct', { has: page.locator('.acct-name b', { hasText: name }) });
const total = (page) => page.locator('.summary .figure').textContent();

async function rows(server) {
  return server.call('list_transactions', { filter: {} });
}

describe('the Accounts page', () => {
  test('every account with its badge, balance and starting balance', async () => {
    const { page } = view;
    assert.deepEqual(await m.texts(page, '.page-head'), ['Accounts Where your money is kept. Check them against the real balance to find leaks. + Account']);
    assert.equal(await total(page), 'UGX 111,000');
    assert.equal(await page.locator('.summary .sub').textContent(), '4 accounts');
    const cards = await page.locator('.acct').evaluateAll((cs) => cs.map((c) => [
      c.querySelector('.wbadge').className, c.querySelector('.wbadge').textContent, c.querySelector('.acct-name b').textContent,
      c.querySelector('.acct-kind').textContent, c.querySelector('.bal').textContent, c.querySelector('.bal + .muted').textContent,
    ]));
    assert.deepEqual(cards, [
      ['wbadge plain', '', 'Cash', 'Cash', 'UGX 31,000', 'Starting balance UGX 50,000'],
      ['wbadge', 'MTN', 'MTN MoMo', 'Mobile money', 'UGX 80,000', 'Starting balance UGX 100,000'],
      ['wbadge long', 'airtel', 'Airtel Money', 'Mobile money', 'UGX 0', 'Starting balance UGX 0'],
      ['wbadge plain', '', 'Bank', 'Bank', 'UGX 0', 'Starting balance UGX 0'],
    ]);
    assert.equal(await page.locator('.acct').nth(1).locator('.wbadge').evaluate((b) => b.style.cssText), '--wb: #ffcc00; --wf: #1b1b1b;');
    assert.equal(await page.locator('.acct').first().locator('.reconcile input').getAttribute('placeholder'), 'Real balance now');
    assert.deepEqual(await m.texts(page, '#page > .note'), ['Finding where money went: once a week, open MoMo, Airtel and your wallet and type ' +
      'the real balance into Check . If it\'s less than Tindo expects, the gap is money spent but not recorded. You can save it as ' +
      '"Untracked" so you can see how much slips through each month.']);
    m.noErrors(view);
  });

  test('badges follow the provider rules and the kind', async () => {
    const { page } = view;
    const badges = await page.evaluate(() => {
      const out = {};
      const look = (html) => {
        const el = document.createElement('div');
        el.innerHTML = html;
        const b = el.firstElementChild;
        return [b.className, b.textContent, b.style.getPropertyValue('--wb'), b.querySelector('svg') ? 'icon' : ''];
      };
      for (const [name, kind, size] of [
        ['MTN MoMo', 'mobile_money', ''], ['mtn', 'mobile_money', ''], ['My Momo', 'mobile_money', ''], ['MoMo Pay', undefined, ''],
        ['Airtel Money', 'mobile_money', ''], ['M-Pesa', 'mobile_money', ''], ['M PESA', 'mobile_money', 'lg'],
        ['Mixx by Yas', 'mobile_money', ''], ['Tigo Pesa', 'mobile_money', 'sm'], ['MTN staff savings', 'bank', ''],
        ['Airtel Money', 'mobile_money', 'sm'], ['M-PESA', 'mobile_money', 'sm'], ['MTN', 'mobile_money', 'sm'],
        ['Cash', 'cash', ''], ['Cash box', 'mobile_money', ''], ['mpesa mtn', 'mobile_money', ''],
      ]) out[name + '/' + kind + '/' + size] = look(walletBadge(name, kind, size));
      return out;
    });
    assert.deepEqual(badges, {
      'MTN MoMo/mobile_money/': ['wbadge', 'MTN', '#ffcc00', ''],
      'mtn/mobile_money/': ['wbadge', 'MTN', '#ffcc00', ''],
      'My Momo/mobile_money/': ['wbadge', 'MTN', '#ffcc00', ''],
      'MoMo Pay/undefined/': ['wbadge', 'MTN', '#ffcc00', ''],
      'Airtel Money/mobile_money/': ['wbadge long', 'airtel', '#e4002b', ''],
      'M-Pesa/mobile_money/': ['wbadge long', 'M-PESA', '#2e9e46', ''],
      'M PESA/mobile_money/lg': ['wbadge lg long', 'M-PESA', '#2e9e46', ''],
      'Mixx by Yas/mobile_money/': ['wbadge', 'Mixx', '#0b3c8c', ''],
      'Tigo Pesa/mobile_money/sm': ['wbadge sm', 'Mixx', '#0b3c8c', ''],
      'MTN staff savings/bank/': ['wbadge plain', '', '', 'icon'],
      'Airtel Money/mobile_money/sm': ['wbadge sm long', 'a', '#e4002b', ''],
      'M-PESA/mobile_money/sm': ['wbadge sm long', 'M', '#2e9e46', ''],
      'MTN/mobile_money/sm': ['wbadge sm', 'MTN', '#ffcc00', ''],
      'Cash/cash/': ['wbadge plain', '', '', 'icon'],
      'Cash box/mobile_money/': ['wbadge plain', '', '', 'icon'],
      'mpesa mtn/mobile_money/': ['wbadge long', 'M-PESA', '#2e9e46', ''],
    });
    // The drawing of each kind; a wallet of no known provider shows the phone.
    const icons = await page.evaluate(() => [walletBadge('Cash box', 'mobile_money'), walletBadge('Box', 'cash'), walletBadge('Box', 'savings'),
      walletBadge('Box', 'bank'), walletBadge('Box', 'crypto')].map((b) => String(b).replace(/^.*?<svg/, '<svg')));
    assert.equal(new Set(icons.slice(0, 4)).size, 4);
    assert.equal(icons[4], icons[0]);
    assert.deepEqual(await page.evaluate(() => [shortDate('2026-11-13'), shortDate('2026-01-01'), shortDate('2025-12-31')]),
      ['13 Nov', '1 Jan', '31 Dec']);
    assert.deepEqual(await page.evaluate(() => COUNTRIES.map((c) => [c.cur, c.code, c.name, c.wallets.join(', ')])), [
      ['UGX', 'UG', 'Uganda', 'MTN MoMo, Airtel Money'], ['KES', 'KE', 'Kenya', 'M-PESA, Airtel Money'],
      ['TZS', 'TZ', 'Tanzania', 'M-Pesa, Mixx by Yas, Airtel Money'], ['RWF', 'RW', 'Rwanda', 'MTN MoMo, Airtel Money'],
    ]);
  });

  test('a new account and an edited one', async () => {
    const { page } = view;
    await page.getByRole('button', { name: '+ Account' }).click();
    assert.equal(await m.modalTitle(page), 'New account');
    assert.equal(await page.locator('#aKind').inputValue(), 'mobile_money');
    assert.deepEqual(await m.texts(page, '#aKind option'), ['Cash', 'Mobile money', 'Bank', 'Savings']);
    assert.equal(await page.locator('#aName').getAttribute('placeholder'), 'e.g. Stanbic Bank, Savings box');
    assert.equal(await page.locator('#aOb').getAttribute('placeholder'), '0');
    assert.equal(await page.locator('#modalCard p.muted').textContent(), 'The starting balance is what the account held before you started using Tindo.');
    assert.equal(await page.locator('#aHide').count(), 0);
    await page.locator('#aName').fill('   ');
    await page.getByRole('button', { name: 'Save', exact: true }).click();
    assert.equal(await m.toastIs(page, 'Give the account a name'), true);
    assert.equal(await m.modalShown(page), true);
    await page.locator('#aName').fill('M-Pesa Biz');
    await page.locator('#aOb').pressSequentially('25000');
    await m.redrawn(page, () => page.locator('#aOb').press('Enter'), 'Accounts');
    assert.equal(await m.toastIs(page, 'Account saved'), false);
    const added = card(page, 'M-Pesa Biz');
    assert.deepEqual(await m.texts(page, '.acct:last-of-type .wbadge, .acct:last-of-type .bal'), ['M-PESA', 'UGX 25,000']);
    assert.equal(await total(page), 'UGX 136,000');

    await added.getByRole('button', { name: 'Edit' }).click();
    assert.equal(await m.modalTitle(page), 'Edit account');
    assert.deepEqual([await page.locator('#aName').inputValue(), await page.locator('#aKind').inputValue(), await page.locator('#aOb').inputValue()],
      ['M-Pesa Biz', 'mobile_money', '25,000']);
    await page.locator('#aName').fill('M-Pesa Business');
    await page.locator('#aKind').selectOption('bank');
    await m.redrawn(page, () => page.getByRole('button', { name: 'Save', exact: true }).click(), 'Accounts');
    const edited = card(page, 'M-Pesa Business');
    assert.equal(await edited.locator('.acct-kind').textContent(), 'Bank');
    assert.equal(await edited.locator('.wbadge').getAttribute('class'), 'wbadge plain', 'a bank never gets a provider badge');
  });

  test('checking a balance, with and without recording the difference', async () => {
    const { page } = view;
    const mtn = card(page, 'MTN MoMo');
    await mtn.getByRole('button', { name: 'Check' }).click();
    await mtn.locator('.rec-result .callout').waitFor();
    assert.deepEqual(await m.texts(page, '.acct:nth-child(2) .rec-result'), ['UGX 80,000 is missing compared with your records. Record as untracked spending']);
    await mtn.locator('.reconcile input').pressSequentially('100000');
    await mtn.getByRole('button', { name: 'Check' }).click();
    await mtn.getByRole('button', { name: 'Record as other income' }).waitFor();
    assert.equal(await mtn.locator('.rec-result p').textContent(), 'You have UGX 20,000 more than recorded. Maybe some income wasn\'t added.');
    assert.equal(await mtn.locator('.rec-result .callout.warn').count(), 1);
    // A change of the box after the check is not read: the check's own figure is recorded.
    await mtn.locator('.reconcile input').fill('5');
    await m.redrawn(page, () => mtn.getByRole('button', { name: 'Record as other income' }).click(), 'Accounts');
    assert.equal(await m.toastIs(page, 'Balance updated'), false);
    assert.equal(await card(page, 'MTN MoMo').locator('.bal').textContent(), 'UGX 100,000');
    const [posted] = await rows(server);
    assert.deepEqual([posted.date, posted.kind, posted.amount, posted.account_id, posted.category, posted.scope, posted.payee, posted.note],
      ['2026-03-15', 'income', 20000, ACC.mtn, 'Other Income', 'personal', 'Balance check', 'Difference found when checking the real balance']);

    await card(page, 'MTN MoMo').locator('.reconcile input').fill('100,000');
    await card(page, 'MTN MoMo').getByRole('button', { name: 'Check' }).click();
    await page.waitForFunction(() => document.querySelectorAll('.rec-result .callout').length === 1);
    assert.deepEqual(await m.texts(page, '.rec-result'), ['', 'Perfect, it matches. Everything is recorded.', '', '', '']);
    assert.equal(await page.locator('.rec-result .callout.warn').count(), 0);

    const cash = card(page, 'Cash');
    await cash.locator('.reconcile input').fill('30000');
    await cash.getByRole('button', { name: 'Check' }).click();
    await m.redrawn(page, () => cash.getByRole('button', { name: 'Record as untracked spending' }).click(), 'Accounts');
    assert.equal(await card(page, 'Cash').locator('.bal').textContent(), 'UGX 30,000');
    const [spent] = await rows(server);
    assert.deepEqual([spent.kind, spent.amount, spent.account_id, spent.category], ['expense', 1000, ACC.cash, 'Untracked / Unknown']);
  });

  test('hiding an account lowers every total by its balance', async () => {
    const { page } = view;
    assert.equal(await total(page), 'UGX 155,000');
    await card(page, 'M-Pesa Business').getByRole('button', { name: 'Edit' }).click();
    await m.modalTitle(page);
    await m.redrawn(page, () => page.getByRole('button', { name: 'Hide account' }).click(), 'Accounts');
    assert.equal(await m.toastIs(page, 'Account hidden'), false);
    assert.equal(await card(page, 'M-Pesa Business').count(), 0);
    assert.equal(await total(page), 'UGX 130,000');
    assert.equal(await page.locator('.summary .sub').textContent(), '4 accounts');
    assert.equal(await page.locator('#sideBalance').textContent(), 'UGX 130,000');
    await page.keyboard.press('n');
    await m.modalTitle(page);
    assert.deepEqual(await m.texts(page, '#tAcc option'), ['Cash', 'MTN MoMo', 'Airtel Money', 'Bank']);
    await m.escape(page);
    m.noErrors(view);
  });
});

describe('categories and budgets', () => {
  const boot = () => server.call('bootstrap');

  test('the category window adds, changes and hides a category', async () => {
    const { page } = view;
    await page.evaluate(() => Tindo.accounts.openCategory());
    assert.equal(await m.modalTitle(page), 'New category');
    assert.equal(await page.locator('#cKind').inputValue(), 'expense');
    assert.deepEqual(await m.texts(page, '#cKind option'), ['Money out', 'Money in']);
    assert.equal(await page.locator('#cColor').inputValue(), '#0f7a4f');
    assert.equal(await page.locator('#cBud').getAttribute('placeholder'), '0 = no limit');
    await page.getByRole('button', { name: 'Save', exact: true }).click();
    assert.equal(await m.toastIs(page, 'Give the category a name'), true);
    await page.locator('#cName').fill('Chapati stall');
    await page.locator('#cColor').fill('#aa3300');
    await page.locator('#cBud').pressSequentially('50000');
    await m.redrawn(page, () => page.getByRole('button', { name: 'Save', exact: true }).click(), 'Accounts');
    assert.equal(await m.toastIs(page, 'Category saved'), false);
    const made = (await boot()).categories.find((c) => c.name === 'Chapati stall');
    assert.deepEqual([made.kind, made.color, made.monthly_budget], ['expense', '#aa3300', 50000]);

    await page.evaluate((id) => Tindo.accounts.openCategory(catById(id)), made.id);
    assert.equal(await m.modalTitle(page), 'Edit category');
    assert.equal(await page.locator('#cBud').inputValue(), '50,000');
    assert.equal(await page.locator('#cColor').inputValue(), '#aa3300');
    await page.locator('#cBud').fill('');
    await m.redrawn(page, () => page.getByRole('button', { name: 'Save', exact: true }).click(), 'Accounts');
    assert.equal((await boot()).categories.find((c) => c.id === made.id).monthly_budget, 0);
    await page.evaluate((id) => Tindo.accounts.openCategory(catById(id)), made.id);
    assert.equal(await page.locator('#cBud').inputValue(), '', 'no limit shows as an empty box');
    await m.redrawn(page, () => page.getByRole('button', { name: 'Hide category' }).click(), 'Settings');
    assert.equal(await m.toastIs(page, 'Category hidden'), false);
    assert.equal((await boot()).categories.some((c) => c.id === made.id), false);
  });

  test('the Budgets page: limits, what is spent against them and saving on leaving a box', async () => {
    const { page } = view;
    await m.menu(page, 'Budgets');
    assert.equal(await page.locator('.page-head .ph-sub').textContent(), 'Set a monthly limit for each kind of spending. Leave 0 for no limit.');
    assert.equal(await page.locator('.summary').count(), 0, 'no budget set anywhere');
    assert.deepEqual(await m.texts(page, '.budget-head'), ['Category Monthly budget']);
    const lines = () => page.locator('.budget-row').evaluateAll((rs) => rs.map((r) => [
      r.querySelector('.chip').textContent, r.querySelector('.budget-cat .muted').textContent, r.querySelector('input').value,
      r.querySelector('.progress') ? r.querySelector('.progress').className + ' ' + r.querySelector('.progress i').style.width : '']));
    const first = await lines();
    assert.equal(first.length, 16);
    assert.deepEqual(first.slice(0, 3), [
      ['Rent', 'No limit', '', ''],
      ['Food & Groceries', 'UGX 20,000 spent · no limit', '', ''],
      ['Transport & Fuel', 'UGX 7,000 spent · no limit', '', ''],
    ]);
    const food = page.getByLabel('Monthly budget for Food & Groceries');
    assert.equal(await food.getAttribute('placeholder'), '0');
    await food.pressSequentially('20000');
    await m.redrawn(page, () => food.press('Tab'), 'Budgets');
    assert.equal(await m.toastIs(page, 'Budget saved'), false);
    assert.deepEqual((await lines()).slice(1, 3), [
      ['Food & Groceries', 'UGX 20,000 spent · UGX 0 left', '20,000', 'progress near 100%'],
      ['Transport & Fuel', 'UGX 7,000 spent · no limit', '', ''],
    ]);
    assert.equal(await page.locator('.summary .over').textContent(), 'Spent of your budgets');
    assert.equal(await page.locator('.summary .figure').textContent(), 'UGX 20,000', 'spending without a budget is not counted');
    assert.equal(await page.locator('.summary .sub').textContent(), 'UGX 0 left of UGX 20,000 for March 2026');
    assert.equal(await page.locator('.summary .progress').getAttribute('class'), 'progress near');

    // One shilling more is over the limit.
    await m.addTx(server, { date: '2026-03-06', amount: 1, category_id: CAT.food });
    await m.menu(page, 'Budgets');
    assert.deepEqual((await lines())[1], ['Food & Groceries', 'Over by UGX 1', '20,000', 'progress over 100%']);
    assert.equal(await page.locator('.budget-row .late').textContent(), 'Over by UGX 1');
    assert.equal(await page.locator('.summary .figure').getAttribute('class'), 'figure neg');
    assert.equal(await page.locator('.summary .sub').textContent(), 'UGX 1 over the UGX 20,000 set for March 2026');
    assert.equal(await page.locator('.summary .progress').getAttribute('class'), 'progress over');

    // Another month shows its own spending against the same budgets.
    await m.redrawn(page, () => page.locator('#prevMonth').click(), 'Budgets');
    assert.deepEqual((await lines())[1], ['Food & Groceries', 'UGX 12,000 spent · UGX 8,000 left', '20,000', 'progress 60%']);
    assert.equal(await page.locator('.summary .sub').textContent(), 'UGX 8,000 left of UGX 20,000 for February 2026');
    await m.redrawn(page, () => page.locator('#nextMonth').click(), 'Budgets');

    // Clearing the box saves no limit.
    const box = page.getByLabel('Monthly budget for Food & Groceries');
    await box.fill('');
    await m.redrawn(page, () => box.blur(), 'Budgets');
    assert.deepEqual((await lines())[1], ['Food & Groceries', 'UGX 20,001 spent · no limit', '', '']);
    assert.equal(await page.locator('.summary').count(), 0);
    assert.equal((await boot()).categories.find((c) => c.id === CAT.food).monthly_budget, 0);
    m.noErrors(view);
  });

  test('a month pressed while a saved budget is being redrawn is the month that stays', async () => {
    const { page } = view;
    await m.menu(page, 'Budgets');
    await m.readsDone(page);
    // The redraw after the save reads March; that reply is held until February has drawn.
    let release;
    const held = new Promise((r) => { release = r; });
    let holding = false;
    let seenHeld;
    const heldSeen = new Promise((r) => { seenHeld = r; });
    await page.route('**/invoke/summary', async (route) => {
      if (holding) {
        holding = false;
        seenHeld();
        await held;
      }
      await route.continue();
    });
    try {
      holding = true;
      const food = page.getByLabel('Monthly budget for Food & Groceries');
      await food.fill('30000');
      await food.blur();
      await heldSeen;
      await page.locator('#prevMonth').click();
      await page.waitForFunction(() => /February 2026/.test(document.querySelector('#page .summary .sub')?.textContent || ''));
      release();
      await m.readsDone(page);
      assert.equal(await page.locator('.summary .sub').textContent(), 'UGX 18,000 left of UGX 30,000 for February 2026');
      assert.equal(await page.locator('#monthLabel').textContent(), 'February 2026');
    } finally {
      release();
      await page.unroute('**/invoke/summary');
    }
    await m.redrawn(page, () => page.locator('#nextMonth').click(), 'Budgets');
    const box = page.getByLabel('Monthly budget for Food & Groceries');
    await box.fill('');
    await m.redrawn(page, () => box.blur(), 'Budgets');
  });

  test('a refused budget keeps the typed value and the page', async () => {
    const { page } = view;
    await page.route('**/invoke/save_category', (route) => route.fulfill({ json: { error: 'Database is busy, try again' } }));
    const box = page.getByLabel('Monthly budget for Rent');
    await box.fill('300000');
    await box.blur();
    assert.equal(await m.toastIs(page, 'Database is busy, try again'), true);
    assert.equal(await box.inputValue(), '300,000');
    await page.unroute('**/invoke/save_category');
  });
});
