// Bills & Goals: the lists with their due days and progress, adding, paying and deleting a
// bill, and adding, filling and removing a savings goal.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

const { ACC, CAT } = m;

let browser;
let server;
let view;
const calls = []; // command names the page sent, in order

before(async () => {
  browser = await h.launchBrowser();
  server = await m.startBooks();
  await server.call('save_account', { id: ACC.cash, name: 'Cash', kind: 'cash', openingBalance: 1250000 });
  view = await h.openPage(browser, server);
  view.page.on('request', (r) => {
    const at = r.url().indexOf('/invoke/');
    if (at >= 0) calls.push(r.url().slice(at + 8));
  });
  await m.menu(view.page, 'Bills & Goals');
});
after(async () => {
  if (view) await view.close();
  if (browser) await browser.close();
  if (server) await server.stop();
});

const billRows = (page) => page.locator('.bill').evaluateAll((rows) => rows.map((r) => {
  const text = (el) => el.textContent.replace(/\s+/g, ' ').trim();
  const day = r.querySelector('.dateblock');
  return [day.className, text(day.querySelector('span')) + ' ' + text(day.querySelector('b')), text(r.querySelector('.bill-title')),
    text(r.querySelector('.bill-main > .muted')), text(r.querySelector('.bill-amt b')), text(r.querySelector('.bill-amt .pill')),
    r.querySelector('.bill-amt .pill').className];
}));
const goalRows = (page) => page.locator('.goal').evaluateAll((rows) => rows.map((r) => [
  r.querySelector('.goal-top .title').textContent, r.querySelector('.goal-pct').textContent,
  r.querySelector('.progress i').style.width, r.querySelector('.goal-foot .muted').textContent]));
const row = (page, name) => page.locator('.bill', { has: page.locator('.bill-title .title', { hasText: name }) });
const goal = (page, name) => page.locator('.goal', { has: page.locator('.goal-top .title', { hasText: name }) });

test('with nothing yet, each card says how to start', async () => {
  const { page } = view;
  assert.deepEqual(await m.texts(page, '.page-head'), ['Bills & Goals Never be surprised by rent or a subscription again. + Bill + Goal']);
  assert.equal(await page.locator('.page-head.many').count(), 1);
  assert.deepEqual(await m.texts(page, '.grid .card .empty'), [
    'No bills yet Add rent, internet or a licence and Tindo reminds you before each one is due.',
    'No goals yet Add one for rent, a laptop or emergency savings.',
  ]);
  assert.deepEqual(await m.texts(page, '.grid .card:nth-child(2) .note'), ['Goals are money you\'ve decided to set aside. Adding money to a goal ' +
    'doesn\'t move it between accounts. It reminds you that it\'s already promised.']);
});

test('bills show their due day, repeat and pill; goals their share and what to put aside', async () => {
  const { page } = view;
  for (const b of [
    { name: 'Water', next_due: '2026-03-14', amount: 45000 },
    { name: 'Airtime', next_due: '2026-03-15', amount: 20000, repeat_months: 0 },
    { name: 'Internet', next_due: '2026-03-22', amount: 150000, scope: 'business', note: 'USD 40' },
    { name: 'Rent', next_due: '2026-03-23', amount: 600000, repeat_months: 3, category_id: CAT.rent },
    { name: 'Trading licence', next_due: '2026-07-01', amount: 250000, repeat_months: 12 },
  ]) await server.call('save_bill', { bill: m.bill(b) });
  for (const g of [
    { name: 'Laptop', target: 100000, saved: 150000, due_date: null },
    { name: 'Rent fund', target: 100000, saved: 60000, due_date: '2026-03-18' },
    { name: 'Trip', target: 50000, saved: 10000, due_date: '2026-03-16' },
    { name: 'Old plan', target: 80000, saved: 20000, due_date: '2026-03-10' },
  ]) await server.call('save_goal', { goal: { id: 0, ...g } });
  await m.menu(page, 'Bills & Goals');
  assert.deepEqual(await billRows(page), [
    ['dateblock late', 'Mar 14', 'Water', 'Every month', 'UGX 45,000', '1 day late', 'pill bad'],
    ['dateblock due', 'Mar 15', 'Airtime', 'Once', 'UGX 20,000', 'Due today', 'pill warn'],
    ['dateblock due', 'Mar 22', 'Internet Business', 'Every month · USD 40', 'UGX 150,000', 'in 7 days', 'pill warn'],
    ['dateblock', 'Mar 23', 'Rent', 'Every 3 months', 'UGX 600,000', 'in 8 days', 'pill'],
    ['dateblock', 'Jul 1', 'Trading licence', 'Every 12 months', 'UGX 250,000', 'in 108 days', 'pill'],
  ]);
  assert.equal(await row(page, 'Internet').locator('.pill.biz').textContent(), 'Business');
  assert.deepEqual(await m.texts(page, '.bill:first-of-type .bill-actions button'), ['Mark paid', 'Edit']);
  assert.deepEqual(await goalRows(page), [
    ['Laptop', '100%', '100%', 'UGX 150,000 of UGX 100,000'],
    ['Rent fund', '60%', '60%', 'UGX 60,000 of UGX 100,000 · 3 days left · put aside UGX 13,334/day'],
    ['Trip', '20%', '20%', 'UGX 10,000 of UGX 50,000 · 1 day left · put aside UGX 40,000/day'],
    ['Old plan', '25%', '25%', 'UGX 20,000 of UGX 80,000 · past due'],
  ]);
  m.noErrors(view);
});

// The lines joined from a value and words are whole sentences in the owner's language, as is the
// title of the window that adds money to a goal.
test('bills and goals say their repeat, progress and window title whole in Luganda and Kiswahili', async () => {
  const expected = {
    lg: {
      menu: "Ebisale n'ebiruubirirwa",
      repeats: ['Buli myezi 3', 'Buli myezi 12'],
      goals: [
        'UGX 60,000 ku UGX 100,000 · Esigaddeyo ennaku 3 · teeka ku bbali UGX 13,334 buli lunaku',
        'UGX 20,000 ku UGX 80,000 · kiyise ku nnaku',
      ],
      title: 'Yongera ensimbi ku Trip',
    },
    sw: {
      menu: 'Bili na Malengo',
      repeats: ['Kila miezi 3', 'Kila miezi 12'],
      goals: [
        'UGX 60,000 kati ya UGX 100,000 · Zimebaki siku 3 · weka kando UGX 13,334 kwa siku',
        'UGX 20,000 kati ya UGX 80,000 · imepitwa na muda',
      ],
      title: 'Ongeza pesa kwenye Trip',
    },
  };
  for (const language of ['lg', 'sw']) {
    const want = expected[language];
    await m.inLanguage(server, { language }, async () => {
      const other = await h.openPage(browser, server);
      try {
        const { page } = other;
        await m.menu(page, want.menu);
        // Rent every 3 months and the licence every 12, the last two by date.
        const repeats = (await billRows(page)).slice(3).map((b) => b[3]);
        assert.deepEqual(repeats, want.repeats, language + ' repeats');
        const lines = (await goalRows(page)).filter((g) => ['Rent fund', 'Old plan'].includes(g[0])).map((g) => g[3]);
        assert.deepEqual(lines, want.goals, language + ' goal lines');
        await goal(page, 'Trip').locator('[data-add]').click();
        assert.equal(await m.modalTitle(page), want.title, language + ' window title');
        m.noErrors(other);
      } finally {
        await other.close();
      }
    });
  }
});

test('a new bill, its checks and an existing one in its window', async () => {
  const { page } = view;
  await page.getByRole('button', { name: '+ Bill' }).click();
  assert.equal(await m.modalTitle(page), 'New bill');
  assert.deepEqual(await page.evaluate(() => ['#bName', '#bAmt', '#bDue', '#bRep', '#bCat', '#bScope', '#bNote']
    .map((id) => document.querySelector(id).value)), ['', '', '2026-03-15', '1', '', 'personal', '']);
  assert.deepEqual(await m.texts(page, '#bRep option'), ['Once', 'Every month', 'Every 3 months', 'Every 6 months', 'Every year']);
  assert.equal((await m.texts(page, '#bCat option'))[0], '—');
  assert.equal((await m.texts(page, '#bCat option')).length, 17, 'no category and the expense categories');
  assert.equal(await page.locator('#bName').getAttribute('placeholder'), 'e.g. Rent, Internet, Licence');
  assert.equal(await page.locator('#bNote').getAttribute('placeholder'), 'e.g. USD 100');
  assert.equal(await page.locator('#bDel').count(), 0);
  await page.getByRole('button', { name: 'Save', exact: true }).click();
  assert.equal(await m.toastIs(page, 'A bill needs a name and an amount'), true);
  assert.equal(await m.modalShown(page), true);
  await page.locator('#bName').fill('School fees');
  await page.locator('#bAmt').pressSequentially('850000');
  await page.locator('#bDue').fill('2026-04-20');
  await page.locator('#bRep').selectOption('6');
  await page.locator('#bCat').selectOption(String(CAT.family));
  await page.locator('#bScope').selectOption('business');
  await page.locator('#bNote').fill('Term 2');
  const before = calls.length;
  await m.redrawn(page, () => page.getByRole('button', { name: 'Save', exact: true }).click(), 'Bills & Goals');
  assert.equal(await m.toastIs(page, 'Bill saved'), false);
  assert.ok(calls.slice(before).includes('reminders_tick'), 'the reminders hear of the change');
  const saved = (await server.call('bootstrap')).bills.find((b) => b.name === 'School fees');
  assert.deepEqual([saved.amount, saved.next_due, saved.repeat_months, saved.category_id, saved.account_id, saved.scope, saved.note],
    [850000, '2026-04-20', 6, CAT.family, null, 'business', 'Term 2']);
  assert.deepEqual((await billRows(page)).find((r) => r[2] === 'School fees Business'), ['dateblock', 'Apr 20', 'School fees Business', 'Every 6 months · Term 2', 'UGX 850,000', 'in 36 days', 'pill']);

  await row(page, 'Trading licence').getByRole('button', { name: 'Edit' }).click();
  assert.equal(await m.modalTitle(page), 'Edit bill');
  assert.equal(await page.locator('#bRep option:checked').textContent(), 'Every year');
  assert.equal(await page.locator('#bAmt').inputValue(), '250,000');
  await page.locator('#bName').fill('Trading licence (KCCA)');
  await page.locator('#bDue').fill('');
  await page.getByRole('button', { name: 'Save', exact: true }).click();
  assert.equal(await m.toastIs(page, 'Invalid date: '), true);
  assert.equal(await page.locator('#bName').inputValue(), 'Trading licence (KCCA)');
  await page.locator('#bDue').fill('2026-07-01');
  await m.redrawn(page, () => page.getByRole('button', { name: 'Save', exact: true }).click(), 'Bills & Goals');
  assert.ok(await row(page, 'Trading licence (KCCA)').count());
});

test('paying a bill records the expense and moves the bill on; a one-off leaves', async () => {
  const { page } = view;
  await row(page, 'Water').getByRole('button', { name: 'Mark paid' }).click();
  assert.equal(await m.modalTitle(page), 'Pay Water');
  assert.equal(await page.locator('#pAmt').inputValue(), '45,000');
  assert.deepEqual(await m.texts(page, '#pAcc option'), ['Cash (1.25M)', 'MTN MoMo (0)', 'Airtel Money (0)', 'Bank (0)']);
  assert.equal(await page.locator('#pAcc').inputValue(), String(ACC.cash), 'a bill without an account: the first one');
  assert.equal(await page.locator('#pDate').inputValue(), '2026-03-15');
  assert.equal(await page.locator('#modalCard p.muted').textContent(), 'This records the payment and moves the bill to its next due date.');
  await page.locator('#pAmt').fill('47000');
  await page.locator('#pAcc').selectOption(String(ACC.mtn));
  await m.redrawn(page, () => page.getByRole('button', { name: 'Record payment' }).click(), 'Bills & Goals');
  assert.equal(await m.toastIs(page, 'Payment recorded'), false);
  assert.deepEqual((await billRows(page)).find((r) => r[2] === 'Water').slice(0, 2), ['dateblock', 'Apr 14']);
  const [paid] = await server.call('list_transactions', { filter: {} });
  assert.deepEqual([paid.date, paid.kind, paid.amount, paid.account_id, paid.note], ['2026-03-15', 'expense', 47000, ACC.mtn, 'Bill payment']);

  await row(page, 'Airtime').getByRole('button', { name: 'Mark paid' }).click();
  await m.modalTitle(page);
  await m.redrawn(page, () => page.locator('#pAmt').press('Enter'), 'Bills & Goals');
  assert.equal(await row(page, 'Airtime').count(), 0);

  // A refused payment keeps the window.
  await row(page, 'Rent').getByRole('button', { name: 'Mark paid' }).click();
  await m.modalTitle(page);
  await page.locator('#pAmt').fill('');
  await page.getByRole('button', { name: 'Record payment' }).click();
  assert.equal(await m.toastIs(page, 'Amount must be more than zero'), true);
  assert.equal(await m.modalShown(page), true);
  await page.getByRole('button', { name: 'Cancel' }).click();
  assert.equal(await m.modalShown(page), false);
});

test('deleting a bill from its window', async () => {
  const { page } = view;
  await row(page, 'Internet').getByRole('button', { name: 'Edit' }).click();
  await m.modalTitle(page);
  await m.redrawn(page, () => page.getByRole('button', { name: 'Delete' }).click(), 'Bills & Goals');
  assert.equal(await m.toastIs(page, 'Bill removed'), false);
  assert.equal(await row(page, 'Internet').count(), 0);
  assert.equal((await server.call('bootstrap')).bills.some((b) => b.name === 'Internet'), false);
});

test('a new goal, money added to it, and removing it', async () => {
  const { page } = view;
  await page.getByRole('button', { name: '+ Goal' }).click();
  assert.equal(await m.modalTitle(page), 'New goal');
  assert.deepEqual(await m.texts(page, '#gf label > span'), ['Name', 'Target (UGX)', 'Already set aside', 'Deadline']);
  assert.equal(await page.locator('#gName').getAttribute('placeholder'), 'e.g. Rent fund, New laptop');
  await page.getByRole('button', { name: 'Save', exact: true }).click();
  assert.equal(await m.toastIs(page, 'A goal needs a name and a target'), true);
  await page.locator('#gName').fill('Fridge');
  await page.locator('#gT').pressSequentially('1800000');
  await page.locator('#gS').pressSequentially('450000');
  await page.locator('#gD').fill('2026-06-30');
  await m.redrawn(page, () => page.getByRole('button', { name: 'Save', exact: true }).click(), 'Bills & Goals');
  assert.equal(await m.toastIs(page, 'Goal saved'), false);
  assert.deepEqual((await goalRows(page)).at(-1), ['Fridge', '25%', '25%', 'UGX 450,000 of UGX 1,800,000 · 107 days left · put aside UGX 12,617/day']);

  // Nothing is sent for an empty amount.
  await goal(page, 'Fridge').getByRole('button', { name: '+ Add money' }).click();
  assert.equal(await m.modalTitle(page), 'Add money to Fridge');
  assert.equal(await page.locator('#modalCard label span').textContent(), 'Amount (UGX)');
  const before = calls.length;
  await page.getByRole('button', { name: 'Save', exact: true }).click();
  assert.equal(await m.modalShown(page), false);
  assert.equal(calls.slice(before).includes('contribute_goal'), false);
  await goal(page, 'Fridge').getByRole('button', { name: '+ Add money' }).click();
  await m.modalTitle(page);
  await page.locator('#pbValue').pressSequentially('150000');
  await m.redrawn(page, () => page.locator('#pbValue').press('Enter'), 'Bills & Goals');
  assert.equal(await m.toastIs(page, 'Added to goal'), false);
  assert.deepEqual((await goalRows(page)).at(-1).slice(0, 2), ['Fridge', '33%']);
  assert.equal(await page.locator('#sideBalance').textContent(), 'UGX 1,183,000', 'a goal moves no money');

  // A goal without a deadline says no days; the window edits it.
  await goal(page, 'Fridge').getByRole('button', { name: 'Edit' }).click();
  assert.equal(await m.modalTitle(page), 'Edit goal');
  assert.deepEqual([await page.locator('#gT').inputValue(), await page.locator('#gS').inputValue(), await page.locator('#gD').inputValue()],
    ['1,800,000', '600,000', '2026-06-30']);
  await page.locator('#gD').fill('');
  await m.redrawn(page, () => page.getByRole('button', { name: 'Save', exact: true }).click(), 'Bills & Goals');
  assert.deepEqual((await goalRows(page)).at(-1), ['Fridge', '33%', '33.33%', 'UGX 600,000 of UGX 1,800,000']);

  await goal(page, 'Fridge').getByRole('button', { name: 'Edit' }).click();
  await m.modalTitle(page);
  await m.redrawn(page, () => page.getByRole('button', { name: 'Remove' }).click(), 'Bills & Goals');
  assert.equal(await m.toastIs(page, 'Goal removed'), false);
  assert.equal(await goal(page, 'Fridge').count(), 0);
  m.noErrors(view);
});
