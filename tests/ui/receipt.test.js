// A receipt photo read end to end: switched on from Settings, picked in the editor, shrunk to a
// JPEG by the page, read by the real program through a fake reading service on 127.0.0.1, and
// written into the editor's boxes; nothing is saved until the owner presses Save.
'use strict';

const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');
const { startFake } = require('./fake_http');

// A 2 by 1 PNG, red and blue.
const PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAIAAAB7QOjdAAAAD0lEQVR4nGO4IycnZ3MHAAfrAk9bJYxoAAAAAElFTkSuQmCC', 'base64');

// The two services a receipt can be read by: the owner's own chat service (at the advisor
// address), or the hosted service when this copy has its address. Each gets the model's answer
// in its own envelope and hands back the photo it was sent.
const SERVICES = [
  {
    name: 'the owner\'s own service',
    env: () => ({}),
    setUp: (server, fake) => server.call('save_advisor_settings', { baseUrl: fake.url + '/v1', model: 'llava', apiKey: null }),
    path: '/v1/chat/completions',
    reply: (answer) => ({ body: { choices: [{ message: { role: 'assistant', content: answer } }] } }),
    photo: (req) => req.json().messages[0].content.find((p) => p.type === 'image_url').image_url.url,
  },
  {
    name: 'the hosted service',
    env: (fake) => ({ TINDO_HOSTED_URL: fake.url + '/api' }),
    setUp: async () => {},
    path: '/api/v1/receipt',
    reply: (answer) => ({ body: { reply: answer, used: 3, limit: 30 } }),
    photo: (req) => req.json().image,
  },
];

let browser;
before(async () => {
  browser = await h.launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
});

// Picks the PNG through the editor's button and waits until the reading has ended.
async function readPhoto(page) {
  const picked = page.waitForEvent('filechooser');
  await page.locator('#tPhoto').click();
  await (await picked).setFiles({ name: 'receipt.png', mimeType: 'image/png', buffer: PNG });
  await page.waitForFunction(() => document.querySelector('#tPhotoMsg').textContent !== 'Reading the receipt...' &&
    !document.querySelector('#tPhoto').disabled);
}

const boxes = (page) => page.evaluate(() => ({
  kind: document.querySelector('#kindSeg .on').textContent,
  amount: document.querySelector('#tAmount').value,
  date: document.querySelector('#tDate').value,
  payee: document.querySelector('#tPayee').value,
  note: document.querySelector('#tNote').value,
  chip: (document.querySelector('#catChips .on') || { textContent: '' }).textContent,
  account: document.querySelector('#tAcc option:checked').textContent,
  message: document.querySelector('#tPhotoMsg').textContent,
}));

for (const service of SERVICES) {
  describe('a receipt read by ' + service.name, () => {
    let fake;
    let server;
    let view;
    before(async () => {
      fake = await startFake(() => undefined);
      server = await m.startBooks(service.env(fake));
      await service.setUp(server, fake);
      view = await h.openPage(browser, server);
    });
    after(async () => {
      if (view) await view.close();
      if (server) await server.stop();
      if (fake) await fake.close();
    });

    test('switched on in Settings, the photo goes out as a JPEG and the answer fills the boxes', async () => {
      const { page } = view;
      await m.menu(page, 'Settings');
      await page.locator('#rcOn').check();
      assert.equal(await m.toastIs(page, 'Receipt photos on'), false);

      const answers = [
        'Here you are: {"date": "2026-03-10", "shop": "Shell Kira Road", "total": 45000, "items": ["Petrol", "Oil"], "paid_by": "Cash"}',
        '{"date": "2025-01-02", "shop": "Mama Rose", "total": "UGX 12,500", "items": [], "paid_by": "mobile money"}',
      ];
      let next = 0;
      fake.answer((req) => (req.path === service.path ? service.reply(answers[next++]) : undefined));

      await page.locator('#addBtn').click();
      assert.equal(await m.modalTitle(page), 'New transaction');
      await page.locator('#kindSeg').getByRole('button', { name: 'Money in' }).click();
      await readPhoto(page);
      assert.deepEqual(await boxes(page), {
        kind: 'Money out', amount: '45,000', date: '2026-03-10', payee: 'Shell Kira Road', note: 'Receipt: Petrol, Oil',
        chip: 'Transport & Fuel', account: 'Cash', message: 'Filled in. Check it, then Save.',
      });
      const sent = fake.requests.filter((r) => r.path === service.path);
      assert.equal(sent.length, 1);
      const photo = service.photo(sent[0]);
      assert.match(photo, /^data:image\/jpeg;base64,/);
      const jpeg = Buffer.from(photo.slice(photo.indexOf(',') + 1), 'base64');
      assert.deepEqual([...jpeg.subarray(0, 3)], [0xff, 0xd8, 0xff], 'the data is a JPEG');
      assert.equal((await server.call('list_transactions', { filter: {} })).length, 0, 'nothing is saved by reading');

      // A date more than 399 days back is not read: the date box keeps what it had and the
      // message says to check it. The payee and note follow the new answer, the account stays.
      await page.locator('#tDate').fill('2026-03-12');
      await readPhoto(page);
      assert.deepEqual(await boxes(page), {
        kind: 'Money out', amount: '12,500', date: '2026-03-12', payee: 'Mama Rose', note: 'From a receipt photo',
        chip: 'Transport & Fuel', account: 'Cash', message: 'Filled in. The date could not be read, so check it.',
      });
      assert.equal(fake.requests.filter((r) => r.path === service.path).length, 2);

      // An answer without a total: the program's sentence in a red toast, the boxes as they were.
      fake.answer((req) => (req.path === service.path ? service.reply('{"total": 0}') : undefined));
      await readPhoto(page);
      assert.equal(await m.toastIs(page, 'No total was found on this photo. Is it a receipt? Try a clearer photo.'), true);
      assert.deepEqual(await boxes(page), {
        kind: 'Money out', amount: '12,500', date: '2026-03-12', payee: 'Mama Rose', note: 'From a receipt photo',
        chip: 'Transport & Fuel', account: 'Cash', message: '',
      });

      await m.redrawn(page, () => page.locator('#txForm').getByRole('button', { name: 'Save', exact: true }).click(), 'Settings');
      const saved = await server.call('list_transactions', { filter: {} });
      assert.deepEqual(saved.map((t) => [t.kind, t.amount, t.date, t.payee, t.note, t.account_id, t.category_id]),
        [['expense', 12500, '2026-03-12', 'Mama Rose', 'From a receipt photo', m.ACC.cash, m.CAT.transport]]);
      m.noErrors(view);
    });

    test('switched off in Settings, the button says so and nothing is sent', async () => {
      const { page } = view;
      await m.menu(page, 'Settings');
      await page.locator('#rcOn').uncheck();
      assert.equal(await m.toastIs(page, 'Receipt photos off'), false);
      const before = fake.requests.length;
      let chooser = false;
      page.once('filechooser', () => { chooser = true; });
      await page.locator('#addBtn').click();
      await m.modalTitle(page);
      await page.locator('#tPhoto').click();
      assert.equal(await m.toastIs(page, 'Reading receipt photos is off. Turn it on in Settings, under Receipt photos.'), true);
      assert.equal(chooser, false);
      assert.equal(fake.requests.length, before);
      await m.escape(page);
      m.noErrors(view);
    });
  });
}
