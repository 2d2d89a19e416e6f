// The money pages in Luganda and Kiswahili: their own word table, screens and windows drawn in
// the chosen language with the chosen currency in labels, and the line by the Read buttons of
// the Mobile Money screen (how many items were read and how many messages or statement rows
// gave nothing) in each language. One program and one browser serve every test.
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

test('every money text has a Luganda and a Kiswahili text that keeps its signs and closing mark', async () => {
  const view = await h.openPage(browser, server);
  const [words, frame] = await view.page.evaluate(() => [window.TindoI18n.MONEY_WORDS, window.TindoI18n.WORDS]);
  const keys = Object.keys(words);
  assert.ok(keys.length > 100);
  for (const k of keys) {
    assert.ok(!Object.prototype.hasOwnProperty.call(frame, k), 'only in one table: ' + k);
    for (const lang of ['lg', 'sw']) {
      const t = words[k][lang];
      assert.ok(t && t.trim() === t && t !== k, lang + ' of ' + k);
      if (/^[\u2212+] /.test(k)) assert.equal(t.slice(0, 2), k.slice(0, 2), lang + ' ' + k);
      const end = k.slice(-1);
      if ('.?\u2026'.includes(end)) assert.equal(t.slice(-1), end, lang + ' ' + k);
      assert.equal(t.includes('(UGX)'), k.includes('(UGX)'), lang + ' ' + k);
    }
  }
  m.noErrors(view);
  await view.close();
});

test('Kiswahili with Kenya shillings: the editor, a bill window and the Budgets page', async () => {
  await m.inLanguage(server, { currency: 'KES', language: 'sw' }, async () => {
    const view = await h.openPage(browser, server);
    const { page } = view;
    await page.keyboard.press('n');
    await page.waitForSelector('#modal:not(.hidden) h3');
    assert.equal(await page.locator('#modalCard h3').innerText(), 'Muamala mpya');
    assert.deepEqual(await m.texts(page, '#kindSeg button'), ['Pesa iliyotoka', 'Pesa iliyoingia', 'Hamisha pesa']);
    assert.equal(await page.locator('.amount-cur').textContent(), 'KES');
    assert.equal(await page.locator('#tNote').getAttribute('placeholder'), 'Si lazima');
    await page.locator('#kindSeg').getByRole('button', { name: 'Pesa iliyoingia' }).click();
    assert.equal(await page.locator('#accLabel').textContent(), 'Kuingia akaunti');
    await page.locator('#txForm').getByRole('button', { name: 'Hifadhi', exact: true }).click();
    assert.equal(await m.toastIs(page, 'Weka kiasi'), true);
    await m.escape(page);

    await m.menu(page, 'Bili na Malengo');
    await page.getByRole('button', { name: '+ Lengo' }).click();
    await page.waitForSelector('#modal:not(.hidden) h3');
    assert.deepEqual(await m.texts(page, '#gf label > span'), ['Jina', 'Lengo (KES)', 'Ulichokwisha weka kando', 'Tarehe ya mwisho']);
    await m.escape(page);

    await m.menu(page, 'Bajeti');
    assert.equal(await page.locator('.page-head .ph-sub').textContent(),
      'Weka kikomo cha kila mwezi kwa kila aina ya matumizi. Acha 0 ikiwa hutaki kikomo.');
    assert.equal(await page.locator('.budget-row .muted').first().textContent(), 'Hakuna kikomo');
    m.noErrors(view);
    await view.close();
  });
});

test('Luganda: the overview and the history speak it', async () => {
  await m.inLanguage(server, { language: 'lg' }, async () => {
    const view = await h.openPage(browser, server);
    const { page } = view;
    assert.equal(await page.locator('.hero-month').textContent(), 'Omwezi guno');
    assert.equal(await page.locator('#setupMoney').textContent(), 'Yongerako ensimbi zange');
    assert.equal(await page.locator('.home-empty > b').textContent(), "Tandika n'entambula emu");
    await m.menu(page, 'Ebyafaayo');
    assert.deepEqual(await m.texts(page, '#histFilter option'), ['Byonna', "Entambula y'ensimbi", 'Ebbanja', 'Ebyalagiddwa', 'Bakasitoma',
      'Akawunti', 'Ebisale', 'Ebiruubirirwa', 'Invoyisi']);
    m.noErrors(view);
    await view.close();
  });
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
        await view.close();
      }
    });
  });
}
