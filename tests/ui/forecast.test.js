// The forecast: figures, chart and counted events as the back end answers them, the money-owed
// switch, a cost tried with "What if…" and dropped again, names with markup shown as text, and
// the screen in Luganda.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

const { ACC, CAT } = m;
const EVIL = '<img src=x onerror=window.__pwned=1>';

let browser;
let server;
let view;
const sent = []; // [command, arguments] the page sent

before(async () => {
  browser = await h.launchBrowser();
  server = await m.startBooks();
  await server.call('save_account', { id: ACC.cash, name: 'Cash', kind: 'cash', openingBalance: 3000000 });
  await m.addTx(server, { date: '2026-03-01', amount: 150000, account_id: ACC.cash, category_id: CAT.food });
  await server.call('save_bill', { bill: m.bill({ name: EVIL + ' rent', amount: 100000, next_due: '2026-03-20' }) });
  await server.call('save_bill', { bill: m.bill({ name: 'Water', amount: 45000, next_due: '2026-03-10', repeat_months: 0 }) });
  await server.call('save_receivable', { receivable: { id: null, client: '<b>Okello</b>', amount: 200000, due_date: '2026-04-01' } });
  view = await h.openPage(browser, server);
  view.page.on('request', (r) => {
    const at = r.url().indexOf('/invoke/');
    const command = at >= 0 ? r.url().slice(at + 8) : '';
    // Only the forecast's own reads: the page's timers (reminders, backups) may call between.
    if (command.startsWith('forecast')) sent.push([command, JSON.parse(r.postData() || '{}')]);
  });
  await m.menu(view.page, 'Forecast');
});
after(async () => {
  if (view) await view.close();
  if (browser) await browser.close();
  if (server) await server.stop();
});

const fmt = (n) => (n < 0 ? '-' : '') + 'UGX ' + Math.abs(n).toLocaleString('en-US');
const plain = (n) => Math.abs(n).toLocaleString('en-US');
const MON = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
const nice = (d) => Number(d.slice(8, 10)) + ' ' + MON[Number(d.slice(5, 7)) - 1];

// Nothing from the books became an element or ran.
async function clean(page) {
  assert.deepEqual(await page.evaluate(() => [document.querySelectorAll('#page img, #page b b').length, window.__pwned]), [0, undefined]);
}

async function redraw(page, act) {
  await page.evaluate(() => { document.querySelector('#page').firstElementChild.dataset.old = '1'; });
  await act();
  await page.waitForFunction(() => !document.querySelector('#page').firstElementChild.dataset.old);
}

const chart = (page) => page.evaluate(() => {
  const svg = document.querySelector('#page .fc-wrap svg.fc');
  const count = (sel) => svg.querySelectorAll(sel).length;
  return {
    label: svg.getAttribute('aria-label'), role: svg.getAttribute('role'), view: svg.getAttribute('viewBox'),
    grid: count('.fc-grid'), zero: count('.fc-zero'), today: count('.fc-today'), bills: count('.fc-mark.bill'), owed: count('.fc-mark.owed'),
    dots: Array.from(svg.querySelectorAll('.fc-dot title')).map((t) => t.textContent),
    low: svg.querySelector('.fc-low-label').textContent, lineLength: svg.querySelector('.fc-line').getAttribute('pathLength'),
    // The lowest point's label clear of the line: no point of the line inside the label's box.
    lowClear: (() => {
      const box = svg.querySelector('.fc-low-label').getBBox();
      const path = svg.querySelector('.fc-line');
      const length = path.getTotalLength();
      for (let d = 0; d <= length; d += 2) {
        const p = path.getPointAtLength(d);
        if (p.x >= box.x && p.x <= box.x + box.width && p.y >= box.y && p.y <= box.y + box.height) return false;
      }
      return true;
    })(),
    dates: Array.from(svg.querySelectorAll(':scope > text.fc-label[text-anchor="middle"]')).map((t) => t.textContent),
  };
});

test('the forecast shows the back end\'s figures, chart and counted events, names as text', async () => {
  const { page } = view;
  const f = await server.call('forecast', { includeOwed: true });
  assert.deepEqual([f.start_balance, f.daily_spend, f.days, f.runs_out], [2850000, 5000, 60, null]);
  assert.deepEqual(await m.texts(page, '.page-head'), ['Forecast What your total balance will look like over the next 60 days Count money owed to me']);
  assert.equal(await page.locator('#fcOwed').isChecked(), true);
  assert.equal(await page.locator('.banner').count(), 0, 'no warning while the money lasts');
  assert.deepEqual(await m.texts(page, '.summary'), ['Lowest point ' + fmt(f.lowest.balance) + ' on ' + nice(f.lowest.date) +
    ' Today ' + fmt(2850000) + ' All accounts In 60 days ' + fmt(f.end_balance) + ' ' + nice(f.points[60].date) +
    ' Everyday spending UGX 5,000 a day, from your last 30 days']);
  assert.equal(await page.locator('.summary .figure.neg').count(), 0);
  assert.deepEqual(f.events.map((e) => [e.date, e.kind, e.name, e.late]), [
    ['2026-03-15', 'bill', 'Water', true], ['2026-03-20', 'bill', EVIL + ' rent', false],
    ['2026-04-01', 'owed', '<b>Okello</b>', false], ['2026-04-20', 'bill', EVIL + ' rent', false],
  ]);
  assert.deepEqual(await m.texts(page, '.fc-event'), f.events.map((e) => (e.name + (e.late ? ' Late' : '') + ' ' + nice(e.date) + ' · ' +
    (e.kind === 'bill' ? 'Bill ' + '\u2212' : 'Money owed to you +') + plain(e.amount) + ' then ' + fmt(e.balance_after))));
  assert.deepEqual(await page.locator('.fc-event .pill').evaluateAll((ps) => ps.map((p) => p.className)), ['pill bad']);
  assert.deepEqual(await page.locator('.fc-event .fc-event-amt b').evaluateAll((bs) => bs.map((b) => b.className)),
    ['num out', 'num out', 'num in', 'num out']);
  assert.deepEqual(await m.texts(page, '.card .insights li'), f.sentences);

  const c = await chart(page);
  assert.equal(c.lowClear, true, 'the lowest point\'s label is clear of the line');
  assert.deepEqual([c.label, c.role, c.view, c.grid, c.zero, c.today, c.bills, c.owed, c.lineLength],
    ['Balance for the next 60 days', 'img', '0 0 820 300', 5, 0, 1, 3, 1, '1']);
  assert.equal(c.dots.length, 5);
  assert.equal(c.dots[0], '15 Mar: Water \u221245,000. Balance after: ' + fmt(f.events[0].balance_after));
  assert.equal(c.dots[2], '1 Apr: <b>Okello</b> +200,000. Balance after: ' + fmt(f.events[2].balance_after));
  assert.equal(c.dots[4], 'Today: ' + fmt(2805000), 'the first day, after the late bill');
  assert.deepEqual(c.dates, ['Today', '25 Mar', '4 Apr', '14 Apr', '24 Apr', '4 May', '14 May']);
  assert.match(c.low, new RegExp('^Lowest: .+ on ' + nice(f.lowest.date) + '$'));
  await clean(page);
  m.noErrors(view);
});

test('turning the switch off leaves money owed out', async () => {
  const { page } = view;
  await redraw(page, () => page.locator('#fcOwed').click());
  assert.deepEqual(sent.at(-1), ['forecast', { includeOwed: false }]);
  assert.equal(await page.locator('#fcOwed').isChecked(), false);
  assert.deepEqual(await m.texts(page, '.fc-event .title'), ['Water', EVIL + ' rent', EVIL + ' rent']);
  assert.equal((await chart(page)).owed, 0);
  await redraw(page, () => page.locator('#fcOwed').click());
  assert.equal((await chart(page)).owed, 1);
});

test('a cost tried with "What if…" is counted, kept across screens and removed again', async () => {
  const { page } = view;
  await page.locator('#wiName').fill('Shop <i>helper</i>');
  await page.getByRole('button', { name: 'Try it' }).click();
  assert.equal(await m.toastIs(page, 'Enter what it would cost'), true);
  assert.equal(await page.locator('#wiName').inputValue(), 'Shop <i>helper</i>', 'the form keeps what was typed');
  assert.equal(await page.locator('#wiStart').inputValue(), '2026-03-15');
  assert.deepEqual(await m.texts(page, '#wiOften option'), ['Every month', 'Once']);

  await page.locator('#wiAmt').pressSequentially('1500000');
  await page.locator('#wiStart').fill('2026-03-25');
  await redraw(page, () => page.locator('#wiAmt').press('Enter'));
  const whatIf = { name: 'Shop <i>helper</i>', amount: 1500000, monthly: true, start: '2026-03-25' };
  assert.deepEqual(sent.at(-1), ['forecast_what_if', { includeOwed: true, whatIf }]);
  const w = await server.call('forecast_what_if', { includeOwed: true, whatIf });
  assert.ok(w.forecast.runs_out, 'this cost runs the money out');
  assert.deepEqual(await m.texts(page, '.banner'), [
    'Heads up: at this pace your money runs out around ' + nice(w.forecast.runs_out) + '.',
    // The back end's hyphen before an amount below zero shows as the page's minus.
    'What if: ' + w.sentence.replace(/(^|\s)-(?=UGX)/g, '$1\u2212') + ' Remove it',
  ]);
  assert.match(w.sentence, /^With Shop <i>helper<\/i> at UGX 1,500,000 a month, your lowest point would be /);
  assert.equal(await page.locator('.banner.warn').count(), 1);
  assert.equal(await page.locator('.summary .figure.neg').count(), 1);
  const c = await chart(page);
  assert.deepEqual([c.zero, c.bills], [1, 5]);
  assert.ok((await m.texts(page, '.fc-event .title')).includes('What if: Shop <i>helper</i>'));
  assert.deepEqual(await page.evaluate(() => ['#wiName', '#wiAmt', '#wiOften', '#wiStart'].map((id) => document.querySelector(id).value)),
    ['Shop <i>helper</i>', '1,500,000', '1', '2026-03-25']);
  await clean(page);

  await m.menu(page, 'Budgets');
  await m.menu(page, 'Forecast');
  assert.equal(await page.locator('#wiClear').count(), 1, 'the tried cost stays across screens');

  await page.locator('#wiOften').selectOption('0');
  await page.locator('#wiName').fill('');
  await redraw(page, () => page.getByRole('button', { name: 'Try it' }).click());
  assert.deepEqual(sent.at(-1), ['forecast_what_if', { includeOwed: true, whatIf: { ...whatIf, name: '', monthly: false } }]);
  assert.match((await m.texts(page, '.fc-whatif'))[0], /^What if: With this cost at UGX 1,500,000, /);

  await redraw(page, () => page.locator('#wiClear').click());
  assert.deepEqual(sent.at(-1), ['forecast', { includeOwed: true }]);
  assert.equal(await page.locator('.banner').count(), 0);
  assert.equal(await page.locator('#wiAmt').inputValue(), '');
  m.noErrors(view);
});

test('a refused cost shows the back end\'s text and the plain forecast', async () => {
  const { page } = view;
  await page.locator('#wiAmt').pressSequentially('5000');
  await page.locator('#wiStart').evaluate((el) => { el.type = 'text'; el.value = '2026-13-40'; });
  await page.getByRole('button', { name: 'Try it' }).click();
  assert.equal(await m.toastIs(page, 'Invalid date: 2026-13-40'), true);
  await page.waitForFunction(() => document.querySelector('#wiAmt').value === '');
  assert.equal(await page.locator('.fc-whatif').count(), 0);
  assert.equal(await page.evaluate(() => state.whatIf), null);
  m.noErrors(view);
});

test('Luganda on a phone-sized window: the forecast speaks it and its chart takes the small size', async () => {
  await m.inLanguage(server, { language: 'lg' }, async () => {
    const lg = await h.openPage(browser, server, { width: 420, height: 800 });
    const { page } = lg;
    await page.evaluate(() => go('forecast'));
    await page.waitForFunction(() => document.querySelector('#page svg.fc'));
    assert.equal(await page.locator('#page svg.fc').getAttribute('viewBox'), '0 0 420 260');
    assert.equal(await page.locator('#page h1').textContent(), 'Okuteebereza');
    assert.equal(await page.locator('.ph-sub').textContent(), 'Ensimbi zo zonna bwe zinaaba mu nnaku 60 ezijja');
    assert.deepEqual(await m.texts(page, '.card h2'), ['Ensimbi eziriwo, buli lunaku Ekisale Ensimbi z\'obanja Wansi ddala',
      'Mu bigambo ebyangu', 'Ebibaliddwa', 'Singa\u2026']);
    assert.deepEqual(await m.texts(page, '#wiForm label > span:first-child'), ['Ki', 'Omuwendo (UGX)', 'Emirundi emeka', 'Okutandika']);
    assert.equal(await page.getByRole('button', { name: 'Gezaako' }).count(), 1);
    assert.equal(await page.locator('.fc-event .pill').textContent(), 'Kiyise ku nnaku');
    m.noErrors(lg);
    await lg.close();
  });
});
