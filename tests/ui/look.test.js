// The page's look and language: light, dark and the device's choice; Luganda and Kiswahili;
// the owner's currency in labels.
'use strict';

const { test, before, after, describe } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

let server;
let browser;

before(async () => {
  server = await h.startServer();
  browser = await h.launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

async function look(page, expected) {
  // A change of the device's scheme reaches the page's listener a moment after the styles.
  if (expected) {
    await page.waitForFunction((m) => document.querySelector('meta[name="theme-color"]').getAttribute('content') === m,
      expected.meta, { timeout: 2000 }).catch(() => {});
  }
  return page.evaluate(() => ({
    attr: document.documentElement.getAttribute('data-theme'),
    meta: document.querySelector('meta[name="theme-color"]').getAttribute('content'),
    bg: getComputedStyle(document.body).backgroundColor,
    panel: getComputedStyle(document.querySelector('.sidebar')).backgroundColor,
    scheme: getComputedStyle(document.documentElement).colorScheme,
  }));
}

const LIGHT = { meta: '#f5f5f0', bg: 'rgb(245, 245, 240)', panel: 'rgb(255, 255, 255)', scheme: 'light' };
const DARK = { meta: '#0d120f', bg: 'rgb(13, 18, 15)', panel: 'rgb(20, 27, 23)', scheme: 'dark' };

describe('the theme', () => {
  test('with no saved choice the page follows the device, also while open', async () => {
    const view = await h.openPage(browser, server, { colorScheme: 'dark' });
    const { page } = view;
    assert.deepEqual(await look(page, DARK), { attr: null, ...DARK });
    await page.emulateMedia({ colorScheme: 'light' });
    assert.deepEqual(await look(page, LIGHT), { attr: null, ...LIGHT });
    assert.equal(await page.evaluate(() => currentTheme()), 'system');
    assert.deepEqual(view.errors, []);
    await view.context.close();
  });

  test('a fixed choice holds against the device and survives a reload', async () => {
    const view = await h.openPage(browser, server, { colorScheme: 'dark' });
    const { page } = view;
    await page.evaluate(() => setTheme('light'));
    assert.deepEqual(await look(page, LIGHT), { attr: 'light', ...LIGHT });
    await page.reload();
    await h.started(page);
    assert.deepEqual(await look(page, LIGHT), { attr: 'light', ...LIGHT });
    await page.emulateMedia({ colorScheme: 'light' });
    await page.evaluate(() => setTheme('dark'));
    assert.deepEqual(await look(page, DARK), { attr: 'dark', ...DARK });
    await page.emulateMedia({ colorScheme: 'dark' });
    assert.deepEqual(await look(page, DARK), { attr: 'dark', ...DARK });
    assert.equal(await page.evaluate(() => localStorage.getItem('theme')), 'dark');

    // "Same as device" after "Dark" hands the choice back to the device.
    await page.evaluate(() => setTheme('system'));
    await page.emulateMedia({ colorScheme: 'light' });
    assert.deepEqual(await look(page, LIGHT), { attr: null, ...LIGHT });
    assert.deepEqual(view.errors, []);
    await view.context.close();
  });

  test('an unknown saved value acts as the device\'s choice', async () => {
    const view = await h.openPage(browser, server, { colorScheme: 'dark' });
    const { page } = view;
    await page.evaluate(() => localStorage.setItem('theme', 'purple'));
    await page.reload();
    await h.started(page);
    assert.deepEqual(await look(page, DARK), { attr: null, ...DARK });
    assert.equal(await page.evaluate(() => currentTheme()), 'purple');
    assert.deepEqual(view.errors, []);
    await view.context.close();
  });
});

describe('the language layer', () => {
  async function withLocale(language, currency) {
    const reply = await server.invoke('save_locale', { currency, language });
    assert.deepEqual(Object.keys(reply), ['ok'], JSON.stringify(reply));
  }

  test('the word table has a Luganda and a Kiswahili text for each of its keys', async () => {
    const view = await h.openPage(browser, server);
    const words = await view.page.evaluate(() => window.TindoI18n.WORDS);
    const keys = Object.keys(words);
    assert.equal(keys.length, 95);
    for (const k of keys) {
      assert.ok(words[k].lg && words[k].lg.trim() === words[k].lg, 'lg of ' + k);
      assert.ok(words[k].sw && words[k].sw.trim() === words[k].sw, 'sw of ' + k);
    }
    const telling = [
      ['Overview', 'Ebiriwo', 'Muhtasari'],
      ['Ask Tindo', 'Buuza Tindo', 'Uliza Tindo'],
      ['\u2212 Expense', '\u2212 Ensaasaanya', '\u2212 Matumizi'],
      ['+ Income', '+ Ensimbi eziyingidde', '+ Mapato'],
      ['Track every shilling', 'Manya buli siringi', 'Fuatilia kila shilingi'],
      ['Money owed', 'Ebbanja', 'Madeni'],
      ['Owed', 'Ebbanja', 'Madeni'],
      ['Edit', 'Kyusa', 'Hariri'],
      ['Change', 'Kyusa', 'Badilisha'],
      ['Turn on', 'Ggulawo', 'Washa'],
      ['Unlock', 'Ggulawo', 'Fungua'],
      ['Optional', 'Si kya tteeka', 'Si lazima'],
      ['Nothing spent yet this month.', 'Tewannaba kusaasaanya mwezi guno.', 'Bado hujatumia pesa mwezi huu.'],
      ['Tindo is locked', 'Tindo esibiddwa', 'Tindo imefungwa'],
      ['Tindo in six steps', 'Tindo mu mitendera mukaaga', 'Tindo kwa hatua sita'],
      ['Thinking\u2026', 'Ndowooza\u2026', 'Nafikiri\u2026'],
      ['Add transaction', 'Wandiika ensimbi', words['Add transaction'].sw],
      ['Save', 'Tereka', words.Save.sw],
    ];
    for (const [en, lg, sw] of telling) assert.deepEqual([words[en].lg, words[en].sw], [lg, sw], en);
    // Translations keep the leading sign and the closing mark of their keys.
    for (const k of keys) {
      for (const lang of ['lg', 'sw']) {
        const t = words[k][lang];
        if (/^[\u2212+] /.test(k)) assert.equal(t.slice(0, 2), k.slice(0, 2), lang + ' ' + k);
        const end = k.slice(-1);
        if ('.?\u2026'.includes(end)) assert.equal(t.slice(-1), end, lang + ' ' + k);
      }
    }
    await view.context.close();
  });

  test('English with shillings leaves the page as drawn', async () => {
    const view = await h.openPage(browser, server);
    const { page } = view;
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.equal(await page.locator('#nav [data-page="ask"]').innerText(), 'Ask Tindo');
    await page.evaluate(() => openModal('<h3>Label</h3><label class="field"><span>Amount (UGX)</span><input placeholder="Optional"></label>'));
    assert.equal(await page.locator('#modalCard label span').textContent(), 'Amount (UGX)');
    assert.equal(await page.locator('#modalCard input').getAttribute('placeholder'), 'Optional');
    assert.deepEqual(view.errors, []);
    await view.context.close();
  });

  test('Luganda swaps whole texts, keeps the blanks around them, and leaves the rest', async () => {
    await withLocale('lg', 'UGX');
    const view = await h.openPage(browser, server);
    const { page } = view;
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'lg');
    assert.equal(await page.locator('#nav [data-page="ask"]').innerText(), 'Buuza Tindo');
    assert.equal(await page.locator('#addBtn').textContent(), 'Wandiika ensimbi N');
    assert.equal(await page.locator('#addBtn kbd').innerText(), 'N');
    assert.equal(await page.locator('#quickExpense').innerText(), '\u2212 Ensaasaanya');
    assert.equal(await page.locator('.brand-sub').textContent(), 'Manya buli siringi', 'set again on every redraw');
    assert.equal(await page.locator('#tabbar [data-tab="owed"]').textContent(), 'Ebbanja');
    // The lock's cards are put in place as it shows, and speak the language as they come in.
    await page.evaluate(() => { Tindo.lock.askPin(true); });
    assert.equal(await page.locator('#lockForm h2').textContent(), 'Tindo esibiddwa');
    await page.evaluate(() => document.querySelector('#lock').classList.add('hidden'));
    assert.equal(await page.locator('#nav [data-page="ask"]').getAttribute('data-page'), 'ask');

    await page.evaluate(() => openModal('<h3>Probe</h3><p id="spaced">  Save  </p><p id="longer">Save number</p>' +
      '<p id="biz">Business names</p><p data-no-translate id="kept">Save</p><div class="msg"><p id="msg">Save</p></div>' +
      '<textarea id="typed">Save</textarea><input id="hint" placeholder="Optional"><textarea id="hint2" placeholder="Optional"></textarea>'));
    const probe = await page.evaluate(() => Object.fromEntries(['spaced', 'longer', 'biz', 'kept', 'msg', 'typed'].map((id) => [id, document.getElementById(id).textContent])
      .concat([['hint', document.getElementById('hint').placeholder], ['hint2', document.getElementById('hint2').placeholder],
        ['close', document.querySelector('.sheet-x').getAttribute('aria-label')]])));
    assert.deepEqual(probe, {
      spaced: '  Tereka  ', longer: 'Save number', biz: 'Business names', kept: 'Save', msg: 'Save', typed: 'Save',
      hint: 'Si kya tteeka', hint2: 'Si kya tteeka', close: 'Ggalawo',
    });
    // Text set later into an element already on screen is swapped too.
    await page.evaluate(() => toast('Save'));
    assert.equal(await page.locator('#toast').textContent(), 'Tereka');
    assert.deepEqual(view.errors, []);
    await view.context.close();
  });

  test('Kiswahili with Kenya shillings writes KES in labels', async () => {
    await withLocale('sw', 'KES');
    const view = await h.openPage(browser, server);
    const { page } = view;
    assert.equal(await page.locator('#nav [data-page="ask"]').innerText(), 'Uliza Tindo');
    assert.equal(await page.locator('#nav [data-page="overview"]').innerText(), 'Muhtasari');
    assert.equal(await page.locator('#sideBalance').textContent(), 'KES 0');
    await page.evaluate(() => openModal('<h3>Probe</h3><label class="field"><span>Probe figure (UGX)</span><input></label>' +
      '<select data-no-translate><option>Uganda (UGX)</option></select>'));
    assert.equal(await page.locator('#modalCard label span').textContent(), 'Probe figure (KES)');
    assert.equal(await page.locator('#modalCard option').textContent(), 'Uganda (UGX)');
    assert.deepEqual(view.errors, []);
    await view.context.close();
  });

  test('a change of language reloads the page in the new language', async () => {
    await withLocale('sw', 'UGX');
    const view = await h.openPage(browser, server);
    const { page } = view;
    assert.equal(await page.locator('#nav [data-page="help"]').innerText(), 'Msaada');
    await withLocale('lg', 'UGX');
    const reloaded = page.waitForEvent('load');
    await page.locator('#nav [data-page="help"]').click();
    await reloaded;
    await h.started(page);
    assert.equal(await page.locator('#nav [data-page="help"]').innerText(), 'Obuyambi');
    await withLocale('en', 'UGX');
    const back = page.waitForEvent('load');
    await page.locator('#nav [data-page="overview"]').click();
    await back;
    await h.started(page);
    assert.equal(await page.locator('#nav [data-page="help"]').innerText(), 'Help');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.deepEqual(view.errors, []);
    await view.context.close();
  });
});
