// The welcome flow as a new owner meets it: country and language, the business, where the
// money is and how customers pay, saved only by "Finish", against the real program.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

let browser;
const servers = [];

before(async () => {
  browser = await h.launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  for (const s of servers) await s.stop();
});

// Fresh books and a page on them with the welcome left open.
async function freshPage(options) {
  const server = await h.startServer();
  servers.push(server);
  const view = await h.openPage(browser, server, { welcome: true, ...options });
  return { server, ...view };
}

const atStep = (page, n) => page.waitForSelector('#welcome .wl-card-wrap.step-' + n);
const press = (page, name) => page.locator('#welcome').getByRole('button', { name, exact: true }).click();

// The offered places: [name, switched on, amount box text].
const places = (page) => page.$$eval('#welcome .wl-acc', (blocks) => blocks.map((b) =>
  [b.querySelector('b').textContent, b.classList.contains('on'), b.querySelector('[data-amt]').value]));

async function books(server) {
  return (await server.invoke('bootstrap')).ok;
}

test('a first start walks through the welcome and lands on the overview with the profile saved', async () => {
  const { server, page, errors } = await freshPage();
  await atStep(page, 0);
  assert.equal(await page.locator('#welcome .wl-top').count(), 0, 'the hello screen has no top row');
  assert.equal(await page.locator('#welcome .wl-hello').innerText(), 'Every shilling,\ncounted.');
  assert.equal(await page.evaluate(() => state.page), 'overview', 'the overview is drawn under the welcome');

  await press(page, 'Get started');
  await atStep(page, 1);
  assert.deepEqual(await page.$$eval('#welcome .wl-dots i', (d) => d.map((i) => i.className)), ['done', 'on', '', '', '']);
  assert.equal(await page.locator('#welcome .wl-country.on b').textContent(), 'Uganda');
  assert.equal(await page.locator('#welcome .wl-country').nth(2).locator('.muted').textContent(),
    'TZS · M-Pesa, Mixx by Yas, Airtel Money');
  await page.locator('#welcome .wl-country', { hasText: 'Kenya' }).click();
  assert.equal(await page.locator('#welcome .wl-country.on b').textContent(), 'Kenya');
  await page.locator('#welcome .wl-country', { hasText: 'Uganda' }).click();
  assert.equal(await page.locator('#welcome .wl-lang .on').textContent(), 'English');
  await press(page, 'Continue');

  await atStep(page, 2);
  await page.locator('#wlName').fill('   ');
  await page.locator('#wlName').press('Enter');
  assert.equal(await page.locator('#wlErr').textContent(), 'Enter the name of your business.');
  await atStep(page, 2);
  await page.locator('#wlName').fill('Nakato <b>General</b> Store');
  await page.locator('#welcome [data-kind="services"]').click();
  assert.deepEqual(await page.$$eval('#welcome .chip.on', (c) => c.map((b) => b.textContent)), ['Services']);
  await page.locator('#wlOwner').fill('Sarah Nakato');
  await page.locator('#wlPhone').fill('0772 123456');
  await press(page, 'Continue');

  await atStep(page, 3);
  assert.deepEqual(await places(page), [
    ['MTN MoMo', true, ''], ['Airtel Money', false, ''], ['Cash', true, ''], ['Bank', false, ''],
  ]);
  assert.deepEqual(await page.$$eval('#welcome .wl-acc .wbadge', (bs) => bs.map((b) => b.className + ':' + b.textContent)),
    ['wbadge lg:MTN', 'wbadge lg long:airtel', 'wbadge plain lg:', 'wbadge plain lg:']);
  await page.locator('[data-amt="0"]').pressSequentially('50000');
  assert.equal(await page.locator('[data-amt="0"]').inputValue(), '50,000');
  await page.locator('[data-amt="2"]').fill('20000');
  // Going back and forth keeps what was typed.
  await page.locator('#welcome .wl-back').click();
  await atStep(page, 2);
  assert.equal(await page.locator('#wlOwner').inputValue(), 'Sarah Nakato');
  await press(page, 'Continue');
  await atStep(page, 3);
  assert.deepEqual(await places(page), [
    ['MTN MoMo', true, '50,000'], ['Airtel Money', false, ''], ['Cash', true, '20,000'], ['Bank', false, ''],
  ]);
  await press(page, 'Continue');

  await atStep(page, 4);
  assert.deepEqual(await page.$$eval('#welcome .wl-pay .chip', (c) => c.map((b) => [b.lastElementChild.textContent, b.classList.contains('on')])),
    [['MTN MoMo', true], ['Bank', false], ['Cash only', false]]);
  assert.equal(await page.locator('#wlPayNo').inputValue(), '0772 123456', 'the business phone is offered');
  assert.equal(await page.locator('#wlPayName').inputValue(), 'Sarah Nakato');
  assert.equal(await page.locator('#wlPayPreview').textContent(), 'MTN MoMo 0772 123456 (Sarah Nakato)');
  await page.locator('#wlPayNo').fill('');
  assert.equal(await page.locator('#wlPayPreview').textContent(), 'add the number above');
  await page.locator('#wlPayNo').fill(' 0701 000111 ');
  assert.equal(await page.locator('#wlPayPreview').textContent(), 'MTN MoMo 0701 000111 (Sarah Nakato)');
  const before = await books(server);
  assert.equal(before.business.setup_done, false, 'nothing is saved before Finish');
  await press(page, 'Finish');

  await atStep(page, 5);
  assert.equal(await page.locator('#welcome .wl-title').textContent(), 'You\'re all set, Sarah.');
  assert.equal(await page.locator('#welcome .wl-text').textContent(),
    'Nakato <b>General</b> Store starts with UGX 70,000. Now record money as it comes in and goes out.');
  assert.equal(await page.locator('#welcome .wl-text b').count(), 1, 'the name is text, not markup');
  assert.equal(await page.locator('.brand-sub').textContent(), 'Nakato <b>General</b> Store', 'the overview behind is redrawn');
  assert.equal(await page.locator('#sideBalance').textContent(), 'UGX 70,000');

  const saved = await books(server);
  assert.deepEqual(saved.business, {
    name: 'Nakato <b>General</b> Store', kind: 'services', owner: 'Sarah Nakato', phone: '0772 123456',
    pay_to: 'MTN MoMo 0701 000111 (Sarah Nakato)', setup_done: true,
  });
  assert.deepEqual(saved.accounts.map((a) => [a.name, a.kind, a.opening_balance]),
    [['Cash', 'cash', 20000], ['MTN MoMo', 'mobile_money', 50000]], 'places not picked are archived');
  assert.deepEqual(saved.locale, { currency: 'UGX', currency_name: 'Uganda shillings', language: 'en' });

  await press(page, 'Go to my home screen');
  await page.waitForSelector('#welcome', { state: 'detached' });
  await page.reload();
  await h.started(page, true);
  assert.equal(await page.locator('#welcome').count(), 0, 'a saved profile never opens the welcome again');
  assert.deepEqual(errors, []);
});

test('the language holds from the moment it is picked; a new language and country reload the page and show the last step once', async () => {
  const { server, page, errors } = await freshPage();
  const next = () => page.locator('#welcome [data-wl="next"]').click();
  const title = () => page.locator('#welcome .wl-title').textContent();
  await press(page, 'Get started');
  await atStep(page, 1);
  await page.locator('#welcome .wl-country', { hasText: 'Kenya' }).click();
  await page.locator('#welcome [data-lang="sw"]').click();
  assert.equal(await page.locator('#welcome .wl-lang .on').textContent(), 'Kiswahili');
  // Nothing is saved yet, and every step from here on speaks Kiswahili.
  assert.equal(await title(), 'Biashara yako iko wapi?');
  assert.equal((await books(server)).locale.language, 'en');
  await next();
  await atStep(page, 2);
  assert.equal(await title(), 'Tuambie kuhusu biashara yako');
  assert.equal(await page.locator('#wlOwner').getAttribute('placeholder'), 'Si lazima');
  assert.equal(await page.locator('#welcome [data-wl="next"]').textContent(), 'Endelea');
  await page.locator('#wlName').fill('Duka la Amina');
  await page.locator('#wlOwner').fill('Amina');
  await next();
  await atStep(page, 3);
  assert.equal(await title(), 'Unaweka pesa zako wapi?');
  assert.deepEqual(await places(page), [
    ['M-PESA', true, ''], ['Airtel Money', false, ''], ['Taslimu', true, ''], ['Benki', false, ''],
  ]);
  // Back to English and forth again: each pick holds at once.
  await page.locator('#welcome [data-wl="back"]').click();
  await page.locator('#welcome [data-wl="back"]').click();
  await atStep(page, 1);
  await page.locator('#welcome [data-lang="en"]').click();
  assert.equal(await title(), 'Where is your business?');
  await page.locator('#welcome [data-lang="sw"]').click();
  await next();
  await next();
  await atStep(page, 3);
  await next();
  await atStep(page, 4);
  assert.equal(await title(), 'Wateja wanakulipa vipi?');
  await page.locator('#welcome [data-pay="Cash only"]').click();
  assert.equal(await page.locator('#welcome .wl-pay .chip.on').textContent(), 'Pesa taslimu tu');
  assert.equal(await page.locator('#wlPayNo').count(), 0);
  assert.equal(await page.locator('#welcome .wl-form p').textContent(), 'Sawa. Unaweza kuongeza namba ya Mobile Money baadaye kwenye Mipangilio.');

  const reloaded = page.waitForEvent('load');
  await next();
  await reloaded;
  await atStep(page, 5);
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'sw');
  assert.equal(await page.locator('#welcome .wl-title').textContent(), 'Uko tayari, Amina.');
  assert.equal(await page.locator('#welcome .wl-text').textContent(),
    'Duka la Amina inaanza na KES 0. Sasa rekodi pesa zinapoingia na zinapotoka.');
  assert.equal(await page.evaluate(() => sessionStorage.getItem('tindo_welcome_done')), null);
  const saved = await books(server);
  assert.equal(saved.business.pay_to, '', '"Cash only" leaves no pay-to text');
  assert.deepEqual(saved.locale, { currency: 'KES', currency_name: 'Kenya shillings', language: 'sw' });
  assert.deepEqual(saved.accounts.map((a) => a.name), ['Cash', 'M-PESA']);

  await page.locator('#welcome').getByRole('button', { name: 'Nenda kwenye ukurasa wangu wa mwanzo' }).click();
  await page.reload();
  await h.started(page, true);
  assert.equal(await page.locator('#welcome').count(), 0, 'the last step shows once');
  assert.equal(await page.locator('#nav [data-page="help"]').innerText(), 'Msaada');
  assert.deepEqual(errors, []);
});

test('"Later" closes the welcome until the next start; the money step alone saves only the money', async () => {
  const { server, page, errors } = await freshPage();
  await press(page, 'Get started');
  await atStep(page, 1);
  await press(page, 'Later');
  await page.waitForSelector('#welcome', { state: 'detached' });
  assert.equal((await books(server)).business.setup_done, false);
  await page.reload();
  await h.started(page, true);
  await atStep(page, 0);

  // "Add my money": one step, no way back, no dots.
  await page.evaluate(() => Tindo.welcome.openWelcome(3));
  await atStep(page, 3);
  assert.equal(await page.locator('#welcome .wl-back').count(), 0);
  assert.equal(await page.locator('#welcome .wl-dots').count(), 0);
  assert.equal(await page.locator('#welcome .wl-skip').textContent(), 'Close');
  await page.locator('#welcome [data-acc="0"]').click();
  await page.locator('#welcome [data-acc="2"]').click();
  await press(page, 'Save');
  assert.equal(await page.locator('#wlErr').textContent(), 'Choose at least one place where you keep money.');

  await page.locator('#welcome [data-acc="3"]').click();
  await page.locator('[data-amt="3"]').fill('300000');
  await page.route('**/invoke/setup_accounts', (route) => route.fulfill({ json: { error: 'Database is busy, try again' } }));
  await press(page, 'Save');
  await page.waitForFunction(() => document.querySelector('#wlErr').textContent === 'Database is busy, try again');
  await page.unroute('**/invoke/setup_accounts');
  await press(page, 'Save');
  await page.waitForSelector('#welcome', { state: 'detached' });
  assert.equal(await page.locator('#toast').textContent(), 'Your money is set up');
  await page.waitForFunction(() => document.querySelector('#sideBalance').textContent === 'UGX 300,000');
  const saved = await books(server);
  assert.deepEqual(saved.accounts.map((a) => [a.name, a.opening_balance]), [['Bank', 300000]]);
  assert.equal(saved.business.setup_done, false, 'the money step saves nothing else');

  // Places that hold money start chosen, with their amounts; the others do not.
  await page.evaluate(() => Tindo.welcome.openWelcome(3));
  await atStep(page, 3);
  assert.deepEqual(await places(page), [
    ['MTN MoMo', false, ''], ['Airtel Money', false, ''], ['Cash', false, ''], ['Bank', true, '300,000'],
  ]);
  // With no wallet picked the payment step offers Bank first and marks no chip.
  await page.evaluate(() => Tindo.welcome.openWelcome(4));
  await atStep(page, 4);
  assert.deepEqual(await page.$$eval('#welcome .wl-pay .chip', (c) => c.map((b) => [b.lastElementChild.textContent, b.classList.contains('on')])),
    [['Bank', false], ['Cash only', false]]);
  assert.equal(await page.locator('#welcome label.field span').first().textContent(), 'Number customers send to');
  await press(page, 'Bank');
  assert.equal(await page.locator('#welcome label.field span').first().textContent(), 'Account number');
  await page.locator('#wlPayNo').fill('0123456789');
  assert.equal(await page.locator('#wlPayPreview').textContent(), 'Bank 0123456789');
  await press(page, 'Later');
  await page.waitForSelector('#welcome', { state: 'detached' });
  assert.deepEqual(errors, []);
});

test('the money is called by the word of the owner\'s currency: the hello, the line under the brand and the overview\'s invitation', async () => {
  const server = await h.startServer();
  servers.push(server);
  const SHILLING_EN = 'Add Cash, Mobile Money and Bank with what is in each today. Tindo then counts every shilling for you.';
  const cases = [
    ['UGX', 'en', 'Every shilling,\ncounted.', 'Track every shilling', SHILLING_EN],
    ['KES', 'sw', 'Kila shilingi,\nimehesabiwa.', 'Fuatilia kila shilingi',
      'Ongeza Pesa taslimu, Mobile Money na Benki pamoja na kilichomo kwa kila moja leo. Kisha Tindo itakuhesabia kila shilingi.'],
    ['RWF', 'en', 'Every franc,\ncounted.', 'Track every franc',
      'Add Cash, Mobile Money and Bank with what is in each today. Tindo then counts every franc for you.'],
    ['RWF', 'lg', 'Buli falanga,\nebaliddwa.', 'Manya buli falanga',
      "Yongerako ensimbi enkalu, Mobile Money ne Bbanka n'ensimbi eziri mu buli kimu leero. Olwo Tindo ekubalira buli falanga."],
    ['RWF', 'sw', 'Kila faranga,\nimehesabiwa.', 'Fuatilia kila faranga',
      'Ongeza Pesa taslimu, Mobile Money na Benki pamoja na kilichomo kwa kila moja leo. Kisha Tindo itakuhesabia kila faranga.'],
  ];
  for (const [currency, language, hello, brand, invite] of cases) {
    const label = currency + ' ' + language;
    assert.ok((await server.invoke('save_locale', { currency, language })).ok, label);
    const view = await h.openPage(browser, server, { welcome: true });
    const { page } = view;
    try {
      await atStep(page, 0);
      assert.equal(await page.locator('#welcome .wl-hello').innerText(), hello, label);
      assert.equal(await page.locator('.brand-sub').textContent(), brand, label);
      assert.equal(await page.locator('#page .setup-money p').textContent(), invite, label);
      assert.deepEqual(view.errors, [], label);
    } finally {
      await view.close();
    }
  }
});

test('a Rwandan owner choosing Luganda: the hello follows the chosen country, the places are said in Luganda and kept under their names, and the bank on invoices is said in Luganda', async () => {
  const { server, page, errors } = await freshPage();
  await press(page, 'Get started');
  await atStep(page, 1);
  await page.locator('#welcome .wl-country', { hasText: 'Rwanda' }).click();
  await page.locator('#welcome [data-lang="lg"]').click();
  await page.locator('#welcome [data-wl="back"]').click();
  await atStep(page, 0);
  assert.equal(await page.locator('#welcome .wl-hello').innerText(), 'Buli falanga,\nebaliddwa.');
  await page.locator('#welcome [data-wl="next"]').click();
  await atStep(page, 1);
  await page.locator('#welcome [data-wl="next"]').click();
  await atStep(page, 2);
  assert.equal(await page.locator('#wlName').getAttribute('placeholder'), 'Uwase General Store');
  await page.locator('#wlName').fill('Duka rya Uwase');
  await page.locator('#wlOwner').fill('Uwase');
  await page.locator('#welcome [data-wl="next"]').click();
  await atStep(page, 3);
  assert.deepEqual(await places(page), [
    ['MTN MoMo', true, ''], ['Airtel Money', false, ''], ['Ensimbi enkalu', true, ''], ['Bbanka', false, ''],
  ]);
  await page.locator('#welcome [data-acc="3"]').click();
  await page.locator('#welcome [data-wl="next"]').click();
  await atStep(page, 4);
  await page.locator('#welcome [data-pay="Bank"]').click();
  assert.equal(await page.locator('#welcome .wl-pay .chip.on').textContent(), 'Bbanka');
  await page.locator('#wlPayNo').fill('0123456789');
  assert.equal(await page.locator('#wlPayPreview').textContent(), 'Bbanka 0123456789 (Uwase)');

  const reloaded = page.waitForEvent('load');
  await page.locator('#welcome [data-wl="next"]').click();
  await reloaded;
  await atStep(page, 5);
  const saved = await books(server);
  assert.equal(saved.business.pay_to, 'Bbanka 0123456789 (Uwase)');
  assert.deepEqual(saved.locale, { currency: 'RWF', currency_name: 'Rwanda francs', language: 'lg' });
  // The places keep the names the books find them by; the screens say them in Luganda.
  assert.deepEqual(saved.accounts.map((a) => a.name), ['Cash', 'MTN MoMo', 'Bank']);
  assert.deepEqual(errors, []);
});
