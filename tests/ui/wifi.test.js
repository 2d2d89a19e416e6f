// Copying the books between two real programs over the network (both on this machine): the
// Settings card, the send window with its status line, and the get window with its preview,
// its wrong-code answer and its replace question.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

let giver;
let taker;
let browser;
let give; // the giving program's page
let take; // the receiving program's page

before(async () => {
  // The giver offers on loopback; the taker believes it is 192.168.1.23 on a home Wi-Fi.
  [giver, taker] = await Promise.all([
    h.startServer({ TINDO_WIFI_ADDRESS: '127.0.0.1', TINDO_GOOGLE_CLIENT_ID: 'stand-in.apps.googleusercontent.com' }),
    h.startServer({ TINDO_WIFI_ADDRESS: '192.168.1.23' }),
  ]);
  browser = await h.launchBrowser();
  await giver.invoke('save_business_profile', { profile: { name: 'Nakato Stores', kind: 'shop' } });
  await giver.invoke('save_transaction', { tx: { date: '2026-03-02', kind: 'expense', amount: 1500, account_id: 1 } });
  await taker.invoke('save_business_profile', { profile: { name: 'Taker Shop', kind: 'shop' } });
  give = await h.openPage(browser, giver);
  take = await h.openPage(browser, taker);
});

after(async () => {
  if (browser) await browser.close();
  await Promise.all([giver, taker].filter(Boolean).map((s) => s.stop()));
});

const text = (page, sel) => page.locator(sel).textContent();
const squash = (s) => s.replace(/\s+/g, ' ').trim();

async function openSettings(page) {
  await page.evaluate(() => { const card = document.querySelector('#set-wifi'); if (card) card.dataset.old = '1'; });
  await page.locator('#nav [data-page="settings"]').click();
  await page.waitForSelector('#set-wifi:not([data-old])');
}

async function toastSays(page, expected) {
  await page.waitForFunction((t) => document.querySelector('#toast').textContent === t, expected);
  return page.locator('#toast').getAttribute('class');
}

async function takerBusiness() {
  return (await taker.invoke('bootstrap')).ok.business.name;
}

let offer;

test('the card "Phone and computer" comes after the Drive card and opens the send window', async () => {
  const { page } = give;
  await openSettings(page);
  assert.deepEqual(await page.$$eval('#sg-backup .set-cards > .card', (cs) => cs.map((c) => c.id)), ['set-backup', 'set-drive', 'set-wifi']);
  assert.equal(squash(await text(page, '#set-wifi h2')), 'Phone and computer');
  assert.equal(await text(page, '#set-wifi > p:first-of-type'), 'Copy all your books between your phone and your computer over the same Wi-Fi. ' +
    'No internet and no cable needed. The device that gets the copy has its books replaced, and a safety copy of its old books is kept.');
  assert.deepEqual(await page.$$eval('#set-wifi button', (bs) => bs.map((b) => [b.id, b.textContent, b.classList.contains('primary')])),
    [['wifiSend', 'Send my books', true], ['wifiGet', 'Get books from the other device', false]]);
  assert.equal(await text(page, '#set-wifi .small'), 'Both devices keep their own books after the copy. If you add records on both, ' +
    'copy again from the one you used last. Two-way syncing is planned for later.');

  await page.locator('#wifiSend').click();
  await page.waitForSelector('#wfState span');
  offer = (await giver.invoke('wifi_offer_status')).ok;
  assert.equal(offer.active, true);
  assert.equal(squash(await text(page, '#modalCard h3')), 'Send my books');
  assert.equal(await text(page, '#modalCard h3 + p'),
    'On your phone, open Tindo, go to Settings, press Get books from the other device and type these two things:');
  assert.equal(await text(page, '#wfAddr'), offer.address);
  assert.match(offer.address, /^127\.0\.0\.1:\d+$/);
  assert.equal(await text(page, '#wfCode'), offer.code);
  assert.match(offer.code, /^[0-9A-Z]{5}-[0-9A-Z]{5}$/);
  assert.equal(await text(page, '#wfState'), 'Waiting for your phone. Sharing stops by itself in 15 minutes.');
  // This program runs where no system asks to let it on the network: nothing is said of one.
  assert.equal(await page.locator('#wfState + p').count(), 0);
  assert.equal(await text(page, '#wfStop'), 'Stop sharing');
});

test('the get window starts from this device\'s network; a wrong code keeps the button, a right one previews', async () => {
  const { page } = take;
  await openSettings(page);
  await page.locator('#wifiGet').click();
  await page.waitForSelector('#wgf');
  assert.equal(squash(await text(page, '#modalCard h3')), 'Get books from the other device');
  assert.equal(await text(page, '#modalCard h3 + p'),
    'On your phone, open Tindo, go to Settings and press Send my books. Then type the address and code it shows.');
  assert.equal(await page.inputValue('#wgAddr'), '192.168.1.');
  assert.deepEqual(await page.$$eval('#wgf input', (is) => is.map((i) => [i.id, i.placeholder, i.autocomplete])),
    [['wgAddr', '192.168.1.5:52011', 'off'], ['wgCode', 'XXXXX-XXXXX', 'off']]);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'wgAddr');

  await page.locator('#wgAddr').fill(' ' + offer.address + ' ');
  await page.locator('#wgCode').fill('ZZZZZ-ZZZZZ');
  await page.locator('#wgGo').click();
  assert.match(await toastSays(page, 'The code is not right. Type the code shown on the other device.'), /err/);
  await page.waitForFunction(() => !document.querySelector('#wgGo').disabled);
  assert.equal(await text(page, '#wgGo'), 'Get the copy');
  assert.equal(await text(page, '#wgPreview'), '');
  // The giver sent its sealed copy once; its window says so on its next look.
  await give.page.waitForFunction(() => document.querySelector('#wfState').textContent ===
    'Sent 1 time. Check the other device, then press Stop sharing.');

  await page.locator('#wgCode').fill(offer.code.toLowerCase());
  await page.locator('#wgGo').click();
  await page.waitForSelector('#wgPreview .callout');
  assert.deepEqual(await page.$$eval('#wgPreview .callout > *', (es) => es.map((e) => e.textContent)),
    ['Nakato Stores', '1 record (2 Mar to 2 Mar), 4 accounts.', 'Nothing has changed on this device yet.']);
  assert.equal(await text(page, '#wgGo'), 'Replace my books with this copy');
  assert.equal(await page.locator('#wgGo').isDisabled(), false);
  await give.page.waitForFunction(() => document.querySelector('#wfState').textContent ===
    'Sent 2 times. Check the other device, then press Stop sharing.');
  assert.equal(await takerBusiness(), 'Taker Shop', 'fetching changes nothing');
});

test('cancelling the replace question keeps the books; confirming replaces them and the page starts again', async () => {
  const { page } = take;
  // Changed fields are not read again: the next press asks straight away.
  await page.locator('#wgCode').fill('');
  await page.locator('#wgGo').click();
  await page.waitForSelector('#cbNo');
  assert.equal(await text(page, '#modalCard p'),
    'Replace all the books on this device with the copy? A safety copy of this device\'s books is kept first.');
  assert.equal(await text(page, '#cbYes'), 'Replace my books');
  await page.locator('#cbNo').click();
  await page.waitForSelector('#modal.hidden', { state: 'attached' });
  assert.equal(await takerBusiness(), 'Taker Shop');

  await page.locator('#wifiGet').click();
  await page.waitForSelector('#wgf');
  await page.locator('#wgAddr').fill(offer.address);
  await page.locator('#wgCode').fill(offer.code);
  await page.locator('#wgGo').click();
  await page.waitForSelector('#wgPreview .callout');
  await page.locator('#wgGo').click();
  await page.waitForSelector('#cbYes');
  await page.evaluate(() => { window.beforeReload = true; });
  const reloaded = page.waitForEvent('load');
  await page.locator('#cbYes').click();
  await reloaded;
  await h.started(page);
  assert.equal(await page.evaluate(() => window.beforeReload), undefined);
  assert.equal(await text(page, '.brand-sub'), 'Nakato Stores');
  assert.equal(await takerBusiness(), 'Nakato Stores');
  assert.deepEqual(take.errors, []);
});

test('"Stop sharing" ends the offer and closes the window', async () => {
  const { page, errors } = give;
  await page.locator('#wfStop').click();
  await page.waitForSelector('#modal.hidden', { state: 'attached' });
  assert.equal((await giver.invoke('wifi_offer_status')).ok, null);
  assert.deepEqual(errors, []);
});

test('the preview reads each copy in the singular or plural, and the copy\'s name as text', async () => {
  const { page } = give;
  const cases = [
    [{ business: 'Mama Rose', transactions: 1, first_date: '2026-01-05', last_date: '2026-01-05', accounts: 1 },
      ['Mama Rose', '1 record (5 Jan to 5 Jan), 1 account.']],
    [{ business: '', transactions: 12345, first_date: '2025-12-31', last_date: '2026-03-01', accounts: 3 },
      ['Tindo books', '12,345 records (31 Dec to 1 Mar), 3 accounts.']],
    [{ business: 'Shop', transactions: 0, first_date: null, last_date: null, accounts: 4 },
      ['Shop', '0 records (no records yet), 4 accounts.']],
    [{ business: '<img src=x onerror="window.hacked=1">', transactions: 2, first_date: '2026-02-01', last_date: '2026-02-03', accounts: 2 },
      ['<img src=x onerror="window.hacked=1">', '2 records (1 Feb to 3 Feb), 2 accounts.']],
  ];
  for (const [copy, expected] of cases) {
    const seen = await page.evaluate((c) => {
      const box = document.createElement('div');
      box.innerHTML = Tindo.wifi.copyPreview(c);
      return Array.from(box.querySelectorAll('.callout > *')).map((e) => e.textContent);
    }, copy);
    assert.deepEqual(seen.slice(0, 2), expected, JSON.stringify(copy));
  }
  assert.equal(await page.evaluate(() => window.hacked), undefined);
});

// The send window on a clock the test moves: it asks every 2000 ms, and stops asking once the
// offer has run out or the window has gone.
test('the send window asks for the offer every 2000 ms until it stops or the window goes', async () => {
  const context = await browser.newContext({ viewport: { width: 1240, height: 820 }, reducedMotion: 'reduce' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  let asked = 0;
  let ranOut = false;
  await page.route('**/invoke/wifi_offer_status', async (route) => {
    asked++;
    if (ranOut) await route.fulfill({ json: { ok: { address: '192.168.1.23:1', code: 'AAAAA-BBBBB', minutes: 0, sent: 0, active: false } } });
    else await route.continue();
  });
  await m.holdClock(page);
  await page.goto(taker.url);
  await h.started(page);
  await openSettings(page);

  await m.countSent(page);
  // Moves the clock, waits until every status call it caused has reached this side, and counts.
  const settle = async (ms, expected) => {
    await page.clock.runFor(ms);
    await m.callsSettled(page, ['wifi_offer_status'], () => asked);
    assert.equal(asked, expected, 'calls after ' + ms + ' ms more');
  };
  await page.locator('#wifiSend').click();
  await page.waitForSelector('#wfState span');
  await settle(1900, 0);
  await settle(100, 1);
  await settle(2000, 2);
  assert.equal(await text(page, '#wfState'), 'Waiting for your phone. Sharing stops by itself in 15 minutes.');
  ranOut = true;
  await settle(2000, 3);
  await page.waitForFunction(() => document.querySelector('#wfState').textContent === 'Sharing has stopped.');
  await settle(6000, 3);
  assert.equal(await page.locator('#wfStop').isVisible(), true, 'the window stays');

  // Closed by Escape: polling ends, the offer runs on.
  ranOut = false;
  await page.keyboard.press('Escape');
  await page.waitForSelector('#modal.hidden', { state: 'attached' });
  await page.locator('#wifiSend').click();
  await page.waitForSelector('#wfState span');
  await settle(2000, 4);
  await page.keyboard.press('Escape');
  await page.waitForSelector('#modal.hidden', { state: 'attached' });
  await settle(6000, 4);
  assert.equal((await taker.invoke('wifi_offer_status')).ok.active, true);
  await taker.invoke('wifi_offer_stop');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a device off the network opens no send window and shows the back end\'s text', async () => {
  const { page } = give;
  const said = 'This device is not on a Wi-Fi network. Join the same Wi-Fi as the other device first.';
  await page.route('**/invoke/wifi_offer_start', (route) => route.fulfill({ json: { error: said } }));
  await openSettings(page);
  await page.locator('#wifiSend').click();
  assert.match(await toastSays(page, said), /err/);
  assert.equal(await page.locator('#modal.hidden').count(), 1);
  await page.unroute('**/invoke/wifi_offer_start');
});

test('the windows in Kiswahili', async () => {
  await m.inLanguage(giver, { language: 'sw' }, async () => {
    const view = await h.openPage(browser, giver);
    const { page } = view;
    await openSettings(page);
    assert.equal(squash(await text(page, '#set-wifi h2')), 'Simu na kompyuta');
    await page.locator('#wifiGet').click();
    await page.waitForSelector('#wgf');
    assert.equal(squash(await text(page, '#modalCard h3')), 'Pata daftari kutoka kifaa kingine');
    assert.equal(await text(page, '#modalCard h3 + p'),
      'Kwenye simu yako, fungua Tindo, nenda kwenye Mipangilio na ubonyeze Tuma daftari zangu. Kisha andika anwani na msimbo unaoonyeshwa.');
    assert.equal(await text(page, '#wgGo'), 'Pata nakala');
    await page.keyboard.press('Escape');
    await page.locator('#wifiSend').click();
    await page.waitForSelector('#wfState span');
    assert.equal(await text(page, '#wfStop'), 'Acha kushiriki');
    assert.match(await text(page, '#wfState'), /^Tunasubiri simu yako\. Kushiriki kunasimama chenyewe baada ya 15 dakika\.$/);
    await page.locator('#wfStop').click();
    assert.deepEqual(view.errors, []);
    await view.close();
  });
});

test('Cancel leaves the preview and the received copy is forgotten', async () => {
  const { page } = take;
  const fresh = (await giver.invoke('wifi_offer_start')).ok;
  await openSettings(page);
  await page.locator('#wifiGet').click();
  await page.waitForSelector('#wgf');
  await page.locator('#wgAddr').fill(fresh.address);
  await page.locator('#wgCode').fill(fresh.code);
  await page.locator('#wgGo').click();
  await page.waitForSelector('#wgPreview .callout');
  const cancelled = page.waitForResponse((r) => r.url().endsWith('/invoke/wifi_fetch_cancel'));
  await page.locator('#wgNo').click();
  await page.waitForSelector('#modal.hidden', { state: 'attached' });
  await cancelled;
  assert.equal((await taker.invoke('wifi_use_copy')).error, 'Collect the copy from the other device first');
  await giver.invoke('wifi_offer_stop');
  assert.deepEqual(take.errors, []);
});
