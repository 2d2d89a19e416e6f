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
const OWN = ['Mama Rose Shop', 'Kato Traders', 'Shell Ntinda', 'Fuel for the boda', 'Rose'];
const BRANDS = ['MTN MoMo', 'Airtel Money', 'MTN', 'airtel', 'Tindo', 'UGX', 'N', 'SMS', 'CSV', 'PDF', 'WhatsApp'];
const SCREENS = [['overview', 'Overview'], ['transactions', 'Transactions'], ['accounts', 'Accounts'], ['history', 'History']];

let browser;
let server;
before(async () => {
  browser = await h.launchBrowser();
  server = await m.startBooks();
  await m.addTx(server, { date: '2026-03-03', kind: 'income', amount: 800000, category_id: CAT.sales, scope: 'business', payee: 'Kato Traders' });
  await m.addTx(server, { date: '2026-03-05', amount: 10000, fee: 500, category_id: CAT.transport, payee: 'Shell Ntinda', note: 'Fuel for the boda' });
  await m.addTx(server, { date: '2026-03-06', amount: 30000, category_id: CAT.rent });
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
        // Tooltips are no visible text; the insight sentences and History's summaries are written by
        // the back end, in English.
        if (!t || n.parentElement.closest('[data-no-translate], .msg, textarea, script, style, title, .sr-only, .insights, .hist-sum')) continue;
        out.push(t);
      }
    }
    return out;
  });
}

async function screenTexts(language) {
  const view = await h.openPage(browser, server);
  try {
    const { page } = view;
    const out = {};
    for (const [screen] of SCREENS) {
      await page.evaluate((s) => { resetFilter(); return goShow(s); }, screen);
      await page.waitForFunction((s) => state.page === s && document.querySelector('#page h1'), screen);
      await m.readsDone(page);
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
