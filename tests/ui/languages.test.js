// In Luganda and Kiswahili no text the program gave stays English: each screen is drawn in
// English and in the other language from the same books, and every text piece is compared.
// Only the owner's own names, brand names and words a table marks as the same in both
// languages may stay as they are.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

const { ACC, CAT } = m;

// What the books hold that the owner typed, and names that are the same in every language.
const OWN = ['Mama Rose Shop', 'Kato Traders', 'Shell Ntinda', 'Fuel for the boda', 'Rose', 'March rent'];
const BRANDS = ['MTN MoMo', 'Airtel Money', 'MTN', 'airtel', 'Tindo', 'UGX', 'N', 'SMS', 'CSV', 'PDF', 'WhatsApp'];
const SCREENS = [['overview', 'Overview'], ['transactions', 'Transactions'], ['accounts', 'Accounts'], ['history', 'History'],
  ['forecast', 'Forecast'], ['report', 'Business report']];

let browser;
let server;
before(async () => {
  browser = await h.launchBrowser();
  server = await m.startBooks();
  await m.addTx(server, { date: '2026-03-03', kind: 'income', amount: 800000, category_id: CAT.sales, scope: 'business', payee: 'Kato Traders' });
  await m.addTx(server, { date: '2026-03-05', amount: 10000, fee: 500, category_id: CAT.transport, payee: 'Shell Ntinda', note: 'Fuel for the boda' });
  const rent = { date: '2026-03-06', amount: 30000, category_id: CAT.rent };
  const id = await m.addTx(server, rent);
  // An edit, so that History lists a changed date and a note that had none.
  await m.addTx(server, { ...rent, id, date: '2026-03-08', note: 'March rent' });
  await m.addTx(server, { date: '2026-03-07', kind: 'transfer', amount: 50000, fee: 1000, to_account_id: ACC.cash, category_id: null });
  // For the forecast a bill to come, and for the report and the tax guide business months before this one.
  await server.call('save_bill', { bill: m.bill({ name: 'Rent', amount: 900000, next_due: '2026-03-20' }) });
  await m.addTx(server, { date: '2025-12-10', kind: 'income', amount: 600000, category_id: CAT.sales, scope: 'business', reference: 'MP251210.1200.A12345' });
  await m.addTx(server, { date: '2026-01-12', amount: 200000, category_id: CAT.rent, scope: 'business' });
  await m.addTx(server, { date: '2025-06-20', kind: 'income', amount: 300000, category_id: CAT.sales, scope: 'business' });
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

// Every visible text piece of the menu and the screen, in document order.
function pieces(page) {
  return page.evaluate(() => {
    const out = [];
    for (const root of [document.querySelector('#nav'), document.querySelector('#page')]) {
      const walk = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
      for (let n = walk.nextNode(); n; n = walk.nextNode()) {
        const t = n.nodeValue.replace(/\s+/g, ' ').trim();
        // Tooltips are no visible text.
        if (!t || n.parentElement.closest('[data-no-translate], .msg, textarea, script, style, title, .sr-only')) continue;
        out.push(t);
      }
    }
    return out;
  });
}

// The menu's names are in the owner's language, so screens are opened the page's own way.
async function show(page, screen) {
  await page.evaluate((s) => { resetFilter(); return goShow(s); }, screen);
  await page.waitForFunction((s) => state.page === s && document.querySelector('#page h1'), screen);
  await m.readsDone(page);
}

async function screenTexts(language) {
  const view = await h.openPage(browser, server);
  try {
    const { page } = view;
    const out = {};
    for (const [screen] of SCREENS) {
      await show(page, screen);
      out[screen] = await pieces(page);
    }
    // The words a table marks as the same in both languages.
    out.same = await page.evaluate((l) => {
      const all = [window.TindoI18n.WORDS].concat(Object.values(window.TindoI18n.tables));
      return all.flatMap((t) => Object.keys(t).filter((k) => t[k][l] === k));
    }, language);
    out.months = await page.evaluate((l) => (window.TindoI18n.CALENDAR[l] || { monthsShort: [] }).monthsShort, language);
    m.noErrors(view);
    return out;
  } finally {
    await view.close();
  }
}

const ENGLISH_MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

// A piece with no letters (amounts, dates written in figures) says nothing in any language; nor
// do the month names the language's own calendar writes as English does ("Mar" in Luganda). An
// English month name the language writes otherwise ("Mar" in Kiswahili, which writes "Mac") is
// English left over.
const wordless = (t, months) => !/[A-Za-z]{2,}/.test(t.replace(new RegExp('\\b(' + ['UGX'].concat(months).join('|') + ')\\b', 'g'), ''));

test('no program text is left in English in Luganda or Kiswahili', async () => {
  const english = await screenTexts('en');
  for (const language of ['lg', 'sw']) {
    const other = await m.inLanguage(server, { language }, () => screenTexts(language));
    for (const [screen] of SCREENS) {
      const en = english[screen];
      const tr = other[screen];
      assert.equal(tr.length, en.length, language + ' ' + screen + ': the same pieces of text');
      const months = other.months.filter((name) => ENGLISH_MONTHS.includes(name));
      const left = en.filter((t, i) => t === tr[i] && !wordless(t, months) && !OWN.includes(t) && !BRANDS.includes(t) && !other.same.includes(t));
      assert.deepEqual(left, [], language + ' ' + screen + ': still English');
    }
  }
});

// Runs `act(page, language)` on a page opened on the books in Luganda, then in Kiswahili.
async function inLugandaAndKiswahili(act) {
  for (const language of ['lg', 'sw']) {
    await m.inLanguage(server, { language }, async () => {
      const view = await h.openPage(browser, server);
      try {
        await m.readsDone(view.page);
        await act(view.page, language);
        m.noErrors(view);
      } finally {
        await view.close();
      }
    });
  }
}

// The back end's sentences, said whole in the owner's language: the overview's insights and fee
// lines, and History's transfer line with both accounts and the date as the page writes dates.
test('the back end\'s sentences are said in Luganda and Kiswahili', async () => {
  const expected = {
    lg: {
      insights: [
        'Osaasaanyizza 5% ku nsimbi eziyingidde omwezi guno.',
        'Ensaasaanya esinga obunene: Ppangisa (UGX 30,000).',
        "Osaasaanya nga UGX 2,766 buli lunaku. Bw'ogenda bw'otyo, omwezi gunaggwaako ng'osaasaanyizza nga UGX 85,746.",
        "Ensaasaanya ya bizinensi UGX 0, ey'awaka UGX 40,500.",
        'Omwezi guno osasudde UGX 1,500 ku bisale bya mobile money.',
      ],
      fees: [
        'Omwezi guno osasudde UGX 1,500 ku bisale, ku ntambula 2.',
        'Ebisale ebisinga obungi: Okuggyayo ensimbi, UGX 1,000 (66% ku bisale byo).',
      ],
      transfer: 'Ensimbi UGX 50,000 zitambuziddwa okuva ku MTN MoMo okudda ku Ensimbi enkalu, {date}',
    },
    sw: {
      insights: [
        'Umetumia 5% ya pesa iliyoingia mwezi huu.',
        'Matumizi makubwa zaidi: Kodi ya nyumba (UGX 30,000).',
        'Unatumia karibu UGX 2,766 kwa siku. Kwa mwendo huu, mwezi utaisha ukiwa umetumia karibu UGX 85,746.',
        'Matumizi ya biashara UGX 0 dhidi ya binafsi UGX 40,500.',
        'Ada za mobile money zimekugharimu UGX 1,500 mwezi huu.',
      ],
      fees: [
        'Umelipa ada ya UGX 1,500 mwezi huu, kwenye miamala 2.',
        'Ada nyingi zaidi: Kutoa pesa, UGX 1,000 (66% ya ada zako).',
      ],
      transfer: 'Pesa UGX 50,000 imehamishwa kutoka MTN MoMo kwenda Taslimu, {date}',
    },
  };
  await inLugandaAndKiswahili(async (page, language) => {
    assert.deepEqual(await m.texts(page, '.grid.two:not(.even) .insights li'), expected[language].insights, language + ' insights');
    assert.deepEqual(await m.texts(page, '.fees-card .insights li'), expected[language].fees, language + ' fee lines');
    await show(page, 'history');
    const moved = (await m.texts(page, '.hist-sum')).filter((t) => t.includes('MTN MoMo'));
    // The date is the page's own way of writing 7 March, never the stored 2026-03-07.
    const day = await page.evaluate(() => niceDate('2026-03-07'));
    assert.deepEqual(moved, [expected[language].transfer.replace('{date}', day)], language + ' transfer');
    assert.doesNotMatch(moved[0], /\d{4}-\d{2}-\d{2}/);
  });
});

// The page's own sentences that hold a value are one text each, so every language puts the
// value where its words need it: the month's money in and out, a fee, the two accounts of a
// transfer and the question before a movement is deleted.
test('the page\'s own sentences with a value are said whole in Luganda and Kiswahili', async () => {
  const expected = {
    lg: {
      line: ['UGX 800,000 eziyingidde', 'UGX 41,500 ezifulumye'],
      fees: ['ekisale 1,000', 'ekisale 500'],
      transfer: 'MTN MoMo okudda ku Ensimbi enkalu',
      ask: 'Osangulawo ensaasaanya eno eya UGX 30,000?',
    },
    sw: {
      line: ['UGX 800,000 zilizoingia', 'UGX 41,500 zilizotoka'],
      fees: ['ada 1,000', 'ada 500'],
      transfer: 'MTN MoMo kwenda Taslimu',
      ask: 'Ufute matumizi haya ya UGX 30,000?',
    },
  };
  await inLugandaAndKiswahili(async (page, language) => {
    await show(page, 'transactions');
    const want = expected[language];
    assert.deepEqual(await m.texts(page, '.ph-sub .in, .ph-sub .out'), want.line, language + ' head line');
    assert.deepEqual(await m.texts(page, '.tx-table .pill:not(.biz)'), want.fees, language + ' fee pills');
    const moved = page.locator('.tx-table tbody tr', { hasText: 'MTN MoMo' }).filter({ has: page.locator('.c-hide span + span') });
    assert.equal((await moved.locator('td.c-hide').nth(1).innerText()).replace(/\s+/g, ' ').trim(), want.transfer, language + ' transfer');
    await page.locator('.tx-table tbody tr', { hasText: '30,000' }).locator('[data-del]').click();
    assert.equal(await page.locator('#modalCard p').textContent(), want.ask, language + ' delete question');
    await page.locator('#cbNo').click();
    await m.calm(page);
  });
});

const EXPECTED_PLAN = {
  lg: {
    forecast: [
      'Olina UGX 1,458,500 leero ku akawunti zo zonna.',
      'Ensaasaanya yo eya bulijjo eri nga UGX 1,000 buli lunaku, okusinziira ku nnaku 30 ezisembyeyo.',
      "Ku 20 Mar, oluvannyuma lwa Ppangisa, ojja kuba n'ensimbi nga UGX 552,000.",
      "Ku 20 Apu, oluvannyuma lwa Ppangisa, ojja kuba n'ensimbi nga \u2212UGX 391,000.",
      'Wansi ddala: \u2212UGX 424,480 ku 14 Maa.',
      "Ensimbi zinaggwaawo nga ku 20 Apu. Yingiza ensimbi mangu oba kyusa olunaku lw'ekisale okwewala kino.",
      "Mu nnaku 60 ojja kuba n'ensimbi nga \u2212UGX 424,000.",
    ],
    low: ['Wansi ddala: \u2212424k ku 14 Maa'],
    tips: ['20 Mar: Ppangisa \u2212900,000. Ensimbi ezisigalawo: UGX 551,585', '20 Apu: Ppangisa \u2212900,000. Ensimbi ezisigalawo: \u2212UGX 391,288',
      'Leero: UGX 1,458,500'],
    whatIf: [
      'Singa oyongerako ensaasaanya eno ku UGX 400,000 buli mwezi, wansi ddala wandibadde \u2212UGX 1,224,480 ku 14 Maa, mu kifo kya \u2212UGX 424,480. ' +
        "Ensimbi zo zaakaggwaawo mu kuteebereza kuno, n'olwekyo linda nga tonnayongerako nsaasaanya.",
    ],
    whatIfEvents: ["Ensaasaanya gy'ogezaako", 'Ppangisa', "Ensaasaanya gy'ogezaako", 'Ppangisa'],
    named: [
      "Ku 16 Mar, oluvannyuma lw'ensaasaanya gy'ogezaako (Shop helper), ojja kuba n'ensimbi nga UGX 1,057,000.",
      "Ensaasaanya gy'ogezaako: Shop helper", 'Ppangisa', 'Ppangisa',
    ],
    report: [
      "Mu myezi mukaaga bizinensi yayingiza UGX 600,000 n'esaasaanya UGX 200,000, n'efunamu amagoba UGX 400,000.",
      "Ku kigero, UGX 100,000 zaayingiranga buli mwezi, ne UGX 66,666 ne zisigalawo oluvannyuma lw'ensaasaanya.",
      'Emyezi 1 ku 6 gyavaamu amagoba.',
      'Omwezi ogwasinga: Des 2025 (UGX 600,000). Omwezi ogwasinga obunafu: Jan 2026 (\u2212UGX 200,000).',
      "100% ku nsimbi ezaafunibwa zirina ennamba y'okusasula eya Mobile Money, n'olwekyo zisobola okukeberwa ku sitatimenti ya MTN oba Airtel.",
      "Ebiwandiiko byakuumibwa ku nnaku 2 ku nnaku 181 ez'ekiseera kino.",
    ],
    tax: [
      "Okutuusa kati mu 2025/26 bizinensi eyingizza UGX 1,400,000 mu myezi 9. Bw'egenda bw'etyo, omwaka gunaggwaako nga UGX 1,980,620.",
      "Ebitundibwa ebitasukka UGX obukadde 10 mu mwaka tebisasulirwa musolo gw'okuteebereza okusinziira ku kipande kya 2020.",
      "Omwaka oguwedde (2024/25) bizinensi yayingiza UGX 300,000; ku ezo tewaaliwo musolo gw'okuteebereza (wansi wa UGX obukadde 10). " +
        'Omusolo gwagwo gwanjulwa nga 31 Desemba 2025 tennatuuka.',
    ],
  },
  sw: {
    forecast: [
      'Una UGX 1,458,500 leo katika akaunti zako zote.',
      'Matumizi yako ya kila siku ni karibu UGX 1,000 kwa siku, kulingana na siku 30 zilizopita.',
      'Tarehe 20 Mac, baada ya Kodi ya nyumba, utakuwa na karibu UGX 552,000.',
      'Tarehe 20 Apr, baada ya Kodi ya nyumba, utakuwa na karibu \u2212UGX 391,000.',
      'Kiwango cha chini kabisa: \u2212UGX 424,480 tarehe 14 Mei.',
      'Pesa zitaisha karibu tarehe 20 Apr. Ingiza pesa mapema au sogeza bili ili kuepuka hili.',
      'Baada ya siku 60 utakuwa na karibu \u2212UGX 424,000.',
    ],
    low: ['Chini kabisa: \u2212424k tarehe 14 Mei'],
    tips: ['20 Mac: Kodi ya nyumba \u2212900,000. Salio baada yake: UGX 551,585', '20 Apr: Kodi ya nyumba \u2212900,000. Salio baada yake: \u2212UGX 391,288',
      'Leo: UGX 1,458,500'],
    whatIf: [
      'Ukiongeza gharama hii kwa UGX 400,000 kwa mwezi, kiwango chako cha chini kabisa kingekuwa \u2212UGX 1,224,480 tarehe 14 Mei, badala ya \u2212UGX 424,480. ' +
        'Pesa zako tayari zinaisha katika utabiri huu, kwa hivyo subiri kabla ya kuongeza gharama.',
    ],
    whatIfEvents: ['Gharama unayojaribu', 'Kodi ya nyumba', 'Gharama unayojaribu', 'Kodi ya nyumba'],
    named: [
      'Tarehe 16 Mac, baada ya gharama unayojaribu (Shop helper), utakuwa na karibu UGX 1,057,000.',
      'Gharama unayojaribu: Shop helper', 'Kodi ya nyumba', 'Kodi ya nyumba',
    ],
    report: [
      'Katika miezi sita biashara iliingiza UGX 600,000 na kutumia UGX 200,000, faida ya UGX 400,000.',
      'Kwa wastani UGX 100,000 ziliingia kila mwezi na UGX 66,666 zilibaki baada ya gharama.',
      'Miezi 1 kati ya 6 ilipata faida.',
      'Mwezi bora: Des 2025 (UGX 600,000). Mwezi dhaifu zaidi: Jan 2026 (\u2212UGX 200,000).',
      '100% ya pesa zilizopokelewa zina namba ya muamala ya Mobile Money, kwa hivyo zinaweza kulinganishwa na taarifa ya MTN au Airtel.',
      'Kumbukumbu ziliwekwa siku 2 kati ya siku 181 za kipindi hiki.',
    ],
    tax: [
      'Hadi sasa katika 2025/26 biashara imeingiza UGX 1,400,000 kwa miezi 9. Kwa mwendo huo mwaka utafikia karibu UGX 1,980,620.',
      'Mauzo chini ya UGX milioni 10 kwa mwaka hayajalipa kodi ya makadirio chini ya jedwali la 2020.',
      'Mwaka uliopita (2024/25) biashara iliingiza UGX 300,000; hakukuwa na kodi ya makadirio juu ya hilo (chini ya UGX milioni 10). ' +
        'Ritani yake inatakiwa kufikia 31 Desemba 2025.',
    ],
  },
};

// The forecast's, the what-if's, the report's and the tax guide's sentences, and the chart's
// lowest point, said whole in the owner's language with the dates and months as it writes them.
test('the forecast, what-if, report and tax guide speak Luganda and Kiswahili', async () => {
  await inLugandaAndKiswahili(async (page, language) => {
    await show(page, 'forecast');
    const got = {};
    got.forecast = await m.texts(page, '.insights li');
    got.low = await m.texts(page, '.fc-low-label');
    got.tips = await page.evaluate(() => Array.from(document.querySelectorAll('.fc-dot title'), (t) => t.textContent));
    await page.evaluate(() => { state.whatIf = { name: '', amount: 400000, monthly: true, start: '2026-03-15' }; return PAGES.forecast.draw(); });
    got.whatIf = await m.texts(page, '.fc-whatif [data-no-translate]');
    got.whatIfEvents = await m.texts(page, '.fc-event .title');
    // A cost with the owner's name for it: the name stays as typed, the program's words around it do not.
    await page.evaluate(() => { state.whatIf = { name: 'Shop helper', amount: 400000, monthly: false, start: '2026-03-16' }; return PAGES.forecast.draw(); });
    got.named = [(await m.texts(page, '.insights li'))[2]].concat(await m.texts(page, '.fc-event .title'));
    await page.evaluate(() => { state.whatIf = null; });
    await show(page, 'report');
    await page.waitForFunction(() => document.querySelectorAll('.insights').length === 2);
    const lists = await page.evaluate(() => Array.from(document.querySelectorAll('.insights'), (ul) => Array.from(ul.children, (li) => li.textContent)));
    [got.report, got.tax] = lists;
    assert.deepEqual(got, EXPECTED_PLAN[language], language);
  });
});

// A translation of a sentence with slots has exactly the slots of its English key, so no value is
// lost or left as "{…}" in any language.
test('every translated sentence keeps the slots of its English text', async () => {
  const view = await h.openPage(browser, server);
  try {
    const wrong = await view.page.evaluate(() => {
      const slots = (t) => (String(t).match(/\{[a-z_]+\}/g) || []).sort().join(' ');
      const out = [];
      const i18n = window.TindoI18n;
      for (const table of [i18n.WORDS].concat(Object.values(i18n.tables))) {
        for (const [key, entry] of Object.entries(table)) {
          for (const l of ['lg', 'sw']) {
            if (slots(entry[l]) !== slots(key)) out.push(l + ': ' + key);
          }
        }
      }
      for (const [key, entry] of Object.entries(i18n.COUNTED)) {
        for (const l of ['lg', 'sw']) {
          for (const [form, text] of Object.entries(entry[l] || {})) {
            if (slots(text) !== slots(key)) out.push(l + ' ' + form + ': ' + key);
          }
        }
      }
      return out;
    });
    assert.deepEqual(wrong, []);
    m.noErrors(view);
  } finally {
    await view.close();
  }
});
