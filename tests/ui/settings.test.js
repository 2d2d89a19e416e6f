// The Settings screen: the business card and window, language and currency, categories,
// appearance and the jump chips, against the real program.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

let server;
let browser;
let view;

before(async () => {
  // A build with Google's sign-in, so the Drive card is among the cards.
  server = await h.startServer({ TINDO_GOOGLE_CLIENT_ID: 'stand-in.apps.googleusercontent.com' });
  browser = await h.launchBrowser();
  view = await h.openPage(browser, server);
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

// Goes to Settings and waits for a fresh drawing, also when Settings is on show already.
async function openSettings(page) {
  await page.evaluate(() => { const card = document.querySelector('#set-pin'); if (card) card.dataset.old = '1'; });
  await page.locator('#nav [data-page="settings"]').click();
  await page.waitForSelector('#set-pin:not([data-old])');
}

const hero = (page) => page.$eval('.set-hero', (el) => ({
  avatar: el.querySelector('.set-hero .set-avatar').textContent,
  name: el.querySelector('.set-hero .name').textContent,
  kind: el.querySelector('.set-kind').textContent,
  pay: el.querySelector('.set-pay').textContent,
  markup: el.querySelectorAll('i, b:not(.name), img').length,
}));

test('the screen shows the cards whose features are built, in their groups', async () => {
  const { page } = view;
  await openSettings(page);
  assert.equal(await page.locator('#page h1').textContent(), 'Settings');
  const groups = await page.$$eval('.set-group', (gs) => gs.map((g) => [g.id, g.querySelector('.set-label').textContent,
    Array.from(g.querySelectorAll('.set-card')).map((c) => c.id)]));
  assert.deepEqual(groups, [
    ['sg-business', 'Business and money', ['set-lang', 'set-cats']],
    ['sg-backup', 'Backups and devices', ['set-backup', 'set-drive', 'set-wifi']],
    ['sg-security', 'Security', ['set-pin']],
    ['sg-features', 'Helpers', ['set-ask', 'set-rem', 'set-rc', 'set-voice']],
    ['sg-app', 'App', ['set-look', 'set-keys', 'set-about']],
  ]);
  assert.deepEqual(await page.$$eval('.set-jump .chip', (cs) => cs.map((c) => [c.dataset.jump, c.textContent])),
    [['business', 'Business'], ['backup', 'Backups'], ['security', 'Security'], ['features', 'Helpers'], ['app', 'App']]);
  assert.equal(await page.locator('.set-card h2 .set-ic:first-child svg').count(), await page.locator('.set-card').count(),
    'every card title starts with its icon');
  assert.equal(await page.locator('#set-about p').textContent(), 'Tindo · Works offline. Your data stays on this device.');
  const where = (await server.invoke('data_location')).ok;
  assert.equal(await page.locator('#set-backup .set-path').textContent(), where);

  await page.locator('.set-jump [data-jump="security"]').click();
  const offset = await page.evaluate(() => document.querySelector('#sg-security').getBoundingClientRect().top -
    document.querySelector('#page').getBoundingClientRect().top);
  assert.ok(await page.evaluate(() => document.querySelector('#page').scrollTop > 0));
  assert.ok(offset >= 0 && offset < 120, 'the group comes to the top, clear of the chips: ' + offset);
});

test('the business card and window', async () => {
  const { page } = view;
  await openSettings(page);
  assert.deepEqual(await hero(page), { avatar: 'T', name: 'Your business', kind: 'Business', pay: 'Add how customers pay you', markup: 0 });

  await page.locator('#setBiz').click();
  await page.waitForSelector('#bizf');
  assert.equal(await page.locator('#modalCard h3').textContent(), 'Your business');
  assert.equal(await page.locator('#bizKind').inputValue(), 'shop', 'an empty kind shows the first one');
  assert.deepEqual(await page.$$eval('#bizKind option', (os) => os.map((o) => [o.value, o.textContent])), [
    ['shop', 'Shop or kiosk'], ['online', 'Online seller'], ['services', 'Services'], ['farm', 'Farm or produce'], ['other', 'Other'],
  ]);
  await page.locator('#bizName').fill('   ');
  await page.locator('#modalCard').getByRole('button', { name: 'Save', exact: true }).click();
  await page.waitForFunction(() => document.querySelector('#toast').textContent === 'Enter the name of your business');
  assert.match(await page.locator('#toast').getAttribute('class'), /err/);
  assert.equal(await page.locator('#bizName').inputValue(), '   ', 'the window stays with what was typed');

  const name = 'Mama <i>Rose</i> & "Sons"';
  await page.locator('#bizName').fill(name);
  await page.locator('#bizKind').selectOption('farm');
  await page.locator('#bizOwner').fill('Rose Atim');
  await page.locator('#bizPhone').fill('0772 123456');
  await page.locator('#bizPay').fill('Airtel Money 0701 222333 <b>(Rose)</b>');
  await page.locator('#modalCard').getByRole('button', { name: 'Save', exact: true }).click();
  await page.waitForSelector('#modal.hidden', { state: 'attached' });
  await page.waitForFunction(() => document.querySelector('.set-hero .name').textContent !== 'Your business');
  assert.deepEqual(await hero(page), {
    avatar: 'M<', name, kind: 'Farm or produce · 0772 123456', pay: 'Customers pay: Airtel Money 0701 222333 <b>(Rose)</b>', markup: 0,
  });
  assert.equal(await page.locator('.brand-sub').textContent(), name);
  assert.deepEqual((await server.invoke('bootstrap')).ok.business, {
    name, kind: 'farm', owner: 'Rose Atim', phone: '0772 123456', pay_to: 'Airtel Money 0701 222333 <b>(Rose)</b>', setup_done: true,
  });

  // The window opens filled from the profile, and Escape closes it without saving.
  await page.locator('#setBiz').click();
  await page.waitForSelector('#bizf');
  assert.deepEqual(await page.evaluate(() => ['bizName', 'bizKind', 'bizOwner', 'bizPhone', 'bizPay']
    .map((id) => document.getElementById(id).value)), [name, 'farm', 'Rose Atim', '0772 123456', 'Airtel Money 0701 222333 <b>(Rose)</b>']);
  await page.locator('#bizName').fill('Something else');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#modal.hidden', { state: 'attached' });
  assert.equal((await server.invoke('bootstrap')).ok.business.name, name);

  await server.invoke('save_business_profile', { profile: { name: 'Kampala', kind: 'bakery' } });
  await openSettings(page);
  assert.deepEqual(await hero(page), { avatar: 'K', name: 'Kampala', kind: 'Other', pay: 'Add how customers pay you', markup: 0 });
});

test('categories show six rows until "Show all"', async () => {
  const { page } = view;
  const odd = '<img src=x onerror="window.hit=1">';
  await server.invoke('save_category', { category: { id: 0, name: odd, kind: 'expense', color: '#123456', monthly_budget: 0 } });
  const count = (await server.invoke('bootstrap')).ok.categories.length;
  await openSettings(page);
  assert.equal(await page.locator('#set-cats .cat-row:visible').count(), 6);
  assert.equal(await page.locator('#catMore').textContent(), 'Show all ' + count);
  assert.deepEqual(await page.$$eval('#set-cats .cat-row', (rs) => rs.slice(0, 3).map((r) => [r.querySelector('.chip').textContent, r.querySelector('.pill').textContent])),
    [['Client Payments', 'Income'], ['Sales', 'Income'], ['Other Income', 'Income']]);
  await page.locator('#catMore').click();
  assert.equal(await page.locator('#set-cats .cat-row:visible').count(), count);
  assert.equal(await page.locator('#catMore').count(), 0);
  assert.equal(await page.locator('#set-cats .cat-row').last().locator('.chip').textContent(), odd);
  assert.equal(await page.locator('#set-cats img').count(), 0);
  assert.equal(await page.evaluate(() => window.hit), undefined);

  await page.locator('#set-cats [data-ecat]').first().click();
  await page.waitForSelector('#catForm');
  assert.equal(await page.locator('#modalCard h3').textContent(), 'Edit category');
  assert.equal(await page.locator('#cName').inputValue(), 'Client Payments');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#modal.hidden', { state: 'attached' });
  await page.locator('#newCat').click();
  await page.waitForSelector('#catForm');
  assert.equal(await page.locator('#modalCard h3').textContent(), 'New category');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#modal.hidden', { state: 'attached' });
});

test('the appearance switch takes effect at once and is remembered', async () => {
  const { page } = view;
  await openSettings(page);
  assert.equal(await page.locator('#themeSeg .on').textContent(), 'Same as device');
  await page.locator('#themeSeg [data-theme-pick="dark"]').click();
  assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), 'dark');
  assert.equal(await page.locator('#themeSeg .on').textContent(), 'Dark');
  assert.equal(await page.evaluate(() => localStorage.getItem('theme')), 'dark');
  await page.locator('#themeSeg [data-theme-pick="system"]').click();
  assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), undefined);
});

test('language and currency apply everywhere', async () => {
  const { page } = view;
  await openSettings(page);
  assert.deepEqual(await page.$$eval('#setCur option', (os) => os.map((o) => o.textContent)),
    ['Uganda (UGX)', 'Kenya (KES)', 'Tanzania (TZS)', 'Rwanda (RWF)']);
  await page.locator('#setCur').selectOption('KES');
  await page.waitForFunction(() => document.querySelector('#sideBalance').textContent === 'KES 0');
  assert.equal(await page.locator('#setCur').inputValue(), 'KES');
  assert.equal(await page.locator('#toast').textContent(), 'Saved');

  const reloaded = page.waitForEvent('load');
  await page.locator('#setLang').selectOption('lg');
  await reloaded;
  await h.started(page);
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'lg');
  await page.locator('#nav [data-page="settings"]').click();
  await page.waitForSelector('#set-pin');
  assert.equal(await page.locator('#page h1').textContent(), 'Enteekateeka');
  assert.equal(await page.locator('#set-lang h2').textContent(), 'Olulimi n\'ensimbi');
  assert.equal(await page.locator('#sg-security .set-label').textContent(), 'Obukuumi');
  assert.equal(await page.locator('#setCur option:checked').textContent(), 'Kenya (KES)', 'the currency chooser is never rewritten');
  assert.deepEqual((await server.invoke('bootstrap')).ok.locale, { currency: 'KES', currency_name: 'Kenya shillings', language: 'lg' });

  const back = page.waitForEvent('load');
  await page.locator('#setLang').selectOption('en');
  await back;
  await h.started(page);
  await server.invoke('save_locale', { currency: 'UGX', language: 'en' });
  await openSettings(page);
  assert.equal(await page.locator('#page h1').textContent(), 'Settings');
  assert.deepEqual(view.errors, []);
});
