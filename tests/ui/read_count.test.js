// The line by the Read buttons of the Mobile Money screen: how many items were read and how many
// messages or statement rows gave nothing, in English and in Luganda.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

const PAID = 'You have paid UGX 12,000 to SHELL KAMPALA on 2026-03-11. Fee UGX 500. Balance UGX 83,000. MTN Transaction ID: 1000000002';
const SENT = 'You have sent UGX 25,000 to JOHN OKELLO 0772123456 on 12/03/2026 14:05. Fee UGX 500. ' +
  'Your new balance is UGX 140,300. Transaction ID: 81234567890.';
const ADVERT = 'Dial *165# now to get a bonus on your next bundle';
// Two rows that read and one without a date or an amount.
const CSV = 'Date,Details,Amount,Reference\n07/03/2026,Shop rent,-30000,R1\n08/03/2026,Sale,45000,R2\n,No date here,,R3\n';

let browser;
let server;
before(async () => {
  browser = await h.launchBrowser();
  server = await m.startBooks();
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

const EXPECTED = {
  en: { none: '2 items read', some: '2 items read · 1 message gave nothing', rows: '2 items read · 1 row gave nothing' },
  lg: { none: 'Ebintu 2 bisomeddwa', some: 'Ebintu 2 bisomeddwa · Obubaka 1 tebuvuddemu kantu', rows: 'Ebintu 2 bisomeddwa · Olunyiriri 1 teruvuddemu kantu' },
  sw: { none: 'Vipengele 2 vimesomwa', some: 'Vipengele 2 vimesomwa · Ujumbe 1 haukutoa kitu', rows: 'Vipengele 2 vimesomwa · Safu 1 haikutoa kitu' },
};

for (const language of ['en', 'lg', 'sw']) {
  test(language + ': the Read buttons tell how many items were read and how many gave nothing', async () => {
    await m.inLanguage(server, { language }, async () => {
      const view = await h.openPage(browser, server);
      const { page } = view;
      try {
        await page.evaluate(() => goShow('sms'));
        await page.waitForSelector('#readSms');
        await m.readsDone(page);
        const want = EXPECTED[language];
        assert.equal(await page.locator('#smsCount').isVisible(), false, 'no line before a read');
        const read = async (text) => {
          await page.fill('#smsText', text);
          await page.evaluate(() => { document.querySelector('#smsCount').textContent = ''; });
          await page.click('#readSms');
          await page.waitForFunction(() => document.querySelector('#smsCount').textContent !== '');
          return page.locator('#smsCount').textContent();
        };
        assert.equal(await read(PAID + '\n\n' + SENT), want.none);
        assert.equal(await read(PAID + '\n\n' + ADVERT + '\n\n' + SENT), want.some);
        await page.fill('#stText', CSV);
        await page.click('#readSt');
        await page.waitForFunction(() => !document.querySelector('#stCount').classList.contains('hidden'));
        assert.equal(await page.locator('#stCount').textContent(), want.rows);
        m.noErrors(view);
      } finally {
        await view.context.close();
      }
    });
  });
}
