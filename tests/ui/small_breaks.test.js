// Small things an owner sees: a long business name in the side menu, the Kiswahili fee note on a
// phone's overview, and the toast after a first PIN, which waits until the recovery code's
// window is done.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

const PHONE = {
  width: 360, height: 780, hasTouch: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130 Mobile Safari/537.36',
};

let browser;
let server;
before(async () => {
  browser = await h.launchBrowser();
  server = await m.startBooks();
  await m.addTx(server, { date: '2026-03-05', amount: 1234567, fee: 1500, category_id: m.CAT.food });
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

test('a long business name is cut with "…" in the side menu and the logo keeps its size', async () => {
  const long = 'Nakawa Market Wholesale Hardware and Building Supplies Limited';
  await server.call('save_business_profile', { profile: { name: long, kind: 'shop', owner: 'Rose', phone: '', pay_to: '' } });
  const view = await h.openPage(browser, server);
  try {
    const got = await view.page.evaluate(() => {
      const sub = document.querySelector('.brand-sub');
      const logo = document.querySelector('.logo').getBoundingClientRect();
      const side = document.querySelector('.sidebar').getBoundingClientRect();
      const style = getComputedStyle(sub);
      return { text: sub.textContent, logo: [logo.width, logo.height], cut: sub.scrollWidth > sub.clientWidth,
        ellipsis: style.textOverflow, inside: sub.getBoundingClientRect().right <= side.right };
    });
    assert.deepEqual(got, { text: long, logo: [38, 38], cut: true, ellipsis: 'ellipsis', inside: true });
    m.noErrors(view);
  } finally {
    await view.close();
    await server.call('save_business_profile', { profile: { name: 'Mama Rose Shop', kind: 'shop', owner: 'Rose', phone: '', pay_to: '' } });
  }
});

test('the fee note under money out stays inside its box on a phone in every language', async () => {
  for (const language of ['en', 'lg', 'sw']) {
    await m.inLanguage(server, { language }, async () => {
      const view = await h.openPage(browser, server, PHONE);
      try {
        const got = await view.page.evaluate(() => {
          const note = document.querySelector('.hero-stats .fees-note');
          const box = note.parentElement.getBoundingClientRect();
          const range = document.createRange();
          range.selectNodeContents(note);
          const words = range.getBoundingClientRect();
          return { text: note.textContent, inside: words.left >= box.left && words.right <= box.right };
        });
        assert.equal(got.inside, true, language + ': ' + got.text);
        m.noErrors(view);
      } finally {
        await view.close();
      }
    });
  }
});

test('the first PIN\'s "PIN saved" shows once the recovery code\'s window is done, never over its switch', async () => {
  const view = await h.openPage(browser, server);
  const { page } = view;
  try {
    await page.evaluate(() => goShow('settings'));
    await page.locator('#pinSet').click();
    await page.waitForSelector('#pinf');
    await page.locator('#pinNew').fill('2468');
    await page.locator('#pinNew2').fill('2468');
    await page.locator('#pinSave').click();
    await page.waitForSelector('#recDone');
    const atSwitch = await page.evaluate(() => {
      const r = document.querySelector('.rec-done').getBoundingClientRect();
      const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      const toast = document.querySelector('#toast');
      return { onTop: !!hit && !!hit.closest('.rec-done'), toastShown: !toast.classList.contains('hidden') && toast.textContent };
    });
    assert.deepEqual(atSwitch, { onTop: true, toastShown: false });
    await page.locator('#recDone').check();
    await m.toastAfter(page, () => page.locator('#recOk').click(), 'PIN saved');
    m.noErrors(view);
  } finally {
    await view.close();
    await server.call('remove_pin', { current: '2468' }).catch(() => {});
  }
});
