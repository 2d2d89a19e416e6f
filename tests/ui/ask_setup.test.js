// Ask Tindo on books where no service is set up: no hosted service in this copy, no key, and
// the starting address (Ollama on this computer, where nothing runs here). The first screen says
// what is set up and what is not, offers only what works, and every error bubble's "Open
// advisor settings" works, the newest one's too.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');
const { ask } = require('./ask_support');

let browser;
let server;
let view;

before(async () => {
  browser = await h.launchBrowser();
  server = await m.startBooks();
  view = await h.openPage(browser, server);
});
after(async () => {
  if (view) await view.close();
  if (browser) await browser.close();
  if (server) await server.stop();
});

const SET_UP = 'Open the advisor settings and choose Ollama on this computer, or Google Gemini with a free key.';

// Ids that more than one element on the page carries.
const repeatedIds = (page) => page.evaluate(() => {
  const seen = new Map();
  for (const el of document.querySelectorAll('[id]')) seen.set(el.id, (seen.get(el.id) || 0) + 1);
  return [...seen].filter(([, n]) => n > 1).map(([id]) => id);
});

test('the first screen with no service says what is set up and offers no attach or microphone', async () => {
  const { page } = view;
  assert.deepEqual(await server.call('ask_service'), { available: false, on: false, used: 0, limit: 0 });
  await m.menu(page, 'Ask Tindo');
  assert.equal(await page.locator('.ask-empty > p').textContent(), 'Ask about your money in your own words.');
  assert.equal(await page.locator('.ask-setup').textContent(), 'No service is set up to answer yet. ' +
    'Tindo asks Ollama on this computer, which answers only once it is installed and running. ' + SET_UP + 'Open advisor settings');
  assert.equal(await page.locator('#askAttach, #chatMic, #askAuto, [data-speak]').count(), 0, 'no button that cannot work here');
  assert.equal(await page.locator('.ask-foot').textContent(), 'No service is set up to answer yet. Your list of transactions is never sent.',
    'the footnote says what the note says, never that a model is in use');
  await page.locator('.ask-setup [data-ask-settings]').click();
  assert.equal(await m.modalTitle(page), 'Ask Tindo settings');
  assert.deepEqual(await m.texts(page, '#advOllama, #advGemini'), ['Ollama on this computer', 'Google Gemini']);
  await m.escape(page);

  await m.menu(page, 'Settings');
  assert.equal(await page.locator('#set-ask p').textContent(),
    'Not set up yet. Tindo would ask Ollama on this computer, which answers only once it is installed and running.');
  m.noErrors(view);
});

test('when nothing answers, each error bubble says what to do and its settings button works', async () => {
  const { page } = view;
  await m.menu(page, 'Ask Tindo');
  await ask(page, 'Where is my money going?');
  await ask(page, 'And this week?');
  const errors = page.locator('#chatLog .ask-bubble.err');
  assert.equal(await errors.count(), 2);
  for (const i of [0, 1]) {
    const text = await errors.nth(i).textContent();
    assert.ok(text.startsWith('That did not work.'), text);
    assert.ok(text.endsWith(SET_UP + 'Open advisor settings'), text);
  }
  assert.deepEqual(await repeatedIds(page), [], 'ids stay unique on the page');
  await errors.nth(1).locator('[data-ask-settings]').click();
  assert.equal(await m.modalTitle(page), 'Ask Tindo settings');
  await m.escape(page);
  await errors.nth(0).locator('[data-ask-settings]').click();
  assert.equal(await m.modalTitle(page), 'Ask Tindo settings');
  await m.escape(page);
  m.noErrors(view);
});
