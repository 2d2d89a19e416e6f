// A Kenyan owner: WhatsApp and SMS links carry Kenya's 254 and every example number is a Kenyan
// one. In serve mode the links open from the page itself, only on the owner's press.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

let browser;

before(async () => {
  browser = await h.launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
});

// WhatsApp's address answers from here: no test sends anything off this computer.
async function keepWhatsAppHere(context) {
  await context.route('https://wa.me/**', (route) => route.fulfill({ status: 200, contentType: 'text/html', body: '<title>WhatsApp</title>' }));
}

// Presses `selector` and answers the address of the tab it opens.
async function opened(page, selector) {
  const [tab] = await Promise.all([page.context().waitForEvent('page'), page.locator(selector).click()]);
  await tab.waitForLoadState();
  const url = tab.url();
  await tab.close();
  return url;
}

test('the Kenya welcome shows a Kenyan example number', async () => {
  const server = await h.startServer();
  const view = await h.openPage(browser, server, { welcome: true });
  const { page } = view;
  const press = (name) => page.locator('#welcome').getByRole('button', { name, exact: true }).click();
  const atStep = (n) => page.waitForSelector('#welcome .wl-card-wrap.step-' + n);
  try {
    await press('Get started');
    await atStep(1);
    await page.locator('#welcome .wl-country', { hasText: 'Kenya' }).click();
    await press('Continue');
    await page.locator('#wlName').fill('Duka la Amina');
    await press('Continue');
    await atStep(3);
    await press('Continue');
    await atStep(4);
    assert.equal(await page.locator('#welcome .wl-pay .chip.on span:last-child').textContent(), 'M-PESA');
    assert.equal(await page.locator('#wlPayNo').getAttribute('placeholder'), '0712 345678');
    assert.deepEqual(view.errors, []);
  } finally {
    await view.context.close();
    await server.stop();
  }
});

test('a Kenyan owner\'s statement opens WhatsApp from the page with 254, and the forms show Kenyan numbers', async () => {
  const server = await m.startBooks();
  await server.call('save_locale', { currency: 'KES', language: 'en' });
  await server.call('credit_give', { client: 'Wanjiru', phone: '0712 345678', amount: 5000, what: null });
  const view = await h.openPage(browser, server);
  const { page } = view;
  await keepWhatsAppHere(view.context);
  try {
    assert.equal(await page.evaluate(() => window.__TINDO__), undefined, 'serve mode: no shell');
    await m.menu(page, 'Money owed');
    await page.locator('.person', { hasText: 'Wanjiru' }).locator('[data-cstate]').click();
    await page.waitForSelector('#stText');
    assert.equal(await page.locator('#stSms').count(), 1, 'the number normalised, so SMS is offered');
    const url = await opened(page, '#stWa');
    assert.match(url, /^https:\/\/wa\.me\/254712345678\?text=/);
    assert.match(decodeURIComponent(url.split('text=')[1]), /Wanjiru/);
    const statement = await server.call('credit_statement', { clientId: 1 });
    assert.match(statement.message.sms, /^sms:\+254712345678\?body=/);
    // SMS goes to the browser's sms: handler (none here) from a tab of its own; the page stays.
    const [handed] = await Promise.all([view.context.waitForEvent('request', (r) => r.url().startsWith('sms:')),
      page.locator('#stSms').click()]);
    assert.match(handed.url(), /^sms:\+254712345678\?body=Hello%20Wanjiru/);
    assert.equal(await page.evaluate(() => state.page), 'owed');
    await m.escape(page);

    await page.locator('#newInvoice').click();
    await page.waitForSelector('#iPhone');
    assert.equal(await page.locator('#iPhone').getAttribute('placeholder'), 'e.g. 0712 345678');
    await m.escape(page);

    await m.menu(page, 'Settings');
    await page.locator('#setBiz').click();
    await page.waitForSelector('#bizPhone');
    assert.equal(await page.locator('#bizPhone').getAttribute('placeholder'), '0712 345678');
    assert.equal(await page.locator('#bizPay').getAttribute('placeholder'), 'M-PESA 0712 345678 (Wanjiku Achieng)');
    await m.escape(page);

    await m.menu(page, 'Help');
    assert.equal(await page.locator('#supNumber').getAttribute('placeholder'), '0712 345678');
    assert.equal(await page.evaluate(() => api('save_support_number', { number: '0700 1' }).catch(String)),
      'Enter a phone number like 0712 345678');
    // "Chat with us" opens Velmora's own number, whatever the owner's country.
    assert.match(await opened(page, '#supChat'), /^https:\/\/wa\.me\/256772000246\?text=Hello%20Velmora/);
    const local = await page.evaluate(() => api('save_support_number', { number: '0722 000111' }));
    assert.equal(local.number, '254722000111');
    m.noErrors(view);
  } finally {
    await view.context.close();
    await server.stop();
  }
});

test('a Ugandan owner\'s links keep 256', async () => {
  const server = await m.startBooks();
  await server.call('credit_give', { client: 'Nakato', phone: '0772 123456', amount: 5000, what: null });
  const view = await h.openPage(browser, server);
  const { page } = view;
  await keepWhatsAppHere(view.context);
  try {
    await m.menu(page, 'Money owed');
    await page.locator('.person', { hasText: 'Nakato' }).locator('[data-cstate]').click();
    await page.waitForSelector('#stText');
    assert.match(await opened(page, '#stWa'), /^https:\/\/wa\.me\/256772123456\?text=/);
    await m.escape(page);
    await page.locator('#newInvoice').click();
    await page.waitForSelector('#iPhone');
    assert.equal(await page.locator('#iPhone').getAttribute('placeholder'), 'e.g. 0772 123456');
    m.noErrors(view);
  } finally {
    await view.context.close();
    await server.stop();
  }
});

// Each country's owner is shown their own providers and examples: the messages page, Help, the
// report's note, the business name's example and the order's customer example.
const COUNTRY_TEXTS = {
  UGX: {
    head: 'Paste your MTN MoMo or Airtel Money messages. Tindo reads the amount, fee, person, date and transaction ID.',
    example: 'You have sent UGX 25,000 to JOHN OKELLO 0772123456',
    fallback: 'If the message doesn\'t say MTN or Airtel, use',
    step: 'On your phone, open Messages and long-press a MoMo or Airtel message.',
    help: 'Paste your MTN MoMo or Airtel Money messages and Tindo fills in the amount, the fee and the name for you to check.',
    report: 'your MTN or Airtel statement',
    checked: 'so it can be checked against the MTN or Airtel statement.',
    payee: "e.g. Shell Ntinda, or a customer's name",
    bank: 'e.g. Stanbic Bank, Savings box',
    wage: 'e.g. 400,000',
    shop: 'Nakato General Store',
    person: 'e.g. Nakato Grace',
  },
  KES: {
    head: 'Paste your M-PESA or Airtel Money messages. Tindo reads the amount, fee, person, date and transaction ID.',
    example: 'Ksh1,500.00 sent to JOHN OTIENO 0712345678',
    fallback: 'If the message doesn\'t say M-PESA or Airtel, use',
    step: 'On your phone, open Messages and long-press an M-PESA or Airtel message.',
    help: 'Paste your M-PESA or Airtel Money messages and Tindo fills in the amount, the fee and the name for you to check.',
    report: 'your M-PESA or Airtel statement',
    checked: 'so it can be checked against the M-PESA or Airtel statement.',
    payee: "e.g. Naivas Westlands, or a customer's name",
    bank: 'e.g. Equity Bank, Savings box',
    wage: 'e.g. 15,000',
    shop: 'Wanjiku General Store',
    person: 'e.g. Wanjiku Achieng',
  },
  TZS: {
    head: 'Paste your M-Pesa, Mixx by Yas or Airtel Money messages. Tindo reads the amount, fee, person, date and transaction ID.',
    example: 'Tsh25,000.00 sent to JOHN MWAKA 0754123456',
    fallback: 'If the message doesn\'t say M-Pesa, Mixx or Airtel, use',
    step: 'On your phone, open Messages and long-press an M-Pesa, Mixx or Airtel message.',
    help: 'Paste your M-Pesa, Mixx by Yas or Airtel Money messages and Tindo fills in the amount, the fee and the name for you to check.',
    report: 'your M-Pesa, Mixx or Airtel statement',
    checked: 'so it can be checked against the M-Pesa, Mixx or Airtel statement.',
    payee: "e.g. Puma Kariakoo, or a customer's name",
    bank: 'e.g. CRDB Bank, Savings box',
    wage: 'e.g. 300,000',
    shop: 'Duka la Mama Neema',
    person: 'e.g. Neema Mushi',
  },
};

test('the providers and examples follow the owner\'s country', async () => {
  const server = await m.startBooks();
  // Business money with a Mobile Money ID last month, so the report says which statement it
  // can be checked against.
  await m.addTx(server, { date: '2026-02-10', kind: 'income', amount: 50000, category_id: m.CAT.sales, scope: 'business',
    reference: 'QX12AB34CD' });
  try {
    for (const [currency, want] of Object.entries(COUNTRY_TEXTS)) {
      await server.call('save_locale', { currency, language: 'en' });
      const view = await h.openPage(browser, server);
      const { page } = view;
      try {
        await m.menu(page, 'Mobile Money SMS');
        assert.equal(await page.locator('.ph-sub').textContent(), want.head, currency);
        const hint = await page.locator('#smsText').getAttribute('placeholder');
        assert.ok(hint.startsWith('Paste one or many messages here. Leave an empty line between messages.\n\nExample:\n'), currency);
        assert.ok(hint.includes(want.example), currency + ' example: ' + hint);
        assert.equal(await page.locator('label.field', { has: page.locator('#smsAcc') }).locator('span').first().textContent(), want.fallback, currency);
        assert.equal(await page.locator('.steps li').first().textContent(), want.step, currency);
        await m.menu(page, 'Help');
        assert.equal(await page.locator('.guide-row').nth(2).locator('.muted').textContent(), want.help, currency);
        // Help's example is a message of the owner's own provider, in the owner's own currency.
        const helpExample = await page.locator('.guide-row').nth(2).locator('.guide-eg').textContent();
        assert.ok(helpExample.startsWith('For example: ') && helpExample.includes(want.example), currency + ': ' + helpExample);
        await m.menu(page, 'Business report');
        assert.match(await page.locator('#page .note').first().textContent(), new RegExp(want.report), currency);
        const lines = await page.locator('#page .insights li').allTextContents();
        assert.equal(lines.filter((l) => l.endsWith(want.checked)).length, 1, currency + ': ' + lines.join(' | '));
        await page.evaluate(() => Tindo.business.openBusiness());
        assert.equal(await page.locator('#bizName').getAttribute('placeholder'), want.shop, currency);
        await m.escape(page);
        await m.menu(page, 'Orders');
        await page.locator('#newOrder').click();
        assert.equal(await page.locator('#oCust').getAttribute('placeholder'), want.person, currency);
        await m.escape(page);
        // The places, the bank and the pay in the examples are the country's own.
        await page.evaluate(() => Tindo.transactions.openTx(null, 'expense'));
        assert.equal(await page.locator('#tPayee').getAttribute('placeholder'), want.payee, currency);
        await m.escape(page);
        await page.evaluate(() => Tindo.accounts.openAccount());
        assert.equal(await page.locator('#aName').getAttribute('placeholder'), want.bank, currency);
        await m.escape(page);
        await m.menu(page, 'Forecast');
        assert.equal(await page.locator('#wiAmt').getAttribute('placeholder'), want.wage, currency);
        await page.evaluate(() => Tindo.welcome.openWelcome(2));
        assert.equal(await page.locator('#wlName').getAttribute('placeholder'), want.shop, currency);
        m.noErrors(view);
      } finally {
        await view.context.close();
      }
    }
  } finally {
    await server.stop();
  }
});
