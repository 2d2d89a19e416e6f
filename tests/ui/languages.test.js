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
const SCREENS = [['overview', 'Overview'], ['transactions', 'Transactions'], ['accounts', 'Accounts'], ['history', 'History']];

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
    m.noErrors(view);
    return out;
  } finally {
    await view.context.close();
  }
}

// A piece with no letters (amounts, dates written in figures) says nothing in any language.
const wordless = (t) => !/[A-Za-z]{2,}/.test(t.replace(/\b(UGX|Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)\b/g, ''));

test('no program text is left in English in Luganda or Kiswahili', async () => {
  const english = await screenTexts('en');
  for (const language of ['lg', 'sw']) {
    const other = await m.inLanguage(server, { language }, () => screenTexts(language));
    for (const [screen] of SCREENS) {
      const en = english[screen];
      const tr = other[screen];
      assert.equal(tr.length, en.length, language + ' ' + screen + ': the same pieces of text');
      const left = en.filter((t, i) => t === tr[i] && !wordless(t) && !OWN.includes(t) && !BRANDS.includes(t) && !other.same.includes(t));
      assert.deepEqual(left, [], language + ' ' + screen + ': still English');
    }
  }
});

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
  for (const language of ['lg', 'sw']) {
    await m.inLanguage(server, { language }, async () => {
      const view = await h.openPage(browser, server);
      try {
        const { page } = view;
        await m.readsDone(page);
        assert.deepEqual(await m.texts(page, '.grid.two:not(.even) .insights li'), expected[language].insights, language + ' insights');
        assert.deepEqual(await m.texts(page, '.fees-card .insights li'), expected[language].fees, language + ' fee lines');
        await show(page, 'history');
        const moved = (await m.texts(page, '.hist-sum')).filter((t) => t.includes('MTN MoMo'));
        // The date is the page's own way of writing 7 March, never the stored 2026-03-07.
        const day = await page.evaluate(() => niceDate('2026-03-07'));
        assert.deepEqual(moved, [expected[language].transfer.replace('{date}', day)], language + ' transfer');
        assert.doesNotMatch(moved[0], /\d{4}-\d{2}-\d{2}/);
        m.noErrors(view);
      } finally {
        await view.context.close();
      }
    });
  }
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
    await view.context.close();
  }
});
