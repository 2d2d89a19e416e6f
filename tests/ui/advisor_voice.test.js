// Ask Tindo through Velmora's hosted service (a stand-in on 127.0.0.1): usage, answers read
// aloud part by part, a spoken question recorded from a stand-in microphone, and the Settings
// page's Ask Tindo card in each of its states.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');
const { startFake } = require('./fake_http');
const { answered, ask } = require('./ask_support');

// A short silent WAV, so the page's sound element really plays and ends.
function silence(seconds) {
  const n = Math.round(16000 * seconds);
  const b = Buffer.alloc(44 + 2 * n);
  b.write('RIFF', 0);
  b.writeUInt32LE(36 + 2 * n, 4);
  b.write('WAVEfmt ', 8);
  b.writeUInt32LE(16, 16);
  b.writeUInt16LE(1, 20);
  b.writeUInt16LE(1, 22);
  b.writeUInt32LE(16000, 24);
  b.writeUInt32LE(32000, 28);
  b.writeUInt16LE(2, 32);
  b.writeUInt16LE(16, 34);
  b.write('data', 36);
  b.writeUInt32LE(2 * n, 40);
  return 'data:audio/wav;base64,' + b.toString('base64');
}
const SOUND = silence(0.15);
const SENTENCE = 'This sentence is about a hundred characters long, give or take a few, and it ends right here now.';
const LONG = Array(8).fill(SENTENCE).join(' '); // two parts: six sentences, then two

let browser;
let server;
let hosted;
let view;
let hold = null; // { when(text), until }: a spoken part that `when` picks waits for `until`
let usage = { used: 0, limit: 0 };
let retried = false; // a question about "busy" fails once

let sunbirdStatus = 200;

// Velmora's hosted service, and Sunbird AI's translation and speech on the same stand-in.
function hostedService(req) {
  const body = req.json();
  if (req.path === '/tasks/translate') {
    if (sunbirdStatus !== 200) return { status: sunbirdStatus, body: { detail: 'no' } };
    return { body: { output: { translated_text: '<b>Ssente</b> zo & ' + body.text.length } } };
  }
  if (req.path === '/tasks/audio/speech') {
    return { headers: { 'Content-Type': 'audio/wav' }, body: Buffer.from(SOUND.slice(SOUND.indexOf(',') + 1), 'base64') };
  }
  if (req.path === '/v1/ask') {
    const last = body.messages[body.messages.length - 1].content;
    if (/busy/.test(last) && !retried) {
      retried = true;
      return { status: 503, body: { error: 'The service is busy <now>.' } };
    }
    const reply = /long/.test(last) ? LONG : 'Hosted answer to: ' + last;
    return { body: { reply, ...usage } };
  }
  if (req.path === '/v1/speak') {
    if (hold && hold.when(body.text)) return hold.until.then(() => ({ body: { audio: SOUND } }));
    return { body: { audio: SOUND } };
  }
  if (req.path === '/v1/listen') return { body: { text: 'What did I sell today?' } };
  return null;
}

const sent = (path) => hosted.requests.filter((r) => r.path === path).map((r) => r.json());

// Holds the spoken parts that `when` picks until the returned function is called.
function holdSpeak(when) {
  let release;
  hold = { when, until: new Promise((r) => { release = r; }) };
  return () => {
    hold = null;
    release();
  };
}

before(async () => {
  hosted = await startFake(hostedService);
  browser = await h.launchBrowser();
  server = await h.startServer({ TINDO_HOSTED_URL: hosted.url, TINDO_SUNBIRD_URL: hosted.url });
  server.call = async (cmd, args) => {
    const reply = await server.invoke(cmd, args || {});
    if (Object.prototype.hasOwnProperty.call(reply, 'error')) throw new Error(cmd + ': ' + reply.error);
    return reply.ok;
  };
  await server.call('save_business_profile', { profile: { name: 'Mama Rose Shop', kind: 'shop', owner: 'Rose', phone: '', pay_to: '' } });
  view = await h.openPage(browser, server);
  // Records every sound the page plays, and takes away the device voice so a failure is seen.
  await view.page.evaluate(() => {
    window.played = [];
    const play = HTMLMediaElement.prototype.play;
    HTMLMediaElement.prototype.play = function () {
      window.played.push(this.src);
      return play.call(this);
    };
    speechSynthesis.getVoices = () => [];
  });
});
after(async () => {
  if (view) await view.close();
  if (browser) await browser.close();
  if (server) await server.stop();
  if (hosted) await hosted.close();
});


// Waits until no answer is being read aloud.
const quiet = (page) => page.waitForFunction(() => Tindo.advisor.voice.msg === null && !document.querySelector('[data-speak].playing'));

test('the hosted service answers, reports its count and offers the voice controls', async () => {
  const { page } = view;
  await m.menu(page, 'Ask Tindo');
  assert.equal(await page.locator('.ask-title p').textContent(), 'Your money helper · English, Luganda or Swahili');
  assert.deepEqual(await page.locator('.ask-head-tools button').evaluateAll((b) => b.map((x) => x.id)), ['askAuto', 'chatPast', 'chatClear']);
  assert.equal(await page.locator('#askAuto').getAttribute('aria-pressed'), 'false');
  assert.equal(await page.locator('#askAttach, #chatMic').count(), 2);
  assert.equal(await page.locator('.ask-foot').textContent(), 'Answered by Velmora\'s Ask Tindo service. Your question, any file you ' +
    'attach and a short summary of your numbers are sent to answer it; only a count is kept. Your list of transactions is never sent.');
  usage = { used: 3, limit: 200 };
  await ask(page, 'How is business?');
  assert.equal(await page.locator('.ask-title p').textContent(), '3 of 200 used this month');
  assert.deepEqual(await m.texts(page, '#chatLog .ask-msg.bot .ask-tools'), ['Listen Stop Copy']);
  const body = sent('/v1/ask').at(-1);
  assert.deepEqual(body.messages, [{ role: 'user', content: 'How is business?' }]);
  assert.equal(body.snapshot.today, '2026-03-15');
  assert.equal(body.attachment, undefined);
  assert.equal(await page.evaluate(() => window.played.length), 0, 'nothing is read aloud unasked');
  m.noErrors(view);
});

test('Listen reads an answer in parts through the hosted voice, and again from its cache', async () => {
  const { page } = view;
  await ask(page, 'Give me a long one');
  // The second part (the shorter) is held, so the button is seen playing between the parts.
  const release = holdSpeak((text) => text.length < 300);
  const before = sent('/v1/speak').length;
  const listen = page.locator('#chatLog [data-speak]').last();
  await listen.click();
  // The first part plays while the second is fetched.
  await page.waitForFunction(() => window.played.length === 1);
  await m.until(() => sent('/v1/speak').length - before === 2, 'both parts asked for');
  assert.deepEqual(sent('/v1/speak').slice(before).map((b) => b.text.length), [587, 195]);
  assert.equal(await listen.getAttribute('class'), 'ask-tool playing');
  assert.equal(await page.locator('#chatLog [data-speak].playing').count(), 1);
  release();
  await page.waitForFunction(() => window.played.length === 2);
  await quiet(page);
  assert.deepEqual(await page.evaluate(() => window.played.map((s) => s.slice(0, 22))), ['data:audio/wav;base64,', 'data:audio/wav;base64,']);

  await listen.click();
  await page.waitForFunction(() => window.played.length === 4);
  await quiet(page);
  assert.equal(sent('/v1/speak').length - before, 2, 'the parts came from the answer\'s cache');
  m.noErrors(view);
});

test('pressing Listen again stops the reading; a failing voice shows its toast', async () => {
  const { page } = view;
  await ask(page, 'Another long one please');
  const release = holdSpeak(() => true);
  const before = sent('/v1/speak').length;
  const listen = page.locator('#chatLog [data-speak]').last();
  await listen.click();
  await m.until(() => sent('/v1/speak').length > before, 'the first part asked for');
  assert.equal(await listen.getAttribute('class'), 'ask-tool playing');
  const playedBefore = await page.evaluate(() => window.played.length);
  await listen.click();
  await quiet(page);
  release();
  // The sound that comes back after the stop is not played.
  await page.evaluate(() => state.chat.at(-1).sound[0]);
  await page.evaluate(() => new Promise((r) => setTimeout(r, 0)));
  assert.equal(await page.evaluate(() => window.played.length), playedBefore);
  assert.equal(await page.locator('#chatLog [data-speak].playing').count(), 0);

  hosted.answer((req) => (req.path === '/v1/speak' ? { status: 500, body: { error: 'voice down' } } : hostedService(req)));
  await ask(page, 'Short one');
  await page.locator('#chatLog [data-speak]').last().click();
  assert.equal(await m.toastIs(page, 'Tindo could not read this aloud right now. Try again in a minute.'), true);
  await quiet(page);
  hosted.answer(hostedService);
  m.noErrors(view);
});

test('with Read every answer aloud on, the next answer is read by itself', async () => {
  const { page } = view;
  await page.locator('#askAuto').click();
  assert.equal(await m.toastIs(page, 'Tindo will read every answer aloud'), false);
  assert.deepEqual(await page.evaluate(() => [localStorage.getItem('ask_speak'), askAuto.className, askAuto.getAttribute('aria-pressed')]),
    ['1', 'ask-icon on', 'true']);
  const before = await page.evaluate(() => window.played.length);
  await ask(page, 'Read this one');
  await page.waitForFunction((n) => window.played.length === n + 1, before);
  assert.equal(sent('/v1/speak').at(-1).text, 'Hosted answer to: Read this one');
  await quiet(page);
  await page.locator('#askAuto').click();
  assert.equal(await m.toastIs(page, 'Answers will not be read aloud'), false);
  assert.equal(await page.evaluate(() => localStorage.getItem('ask_speak')), '0');
  m.noErrors(view);
});

test('a spoken question is recorded as 16 kHz WAV, written down, asked and answered aloud', async () => {
  const { page } = view;
  // A stand-in microphone: a steady tone from the page's own audio graph.
  await page.evaluate(() => {
    navigator.mediaDevices.getUserMedia = async () => {
      const ctx = new AudioContext();
      const tone = ctx.createOscillator();
      const out = ctx.createMediaStreamDestination();
      tone.connect(out);
      tone.start();
      return out.stream;
    };
  });
  await page.locator('#chatInput').fill('typed before');
  // The page's clock stands still through the first recording, so however slowly a busy
  // machine gets to the second press, that recording is under 700 ms.
  await page.evaluate(() => {
    const now = performance.now();
    window.realNow = performance.now;
    performance.now = () => now;
  });
  await page.locator('#chatMic').click();
  await page.waitForSelector('#chatForm.recording');
  assert.deepEqual(await page.evaluate(() => [chatInput.placeholder, chatInput.disabled, chatInput.value, chatMic.title]),
    ['Listening… tap ■ to stop', true, 'typed before', 'Stop']);
  // Too short: not sent, and the typed text comes back.
  await page.locator('#chatMic').click();
  assert.equal(await m.toastIs(page, 'Hold on a moment longer and speak your question.'), true);
  await page.evaluate(() => { performance.now = window.realNow; });
  assert.deepEqual(await page.evaluate(() => [state.rec, chatInput.value, chatInput.disabled]), [null, 'typed before', false]);
  assert.equal(sent('/v1/listen').length, 0);

  const asks = sent('/v1/ask').length;
  const played = await page.evaluate(() => window.played.length);
  // The ring follows the level, once for each block of 4,096 samples that reaches the page;
  // counting the blocks waits for a second of sound however busy the machine's audio is.
  await page.evaluate(() => {
    window.levelBlocks = 0;
    const set = CSSStyleDeclaration.prototype.setProperty;
    window.realSetProperty = set;
    CSSStyleDeclaration.prototype.setProperty = function (name, ...rest) {
      if (name === '--lvl') window.levelBlocks++;
      return set.call(this, name, ...rest);
    };
  });
  await page.locator('#chatMic').click();
  await page.waitForSelector('#chatForm.recording');
  await page.waitForFunction(() => window.levelBlocks >= 12 &&
    Number(getComputedStyle(document.querySelector('#chatMic .ring')).getPropertyValue('--lvl')) > 0);
  await page.locator('#chatMic').click();
  await page.evaluate(() => { CSSStyleDeclaration.prototype.setProperty = window.realSetProperty; });
  await page.waitForFunction(() => !state.chatBusy && state.chat.length >= 2 && state.chat.at(-2).content === 'What did I sell today?');
  await answered(page);
  const wav = sent('/v1/listen')[0].audio;
  const bytes = Buffer.from(wav.slice('data:audio/wav;base64,'.length), 'base64');
  assert.ok(wav.startsWith('data:audio/wav;base64,'));
  assert.deepEqual([bytes.toString('latin1', 0, 4), bytes.toString('latin1', 8, 16), bytes.readUInt16LE(20), bytes.readUInt16LE(22),
    bytes.readUInt32LE(24), bytes.readUInt16LE(34), bytes.readUInt32LE(40) + 44 === bytes.length], ['RIFF', 'WAVEfmt ', 1, 1, 16000, 16, true]);
  assert.ok(bytes.readUInt32LE(40) / 32000 >= 0.6, 'at least 0.6 s of sound');
  // A busy machine may drop some of the tone's frames, so any loud stretch of it will do.
  let loudest = 0;
  for (let at = 44; at + 1 < bytes.length; at += 2) loudest = Math.max(loudest, Math.abs(bytes.readInt16LE(at)));
  assert.ok(loudest > 8000, 'the tone was recorded (loudest sample ' + loudest + ')');
  assert.equal(sent('/v1/ask').length, asks + 1);
  assert.equal(sent('/v1/ask').at(-1).messages.at(-1).content, 'What did I sell today?');
  assert.deepEqual((await m.texts(page, '#chatLog .ask-msg.me .ask-bubble')).at(-1), 'What did I sell today?');
  await page.waitForFunction((n) => window.played.length > n, played);
  assert.equal(sent('/v1/speak').at(-1).text, 'Hosted answer to: What did I sell today?', 'a spoken question is answered aloud');
  assert.equal(await page.locator('#chatInput').inputValue(), '', 'the typed text gave way to the spoken question');
  await quiet(page);
  m.noErrors(view);
});

test('leaving the screen while recording sends nothing', async () => {
  const { page } = view;
  const listened = sent('/v1/listen').length;
  await page.locator('#chatMic').click();
  await page.waitForSelector('#chatForm.recording');
  await m.menu(page, 'Overview');
  assert.equal(await page.evaluate(() => state.rec), null);
  await m.menu(page, 'Ask Tindo');
  assert.equal(await page.locator('#chatForm.recording').count(), 0);
  assert.equal(sent('/v1/listen').length, listened);
  m.noErrors(view);
});

test('a file goes with the next question to the hosted service; only its name is kept', async () => {
  const { page } = view;
  await page.locator('#chatClear').click();
  await page.waitForSelector('.ask-empty');
  await page.locator('#chatInput').fill('draft kept');
  await page.locator('#askFileInput').setInputFiles({ name: 'sales <march>.csv', mimeType: 'text/csv', buffer: Buffer.from('day,amount\n1,5000\n') });
  await page.waitForSelector('.ask-file');
  assert.deepEqual(await m.texts(page, '.ask-file'), ['sales <march>.csv Text file · 1 KB ×']);
  assert.equal(await page.locator('#chatInput').inputValue(), 'draft kept', 'the typed text stays');
  await page.locator('#askFileOff').click();
  await page.waitForFunction(() => !document.querySelector('.ask-file'));
  assert.equal(await page.locator('#chatInput').inputValue(), 'draft kept');

  // A photo: made smaller as a JPEG, with its picture on the card and on the question.
  const png = await page.evaluate(() => {
    const c = document.createElement('canvas');
    c.width = 2000;
    c.height = 1000;
    c.getContext('2d').fillRect(0, 0, 10, 10);
    return c.toDataURL('image/png');
  });
  await page.locator('#askFileInput').setInputFiles({ name: 'receipt.png', mimeType: 'image/png', buffer: Buffer.from(png.split(',')[1], 'base64') });
  await page.waitForSelector('.ask-file img');
  await page.locator('#chatInput').fill('');
  await page.locator('#chatForm .ask-send').click();
  await answered(page);
  const body = sent('/v1/ask').at(-1);
  assert.deepEqual([body.attachment.name, body.attachment.kind, body.attachment.data.slice(0, 23)], ['receipt.png', 'image', 'data:image/jpeg;base64,']);
  const size = await page.evaluate((d) => new Promise((r) => { const i = new Image(); i.onload = () => r([i.width, i.height]); i.src = d; }), body.attachment.data);
  assert.deepEqual(size, [1280, 640]);
  assert.deepEqual(body.messages.at(-1), { role: 'user', content: 'What does this show? Is anything here important for my money?' });
  assert.equal(await page.locator('#chatLog .ask-msg.me .ask-att img').count(), 1);
  assert.deepEqual(await m.texts(page, '#chatLog .ask-msg.me .ask-att'), ['receipt.png']);
  const saved = await server.call('chat_open', { id: await page.evaluate(() => state.chatId) });
  assert.deepEqual(saved.messages.map((x) => x.content), ['What does this show? Is anything here important for my money?\n📎 receipt.png',
    'Hosted answer to: What does this show? Is anything here important for my money?']);
  assert.equal(await page.locator('.ask-file').count(), 0, 'the file went with the question');
  m.noErrors(view);
});

test('a refused question offers Try again, which asks it once more', async () => {
  const { page } = view;
  await ask(page, 'Are you busy?');
  assert.deepEqual((await m.texts(page, '#chatLog .ask-bubble')).at(-1), 'That did not work. The service is busy <now>. Try again');
  await page.locator('[data-ask-retry]').last().click();
  await page.waitForFunction(() => state.chat.at(-1).content === 'Hosted answer to: Are you busy?');
  await answered(page);
  const shown = await m.texts(page, '#chatLog .ask-bubble');
  assert.deepEqual(shown.slice(-2), ['Are you busy?', 'Hosted answer to: Are you busy?']);
  assert.equal(shown.filter((t) => t === 'Are you busy?').length, 1, 'the failed question gave way to the new one');
  const saved = await server.call('chat_open', { id: await page.evaluate(() => state.chatId) });
  assert.deepEqual(saved.messages.slice(-3).map((x) => x.content), ['Are you busy?', 'Are you busy?', 'Hosted answer to: Are you busy?']);
  m.noErrors(view);
});

test('Luganda plays the translated answer under it, shown as text', async () => {
  const { page } = view;
  await server.call('save_voice_token', { token: 'Bearer tok-1' });
  await m.menu(page, 'Overview');
  await m.menu(page, 'Ask Tindo');
  const last = page.locator('#chatLog .ask-msg.bot').last();
  assert.deepEqual(await m.texts(page, '#chatLog .ask-msg.bot:last-child .ask-tools'), ['Listen Stop Luganda Copy']);
  sunbirdStatus = 401;
  await last.locator('[data-listen]').click();
  assert.equal(await m.toastIs(page, 'Sunbird AI did not accept the token. Tokens last about a week: get a new one from your ' +
    'Sunbird AI account and save it in Settings.'), true);
  assert.deepEqual(await last.locator('[data-listen]').evaluate((b) => [b.disabled, b.textContent]), [false, 'Luganda']);
  sunbirdStatus = 200;
  await last.locator('[data-listen]').click();
  await last.locator('.ask-luganda').waitFor();
  assert.equal(await last.locator('.ask-luganda p').textContent(), '<b>Ssente</b> zo & 31');
  assert.deepEqual(await last.locator('.ask-luganda audio').evaluate((a) => [a.controls, a.autoplay, a.src.slice(0, 22)]),
    [true, true, 'data:audio/wav;base64,']);
  assert.equal(await last.locator('[data-listen]').count(), 0, 'the button gives way to the player');
  const speech = hosted.requests.filter((r) => r.path === '/tasks/audio/speech').at(-1);
  assert.equal(speech.headers.authorization, 'Bearer tok-1');
  await server.call('save_voice_token', { token: '' });
  m.noErrors(view);
});

test('the Settings page\'s Ask Tindo card tells the state of the advisor', async () => {
  const { page } = view;
  const READY = 'Ready. Ask about your money on the Ask Tindo page.';
  const cases = [
    { name: 'hosted, with a limit', setup: async () => {}, line: 'Ready, with nothing to set up. Answered by Velmora\'s Ask Tindo ' +
      'service: 3 of 200 questions used this month. Receipt photos count as one question each.' },
    { name: 'hosted, no limit reported', setup: async () => { usage = { used: 0, limit: 0 }; await server.call('ask_advisor', { messages: [{ role: 'user', content: 'hi' }], attachment: null }); },
      line: 'Ready, with nothing to set up. Answered by Velmora\'s Ask Tindo service. Receipt photos count as one question each.' },
    { name: 'nothing set up: the starting address on this computer, no key', setup: () => server.call('set_ask_service', { on: false }),
      line: 'Not set up yet. Tindo would ask Ollama on this computer, which answers only once it is installed and running.' },
    { name: 'own service elsewhere, no key', setup: () => server.call('save_advisor_settings', { baseUrl: 'https://api.example.com/v1', model: 'm', apiKey: null }),
      line: 'Not set up yet.' },
    { name: 'own service elsewhere, with a key', setup: () => server.call('save_advisor_settings', { baseUrl: 'https://api.example.com/v1', model: 'm', apiKey: 'k-1' }),
      line: READY },
  ];
  for (const c of cases) {
    await c.setup();
    await m.menu(page, 'Settings');
    assert.equal(await page.locator('#set-ask h2').textContent(), 'Ask Tindo', c.name);
    assert.equal(await page.locator('#set-ask p').textContent(), c.line, c.name);
    assert.equal(await page.locator('#setAdvisor').count(), 0, c.name + ': the hosted service is there, so no Change');
  }
  assert.equal(await page.locator('#sg-features #set-ask + #set-rem').count(), 1, 'first card of the Helpers group');
  await server.call('set_ask_service', { on: true });
  m.noErrors(view);
});

test('with the hosted service in this copy, the settings window offers the choice of service', async () => {
  const { page } = view;
  await m.menu(page, 'Ask Tindo');
  await page.evaluate(async () => Tindo.advisor.openAdvisorSettings(await api('advisor_settings'), await api('ask_service')));
  assert.equal(await m.modalTitle(page), 'Ask Tindo settings');
  assert.deepEqual(await m.texts(page, '#advVelmora.on, #advOwn:not(.on)'), ['Use Velmora\'s service', 'Use my own settings below']);
  assert.deepEqual(await page.locator('.adv-own').evaluate((d) => [d.open, d.querySelector('summary').textContent]),
    [false, 'Advanced: use your own service (for technical users)']);
  assert.equal(await page.locator('#advNoKey').count(), 1, 'a key is saved');
  await m.redrawn(page, () => page.locator('#advOwn').click(), 'Ask Tindo');
  assert.equal(await m.toastIs(page, 'Ask Tindo now uses your own settings'), false);
  assert.equal(await m.modalShown(page), false);
  assert.deepEqual(await server.call('ask_service'), { available: true, on: false, used: 0, limit: 0 });
  assert.match(await page.locator('.ask-foot').textContent(), /^Using m\. Your question and a short summary/);
  await page.evaluate(async () => Tindo.advisor.openAdvisorSettings(await api('advisor_settings'), await api('ask_service')));
  await m.modalTitle(page);
  await page.locator('#advVelmora').click();
  assert.equal(await m.toastIs(page, 'Ask Tindo now uses Velmora\'s service'), false);
  assert.equal((await server.call('ask_service')).on, true);
  m.noErrors(view);
});
