// Months and dates in the owner's language, and Mobile Money's counts by each language's plural
// rules. Every screen that shows a month or a date is drawn in English, Luganda and Kiswahili from
// the same books: each month name English shows is shown in the other language, and no English
// month name is left. English stays as it always was.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

const { ACC, CAT } = m;

const PHONE_UA = 'Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36';

// Each language's month names, long and short. A short name the same as English's ("Jan") is the
// language's own too, so only the others count as English left on screen.
const NAMES = {
  en: ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December',
    'Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'],
  lg: ['Janwaliyo', 'Febwaliyo', 'Marisi', 'Apuli', 'Maayi', 'Juuni', 'Julaayi', 'Agusito', 'Sebuttemba', 'Okitobba', 'Novemba',
    'Desemba', 'Jan', 'Feb', 'Mar', 'Apu', 'Maa', 'Juu', 'Jul', 'Agu', 'Seb', 'Oki', 'Nov', 'Des'],
  sw: ['Januari', 'Februari', 'Machi', 'Aprili', 'Mei', 'Juni', 'Julai', 'Agosti', 'Septemba', 'Oktoba', 'Novemba', 'Desemba',
    'Jan', 'Feb', 'Mac', 'Apr', 'Mei', 'Jun', 'Jul', 'Ago', 'Sep', 'Okt', 'Nov', 'Des'],
};

function words(list) {
  return new RegExp('\\b(' + Array.from(new Set(list)).join('|') + ')\\b', 'g');
}

function monthWords(text, language) {
  return text.match(words(NAMES[language])) || [];
}

function englishLeft(text, language) {
  return (text.match(words(NAMES.en.filter((w) => !NAMES[language].includes(w)))) || []);
}

// The screens that show months or dates; the books below give each of them some.
const SCREENS = ['overview', 'transactions', 'budgets', 'history', 'plans', 'owed', 'orders', 'forecast', 'report'];

let browser;
let server;
before(async () => {
  browser = await h.launchBrowser();
  server = await m.startBooks();
  // Six full months of business before this March for the report, and this month's movements.
  const months = ['2025-09', '2025-10', '2025-11', '2025-12', '2026-01', '2026-02'];
  for (const [i, month] of months.entries()) {
    await m.addTx(server, { date: month + '-12', kind: 'income', amount: 400000 + i * 1000, category_id: CAT.sales, scope: 'business', account_id: ACC.cash });
    await m.addTx(server, { date: month + '-14', amount: 150000, category_id: CAT.stock, scope: 'business', account_id: ACC.cash });
  }
  await m.addTx(server, { date: '2026-03-03', kind: 'income', amount: 900000, category_id: CAT.sales, scope: 'business', account_id: ACC.cash });
  await m.addTx(server, { date: '2026-03-10', amount: 20000, category_id: CAT.food });
  await server.call('save_category', { category: { id: 0, name: 'Snacks', kind: 'expense', color: '#f59e0b', monthly_budget: 50000 } });
  await server.call('save_bill', { bill: m.bill({ name: 'Shop rent', next_due: '2026-05-04', amount: 300000 }) });
  await server.call('save_bill', { bill: m.bill({ name: 'Water', next_due: '2026-03-20', amount: 30000 }) });
  await server.call('save_receivable', {
    receivable: { id: null, client: 'Kato Furniture', phone: '', description: 'Chairs', amount: 50000, due_date: '2026-06-02' },
  });
  await server.call('save_order', { order: { id: null, date: '2026-03-08', customer: 'Nakato', product: 'Sugar', qty: 1, sale_total: 50000,
    supplier_cost: 30000, delivery_cost: 0, status: 'pending', note: '' } });
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

// Every text of a screen as one line, the top bar's month too. The back end's own sentences
// (the insight lists) are left out: they are not written by the page.
function screenText(page) {
  return page.evaluate(() => {
    const out = [];
    for (const root of [document.querySelector('#monthLabel'), document.querySelector('#page')]) {
      const walk = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
      for (let n = walk.nextNode(); n; n = walk.nextNode()) {
        if (n.parentElement.closest('.insights, textarea, script, style')) continue;
        const t = n.nodeValue.replace(/\s+/g, ' ').trim();
        if (t) out.push(t);
      }
    }
    return out.join(' | ');
  });
}

async function screens(language) {
  const view = await h.openPage(browser, server);
  try {
    const { page } = view;
    const out = {};
    for (const screen of SCREENS) {
      await page.evaluate((s) => { resetFilter(); return goShow(s); }, screen);
      await page.waitForFunction((s) => state.page === s && document.querySelector('#page h1'), screen);
      await m.readsDone(page);
      out[screen] = await screenText(page);
    }
    m.noErrors(view);
    return out;
  } finally {
    await view.close();
  }
}

test('every screen with months and dates names them in Luganda and Kiswahili, and English is unchanged', async () => {
  const english = await screens('en');
  for (const screen of SCREENS) {
    assert.ok(monthWords(english[screen], 'en').length > 0, screen + ' shows a month or a date in English: ' + english[screen]);
  }
  // English as it always was: the long name with the year, the day before the short name.
  assert.match(english.transactions, /\bMarch 2026\b/);
  assert.match(english.plans, /\bMay\b/);
  assert.match(english.report, /\b1 Sep\b.*\b28 Feb\b/);
  for (const language of ['lg', 'sw']) {
    const other = await m.inLanguage(server, { language }, () => screens(language));
    for (const screen of SCREENS) {
      const text = other[screen];
      assert.deepEqual(englishLeft(text, language), [], language + ' ' + screen + ': English month names left in ' + text);
      assert.equal(monthWords(text, language).length, monthWords(english[screen], 'en').length,
        language + ' ' + screen + ': every month English shows is named: ' + text);
    }
    const long = language === 'lg' ? 'Marisi 2026' : 'Machi 2026';
    assert.ok(other.transactions.includes(long), language + ': the month header reads ' + long);
  }
});

test('the display helpers give each language its month names; English is the fixed table', async () => {
  const cases = [
    // language, monthName, shortMonth, niceDate, a date the back end wrote out, a saved chat's day
    ['en', 'December 2026', 'Sep', '1 Dec', '12 October 2026', null],
    ['lg', 'Desemba 2026', 'Seb', '1 Des', '12 Okitobba 2026', 'Lw2 10 Mar'],
    ['sw', 'Desemba 2026', 'Sep', '1 Des', '12 Oktoba 2026', 'Jumanne 10 Mac'],
  ];
  for (const [language, long, short, day, label, chat] of cases) {
    await m.inLanguage(server, { language }, async () => {
      const view = await h.openPage(browser, server);
      const got = await view.page.evaluate(() => ({
        long: monthName('2026-12'), short: shortMonth('2026-09'), day: niceDate('2026-12-01'),
        label: longDateLabel('12 October 2026'), other: longDateLabel('12 Octember 2026'),
        chat: Tindo.advisor.chatWhen('2026-03-10 09:05:00'),
        browser: new Date(2026, 2, 10, 9, 5).toLocaleDateString(undefined, { weekday: 'short', day: 'numeric', month: 'short' }),
      }));
      assert.deepEqual([got.long, got.short, got.day, got.label, got.other], [long, short, day, label, '12 Octember 2026'], language);
      // English keeps the browser's own short day; the other languages name it themselves.
      assert.equal(got.chat, chat === null ? got.browser : chat, language + ' saved chat');
      m.noErrors(view);
      await view.close();
    });
  }
});

// A page as the phone host shows it, with `script` run before the page's own.
async function phonePage(script) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, userAgent: PHONE_UA, reducedMotion: 'reduce' });
  if (script) await context.addInitScript(script);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(server.url);
  await h.started(page);
  return { context, page, errors };
}

test('phone date fields show their date in the owner\'s language', async () => {
  const cases = [['en', '1 Dec 2026'], ['lg', '1 Des 2026'], ['sw', '1 Des 2026']];
  for (const [language, shown] of cases) {
    await m.inLanguage(server, { language }, async () => {
      const { context, page, errors } = await phonePage();
      const show = await page.evaluate(() => {
        const field = document.createElement('input');
        field.type = 'date';
        document.body.appendChild(field);
        field.value = '2026-12-01';
        field.dispatchEvent(new Event('input', { bubbles: true }));
        const text = field.dataset.show;
        field.remove();
        return text;
      });
      assert.equal(show, shown, language);
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
});

const PAID = (n, ref) => `You have sent UGX ${n},000 to PETER OKOT (256772000111) on 2026-03-13. Fee UGX 100. MTN Transaction ID: ${ref}`;

// Mobile Money's counted texts, for one and for several, in each language.
test('Mobile Money counts its messages, rows and saves by each language\'s plural rules', async () => {
  const cases = [
    ['en', 1, '1 message read. Fix anything that looks wrong.', 'Saved 1 transaction'],
    ['en', 2, '2 messages read. Fix anything that looks wrong.', 'Saved 2 transactions'],
    ['lg', 1, 'Obubaka 1 busomeddwa. Tereeza ekirabika nga kikyamu.', 'Entambula 1 eterekeddwa'],
    ['lg', 2, 'Obubaka 2 busomeddwa. Tereeza ekirabika nga kikyamu.', 'Entambula 2 ziterekeddwa'],
    ['sw', 1, 'Ujumbe 1 umesomwa. Rekebisha chochote kinachoonekana si sahihi.', 'Muamala 1 umehifadhiwa'],
    ['sw', 2, 'Jumbe 2 zimesomwa. Rekebisha chochote kinachoonekana si sahihi.', 'Miamala 2 imehifadhiwa'],
  ];
  let ref = 3000000000;
  for (const [language, n, read, saved] of cases) {
    await m.inLanguage(server, { language }, async () => {
      const view = await h.openPage(browser, server);
      const { page } = view;
      await page.evaluate(() => goShow('sms'));
      await page.waitForSelector('#smsText');
      const msgs = [];
      for (let i = 0; i < n; i++) msgs.push(PAID(i + 1, String(++ref)));
      await page.fill('#smsText', msgs.join('\n\n'));
      await page.click('#readSms');
      await page.waitForFunction((k) => document.querySelectorAll('.sms-table tr[data-i]').length === k, n);
      assert.deepEqual(await m.texts(page, '.parsed-count'), [read], language + ' ' + n);
      assert.equal(await m.toastAfter(page, () => page.click('#importSms'), saved), false, language + ' ' + n);
      m.noErrors(view);
      await view.close();
    });
  }
});

test('a statement\'s left-out rows are counted in the owner\'s language', async () => {
  const cases = [
    ['en', 'Columns Tindo found (1 row without a date or amount left out). Change any that are wrong.'],
    ['lg', 'Empagi Tindo ze yazudde (olunyiriri 1 olutaliimu lunaku oba muwendo lurekeddwa). Kyusa ezitali ntuufu.'],
    ['sw', 'Safu ambazo Tindo imepata (safu 1 isiyo na tarehe au kiasi imeachwa). Badilisha zilizo na kosa.'],
  ];
  for (const [language, line] of cases) {
    await m.inLanguage(server, { language }, async () => {
      const view = await h.openPage(browser, server);
      const { page } = view;
      await page.evaluate(() => goShow('sms'));
      await page.waitForSelector('#stText');
      await page.fill('#stText', 'Date,Details,Amount\n05/03/2026,Boda,-3000\nnot a row,,\n');
      await page.click('#readSt');
      await page.waitForSelector('#stMap .st-found');
      const found = (await page.locator('#stMap .st-found').textContent()).replace(/\s+/g, ' ').trim();
      assert.equal(found, line, language);
      m.noErrors(view);
      await view.close();
    });
  }
});

// A phone host that offers the given messages.
function phoneHost(messages) {
  return `window.TindoPhone = {
      smsAllowed() { return true; },
      askSms() {},
      readSms() { return JSON.stringify(${JSON.stringify(messages)}); },
    };`;
}

test('the new-message card counts its messages and the rest in the owner\'s language', async () => {
  const cases = [
    ['en', '5 messages to save', 'and 2 more'],
    ['lg', "Obubaka 5 obw'okutereka", "n'ebirala 2"],
    ['sw', 'Jumbe 5 za kuhifadhi', 'na 2 zaidi'],
  ];
  let ref = 4000000000;
  for (const [language, who, more] of cases) {
    await m.inLanguage(server, { language }, async () => {
      const at = Date.parse('2026-03-14T10:00:00Z');
      const msgs = [1, 2, 3, 4, 5].map((n) => ({ body: PAID(n, String(++ref)), date: at }));
      const { context, page, errors } = await phonePage(phoneHost(msgs));
      await page.waitForSelector('#arrival.in');
      assert.deepEqual(await m.texts(page, '#arrival .arr-who'), [who], language);
      assert.deepEqual(await m.texts(page, '#arrival .arr-more'), [more], language);
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
});
