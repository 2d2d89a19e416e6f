// Ask Tindo with the owner's own chat service (a stand-in on 127.0.0.1): asking, saved chats,
// errors, answers shown as text, the advisor settings window, and the screen in Luganda.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');
const { startFake } = require('./fake_http');
const { answered, ask } = require('./ask_support');

let browser;
let server;
let chat; // the owner's own chat service
let view;

const MARKUP = 'Look: <img src=x onerror="window.pwned=1"> and <b>this</b>\n\n**Rent** is first.\n1. Pay rent\n2) Buy stock\n- Save <i>a bit</i>';

// Answers by the last question: a marked-up reply, a failure, or the question echoed.
function chatService(req) {
  if (req.method === 'GET' && req.path === '/v1/models') return { body: { data: [{ id: 'fake-model' }] } };
  if (req.method !== 'POST' || req.path !== '/v1/chat/completions') return null;
  const body = req.json();
  const last = body.messages[body.messages.length - 1].content;
  if (/markup/.test(last)) return { body: { choices: [{ message: { content: MARKUP } }] } };
  if (/fail/.test(last)) return { status: 500, body: { error: { message: 'overloaded' } } };
  if (/word/.test(last)) return { body: { choices: [{ message: { content: 'Settings' } }] } };
  return { body: { choices: [{ message: { content: 'Answer to: ' + last } }] } };
}

const asked = () => chat.requests.filter((r) => r.path === '/v1/chat/completions').map((r) => r.json());

before(async () => {
  chat = await startFake(chatService);
  browser = await h.launchBrowser();
  server = await m.startBooks();
  await server.call('save_advisor_settings', { baseUrl: chat.url + '/v1', model: 'fake-model', apiKey: null });
  view = await h.openPage(browser, server);
});
after(async () => {
  if (view) await view.close();
  if (browser) await browser.close();
  if (server) await server.stop();
  if (chat) await chat.close();
});


const bubbles = (page) => m.texts(page, '#chatLog .ask-bubble');

test('the first visit greets the owner with the starters and names the service in use', async () => {
  const { page } = view;
  await m.menu(page, 'Ask Tindo');
  assert.deepEqual(await m.texts(page, '.ask-title'), ['Ask Tindo Your money helper · English, Luganda or Swahili']);
  assert.deepEqual(await m.texts(page, '.ask-empty h2'), ['Hello Rose . What would you like to know?']);
  assert.equal(await page.locator('.ask-empty h2').textContent(), 'Hello Rose. What would you like to know?');
  assert.deepEqual(await m.texts(page, '.ask-starter'), [
    '◔ Where is my money going this month?', '▦ Can I afford my next bills? What should I do first?',
    '↗ How can I grow my profit?', '✓ What are the three most important things I should do this week?',
  ]);
  assert.equal(await page.locator('.ask-recent').count(), 0, 'no past chats yet');
  // Without the hosted service: no read-aloud, attach or microphone; a Settings button instead.
  assert.deepEqual(await page.locator('.ask-head-tools button').evaluateAll((b) => b.map((x) => x.id)), ['chatPast', 'chatClear', 'chatSettings']);
  assert.equal(await page.locator('#chatClear').isDisabled(), true);
  assert.equal(await page.locator('#askAttach, #chatMic, #askAuto').count(), 0);
  assert.equal(await page.locator('#chatInput').getAttribute('placeholder'), 'Ask about your money…');
  assert.equal(await page.locator('.ask-foot').textContent(),
    'Using fake-model. This runs on your computer, so nothing leaves it. Your list of transactions is never sent.');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'chatInput');
  m.noErrors(view);
});

test('a question goes to the service with the whole chat and is kept as a saved chat', async () => {
  const { page } = view;
  const before = asked().length;
  await ask(page, '  How much did I spend?  ');
  await ask(page, 'And last week?');
  assert.deepEqual(await bubbles(page), ['How much did I spend?', 'Answer to: How much did I spend?', 'And last week?',
    'Answer to: And last week?']);
  const sent = asked().slice(before);
  assert.equal(sent.length, 2);
  assert.equal(sent[1].model, 'fake-model');
  assert.equal(sent[1].messages[0].role, 'system');
  assert.deepEqual(sent[1].messages.slice(1), [
    { role: 'user', content: 'How much did I spend?' }, { role: 'assistant', content: 'Answer to: How much did I spend?' },
    { role: 'user', content: 'And last week?' },
  ]);
  const saved = await server.call('chat_list');
  assert.deepEqual(saved.map((c) => [c.title, c.messages]), [['How much did I spend?', 4]]);
  assert.equal(await page.evaluate(() => state.chatId), saved[0].id);
  assert.equal(await page.locator('#chatClear').isDisabled(), false);
  m.noErrors(view);
});

test('an answer holding markup shows as text; only lists, paragraphs and bold are drawn', async () => {
  const { page } = view;
  await ask(page, 'Show me markup');
  const bubble = page.locator('#chatLog .ask-msg.bot .ask-bubble').last();
  assert.equal(await bubble.evaluate((b) => b.innerHTML),
    '<p>Look: &lt;img src=x onerror="window.pwned=1"&gt; and &lt;b&gt;this&lt;/b&gt;</p><p><b>Rent</b> is first.</p>' +
    '<ol><li>Pay rent</li><li>Buy stock</li></ol><ul><li>Save &lt;i&gt;a bit&lt;/i&gt;</li></ul>');
  assert.equal(await bubble.locator('img, i').count(), 0);
  assert.equal(await page.evaluate(() => window.pwned), undefined);
  m.noErrors(view);
});

test('a failing service shows its text in an error bubble that is not saved', async () => {
  const { page } = view;
  const id = await page.evaluate(() => state.chatId);
  const keptBefore = (await server.call('chat_open', { id })).messages.length;
  await ask(page, 'This will fail');
  assert.equal((await bubbles(page)).at(-1), 'That did not work. The advisor service had a problem on its side. Try again in a moment. ' +
    'The service said: "overloaded" Open advisor settings');
  const kept = (await server.call('chat_open', { id })).messages;
  assert.equal(kept.length, keptBefore + 1, 'the question is kept, the error is not');
  assert.equal(kept.at(-1).content, 'This will fail');
  // The next question leaves the error out of what is sent.
  await ask(page, 'Next one');
  assert.deepEqual(asked().at(-1).messages.slice(-3).map((x) => x.content), [MARKUP, 'This will fail', 'Next one']);
  await page.locator('[data-ask-settings]').last().click();
  assert.equal(await m.modalTitle(page), 'Ask Tindo settings');
  await m.escape(page);
  m.noErrors(view);
});

test('saved chats: the newest three under the welcome, reopened, and deleted one by one or all', async () => {
  const { page } = view;
  const first = await server.call('chat_add', { chatId: null, role: 'user', content: '<b>Rent</b> & "fees"' });
  await server.call('chat_add', { chatId: first, role: 'assistant', content: 'Pay rent first.' });
  const one = await server.call('chat_add', { chatId: null, role: 'user', content: 'Only one message' });
  const onScreen = await page.evaluate(() => state.chatId);
  await page.locator('#chatClear').click();
  await page.waitForSelector('.ask-empty');
  assert.deepEqual(await m.texts(page, '.ask-recent'), ['Carry on a past chat Only one message Today 10:00 AM ' +
    '<b>Rent</b> & "fees" Today 10:00 AM How much did I spend? Today 10:00 AM']);

  await page.locator('#chatPast').click();
  assert.equal(await m.modalTitle(page), 'Past chats');
  assert.deepEqual(await m.texts(page, '#modalCard .chat-pick'), ['Only one message Today 10:00 AM · 1 message',
    '<b>Rent</b> & "fees" Today 10:00 AM · 2 messages', 'How much did I spend? Today 10:00 AM · 9 messages']);
  assert.equal(await page.locator('#modalCard .chat-row.on').count(), 0, 'the screen holds a new chat');
  await page.locator('#modalCard .chat-pick').nth(1).click();
  await page.waitForFunction((id) => state.chatId === id && document.querySelectorAll('#chatLog .ask-msg').length === 2, first);
  assert.equal(await m.modalShown(page), false);
  assert.deepEqual(await bubbles(page), ['<b>Rent</b> & "fees"', 'Pay rent first.']);

  // Deleting another chat leaves the screen; deleting the one on screen empties it.
  await page.locator('#chatPast').click();
  await m.modalTitle(page);
  assert.deepEqual(await m.texts(page, '#modalCard .chat-row.on .chat-pick b'), ['<b>Rent</b> & "fees"']);
  await page.locator(`#modalCard [data-del="${one}"]`).click();
  assert.equal(await m.toastIs(page, 'Chat deleted'), false);
  await page.waitForFunction(() => document.querySelectorAll('#modalCard .chat-row').length === 2);
  assert.equal((await bubbles(page)).length, 2);
  await page.locator(`#modalCard [data-del="${first}"]`).click();
  await page.waitForFunction(() => document.querySelectorAll('#modalCard .chat-row').length === 1 && document.querySelector('.ask-empty'));
  assert.equal(await page.evaluate(() => state.chatId), null);

  await page.locator('#chatAllOff').click();
  assert.equal(await m.modalTitle(page), 'Are you sure?');
  assert.equal(await page.locator('#modalCard p').textContent(), 'Delete every saved chat with Ask Tindo? Your money records are not touched.');
  await page.locator('#cbNo').click();
  assert.equal(await m.modalTitle(page), 'Past chats', 'cancel goes back to the list');
  await page.locator('#chatAllOff').click();
  await m.modalTitle(page);
  await page.locator('#cbYes').click();
  assert.equal(await m.toastIs(page, 'All chats deleted'), false);
  assert.deepEqual(await server.call('chat_list'), []);
  assert.equal(await m.modalShown(page), false);
  await page.waitForFunction(() => !document.querySelector('.ask-recent'));
  await page.locator('#chatPast').click();
  await m.modalTitle(page);
  assert.deepEqual(await m.texts(page, '#modalCard p'), ['Your chats with Ask Tindo are kept on this computer only. Open one to read it or ask more.',
    'No chats yet. Ask a question and it is kept here.']);
  assert.equal(await page.locator('#chatAllOff').count(), 0);
  await m.escape(page);
  m.noErrors(view);
});

test('a starter asks its question; a question from the overview starts a new chat', async () => {
  const { page } = view;
  await page.locator('.ask-starter').nth(2).click();
  await answered(page);
  assert.deepEqual(await bubbles(page), ['How can I grow my profit?', 'Answer to: How can I grow my profit?']);
  await m.menu(page, 'Overview');
  await m.redrawn(page, () => page.locator('.ask-chips .chip').first().click(), 'Ask Tindo');
  await answered(page);
  assert.deepEqual(await bubbles(page), ['Where is my money going this month?', 'Answer to: Where is my money going this month?']);
  assert.equal(await page.evaluate(() => state.askFirst), null);
  assert.deepEqual((await server.call('chat_list')).map((c) => c.title),
    ['Where is my money going this month?', 'How can I grow my profit?']);
  m.noErrors(view);
});

test('the advisor settings window finds models, tests and saves against the service', async () => {
  const { page } = view;
  const names = Array.from({ length: 13 }, (_, i) => 'model-' + String(i + 1).padStart(2, '0'));
  let list = names;
  chat.answer((req) => {
    if (req.path === '/v1/models') {
      if (req.headers.authorization === 'Bearer bad-key') return { status: 401, body: { error: 'bad key' } };
      return { body: { data: list.map((id) => ({ id })) } };
    }
    return chatService(req);
  });
  await page.locator('#chatSettings').click();
  assert.equal(await m.modalTitle(page), 'Ask Tindo settings');
  assert.equal(await page.locator('#advVelmora, #advOwn').count(), 0, 'no hosted service in this copy');
  assert.equal(await page.locator('details.adv-own').evaluate((d) => d.open), true);
  assert.equal(await page.locator('.adv-own summary').textContent(), 'Your own service');
  assert.equal(await page.locator('#advBase').inputValue(), chat.url + '/v1');
  assert.equal(await page.locator('#advKey').getAttribute('type'), 'password');
  assert.equal(await page.locator('#advKey').getAttribute('placeholder'), 'Not needed for Ollama');
  assert.equal(await page.locator('#advNoKey').count(), 0);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'advBase');

  const findCases = [
    { names, chips: 12, text: 'Found 13 models. Tap one to choose it, or type in the Model box to see the rest.' },
    { names: ['<img src=x onerror="window.pwned=1">'], chips: 1, text: 'Found 1 model. Tap one to choose it.' },
    { names: ['only-one'], chips: 1, text: 'Found 1 model. Tap one to choose it.' },
  ];
  for (const c of findCases) {
    list = c.names;
    await page.locator('#advFind').click();
    await page.waitForFunction(() => document.querySelector('#advMsg').className === 'callout');
    assert.equal(await page.locator('#advMsg').textContent(), c.text);
    assert.equal(await page.locator('#advPick .chip').count(), c.chips);
    assert.deepEqual(await page.locator('#advModels option').evaluateAll((o) => o.map((x) => x.value)), c.names);
    assert.deepEqual(await page.locator('#advPick .chip').evaluateAll((o) => o.map((x) => x.textContent)), c.names.slice(0, 12));
  }
  assert.equal(await page.locator('#advPick img').count(), 0);
  assert.equal(await page.evaluate(() => window.pwned), undefined);
  await page.locator('#advPick .chip').first().click();
  assert.equal(await page.locator('#advModel').inputValue(), 'only-one');
  assert.equal(await page.locator('#advPick .chip.on').count(), 1);

  await page.locator('#advTest').click();
  await page.waitForFunction(() => document.querySelector('#advMsg').className === 'callout');
  assert.equal(await page.locator('#advMsg').textContent(), 'It works. only-one answered.');
  assert.equal(asked().at(-1).model, 'only-one');

  // A refused key: the back end's text in the bad look, the form as typed, the buttons back.
  await page.locator('#advKey').fill('bad-key');
  await page.locator('#advFind').click();
  await page.waitForFunction(() => document.querySelector('#advMsg').className === 'callout warn');
  assert.equal(await page.locator('#advMsg').textContent(),
    'The service did not accept the API key. Copy the key again and paste it in Advisor settings. The service said: "bad key"');
  assert.equal(await page.locator('#advKey').inputValue(), 'bad-key');
  assert.deepEqual(await page.locator('#advFind, #advTest, #advf button[type=submit]').evaluateAll((b) => b.map((x) => x.disabled)),
    [false, false, false]);

  // Saving an empty model on this address is refused and the window stays.
  await page.locator('#advKey').fill('');
  await page.locator('#advModel').fill('');
  await page.locator('#advf button[type=submit]').click();
  await page.waitForFunction(() => document.querySelector('#advMsg').className === 'callout warn' &&
    document.querySelector('#advMsg').textContent.startsWith('Enter the model'));
  assert.equal(await page.locator('#advMsg').textContent(), 'Enter the model name. Press Find models to see the names this service offers.');
  assert.equal(await m.modalShown(page), true);

  await page.locator('#advModel').fill('only-one');
  await page.locator('#advKey').fill('sk-test-123');
  await m.redrawn(page, () => page.locator('#advf button[type=submit]').click(), 'Ask Tindo');
  assert.equal(await m.modalShown(page), false);
  assert.match(await page.locator('.ask-foot').textContent(), /^Using only-one\. /);
  assert.deepEqual(await server.call('advisor_settings'), { base_url: chat.url + '/v1', model: 'only-one', has_api_key: true });

  // With a key saved: its hint, and Remove key forgets it while saving the boxes.
  await page.locator('#chatSettings').click();
  await m.modalTitle(page);
  assert.equal(await page.locator('#advKey').getAttribute('placeholder'), 'A key is saved. Leave empty to keep it.');
  // The first save's toast may still be up: wait for this one's.
  await m.toastAfter(page, () => page.locator('#advf button[type=submit]').click(), 'Advisor settings saved');
  assert.equal((await server.call('advisor_settings')).has_api_key, true, 'an empty key box keeps the key');
  await page.locator('#chatSettings').click();
  await m.modalTitle(page);
  // Another address drops the saved key unless one is typed: the window says so, and takes it back.
  await page.locator('#advBase').fill(chat.url.replace('127.0.0.1', 'localhost') + '/v1');
  assert.equal(await page.locator('#advMsg').textContent(),
    'A saved key is sent only to the address it was saved for. Enter the key again for this address.');
  await page.locator('#advKey').fill('sk-new');
  assert.equal(await page.locator('#advMsg').textContent(), '');
  await page.locator('#advKey').fill('');
  await page.locator('#advBase').fill(chat.url + '/v2');
  assert.equal(await page.locator('#advMsg').textContent(), '', 'the same origin keeps the key');
  await page.locator('#advBase').fill(chat.url + '/v1');
  await page.locator('#advModel').fill('fake-model');
  await m.toastAfter(page, () => page.locator('#advNoKey').click(), 'Advisor settings saved');
  assert.deepEqual(await server.call('advisor_settings'), { base_url: chat.url + '/v1', model: 'fake-model', has_api_key: false });

  // The presets fill the form.
  await page.locator('#chatSettings').click();
  await m.modalTitle(page);
  await page.locator('#advGemini').click();
  assert.deepEqual(await page.evaluate(() => [advBase.value, advModel.value, advModel.placeholder, advHow.classList.contains('hidden'),
    document.activeElement.id]), [await page.evaluate(() => Tindo.advisor.GEMINI), '', 'Press Find models', false, 'advKey']);
  await page.locator('#advOllama').click();
  assert.deepEqual(await page.evaluate(() => [advBase.value, advModel.value, advHow.classList.contains('hidden'), document.activeElement.id]),
    ['http://localhost:11434/v1', 'llama3.1', true, 'advModel']);
  await page.locator('#advNo').click();
  await m.calm(page);
  assert.equal(await m.modalShown(page), false);
  chat.answer(chatService);
  m.noErrors(view);
});

test('without the hosted service the Settings card offers Change, which opens the advisor settings', async () => {
  const { page } = view;
  await server.call('save_advisor_settings', { baseUrl: chat.url + '/v1', model: '<i>odd</i> model', apiKey: null });
  await m.menu(page, 'Settings');
  assert.equal(await page.locator('#set-ask p').textContent(), 'Ready. Ask about your money on the Ask Tindo page.');
  await page.locator('#setAdvisor').click();
  assert.equal(await m.modalTitle(page), 'Ask Tindo settings');
  assert.deepEqual(await page.evaluate(() => [advBase.value, advModel.value]), [chat.url + '/v1', '<i>odd</i> model']);
  await m.redrawn(page, () => page.locator('#advf button[type=submit]').click(), 'Settings');
  assert.equal(await m.toastIs(page, 'Advisor settings saved'), false);
  await m.menu(page, 'Ask Tindo');
  assert.equal(await page.locator('.ask-foot b').textContent(), '<i>odd</i> model');
  assert.equal(await page.locator('.ask-foot i').count(), 0);
  await server.call('save_advisor_settings', { baseUrl: chat.url + '/v1', model: 'fake-model', apiKey: null });
  m.noErrors(view);
});

test('on a phone three starters show, no footnote, and the question box grows up to 140 px', async () => {
  const phone = await h.openPage(browser, server, { width: 390, height: 844, hasTouch: true });
  const { page } = phone;
  try {
    await page.evaluate(() => go('ask'));
    await page.waitForSelector('.ask-empty');
    assert.deepEqual(await page.locator('.ask-starter').evaluateAll((b) => b.map((x) => getComputedStyle(x).display !== 'none')),
      [true, true, true, false]);
    assert.equal(await page.locator('.ask-foot').isVisible(), false);
    assert.notEqual(await page.evaluate(() => document.activeElement.id), 'chatInput', 'no keyboard opened by itself');
    const heights = [];
    for (const lines of [1, 3, 12]) {
      await page.locator('#chatInput').fill(Array(lines).fill('line').join('\n'));
      heights.push(await page.locator('#chatInput').evaluate((t) => [t.offsetHeight, t.scrollHeight > t.clientHeight]));
    }
    assert.equal(heights[0][0] < heights[1][0], true, 'grows with its text');
    assert.deepEqual(heights[2], [140, true], 'stops at 140 px and scrolls');
    m.noErrors(phone);
  } finally {
    await phone.close();
  }
});

test('the page pieces: answers as markup, sizes, spoken parts, chat times and recorded sound', async () => {
  const { page } = view;
  const html = await page.evaluate(() => [
    String(Tindo.advisor.chatHtml('A **big** word\n\n1. one\n2. two\n- three')),
    String(Tindo.advisor.chatHtml('### Heading')),
    String(Tindo.advisor.chatHtml(null)),
    String(Tindo.advisor.chatHtml('**a** and **b** but ****')),
    String(Tindo.advisor.chatHtml('* star\n• dot\n3) x')),
  ]);
  assert.deepEqual(html, [
    '<p>A <b>big</b> word</p><ol><li>one</li><li>two</li></ol><ul><li>three</li></ul>',
    '<p>Heading</p>',
    '',
    '<p><b>a</b> and <b>b</b> but ****</p>',
    '<ul><li>star</li><li>dot</li></ul><ol><li>x</li></ol>',
  ]);
  assert.deepEqual(await page.evaluate(() => [999999, 1000001, 200, 0, 2500000].map(Tindo.advisor.fileSize)),
    ['1000 KB', '1.0 MB', '1 KB', '1 KB', '2.5 MB']);

  const parts = await page.evaluate(() => {
    // 97 characters and a blank each: six fit in 600, the seventh starts the next part.
    const sentence = 'This sentence is about a hundred characters long, give or take a few, and it ends right here now.';
    const long = 'x'.repeat(699) + '.';
    return [
      Tindo.advisor.speakParts(Array(15).fill(sentence).join(' ')).map((p) => p.length),
      Tindo.advisor.speakParts(long).map((p) => p.length),
      Tindo.advisor.speakParts('**Rent** first.\n\n\n- Pay it\n2. Then stock!'),
      Tindo.advisor.speakParts('No stop here\nNext line'),
      Tindo.advisor.speakParts('...'),
    ];
  });
  assert.deepEqual(parts, [[587, 587, 293], [700], ['Rent first.\nPay it\nThen stock!'], ['No stop here\nNext line'], ['...']]);

  const when = await page.evaluate(() => ['2026-03-15 09:30:00', '2025-11-12 09:30:00', '2026-01-07 18:00:00', 'not a date']
    .map((t) => Tindo.advisor.chatWhen(t).replace(/\s/g, ' ')));
  assert.deepEqual(when, ['Today 9:30 AM', 'Wed, Nov 12, 2025', 'Wed, Jan 7', '']);

  // 144,000 samples at 48 kHz: 48,000 samples of 16 kHz, each the mean of three.
  const wav = await page.evaluate(() => {
    const samples = new Float32Array(144000);
    for (let i = 0; i < samples.length; i++) samples[i] = [0.5, 1.5, -0.25, -2, 0.125, 0.25, 3, 3, 3][i % 9];
    const out = Tindo.advisor.wavFromSamples(samples, 48000);
    const bytes = Uint8Array.from(atob(out.url.slice(out.url.indexOf(',') + 1)), (c) => c.charCodeAt(0));
    const v = new DataView(bytes.buffer);
    const text = (at) => String.fromCharCode(...bytes.slice(at, at + 4));
    return {
      prefix: out.url.slice(0, 22), seconds: out.seconds, size: bytes.length,
      head: [text(0), v.getUint32(4, true), text(8), text(12), v.getUint32(16, true), v.getUint16(20, true), v.getUint16(22, true),
        v.getUint32(24, true), v.getUint32(28, true), v.getUint16(32, true), v.getUint16(34, true), text(36), v.getUint32(40, true)],
      first: [v.getInt16(44, true), v.getInt16(46, true), v.getInt16(48, true)],
      odd: Tindo.advisor.wavFromSamples(new Float32Array([0.3, 0.3, 0.3, 0.9, 0.9]), 22050).seconds,
    };
  });
  assert.deepEqual(wav, {
    prefix: 'data:audio/wav;base64,', seconds: 3, size: 96044,
    head: ['RIFF', 96036, 'WAVE', 'fmt ', 16, 1, 1, 16000, 32000, 2, 16, 'data', 96000],
    // Each output is the mean of three samples, then limited: (.5 + 1.5 - .25) / 3 = .58333 -> 19114;
    // (-2 + .125 + .25) / 3 = -.54167 -> -17748 (toward zero); (3 + 3 + 3) / 3 = 3 -> 1 -> 32767.
    first: [19114, -17748, 32767],
    odd: 3 / 16000,
  });
  m.noErrors(view);
});

test('attachments: sizes and kinds the page takes or refuses', async () => {
  const { page } = view;
  const results = await page.evaluate(async () => {
    const file = (name, type, size) => new File([new Uint8Array(size)], name, { type });
    const cases = [
      file('big.pdf', 'application/pdf', 3000000),
      file('ok.pdf', '', 2500000),
      file('big.csv', 'text/csv', 2000001),
      file('notes.TXT', '', 12),
      file('letter.docx', 'application/vnd.openxmlformats-officedocument.wordprocessingml.document', 100),
    ];
    const out = [];
    for (const f of cases) {
      try {
        const a = await Tindo.advisor.readAttachment(f);
        out.push([a.name, a.kind, a.data.slice(0, 29), a.preview || null]);
      } catch (e) {
        out.push(String(e));
      }
    }
    return out;
  });
  assert.deepEqual(results, [
    'That PDF is too big. Attach one under 3 MB.',
    ['ok.pdf', 'pdf', 'data:application/pdf;base64,A', null],
    'That file is too big. Attach one under 2 MB.',
    ['notes.TXT', 'text', '\0'.repeat(12), null],
    'Tindo can attach photos, PDFs and text files such as CSV.',
  ]);
  m.noErrors(view);
});

test('in Luganda the screen speaks Luganda and the answers stay as written', async () => {
  await m.inLanguage(server, { language: 'lg' }, async () => {
    const lg = await h.openPage(browser, server);
    const { page } = lg;
    try {
      await m.menu(page, 'Buuza Tindo');
      assert.deepEqual(await m.texts(page, '.ask-title p, .ask-empty h2, .ask-empty > p, .ask-label'), [
        'Omuyambi wo ku nsimbi · Olungereza, Oluganda oba Oluswayiri', 'Gyebale Rose . Oyagala kumanya ki?',
        // Attach and the microphone come only with the hosted service, so the greeting promises neither.
        'Buuza ku nsimbi zo mu bigambo byo.', "Weeyongere ku mboozi ey'edda",
      ]);
      assert.deepEqual(await m.texts(page, '.ask-recent-row .small'), ['Leero 10:00 AM', 'Leero 10:00 AM']);
      assert.equal(await page.locator('#chatInput').getAttribute('placeholder'), 'Buuza ku nsimbi zo…');
      assert.equal(await page.locator('.ask-starter').nth(3).textContent(), '✓Bintu ki bisatu ebisinga obukulu bye nsaanidde okukola wiiki eno?');
      await ask(page, 'One word please');
      assert.deepEqual(await bubbles(page), ['One word please', 'Settings'], 'the advisor\'s word is not translated');
      await page.locator('#chatSettings').click();
      assert.equal(await m.modalTitle(page), 'Enteekateeka za Ask Tindo');
      assert.deepEqual(await m.texts(page, '#advf label > span:first-child'), ['Endagiriro', 'Ekisumuluzo kya API', 'Model']);
      await m.escape(page);
      m.noErrors(lg);
    } finally {
      await lg.close();
    }
  });
});
