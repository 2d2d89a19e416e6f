// The Mobile Money screen against the real back end: pasted messages checked, corrected and
// saved, a statement read with its columns, the new-message card on a stubbed phone host, the
// screen in Luganda, and message texts shown as text.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

const PHONE_UA = 'Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36';

const OWED_MSG = "Y'ello. You have received UGX 30,000 from KATO FURNITURE (256772111222) on 2026-03-10. " +
  'Your new balance is UGX 95,000. Financial Transaction Id: 1000000001.';
const DUP_MSG = 'You have paid UGX 12,000 to SHELL KAMPALA on 2026-03-11. Fee UGX 500. Balance UGX 83,000. ' +
  'MTN Transaction ID: 1000000002';

let browser;
let server;
before(async () => {
  browser = await h.launchBrowser();
  server = await m.startBooks();
  await server.call('save_receivable', {
    receivable: { id: null, client: 'Kato Furniture', phone: '0772 111 222', description: 'Chairs', amount: 50000, due_date: '2026-03-20' },
  });
  await m.addTx(server, { kind: 'expense', amount: 12000, reference: '1000000002', payee: 'Shell' });
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

// An element's text as read, white space run together.
async function spoken(page, selector) {
  return (await page.locator(selector).textContent()).replace(/\s+/g, ' ').trim();
}

async function openSms(page) {
  await m.menu(page, 'Mobile Money SMS');
}

test('pasted messages: checked, corrected and saved, with the duplicate held back and the match shown', async () => {
  const view = await h.openPage(browser, server);
  const { page } = view;
  await openSms(page);
  assert.equal(await page.locator('#phoneSms').count(), 0);
  await page.click('#readSms');
  assert.equal(await m.toastIs(page, 'Paste at least one message first'), true);

  await page.fill('#smsText', OWED_MSG + '\n\n' + DUP_MSG);
  await page.click('#readSms');
  await page.waitForSelector('.sms-table tr[data-i]');
  assert.deepEqual(await m.texts(page, '.parsed-count'),
    ['2 messages read. Fix anything that looks wrong. 1 looks like payment you were waiting for.']);
  const rows = page.locator('.sms-table tbody tr');
  assert.equal(await rows.nth(0).locator('.pick').isChecked(), true);
  assert.equal(await rows.nth(1).locator('.pick').isChecked(), false);
  assert.equal(await rows.nth(1).locator('.pill').textContent(), 'Already saved');
  assert.equal(await spoken(page, '.match'),
    "Looks like Kato Furniture's payment for Chairs (part payment, 20,000 still owed after this).");
  assert.equal(await page.locator('.match.weak').count(), 0);

  // The list outlives the screen until it is saved.
  await m.menu(page, 'Overview');
  await openSms(page);
  assert.equal(await rows.count(), 2);

  await rows.nth(0).locator('.p-payee').fill('Kato F.');
  await m.redrawn(page, () => page.click('#importSms'), 'Mobile Money SMS');
  assert.equal(await m.toastIs(page, 'Saved 1 transaction. 1 counted as payment you were waiting for'), false);
  assert.equal(await page.locator('.sms-table').count(), 0);
  const list = await server.call('list_transactions', { filter: { from: '2026-03-01', to: '2026-03-31' } });
  const txs = list.items || list;
  const saved = txs.find((t) => t.reference === '1000000001');
  assert.equal(saved.payee, 'Kato F.');
  assert.equal(saved.amount, 30000);
  const owed = await server.call('owed', {});
  assert.equal(owed.items[0].received, 30000);
  // The overview's wallet tells what the last message said of the balance.
  await m.menu(page, 'Overview');
  assert.equal(await spoken(page, '.wallet:has(.wallet-name:text("MTN")) .wallet-sub'), 'SMS says UGX 95,000 · 10 Mar');
  m.noErrors(view);
  await view.close();
});

test('an unticked match saves no link, and no ticked row is refused', async () => {
  const view = await h.openPage(browser, server);
  const { page } = view;
  await openSms(page);
  await page.fill('#smsText', OWED_MSG.replace('30,000', '5,000').replace('1000000001', '1000000011'));
  await page.click('#readSms');
  await page.waitForSelector('.sms-table .p-match');
  await page.locator('.p-match').uncheck();
  await page.locator('.pick').uncheck();
  await page.click('#importSms');
  assert.equal(await m.toastIs(page, 'Tick at least one row'), true);
  await page.locator('.pick').check();
  await m.redrawn(page, () => page.click('#importSms'), 'Mobile Money SMS');
  assert.equal(await m.toastIs(page, 'Saved 1 transaction'), false);
  const owed = await server.call('owed', {});
  assert.equal(owed.items[0].received, 30000);
  m.noErrors(view);
  await view.close();
});

test('a statement: column choices, reading again with chosen columns, and its rows saved', async () => {
  const view = await h.openPage(browser, server);
  const { page } = view;
  await openSms(page);
  await page.click('#readSt');
  assert.equal(await m.toastIs(page, 'Choose a statement file or paste the rows first'), true);

  await page.setInputFiles('#stFile', { name: 'STATEMENT.PDF', mimeType: 'application/pdf', buffer: Buffer.from('%PDF') });
  assert.equal(await m.toastIs(page, "PDF statements can't be read yet. Open it in Excel or ask for the CSV version."), true);

  const csv = 'When;What;Got;Paid\n05/03/2026;Boda <b>town</b>;;3,000\n06/03/2026;Sale to Amina;7,000;\n';
  await page.setInputFiles('#stFile', { name: 'bank.csv', mimeType: 'text/csv', buffer: Buffer.from(csv) });
  await page.waitForFunction(() => document.querySelector('#stPick').classList.contains('has'));
  assert.equal(await page.locator('#stName').textContent(), 'bank.csv');
  await page.click('#readSt');
  await page.waitForSelector('#stMap .st-grid');
  const roles = await page.locator('#stMap select').evaluateAll((els) => els.map((s) => s.dataset.role));
  assert.deepEqual(roles, ['date', 'details', 'amount', 'money_in', 'money_out', 'direction', 'fee', 'reference']);

  // The owner's columns go back as positions, "None" as null.
  const sent = [];
  page.on('request', (r) => {
    if (r.url().endsWith('/invoke/parse_statement')) sent.push(JSON.parse(r.postData()));
  });
  await page.selectOption('#stMap select[data-role="date"]', '0');
  await page.selectOption('#stMap select[data-role="details"]', '1');
  await page.selectOption('#stMap select[data-role="amount"]', '');
  await page.selectOption('#stMap select[data-role="money_in"]', '2');
  await page.selectOption('#stMap select[data-role="money_out"]', '3');
  await page.click('#reMap');
  await page.waitForFunction(() => document.querySelectorAll('.sms-table tr[data-i]').length === 2);
  const mapping = sent[sent.length - 1].mapping;
  assert.deepEqual(mapping, { date: 0, details: 1, amount: null, money_in: 2, money_out: 3, direction: null, fee: null, reference: null });
  assert.deepEqual(await m.texts(page, '.parsed-count'), ['2 rows read. Fix anything that looks wrong.']);
  assert.equal(await page.locator('.sms-table .raw b').count(), 0);
  assert.match(await page.locator('.sms-table .raw').first().textContent(), /Boda <b>town<\/b>/);
  await m.redrawn(page, () => page.click('#importSms'), 'Mobile Money SMS');
  assert.equal(await m.toastIs(page, 'Saved 2 transactions'), false);
  m.noErrors(view);
  await view.close();
});

test('a long statement: the read shows it is under way, the rows go in a slice at a time and Save waits for the last', async () => {
  const view = await h.openPage(browser, server);
  const { page } = view;
  await openSms(page);
  let csv = 'Date,Details,Amount,Reference\n';
  for (let i = 0; i < 700; i++) csv += '07/03/2026,Long list row ' + i + ',-' + (1000 + i) + ',LONG' + i + '\n';
  await page.fill('#stText', csv);
  // What the page showed on the way, recorded as it changed.
  await page.evaluate(() => {
    window.seen = { reading: false, progress: false, saveHeld: false };
    new MutationObserver(() => {
      const read = document.querySelector('#readSt');
      if (read && read.disabled && read.textContent === 'Reading…') window.seen.reading = true;
      const progress = document.querySelector('#smsResult .parsed-progress');
      if (progress && / \/ 700$/.test(progress.textContent)) window.seen.progress = true;
      const save = document.querySelector('#importSms');
      if (progress && save && save.disabled) window.seen.saveHeld = true;
    }).observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
  });
  await page.click('#readSt');
  await page.waitForFunction(() => document.querySelectorAll('.sms-table tr[data-i]').length === 700 &&
    !document.querySelector('#importSms').disabled);
  assert.deepEqual(await page.evaluate(() => window.seen), { reading: true, progress: true, saveHeld: true });
  assert.equal(await page.locator('#smsResult .parsed-progress').count(), 0);
  assert.equal(await page.locator('#readSt').textContent(), 'Read statement');
  assert.equal(await page.locator('.sms-table tr[data-i="699"] .p-amount').inputValue(), '1,699');
  await m.redrawn(page, () => page.click('#importSms'), 'Mobile Money SMS');
  assert.equal(await m.toastIs(page, 'Saved 700 transactions'), false);
  m.noErrors(view);
  await view.close();
});

test('outside texts of messages are shown as text', async () => {
  const view = await h.openPage(browser, server);
  const { page } = view;
  await openSms(page);
  const evil = 'You have sent UGX 4,000 to <img src=x onerror="window.__pwned=1"> on 2026-03-12. ' +
    'MTN Transaction ID: 1000000077';
  await page.fill('#smsText', evil);
  await page.click('#readSms');
  await page.waitForSelector('.sms-table tr[data-i]');
  assert.equal(await page.locator('#smsResult img').count(), 0);
  assert.equal(await page.evaluate(() => window.__pwned), undefined);
  assert.match(await page.locator('.sms-table .raw').textContent(), /<img src=x/);
  m.noErrors(view);
  await view.close();
});

// A phone host that offers the given messages; it records what the page asked of it.
function phoneHost(messages, allowed) {
  return `window.__asked = [];
    window.TindoPhone = {
      smsAllowed() { return ${allowed ? 'true' : 'false'}; },
      askSms() { window.__asked.push('ask'); },
      readSms(since) { window.__asked.push(since); return JSON.stringify(${JSON.stringify(messages)}); },
    };`;
}

async function phonePage(script, options) {
  const context = await browser.newContext({
    viewport: { width: 400, height: 800 }, userAgent: PHONE_UA, reducedMotion: 'reduce', ...(options || {}),
  });
  await context.addInitScript(script);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(server.url);
  await h.started(page);
  return { context, page, errors, close: () => context.close() };
}

test('the new-message card on a phone host: the match shown before Save, then saved', async () => {
  const at = Date.parse('2026-03-14T09:00:00Z');
  const msgs = [
    { body: 'Get a FREE bonus! Dial now', date: at - 1000 },
    { body: OWED_MSG.replace('30,000', '20,000').replace('1000000001', '1000000101'), date: at },
  ];
  const view = await phonePage(phoneHost(msgs, true));
  const { page } = view;
  await page.waitForSelector('#arrival.in');
  assert.equal(await spoken(page, '#arrival .arr-match'), "Looks like Kato Furniture's payment for Chairs");
  // The figure counts up to the amount a moment after the card rises.
  await page.waitForFunction(() => document.querySelector('#arrival .arr-num').textContent === '20,000');
  assert.deepEqual(await m.texts(page, '#arrival .arr-actions button'), ['Check', 'Save']);
  // The first read looks back 30 days.
  const since = Number((await page.evaluate(() => window.__asked))[0]);
  assert.ok(Math.abs(Date.now() - 30 * 86400000 - since) < 60000);

  await page.click('#arrSave');
  await page.waitForFunction(() => document.querySelector('#arrival').classList.contains('saved'));
  assert.deepEqual(await m.texts(page, '#arrival .arr-done-word'), ['Saved. 1 counted as paid']);
  assert.equal(await page.evaluate(() => window.localStorage.getItem('smsSince')), String(at));
  await page.waitForSelector('#arrival.hidden', { state: 'attached' });
  const owed = await server.call('owed', {});
  assert.equal(owed.items[0].received, 50000);
  assert.deepEqual(view.errors, []);
  await view.close();
});

test('the card with several messages: three rows, the rest counted; a pasted list does not move the phone marker', async () => {
  const at = Date.parse('2026-03-14T10:00:00Z');
  const sent = (n, ref) => ({ body: `You have sent UGX ${n},000 to PETER OKOT (256772000111) on 2026-03-13. Fee UGX 100. MTN Transaction ID: ${ref}`, date: at });
  const msgs = [sent(1, '2000000001'), sent(2, '2000000002'), sent(3, '2000000003'), sent(4, '2000000004')];
  const view = await phonePage(phoneHost(msgs, true));
  const { page } = view;
  await page.waitForSelector('#arrival.in');
  assert.equal(await page.locator('#arrival .arr-row').count(), 3);
  assert.deepEqual(await m.texts(page, '#arrival .arr-more'), ['and 1 more']);
  assert.deepEqual(await m.texts(page, '#arrival .arr-box'), ['Out \u2212UGX 10,000']);
  assert.match(await page.locator('#arrival .arr-row-who').first().textContent(), /PETER/i);

  // Check opens the list; a pasted read then replaces it and forgets the phone's marker.
  await m.redrawn(page, () => page.click('#arrCheck'), 'Mobile Money SMS');
  assert.equal(await page.locator('.sms-table tr[data-i]').count(), 4);
  assert.equal(await page.locator('#phoneSms').count(), 1);
  await page.fill('#smsText', DUP_MSG.replace('1000000002', '3000000001'));
  await page.click('#readSms');
  await page.waitForFunction(() => document.querySelectorAll('.sms-table tr[data-i]').length === 1);
  await m.redrawn(page, () => page.click('#importSms'), 'Mobile Money SMS');
  assert.equal(await page.evaluate(() => window.localStorage.getItem('smsSince')), null);
  assert.deepEqual(view.errors, []);
  await view.close();
});

test('a phone read that finds only saved messages and adverts shows no card and moves the marker past them', async () => {
  const at = Date.parse('2026-03-14T11:00:00Z');
  const msgs = [{ body: DUP_MSG, date: at }, { body: 'You could WIN a free bonus, dial now', date: at + 5000 }];
  const view = await phonePage(phoneHost(msgs, true));
  const { page } = view;
  await page.waitForFunction(() => window.localStorage.getItem('smsSince') !== null);
  assert.equal(await page.evaluate(() => window.localStorage.getItem('smsSince')), String(at));
  assert.equal(await page.locator('#arrival.hidden').count(), 1);
  assert.deepEqual(view.errors, []);
  await view.close();
});

test('the SMS screen in Luganda', async () => {
  await m.inLanguage(server, { language: 'lg' }, async () => {
    const view = await h.openPage(browser, server);
    const { page } = view;
    await m.menu(page, 'SMS za Mobile Money');
    assert.equal(await page.locator('#readSms').textContent(), 'Soma obubaka');
    assert.equal(await page.locator('#readSt').textContent(), 'Soma sitatimenti');
    assert.equal(await page.locator('#stName').textContent(), 'Londa fayiro');
    await page.click('#readSms');
    assert.equal(await m.toastIs(page, 'Sooka oteekemu obubaka nga bumu'), true);
    m.noErrors(view);
    await view.close();
  });
});
