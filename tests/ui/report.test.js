// The business report: empty books, six months of business money with a loss and an empty
// month, the tax guide, the PDF saved into Downloads, markup from the books shown as text, and
// the screen in Kiswahili.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');
const m = require('./money_support');

const { ACC, CAT } = m;

let browser;
let server;
let view;

// Books whose business was never set up: the welcome flow is put away unseen.
before(async () => {
  browser = await h.launchBrowser();
  server = await h.startServer();
  server.call = async (cmd, args) => {
    const reply = await server.invoke(cmd, args || {});
    if (Object.prototype.hasOwnProperty.call(reply, 'error')) throw new Error(cmd + ': ' + reply.error);
    return reply.ok;
  };
  view = await h.openPage(browser, server);
  await m.menu(view.page, 'Business report');
});
after(async () => {
  if (view) await view.close();
  if (browser) await browser.close();
  if (server) await server.stop();
});

const downloads = () => fs.readdirSync(server.dirs.downloads);

test('with no business money the report says so and cannot be saved', async () => {
  const { page } = view;
  assert.deepEqual(await m.texts(page, '.page-head'),
    ['Business report Six full months, 1 Sep to 28 Feb , ready to show a bank, SACCO or lender Save as PDF']);
  assert.equal(await page.locator('.ph-sub').textContent(), 'Six full months, 1 Sep to 28 Feb, ready to show a bank, SACCO or lender');
  assert.equal(await page.locator('#saveReport').isDisabled(), true);
  assert.deepEqual(await m.texts(page, '.summary'), ['Profit UGX 0 0 of 6 months in profit Money in UGX 0 Business, Sep 2025 \u2013 Feb 2026 ' +
    'Money out UGX 0 Business, fees included Average a month UGX 0 profit, from 0 in']);
  assert.deepEqual(await page.locator('.trend .b').evaluateAll((bs) => bs.map((b) => b.style.height)), Array(12).fill('0%'));
  assert.deepEqual(await m.texts(page, '.trend .lbl'), ['Sep', 'Oct', 'Nov', 'Dec', 'Jan', 'Feb']);
  // A new owner's first month: the report says when it starts, not to tag money they did tag.
  assert.deepEqual(await m.texts(page, '.grid .insights li'), ['The report covers the six full months before this one, so it begins once ' +
    'your first full month is over: business money you record this month shows here from 1 Apr .']);
  assert.doesNotMatch(await page.locator('#page').textContent(), /Tag business money/);
  assert.deepEqual(await m.texts(page, '.callout'), ['Add your business name in Settings so it is printed on the report.']);
  assert.equal(await page.locator('.callout a[data-go="settings"]').count(), 1);
  assert.deepEqual(downloads(), []);
  m.noErrors(view);
});

test('six months of business money: figures, colours, tax guide and the PDF in Downloads', async () => {
  const { page } = view;
  await server.call('save_business_profile', { profile: { name: '<img src=x onerror=window.__pwned=1> Shop', kind: 'shop', owner: '', phone: '', pay_to: '' } });
  const biz = (date, kind, amount, fee) => m.addTx(server, {
    date, kind, amount, fee: fee || 0, account_id: ACC.mtn, scope: 'business',
    category_id: kind === 'income' ? CAT.sales : CAT.stock, payee: '<b>buyer</b>',
  });
  await biz('2025-09-05', 'income', 900000);
  await biz('2025-09-06', 'expense', 400000, 1000);
  await biz('2025-10-10', 'income', 300000);
  await biz('2025-10-11', 'expense', 500000);
  await biz('2025-12-01', 'income', 1200000);
  await biz('2026-01-15', 'income', 600000);
  await biz('2026-01-16', 'expense', 600000);
  await biz('2026-02-20', 'income', 1500000);
  await biz('2026-02-21', 'expense', 200000);
  await biz('2026-03-02', 'income', 2000000); // this month: outside the report
  await m.menu(page, 'Business report');
  const r = await server.call('business_report');
  assert.deepEqual([r.total_in, r.total_out, r.total_profit, r.profit_months], [4500000, 1701000, 2799000, 3]);
  assert.equal(await page.locator('#saveReport').isDisabled(), false);
  assert.deepEqual(await m.texts(page, '.summary'), ['Profit UGX 2,799,000 3 of 6 months in profit Money in UGX 4,500,000 ' +
    'Business, Sep 2025 \u2013 Feb 2026 Money out UGX 1,701,000 Business, fees included Average a month ' + 'UGX ' +
    r.average_profit.toLocaleString('en-US') + ' profit, from 750k in']);
  assert.deepEqual(await m.texts(page, '.report-months tbody tr'), [
    'Sep 2025 900,000 401,000 499,000', 'Oct 2025 300,000 500,000 \u2212200,000', 'Nov 2025 0 0 0',
    'Dec 2025 1,200,000 0 1,200,000', 'Jan 2026 600,000 600,000 0', 'Feb 2026 1,500,000 200,000 1,300,000',
  ]);
  assert.deepEqual(await page.locator('.report-months tbody td:last-child').evaluateAll((ts) => ts.map((t) => t.className)),
    ['amt in', 'amt late', 'amt muted', 'amt in', 'amt muted', 'amt in']);
  assert.deepEqual(await page.locator('.trend .b').evaluateAll((bs) => bs.slice(0, 4).map((b) => [b.style.height, b.title])),
    [['60%', 'In: UGX 900,000'], ['26.73%', 'Out: UGX 401,000'], ['20%', 'In: UGX 300,000'], ['33.33%', 'Out: UGX 500,000']]);
  // The back end's hyphen before an amount below zero shows as the page's minus.
  assert.deepEqual(await m.texts(page, '.grid .insights li'), r.sentences.map((t) => t.replace(/(^|[\s(])-(?=UGX)/g, '$1\u2212')));
  assert.equal(await page.locator('.callout').count(), 0, 'a saved profile needs no pointer to Settings');

  await page.waitForSelector('#taxCard .tax-years');
  const g = await server.call('tax_guide');
  assert.deepEqual([g.this_year.label, g.this_year.months, g.last_year.turnover], ['2025/26', 9, 0]);
  const box = (sel) => page.locator('#taxCard .tax-year ' + sel).allTextContents();
  assert.deepEqual(await box('.over'), ['This year 2025/26'], 'last year had no turnover, so it is left out');
  assert.deepEqual(await box('.value'), ['UGX ' + g.this_year.with_records.toLocaleString('en-US')]);
  assert.deepEqual(await box('.muted'), ['from UGX 6,500,000 in Jul 2025 \u2013 Mar 2026, about ' +
    (g.this_year.projected / 1e6).toFixed(2).replace(/\.?0+$/, '') + 'M for the year. Return due 31 Dec.']);
  assert.deepEqual(await m.texts(page, '#taxCard .insights li'), g.sentences);
  assert.deepEqual(await m.texts(page, '#taxCard .note'), ['This is a guide to plan with, not tax advice or a URA return. It uses the ' +
    'presumptive tax table from July 2020 and the URA rules as Tindo last checked them ( 12 November 2026 ). Rules change, so confirm ' +
    'with URA or an accountant before you pay or file.']);

  await page.locator('#saveReport').click();
  await page.waitForFunction(() => /^Report saved to /.test(document.querySelector('#toast').textContent));
  const said = await page.locator('#toast').textContent();
  const file = said.slice('Report saved to '.length);
  assert.equal(path.dirname(file), server.dirs.downloads);
  assert.match(path.basename(file), /^Tindo-business-report-20260315-10\d\d\.pdf$/);
  assert.deepEqual(downloads(), [path.basename(file)]);
  assert.equal(fs.readFileSync(file).subarray(0, 5).toString(), '%PDF-');
  assert.equal(await page.locator('#toast.err').count(), 0);
  assert.deepEqual(await page.evaluate(() => [document.querySelectorAll('img').length, window.__pwned]), [0, undefined]);
  m.noErrors(view);
});

test('a failing tax guide takes only its card away', async () => {
  const { page } = view;
  await page.route('**/invoke/tax_guide', (route) => route.fulfill({ contentType: 'application/json', body: '{"error":"No"}' }));
  await m.menu(page, 'Business report');
  await page.waitForFunction(() => !document.querySelector('#taxCard'));
  assert.equal(await page.locator('.report-months tbody tr').count(), 6);
  assert.equal(await page.locator('#toast.err:not(.hidden)').count(), 0, 'no message for it');
  await page.unroute('**/invoke/tax_guide');
  m.noErrors(view);
});

test('Kiswahili: the report speaks it', async () => {
  await m.inLanguage(server, { language: 'sw' }, async () => {
    const sw = await h.openPage(browser, server);
    const { page } = sw;
    await m.menu(page, 'Ripoti ya biashara');
    assert.equal(await page.locator('.ph-sub').textContent(), 'Miezi sita kamili, 1 Sep hadi 28 Feb, tayari kuonyesha benki, SACCO au mkopeshaji');
    assert.equal(await page.locator('#saveReport').textContent(), 'Hifadhi kama PDF');
    assert.deepEqual(await m.texts(page, '.report-months th'), ['Mwezi', 'Iliyoingia', 'Iliyotoka', 'Faida']);
    await page.waitForSelector('#taxCard .tax-years');
    assert.equal(await page.locator('#taxCard h2').textContent(), 'Mwongozo wa kodiMakadirio');
    m.noErrors(sw);
    await sw.close();
  });
});

test('an owner outside Uganda is shown no tax guide, whose rules are Uganda\'s, and the statements of their own wallets', async () => {
  for (const [currency, brands] of [['KES', 'M-PESA or Airtel'], ['RWF', 'MTN or Airtel']]) {
    await m.inLanguage(server, { language: 'en', currency }, async () => {
      const other = await h.openPage(browser, server);
      const { page } = other;
      try {
        await m.countSent(page);
        await m.menu(page, 'Business report');
        await m.readsDone(page);
        assert.equal(await page.locator('#taxCard').count(), 0, currency);
        assert.equal(await page.evaluate(() => window.sentCalls.tax_guide || 0), 0, currency + ': the guide is not worked out');
        assert.match(await page.locator('#page .note').first().textContent(), new RegExp('your ' + brands + ' statement'), currency);
        assert.doesNotMatch(await page.locator('#page').textContent(), /URA|UGX/, currency);
        m.noErrors(other);
      } finally {
        await other.close();
      }
    });
  }
});
