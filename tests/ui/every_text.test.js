// In Luganda and Kiswahili no text the program shows stays English, on every screen of the
// registry and in the windows, cards and welcome steps those screens open: each is drawn in
// English and in the other language from the same books, and every visible text piece and every
// shown attribute (hint, tooltip, spoken label) of the other language is checked. A piece fails
// when it is the same as an English piece of the same view, or when it still holds common
// English words. The owner's own names, brand names and words a table marks as the same in both
// languages may stay as they are.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

const { ACC, CAT } = m;

// What the owner typed: told apart from the program's words by these names.
const OWN = ['Mama Rose Shop', 'Rose Nakimuli', 'Kato Traders', 'Shell Ntinda', 'Fuel for the boda', 'March rent', 'Okello Wholesale',
  'Achieng Jane', 'Dresses', 'Sugar 1kg', 'Tea leaves', 'Rice 25kg', 'Sugar', 'Shop helper', 'School fees', 'New fridge', 'Rose'];
// Names that are the same in every language: providers, the program, file kinds and services.
const BRANDS = ['MTN MoMo', 'Airtel Money', 'Mobile Money', 'M-PESA', 'M-Pesa', 'Mixx by Yas', 'MTN', 'MoMo', 'airtel', 'Airtel', 'Tindo',
  'Velmora Software', 'Velmora', 'Google Drive', 'Google', 'WhatsApp', 'Excel', 'UGX', 'SMS', 'CSV', 'PDF', 'PIN', 'Wi-Fi', 'ID',
  'KES', 'TZS', 'RWF', 'Esc', 'llama3.1', 'Uganda', 'Kenya', 'Tanzania', 'Rwanda', 'English', 'Luganda', 'Kiswahili', 'OpenAI', 'Sunbird', 'Messages', 'PC', 'N', 'KB',
  // The house word for the service, a statement's own column names as its file has them, and
  // the examples of a name and a code.
  'mobile money', '(Date, Details, Amount ...)', 'Sarah N.', 'XXXXX-XXXXX'];
// Words no Luganda or Kiswahili text holds (Luganda's "by'" is its own word): a piece with one of them is
// English left over.
const ENGLISH = /\b(the|and|your|you|of|to|is|are|for|with|this|that|not|yet|left|each|sold|today|none|from|or|will|can|has|have|it|on|at|be|an|was|what|when|here|there|how|which|who|all|no|new|add|save|open|money|payment|payments|client|amount|due)\b/i;

const SCREENS = ['overview', 'transactions', 'sell', 'sms', 'owed', 'forecast', 'report', 'orders', 'ask', 'budgets', 'plans',
  'accounts', 'history', 'help', 'settings'];

// The windows each screen opens by its own buttons: the first control matching each selector.
const WINDOWS = {
  overview: ['#addBtn', '#quickExpense', '#quickIncome'],
  transactions: ['.tx-table [data-id]'],
  sell: ['#newProduct', '[data-restock]', '[data-eprod]', '#qtyOther'],
  owed: ['#creditGive', '#newOwed', '#newInvoice', '[data-cpay]', '[data-cgive]', '[data-cstate]', '[data-rpay]', '[data-rsend]', '[data-redit]'],
  orders: ['#newOrder', '[data-oedit]'],
  ask: ['#chatSettings'],
  plans: ['#newBill', '#newGoal', '[data-ebill]', '[data-egoal]', '[data-add]', '[data-pay]'],
  accounts: ['#newAcc', '[data-eacc]'],
  settings: ['#setBiz', '#newCat', '[data-ecat]', '#doLocked', '#pinSet', '#wifiGet'],
};

let browser;
let server;
before(async () => {
  browser = await h.launchBrowser();
  server = await m.startBooks();
  await server.call('save_business_profile', {
    profile: { name: 'Mama Rose Shop', kind: 'shop', owner: 'Rose Nakimuli', phone: '0772 123456', pay_to: 'MTN MoMo 0772 123456 (Rose)' },
  });
  await m.addTx(server, { date: '2026-03-03', kind: 'income', amount: 800000, category_id: CAT.sales, scope: 'business', payee: 'Kato Traders',
    reference: 'MP260303.1200.A12345' });
  await m.addTx(server, { date: '2026-03-05', amount: 10000, fee: 500, category_id: CAT.transport, payee: 'Shell Ntinda', note: 'Fuel for the boda' });
  const rent = { date: '2026-03-06', amount: 30000, category_id: CAT.rent };
  const id = await m.addTx(server, rent);
  await m.addTx(server, { ...rent, id, date: '2026-03-08', note: 'March rent' });
  const gone = await m.addTx(server, { date: '2026-03-04', amount: 700, category_id: CAT.food });
  await server.call('delete_transaction', { id: gone });
  await m.addTx(server, { date: '2026-03-07', kind: 'transfer', amount: 50000, fee: 1000, to_account_id: ACC.cash, category_id: null });
  await m.addTx(server, { date: '2025-12-10', kind: 'income', amount: 600000, category_id: CAT.sales, scope: 'business', reference: 'MP251210.1200.A12345' });
  await m.addTx(server, { date: '2026-01-12', amount: 200000, category_id: CAT.rent, scope: 'business' });
  await server.call('save_bill', { bill: m.bill({ name: 'School fees', amount: 900000, next_due: '2026-03-20' }) });
  await server.call('save_goal', { goal: { id: 0, name: 'New fridge', target: 900000, saved: 100000, due_date: '2026-06-01' } });
  await server.call('save_category', { category: { id: CAT.food, name: 'Food & Groceries', kind: 'expense', color: '#16a34a', monthly_budget: 50000 } });
  await server.call('credit_give', { client: 'Okello Wholesale', phone: '0772 111222', amount: 45000, what: null });
  await server.call('save_receivable', {
    receivable: { id: null, client: 'Achieng Jane', phone: '0772 333444', description: 'Dresses', amount: 250000, due_date: '2026-03-01' },
  });
  await server.call('save_receivable', {
    receivable: { id: null, client: 'Kato Traders', phone: '', description: 'Dresses', amount: 90000, due_date: '2026-04-01' },
  });
  await server.call('save_product', { product: { id: null, name: 'Sugar 1kg', price: 5000, stock: 2, low_at: 3 } });
  await server.call('save_product', { product: { id: null, name: 'Tea leaves', price: 300, stock: null, low_at: 0 } });
  await server.call('save_order', { order: { id: null, date: '2026-03-10', customer: 'Kato Traders', product: 'Rice 25kg', qty: 1,
    sale_total: 120000, supplier_cost: 90000, delivery_cost: 0, status: 'pending', note: '' } });
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

// Every visible text piece and shown attribute under the roots, in document order. The owner's
// own texts (kept apart from the program's words, and the values of boxes) count only where they
// are a word the program gave (an account called "Cash", a credit's "On credit", a payee the
// message reader names), which the owner is shown in her language.
function pieces(page, roots) {
  return page.evaluate((sel) => {
    const out = [];
    const shown = (el) => el && el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
    const mine = (el) => el.closest('[data-no-translate], .msg, textarea, script, style, .sr-only');
    const given = (t) => Object.prototype.hasOwnProperty.call(window.TindoI18n.tables.seeded, t);
    for (const root of document.querySelectorAll(sel)) {
      const walk = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
      for (let n = walk.nextNode(); n; n = walk.nextNode()) {
        const t = n.nodeValue.replace(/\s+/g, ' ').trim();
        if (!t || !(shown(n.parentElement) || n.parentElement.closest('svg'))) continue;
        if (mine(n.parentElement) && !(n.parentElement.closest('[data-no-translate]') && given(t))) continue;
        out.push(t);
      }
      // The choice a list box shows, and a payee the message reader proposes (a name box of an
      // edit window holds the name as the books keep it, and saving it keeps it so).
      for (const box of root.querySelectorAll('select, input.p-payee')) {
        if (!shown(box)) continue;
        const t = (box.tagName === 'SELECT' ? (box.selectedOptions[0] || {}).textContent || '' : box.value).replace(/\s+/g, ' ').trim();
        if (t && given(t)) out.push(t);
      }
      // A table row's cell labels show on a phone.
      for (const el of root.querySelectorAll('[placeholder], [title], [aria-label], [data-l]')) {
        if (el.closest('[data-no-translate]') || !shown(el)) continue;
        for (const name of ['placeholder', 'title', 'aria-label', 'data-l']) {
          const v = (el.getAttribute(name) || '').replace(/\s+/g, ' ').trim();
          if (v) out.push(v);
        }
      }
    }
    return out;
  }, roots);
}

async function show(page, screen) {
  await page.evaluate((s) => { resetFilter(); return goShow(s); }, screen);
  await page.waitForFunction((s) => state.page === s && document.querySelector('#page h1'), screen);
  await m.readsDone(page);
}

const PHONE = {
  width: 390, height: 844, hasTouch: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130 Mobile Safari/537.36',
};

// Every view of one language: the screens with the frame around them, each window a screen
// opens, and the welcome's steps; on a phone (`phone`) the screens, the tab bar and the More
// sheet, whose texts say "phone" and "tap".
async function viewsIn(phone) {
  const view = await h.openPage(browser, server, phone ? PHONE : undefined);
  try {
    const { page } = view;
    const out = {};
    await m.readsDone(page);
    // The first screen as it opens (as after the welcome), before any other is drawn.
    out['first screen'] = await pieces(page, '.topbar');
    // A list of messages to check, so the Mobile Money screen shows its table too; the second
    // is a withdrawal, whose payee the reader names itself.
    await page.evaluate(async () => {
      state.parsed = await api('parse_sms', { text: 'You have received UGX 20,000 from KATO TRADERS 0772999888 on 12/03/2026 10:05. ' +
        'Your new balance is UGX 160,300. Transaction ID: 81234567891.', defaultAccount: 2 });
      state.parsed = state.parsed.concat(await api('parse_sms', { text: 'You have withdrawn UGX 40,000 on 2026-03-12 10:00:00. ' +
        'Fee: UGX 900. New balance: UGX 5,000.', defaultAccount: 2 }));
    });
    for (const screen of SCREENS) {
      await show(page, screen);
      out[screen] = await pieces(page, '#nav, .topbar, #tabbar, #page');
      if (phone) continue;
      for (const opener of WINDOWS[screen] || []) {
        const control = page.locator(opener).first();
        if (!(await control.count())) {
          out[screen + ' ' + opener] = ['(no control)'];
          continue;
        }
        await control.click();
        await page.waitForSelector('#modal:not(.hidden) #modalCard > *', { timeout: 10000 }).catch(() => {
          throw new Error(screen + ' ' + opener + ' opened no window');
        });
        await m.readsDone(page);
        out[screen + ' ' + opener] = await pieces(page, '#modalCard');
        await m.escape(page);
      }
    }
    if (!phone) Object.assign(out, await refusals(page), await emptyStates(page));
    if (phone) {
      await page.locator('#tabbar [data-tab="more"]').click();
      await page.waitForSelector('#modal:not(.hidden) .more-list');
      out.more = await pieces(page, '#modalCard');
      await m.escape(page);
    }
    for (let step = 0; step <= 5; step++) {
      await page.evaluate((s) => Tindo.welcome.openWelcome(s), step);
      await page.waitForSelector('#welcome .wl-card-wrap.step-' + step);
      out['welcome ' + step] = await pieces(page, '#welcome');
      await page.evaluate(() => Tindo.welcome.closeWelcome());
      await page.waitForSelector('#welcome', { state: 'detached' });
    }
    out.same = await page.evaluate(() => {
      const l = window.TindoI18n.language();
      const all = [window.TindoI18n.WORDS].concat(Object.values(window.TindoI18n.tables));
      return all.flatMap((t) => Object.keys(t).filter((k) => t[k][l] === k));
    });
    out.months = await page.evaluate(() => (window.TindoI18n.calendar() || { monthsShort: [] }).monthsShort);
    out.examples = await page.evaluate(() => COUNTRIES.flatMap((c) => [c.sms, c.shop, c.person, c.payee, c.bank]));
    m.noErrors(view);
    return out;
  } finally {
    await view.close();
  }
}

// The refusals of forms sent empty or asking too much: the screen, the window's opener, what is
// typed first, and the form.
const REFUSALS = [
  ['overview', '#addBtn', {}, '#txForm'],
  ['sell', '#newProduct', {}, '#pdf'],
  ['sell', '[data-restock]', {}, '#rsf'],
  ['orders', '#newOrder', {}, '#of'],
  ['owed', '#creditGive', {}, '#cgf'],
  ['owed', '#creditGive', { '#cgName': 'Rose' }, '#cgf'],
  ['owed', '#newOwed', {}, '#rf'],
  ['owed', '#newInvoice', {}, '#invf'],
  ['owed', '[data-rpay]', { '#rpAmt': '99999999' }, '#rpf'],
  ['owed', '[data-cpay]', { '#cpAmt': '99999999' }, '#cpf'],
  ['plans', '#newBill', {}, '#bf'],
  ['plans', '#newGoal', {}, '#gf'],
  ['accounts', '#newAcc', {}, '#accForm'],
];

// What each refusal says, in the toast it shows.
async function refusals(page) {
  const out = {};
  for (const [screen, opener, typed, form] of REFUSALS) {
    await show(page, screen);
    await page.locator(opener).first().click();
    await page.waitForSelector('#modal:not(.hidden) ' + form);
    for (const [box, text] of Object.entries(typed)) await page.fill(box, text);
    await page.evaluate(() => { const el = document.querySelector('#toast'); el.seenToast = el.firstChild; });
    await page.locator(form + ' button[type=submit]').click();
    await page.waitForFunction(() => {
      const el = document.querySelector('#toast');
      return !el.classList.contains('hidden') && el.classList.contains('err') && el.firstChild !== el.seenToast;
    });
    out['refusal ' + screen + ' ' + opener + ' ' + Object.keys(typed).join(' ')] = [await page.locator('#toast').innerText()];
    await m.escape(page);
  }
  return out;
}

// Screens with nothing to show: a month with no movements.
async function emptyStates(page) {
  await page.evaluate(() => { state.month = '2025-06'; });
  const out = {};
  for (const screen of ['overview', 'transactions', 'budgets', 'orders']) {
    await show(page, screen);
    out['empty ' + screen] = await pieces(page, '#page');
  }
  await page.evaluate(() => { state.month = '2026-03'; });
  return out;
}

// The notes and descriptions the program writes into the books as the owner works: a quick sale,
// a posted order with its costs, an invoice of two lines. Numbers that differ from one pass to
// the next are written alike.
// They are written in books of their own, so the walk's books never show one pass's notes to the next.
async function storedNotes(language) {
  const books = await m.startBooks();
  try {
    await books.call('save_locale', { currency: 'UGX', language });
    const product = await books.call('save_product', { product: { id: null, name: 'Sugar 1kg', price: 5000, stock: 9, low_at: 0 } });
    await books.call('sell_product', { productId: product, qty: 2, accountId: ACC.cash });
    const order = await books.call('save_order', { order: { id: null, date: '2026-03-11', customer: 'Kato Traders', product: 'Rice 25kg',
      qty: 1, sale_total: 120000, supplier_cost: 90000, delivery_cost: 0, status: 'paid', note: '' } });
    await books.call('post_order', { id: order, accountId: ACC.cash, date: '2026-03-11' });
    await books.call('create_invoice', { invoice: { client: 'Kato Traders', phone: '', due_date: '2026-03-30', note: '',
      lines: [{ description: 'Dresses', qty: 1, unit_price: 1000 }, { description: 'Sugar', qty: 1, unit_price: 500 }] } });
    const notes = (await books.call('list_transactions', { filter: { limit: -1 } })).map((t) => t.note);
    return notes.concat((await books.call('owed')).items.map((r) => r.description)).sort();
  } finally {
    await books.stop();
  }
}

// A piece with the owner's words, brand names, examples and the language's own month names taken out.
function stripped(t, got) {
  const words = got.examples.concat(OWN, BRANDS, got.months).sort((a, b) => b.length - a.length)
    .map((s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'));
  return t.replace(new RegExp('(?<![A-Za-z])(' + words.join('|') + ')(?![A-Za-z])', 'g'), ' ');
}

for (const phone of [false, true]) {
  test('every text of every screen, window and welcome step is said in Luganda and Kiswahili' + (phone ? ', on a phone' : ''), async () => {
    await allSaid(phone);
  });
}

async function allSaid(phone) {
  const english = await viewsIn(phone);
  if (!phone) english['stored notes'] = await storedNotes('en');
  for (const language of ['lg', 'sw']) {
    const other = await m.inLanguage(server, { language }, () => viewsIn(phone));
    if (!phone) other['stored notes'] = await storedNotes(language);
    const left = [];
    for (const name of Object.keys(english)) {
      if (['same', 'months', 'examples'].includes(name)) continue;
      assert.notDeepEqual(english[name], ['(no control)'], name + ' opens a window');
      const en = new Set(english[name]);
      for (const t of other[name]) {
        // The same in both languages, or a customer's initials.
        if (other.same.includes(t) || /^[A-Z?]{1,2}$/.test(t)) continue;
        const rest = stripped(t, other);
        if (!/[A-Za-z]{2,}/.test(rest)) continue; // names, amounts and dates only
        if (en.has(t) || ENGLISH.test(rest)) left.push(name + ': ' + t);
      }
    }
    assert.deepEqual(left, [], language + ': still English:\n' + left.join('\n'));
  }
}

// What one country's owner must not be shown of another's: its money, its name, its wallets and
// its examples. The books' own accounts (MTN MoMo, Airtel Money) are the owner's names and stay.
const FOREIGN = {
  RWF: /shilling|\b(UGX|KES|TZS|Ksh|Tsh|Uganda|Kenya|Tanzania|M-PESA|M-Pesa|Mixx|Nakato|Stanbic|Wanjiku|Naivas|Equity)\b/i,
  KES: /franc|\b(UGX|RWF|TZS|Tsh|Uganda|Rwanda|Tanzania|MTN|MoMo|Mixx|Nakato|Stanbic|Uwase|Kigali)\b/i,
};
// Where another country is named on purpose: the welcome's choice of country, and the Luganda
// voice service, which is in Uganda wherever the owner is.
const NAMED_ON_PURPOSE = ['welcome 1'];
const ABOUT_UGANDA = /^(With a Sunbird AI account|The answer text, or your recording, is sent to Sunbird AI in Uganda\.)/;

test('a Rwandan and a Kenyan owner see their own money word, wallets and examples on every screen, window and welcome step', async () => {
  const found = [];
  for (const currency of ['RWF', 'KES']) {
    const got = await m.inLanguage(server, { language: 'en', currency }, () => viewsIn(false));
    const own = OWN.concat(['MTN MoMo', 'Airtel Money']).sort((a, b) => b.length - a.length);
    for (const name of Object.keys(got)) {
      if (['same', 'months', 'examples'].includes(name) || NAMED_ON_PURPOSE.includes(name)) continue;
      for (const t of got[name]) {
        if (ABOUT_UGANDA.test(t)) continue;
        const rest = own.reduce((s, w) => s.split(w).join(' '), t);
        if (FOREIGN[currency].test(rest)) found.push(currency + ' ' + name + ': ' + t);
      }
    }
  }
  assert.deepEqual(found, []);
});
