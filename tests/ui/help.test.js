// The Help screen: the six-step guide, the support chat and number, and the facts, against
// the real program.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

let server;
let browser;
let view;

before(async () => {
  server = await h.startServer();
  browser = await h.launchBrowser();
  view = await h.openPage(browser, server);
  // As in the window: a shell bridge takes the calls, so links go to the shell's opener.
  await view.page.evaluate(() => { window.__TINDO__ = { invoke: (cmd, args) => httpInvoke(cmd, args) }; });
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

// Goes to Help and waits for a fresh drawing, also when Help is on show already.
async function openHelp(page) {
  await page.evaluate(() => document.querySelectorAll('.guide-row').forEach((r) => { r.dataset.old = '1'; }));
  await page.locator('#nav [data-page="help"]').click();
  await page.waitForSelector('.guide-row:not([data-old])');
}

const talk = (page) => page.$eval('#page .help-side .card', (card) => ({
  chat: !!card.querySelector('#supChat'),
  change: !!card.querySelector('#supChange'),
  text: card.querySelector('p.small') ? card.querySelector('p.small').textContent : null,
  form: !card.querySelector('#supForm').classList.contains('hidden'),
  number: card.querySelector('#supNumber').value,
}));

test('the guide leads to the screens it speaks of', async () => {
  const { page } = view;
  await openHelp(page);
  assert.equal(await page.locator('#page .ph-sub').textContent(), 'How to use Tindo, and how to reach us');
  const rows = await page.$$eval('.guide-row', (rs) => rs.map((r) => [r.querySelector('.guide-n').textContent,
    r.querySelector('b').textContent, r.querySelector('.row-go').dataset.go]));
  assert.deepEqual(rows, [
    ['1', 'Start with what you have', 'accounts'], ['2', 'Write money down as it moves', 'sell'],
    ['3', 'Let your messages do the typing', 'sms'], ['4', 'Keep a credit book', 'owed'],
    ['5', 'See where you stand', 'overview'], ['6', 'Keep your books safe', 'settings'],
  ]);
  assert.equal(await page.locator('.guide-row').nth(1).locator('.muted').textContent(),
    'For every sale or cost, press N and type the amount. Shops can use Quick sale: one tap for each thing sold.');
  assert.equal(await page.locator('.help-side .list-row').first().textContent(), 'Tindo works without internet. Your books stay on this computer.');
  await page.locator('.guide-row').nth(5).locator('.row-go').click();
  await page.waitForSelector('#set-pin');
  await openHelp(page);
  await page.locator('.help-side').getByRole('button', { name: 'History' }).click();
  await page.waitForFunction(() => state.page === 'history');
  assert.equal(await page.locator('#nav .active').getAttribute('data-page'), 'history');
});

test('the support chat opens WhatsApp with the prepared first line', async () => {
  const { page } = view;
  await openHelp(page);
  assert.deepEqual(await talk(page), {
    chat: true, change: false, form: false, number: '',
    text: 'WhatsApp opens with a first line already written. Nothing about your books is sent.',
  });
  const info = (await server.invoke('support_info')).ok;
  const sent = [];
  await page.route('**/invoke/open_message', async (route) => {
    sent.push(JSON.parse(route.request().postData()));
    await route.fulfill({ json: { ok: null } });
  });
  await page.locator('#supChat').click();
  await m.until(() => sent.length > 0);
  assert.deepEqual(sent, [{ url: info.whatsapp }]);
  await page.unroute('**/invoke/open_message');
  await page.route('**/invoke/open_message', (route) => route.fulfill({ json: { error: 'Could not open WhatsApp' } }));
  await page.locator('#supChat').click();
  await page.waitForSelector('#toast.err:not(.hidden)');
  assert.equal(await page.locator('#toast').textContent(), 'Could not open WhatsApp');
  await page.unroute('**/invoke/open_message');
});

test('the owner can set, change and clear the support number', async () => {
  const { page } = view;
  await openHelp(page);
  // Saving needs the form, which shows only without a usable default or with the owner's number.
  await server.invoke('save_support_number', { number: '0772 123 456' });
  await openHelp(page);
  assert.deepEqual(await talk(page), {
    chat: true, change: true, form: false, number: '+256772123456',
    text: 'WhatsApp opens with a first line already written. Nothing about your books is sent. Support number on this device: +256772123456. Change',
  });
  await page.locator('#supChange').click();
  assert.equal((await talk(page)).form, true);
  assert.equal(await page.evaluate(() => window.location.hash), '', 'the link does not jump');

  await page.locator('#supNumber').fill('12345');
  await page.locator('#supSave').click();
  // The last test's red toast may still show: wait for this one's text.
  await page.waitForFunction(() => {
    const el = document.querySelector('#toast.err:not(.hidden)');
    return el && el.textContent.startsWith('Enter a phone number like ');
  });
  assert.equal(await page.locator('#supNumber').inputValue(), '12345', 'the screen stays as it was');

  for (const typed of ['0701 234567', '701234567', '+256 701-234-567']) {
    await page.locator('#supChange').click();
    await page.locator('#supNumber').fill(typed);
    await page.locator('#supSave').click();
    await page.waitForSelector('#supForm.hidden', { state: 'attached' });
    assert.equal((await talk(page)).number, '+256701234567', typed);
    assert.equal((await server.invoke('support_info')).ok.number, '256701234567', typed);
  }
  assert.equal(await page.locator('#toast').textContent(), 'Saved');
  await page.locator('#supChange').click();

  await page.locator('#supNumber').fill('');
  await page.locator('#supSave').click();
  await page.waitForFunction(() => !document.querySelector('#supChange'));
  assert.deepEqual(await talk(page), {
    chat: true, change: false, form: false, number: '',
    text: 'WhatsApp opens with a first line already written. Nothing about your books is sent.',
  });
});

test('without a usable number the form shows at once; outside text stays text', async () => {
  const { page } = view;
  await page.route('**/invoke/support_info', (route) => route.fulfill({
    json: { ok: { number: '<b>256</b>', custom: true, whatsapp: null, version: '2.4.6' } },
  }));
  await openHelp(page);
  assert.equal(await page.locator('.help-side .callout').textContent(),
    'The support WhatsApp number is not set yet. If Velmora gave you one, type it here.');
  assert.equal(await page.locator('#supChat').count(), 0);
  assert.equal((await talk(page)).form, true);
  assert.equal(await page.locator('#supNumber').inputValue(), '+<b>256</b>');
  await page.unroute('**/invoke/support_info');
  assert.deepEqual(view.errors, []);
});

test('on a phone host the guide says "tap Add" and the facts say "phone"', async () => {
  const phone = await h.openPage(browser, server, {
    width: 390, height: 844, hasTouch: true,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130 Mobile Safari/537.36',
  });
  const { page } = phone;
  await page.evaluate(() => go('help'));
  await page.waitForSelector('.guide-row');
  assert.equal(await page.locator('.guide-row').nth(1).locator('.muted').textContent(),
    'For every sale or cost, tap Add and type the amount. Shops can use Quick sale: one tap for each thing sold.');
  assert.equal(await page.locator('.help-side .list-row').first().textContent(), 'Tindo works without internet. Your books stay on this phone.');
  assert.deepEqual(phone.errors, []);
  await phone.close();
});

test('on a phone-sized window Help and the empty screens say to tap Add, and messages are pasted', async () => {
  const phone = await h.openPage(browser, server, { width: 390, height: 844, hasTouch: true });
  try {
    const { page } = phone;
    await page.evaluate(() => goShow('help'));
    await page.waitForSelector('.guide-row');
    assert.deepEqual(await page.locator('.guide-row .muted').evaluateAll((els) => els.slice(1, 3).map((e) => e.textContent)), [
      'For every sale or cost, tap Add and type the amount. Shops can use Quick sale: one tap for each thing sold.',
      'Paste your MTN MoMo or Airtel Money messages and Tindo fills in the amount, the fee and the name for you to check.',
    ]);
    m.noErrors(phone);
  } finally {
    await phone.close();
  }
});
