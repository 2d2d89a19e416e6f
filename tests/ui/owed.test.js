// Money owed: expected payments added, paid in part and in full, cancelled; an invoice saved
// and sent with its text edited, copied and opened; the credit book's give, pay and statement;
// the reminders card of Settings; client texts shown as text; the screen in Luganda.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const h = require('./harness');
const m = require('./money_support');

const EVIL = '<img src=x onerror="window.hit=1">Kato & Sons';
const CUST = 'Nakato <i>shop</i> & "Co"';
const EVIL_DESC = '<b>Logo</b> "design"';

let browser;
let server;
let view;

before(async () => {
  browser = await h.launchBrowser();
  server = await m.startBooks();
  view = await h.openPage(browser, server);
  // As in the window: a shell bridge takes the calls, so links go to the shell's opener.
  await view.page.evaluate(() => { window.__TINDO__ = { invoke: (cmd, args) => httpInvoke(cmd, args) }; });
  await view.context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await m.menu(view.page, 'Money owed');
});
after(async () => {
  if (view) await view.context.close();
  if (browser) await browser.close();
  if (server) await server.stop();
});

// The links the program handed to the desktop opener, read from its log.
function opened() {
  return server.stderr.filter((l) => l.startsWith('{"open"')).map((l) => JSON.parse(l).open);
}

async function waitOpened(count) {
  await m.until(() => opened().length >= count, 'the links were opened');
  return opened();
}

const redraw = (act) => m.redrawn(view.page, act, 'Money owed');

test('with nothing owed, the screen says how to start', async () => {
  const { page } = view;
  assert.deepEqual(await m.texts(page, '.summary-lead'), ['Owed to you UGX 0 Nobody owes you money right now']);
  assert.equal(await page.locator('.summary .split').count(), 0);
  assert.deepEqual(await m.texts(page, '.summary-row'), ['Overdue UGX 0 Nothing is late', 'Not yet due UGX 0 Expected on time']);
  assert.deepEqual(await m.texts(page, '.card.empty'), ['No payments expected yet When you finish work for a client, add the payment you expect here.']);
  assert.equal(await page.locator('.paid-card').count(), 0);
  m.noErrors(view);
});

test('an expected payment is added, refused with the window kept, paid in part and in full', async () => {
  const { page } = view;
  await page.click('#newOwed');
  assert.equal(await m.modalTitle(page), 'New expected payment');
  assert.equal(await page.inputValue('#rDue'), '2026-03-15');
  await page.fill('#rClient', EVIL);
  await page.fill('#rDesc', EVIL_DESC);
  await page.click('#rf button[type=submit]');
  assert.equal(await m.toastIs(page, 'Amount must be more than zero'), true);
  assert.equal(await m.modalShown(page), true);
  assert.equal(await page.inputValue('#rClient'), EVIL);
  await page.fill('#rAmt', '300000');
  await page.fill('#rDue', '2026-03-14');
  await redraw(() => page.click('#rf button[type=submit]'));
  assert.equal(await m.toastIs(page, 'Saved'), false);

  const row = page.locator('.table-wrap tbody tr');
  assert.equal(await row.count(), 1);
  assert.equal(await row.locator('td').first().innerText(), EVIL);
  assert.equal(await row.locator('td').nth(1).innerText(), EVIL_DESC);
  assert.equal(await page.evaluate(() => document.querySelectorAll('#page img, #page td b b').length + (window.hit || 0)), 0);
  assert.deepEqual(await m.texts(page, '.table-wrap td:nth-child(3) .pill'), ['1 day late']);
  assert.equal(await page.locator('.table-wrap td:nth-child(3) .pill.bad').count(), 1);
  assert.equal(await row.locator('[data-rsend]').innerText(), 'Remind');
  assert.equal(await page.locator('.summary .split').count(), 1);

  await row.locator('[data-rpay]').click();
  assert.equal(await m.modalTitle(page), 'Payment from ' + EVIL);
  assert.equal(await page.inputValue('#rpAmt'), '300,000');
  assert.equal(await page.inputValue('#rpAcc'), String(m.ACC.mtn));
  await page.fill('#rpAmt', '400000');
  await page.click('#rpf button[type=submit]');
  await page.waitForFunction(() => document.querySelector('#toast').classList.contains('err'));
  assert.equal(await m.modalShown(page), true);
  assert.equal(await page.inputValue('#rpAmt'), '400,000');
  await page.fill('#rpAmt', '100000');
  await redraw(() => page.click('#rpf button[type=submit]'));
  assert.deepEqual(await m.texts(page, '.table-wrap td:nth-child(4), .table-wrap td:nth-child(5), .table-wrap td:nth-child(6)'),
    ['300,000', '100,000', '200,000']);

  await row.locator('[data-redit]').click();
  assert.equal(await m.modalTitle(page), 'Edit expected payment');
  assert.deepEqual(await m.texts(page, '#rf p.muted'), ['UGX 100,000 has already been received.']);
  await m.escape(page);

  await row.locator('[data-rpay]').click();
  await redraw(() => page.click('#rpf button[type=submit]'));
  assert.equal(await page.locator('.table-wrap').count(), 0);
  assert.deepEqual(await m.texts(page, '.paid-row'), [EVIL + ' ' + EVIL_DESC + ' UGX 300,000 Paid Receipt']);

  await page.click('.paid-row [data-what=receipt]');
  await page.waitForSelector('#sendText');
  assert.equal(await m.modalTitle(page), 'Receipt for ' + (await page.locator('#modalCard h3 span').first().innerText()) + ' · ' + EVIL);
  assert.deepEqual(await m.texts(page, '[data-tab-send]'), ['Invoice', 'Reminder', 'Receipt']);
  assert.equal(await page.locator('#sendPdf').count(), 0);
  await m.escape(page);
  m.noErrors(view);
});

test('an invoice is saved and sent: edited text goes to the opener, copied and cancelled', async () => {
  const { page } = view;
  await page.click('#newInvoice');
  assert.equal(await page.inputValue('#iDue'), '2026-03-22');
  await page.fill('#iClient', 'Sarah Namubiru');
  await page.fill('#iPhone', '0772123456');
  await page.fill('.inv-line .l-desc', 'Logo');
  await page.fill('.inv-line .l-qty', '0');
  await page.fill('.inv-line .l-price', '50000');
  await page.click('#iAdd');
  await page.locator('.inv-line .l-desc').nth(1).fill('Cards');
  await page.locator('.inv-line .l-qty').nth(1).fill('2');
  await page.locator('.inv-line .l-price').nth(1).fill('25000');
  assert.deepEqual(await m.texts(page, '.l-total'), ['50,000', '50,000']);
  assert.equal(await page.locator('#iTotal').innerText(), 'UGX 100,000');
  await page.click('#iAdd');
  await page.locator('.l-del').nth(2).click();
  assert.equal(await page.locator('.inv-line').count(), 2);
  await page.click('#invf button[type=submit]');
  await page.waitForSelector('#sendText');
  assert.equal(await m.toastIs(page, 'Invoice saved. It is now in Money owed.'), false);
  assert.match(await m.modalTitle(page), /^Invoice .+ · Sarah Namubiru$/);
  assert.equal(await page.locator('#page h1').innerText(), 'Money owed');
  assert.deepEqual(await m.texts(page, '[data-tab-send]'), ['Invoice', 'Reminder']);
  assert.equal(await page.locator('#sendSms').count(), 1);
  assert.equal(await page.locator('#sendPdf').count(), 1);
  assert.match(await page.inputValue('#sendText'), /Sarah/);

  await page.fill('#sendText', 'Pay me & thanks?');
  await page.click('#sendWa');
  const links = await waitOpened(1);
  assert.match(links[0], /^https:\/\/wa\.me\/.*text=Pay%20me%20%26%20thanks%3F$/);
  await page.click('#sendSms');
  const more = await waitOpened(2);
  assert.match(more[1], /^sms:.*body=Pay%20me%20%26%20thanks%3F$/);
  await page.click('#sendCopy');
  await m.toastIs(page, 'Copied. Paste it into any chat.');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), 'Pay me & thanks?');
  assert.equal(await m.modalShown(page), true);
  await page.click('#sendPdf');
  await page.waitForFunction(() => document.querySelector('#toast').textContent.startsWith('PDF saved to '));
  const pdf = (await page.locator('#toast').textContent()).slice('PDF saved to '.length);
  assert.ok(pdf.endsWith('.pdf') && fs.existsSync(pdf), pdf);
  assert.equal(await m.modalShown(page), true);

  await page.click('[data-tab-send=reminder]');
  await page.waitForSelector('[data-lang=lg]');
  assert.match(await m.modalTitle(page), /^Payment reminder · Sarah Namubiru$/);
  const english = await page.inputValue('#sendText');
  await page.click('[data-lang=lg]');
  await page.waitForSelector('[data-lang=lg].on');
  assert.notEqual(await page.inputValue('#sendText'), english);
  await m.escape(page);

  const row = page.locator('.table-wrap tbody tr', { hasText: 'Sarah Namubiru' });
  assert.equal(await row.locator('[data-rsend]').innerText(), 'Send');
  assert.deepEqual(await m.texts(page, '.table-wrap tbody tr .pill'), ['in 7 days']);
  await row.locator('[data-redit]').click();
  await redraw(() => page.click('#rDel'));
  assert.equal(await m.toastIs(page, 'Removed'), false);
  assert.equal(await page.locator('.table-wrap').count(), 0);
  m.noErrors(view);
});

test('the credit book gives, is paid and shows a statement', async () => {
  const { page } = view;
  await page.click('#creditGive');
  assert.equal(await m.modalTitle(page), 'Gave on credit');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'cgName', 'no customer yet: the cursor waits for one');
  await page.fill('#cgName', CUST);
  await page.fill('#cgAmt', '0');
  await page.click('#cgf button[type=submit]');
  await page.waitForFunction(() => document.querySelector('#toast').classList.contains('err'));
  assert.equal(await m.modalShown(page), true);
  assert.equal(await page.inputValue('#cgName'), CUST);
  await page.fill('#cgAmt', '20000');
  await page.fill('#cgWhat', EVIL_DESC);
  await redraw(() => page.click('#cgf button[type=submit]'));
  assert.equal(await m.toastIs(page, CUST + ' took UGX 20,000 on credit'), false);

  const person = page.locator('.person', { hasText: 'Nakato' });
  assert.deepEqual(await m.texts(page, '.person > :not(.avatar)'), [CUST + ' from today', 'UGX 20,000', 'Record payment + Credit Statement']);
  await person.locator('[data-cgive]').click();
  assert.deepEqual(await m.texts(page, '#cgChips .chip.on'), [CUST + ' 20k']);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'cgAmt', 'the customer is known: the cursor is in the amount');
  await page.fill('#cgAmt', '5000');
  await redraw(() => page.click('#cgf button[type=submit]'));

  await person.locator('[data-cpay]').click();
  assert.equal(await m.modalTitle(page), CUST + ' paid');
  assert.equal(await page.inputValue('#cpAmt'), '25,000');
  assert.equal(await page.inputValue('#cpAcc'), String(m.ACC.cash));
  await page.fill('#cpAmt', '8000');
  await redraw(() => page.click('#cpf button[type=submit]'));
  assert.equal(await m.toastIs(page, 'Payment saved'), false);
  assert.deepEqual(await m.texts(page, '.person-amt'), ['UGX 17,000']);

  await person.locator('[data-cstate]').click();
  await page.waitForSelector('#stText');
  assert.equal(await m.modalTitle(page), 'Statement · ' + CUST);
  assert.deepEqual(await m.texts(page, '.st-line'), [
    '15 Mar Took ' + EVIL_DESC + ' 20,000 owes 20,000', '15 Mar Took 5,000 owes 25,000', '15 Mar Paid \u22128,000 owes 17,000',
    'Owes now UGX 17,000']);
  assert.equal(await page.locator('#stSms').count(), 0);
  assert.equal(await page.locator('#modalCard .callout.warn').innerText(), 'No phone number for ' + CUST + '. WhatsApp will ask who to send it to.');
  const before = opened().length;
  await page.click('#stWa');
  const links = await waitOpened(before + 1);
  assert.ok(links[before].includes('text=' + encodeURIComponent(await page.inputValue('#stText'))));
  await m.escape(page);
  assert.equal(await page.evaluate(() => document.querySelectorAll('#page img, #modal img').length + (window.hit || 0)), 0);
  m.noErrors(view);
});

test('the reminders card saves all four values and lists what is coming', async () => {
  const { page } = view;
  // A large bill has a notice the day before and one on the day; the list names it once.
  await server.call('save_bill', { bill: m.bill({ name: 'Shop rent', amount: 150000, next_due: '2026-03-20' }) });
  await m.menu(page, 'Settings');
  const card = page.locator('#set-rem');
  assert.match(await card.locator('p').first().innerText(), /^Tindo reminds you on this computer when a bill is due/);
  assert.equal(await card.locator('#remHour option').count(), 16);
  assert.deepEqual(await m.texts(page, '#closeHour option'), ['5:00 pm', '6:00 pm', '7:00 pm', '8:00 pm', '9:00 pm', '10:00 pm']);
  assert.deepEqual((await m.texts(page, '#remHour option')).slice(5, 8), ['11:00 am', '12:00 noon', '1:00 pm']);
  const stored = await server.call('reminder_settings');
  await page.selectOption('#closeHour', '21');
  const on = (v) => (v ? 'on' : 'off');
  await m.toastIs(page, 'Reminders ' + on(stored.enabled) + ', end-of-day summary ' + on(stored.close_enabled));
  const now = await server.call('reminder_settings');
  assert.deepEqual(now, { ...stored, close_hour: 21 });
  assert.ok((await card.locator('.rem-row').count()) > 1, 'the bill and the credit given above are due in 30 days');
  assert.deepEqual((await m.texts(page, '#set-rem .rem-row')).filter((t) => t.includes('Shop rent')), ['Shop rent is due today 20 Mar']);
  m.noErrors(view);
});

test('Luganda: the money owed screen and its window speak it', async () => {
  await m.inLanguage(server, { language: 'lg' }, async () => {
    const lg = await h.openPage(browser, server);
    const { page } = lg;
    await m.menu(page, 'Ebbanja');
    assert.equal(await page.locator('.page-head .ph-sub').innerText(), "Ensimbi z'olindirira okuva eri bakasitoma");
    assert.equal(await page.locator('#creditGive').innerText(), '+ Mpadde ku bbanja');
    assert.equal(await page.locator('.person .name').innerText(), CUST);
    await page.click('#newOwed');
    assert.equal(await m.modalTitle(page), "Ensimbi empya z'olindirira");
    assert.deepEqual(await m.texts(page, '#rf label > span'), ['Kasitoma', 'Essimu ya kasitoma', 'Kya ki?', 'Omuwendo (UGX)', "Olunaku lw'okusasula"]);
    m.noErrors(lg);
    await lg.context.close();
  });
});
