// The real window, in the engine owners see (WebKitGTK), driven through WebDriver under a
// virtual 1366×768 screen: its first size fits the screen, and at desktop and phone widths
// every screen keeps its content inside the window with no boxes over each other, while the
// Settings cards, the business report, the forecast and the Mobile Money check table lay out
// as Chromium lays out the same books at the same size; the restore dialog says what it is
// for. A screenshot of each screen is kept in the build folder (window-shots/).
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('../ui/harness');
const m = require('../ui/money_support');
const { openWindow } = require('./webdriver');
const probe = require('./layout_probe');

const { ACC, CAT } = m;
const SHOTS = path.join(path.dirname(h.BINARY), 'window-shots');

const SCREENS = ['overview', 'transactions', 'sell', 'sms', 'owed', 'forecast', 'report', 'orders', 'ask',
  'budgets', 'plans', 'accounts', 'history', 'help', 'settings'];

// Where the two engines must place the same boxes in the same columns and rows.
const COMPARED = {
  settings: ['.set-cards'],
  report: ['.summary', '.grid.two', '.report-months thead tr', '.report-months tbody'],
  forecast: ['.summary', '.grid.two', '.whatif'],
  sms: ['.sms-table thead tr', '.sms-table tbody', '.sms-table tbody tr'],
};

const MESSAGES = "Y'ello. You have received UGX 40,000 from AKELLO GRACE (256772333444) on 2026-03-12. " +
  'Your new balance is UGX 140,000. Financial Transaction Id: 2000000001.\n\n' +
  'You have paid UGX 15,500 to TOTAL KAMPALA on 2026-03-13. Fee UGX 500. Balance UGX 124,000. ' +
  'MTN Transaction ID: 2000000002';

const dirs = h.tempFolders();
let win;
let firstRect;
let server;
let browser;

// The same books in the window and behind Chromium: a business with six months of money
// (one month with a ten-digit spend), a bill, a debt owed to it and a customer on credit.
async function seed(call) {
  await call('save_business_profile', { profile: { name: 'Mama Rose Shop', kind: 'shop', owner: 'Rose', phone: '', pay_to: '' } });
  await call('save_account', { id: ACC.cash, name: 'Cash', kind: 'cash', openingBalance: 2500000 });
  const months = ['2025-09', '2025-10', '2025-11', '2025-12', '2026-01', '2026-02', '2026-03'];
  for (const [i, month] of months.entries()) {
    await call('save_transaction', { tx: m.tx({ date: month + '-05', kind: 'income', amount: 900000 + i * 50000, scope: 'business',
      category_id: CAT.sales, account_id: ACC.cash, payee: 'Shop sales' }) });
    await call('save_transaction', { tx: m.tx({ date: month + '-08', kind: 'expense', amount: 620000 - i * 20000, fee: 1500,
      scope: 'business', category_id: CAT.stock, payee: 'Owino wholesalers' }) });
    await call('save_transaction', { tx: m.tx({ date: month + '-11', kind: 'expense', amount: 85000, category_id: CAT.food, payee: 'Market' }) });
  }
  // Ten digits: a month of the report's table and the forecast's lowest point.
  await call('save_transaction', { tx: m.tx({ date: '2026-02-15', kind: 'expense', amount: 1234567890, scope: 'business',
    category_id: CAT.stock, payee: 'Owino wholesalers' }) });
  await call('save_bill', { bill: m.bill({ name: 'Shop rent', amount: 300000, next_due: '2026-03-25' }) });
  await call('save_receivable', {
    receivable: { id: null, client: 'Akello Grace', phone: '0772 333 444', description: 'School uniforms', amount: 120000, due_date: '2026-03-28' },
  });
}

// Pastes the messages on the Mobile Money screen and waits for the check table; the list
// stays until it is saved, so later visits find it.
async function readMessages(text) {
  await go('sms');
  document.querySelector('#smsText').value = text;
  document.querySelector('#readSms').click();
  while (!document.querySelector('.sms-table tr[data-i]')) await new Promise((resolve) => requestAnimationFrame(resolve));
}

function startedInPage() {
  const ready = typeof state === 'object' && state.shown === true && document.querySelector('#page').children.length > 0;
  if (ready && typeof Tindo === 'object' && Tindo.welcome && document.getElementById('welcome')) Tindo.welcome.closeWelcome();
  return ready;
}

before(async () => {
  win = await openWindow('1366x768', dirs);
  firstRect = await win.rect();
  await win.when(startedInPage);
  await seed((cmd, args) => win.run((c, a) => window.__TINDO__.invoke(c, a), cmd, args));
  // The welcome opens once the first screen is drawn, which may be after the start was seen:
  // put it away now, so the screenshots show the screens and not the welcome over them.
  await win.run(() => { if (document.getElementById('welcome')) Tindo.welcome.closeWelcome(); });
  await win.run(readMessages, MESSAGES);

  server = await m.startBooks();
  await seed(server.call);
  browser = await h.launchBrowser();
});

after(async () => {
  if (win) await win.close();
  if (browser) await browser.close();
  if (server) await server.stop();
  fs.rmSync(dirs.root, { recursive: true, force: true });
});

test('the first window fits a 1366×768 screen', () => {
  assert.ok(firstRect.width <= 1366 && firstRect.height <= 768, JSON.stringify(firstRect));
  assert.equal(firstRect.width, 1240, 'the configured width, which the screen holds');
});

for (const [label, width, height] of [['desktop', 1366, 768], ['phone', 390, 844]]) {
  test('every screen at ' + label + ' size (' + width + '×' + height + ') in the window', async (t) => {
    await win.size(width, height);
    const view = await h.openPage(browser, server, { width, height });
    await view.page.evaluate(readMessages, MESSAGES);
    try {
      for (const screen of SCREENS) {
        await t.test(screen, async () => {
          const selectors = COMPARED[screen] || [];
          const title = await win.run(probe.showScreen, screen);
          await win.screenshot(path.join(SHOTS, label + '-' + screen + '.png'));
          const inWindow = await win.run(probe.measure, selectors);
          assert.equal(await view.page.evaluate(probe.showScreen, screen), title);
          const inChromium = await view.page.evaluate(probe.measure, selectors);
          const chromium = ' (in Chromium: ' + JSON.stringify({ outside: inChromium.outside, overlaps: inChromium.overlaps }) + ')';
          assert.deepEqual(inWindow.outside, [], title + ': content outside the window' + chromium);
          assert.deepEqual(inWindow.overlaps, [], title + ': boxes over each other' + chromium);
          if (selectors.length) {
            assert.ok(selectors.some((sel) => inChromium.layout[sel].length > 0), title + ': the compared parts are drawn');
            assert.deepEqual(inWindow.layout, inChromium.layout, title + ': laid out as in Chromium');
          }
        });
      }
    } finally {
      await view.context.close();
    }
    assert.deepEqual(view.errors, []);
  });
}

test('Settings: two columns of whole cards at desktop size, one on a phone, read row by row', async () => {
  for (const [width, height, columns] of [[1366, 768, 2], [390, 844, 1]]) {
    await win.size(width, height);
    await win.run(probe.showScreen, 'settings');
    const groups = await win.run(probe.settingsCards);
    assert.equal(groups.length, 5);
    for (const cards of groups) {
      const lefts = [...new Set(cards.map((c) => c.left))].sort((a, b) => a - b);
      assert.equal(lefts.length, Math.min(columns, cards.length), width + ': ' + JSON.stringify(cards));
      for (const [i, card] of cards.entries()) {
        // Reading order runs along rows: card i sits in column i mod the number of columns.
        assert.equal(card.left, lefts[i % columns], width + ': ' + card.id + ' in its column');
        if (i >= columns) assert.ok(card.top > cards[i - columns].top, card.id + ' under the card above it');
        assert.ok(card.width >= (columns === 2 ? 360 : 300), card.id + ' is a whole column wide: ' + card.width);
      }
    }
  }
});

// Last, as the dialog stays open until the window closes (the driver cannot answer it).
test('the restore dialog says what it is for', async () => {
  await win.run(() => {
    window.__TINDO__.dialog.open({ filters: [{ name: 'Tindo backup', extensions: ['db', 'tindo'] }] });
  });
  await win.windowNamed('Choose a Tindo backup to restore');
});
