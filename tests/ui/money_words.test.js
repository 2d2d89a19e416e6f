// The money pages in Luganda and Kiswahili: their own word table, and screens and windows
// drawn in the chosen language with the chosen currency in labels.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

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
  await view.context.close();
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
    await view.context.close();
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
    await view.context.close();
  });
});
