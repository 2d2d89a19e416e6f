// The Settings cards of the receipt reader, the Luganda voice and updates, against the real
// program with its outside services (hosted service, update feed) as fakes on 127.0.0.1.
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

// The update tests reach the installing step. The program runs from a copy, so whatever that
// step does, the built program file is never replaced.
const copyDir = fs.mkdtempSync(path.join(os.tmpdir(), 'tindo-bin-'));
const builtProgram = process.env.TINDO_BINARY || path.resolve(__dirname, '..', '..', 'build', 'tindo');
process.env.TINDO_BINARY = path.join(copyDir, 'tindo');
fs.copyFileSync(builtProgram, process.env.TINDO_BINARY);
fs.chmodSync(process.env.TINDO_BINARY, 0o755);

const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');
const { startFake } = require('./fake_http');

let browser;
before(async () => {
  browser = await h.launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
  fs.rmSync(copyDir, { recursive: true, force: true });
});

// Goes to Settings and waits for a fresh drawing, also when Settings is on show already.
async function openSettings(page) {
  await page.evaluate(() => { const card = document.querySelector('#set-pin'); if (card) card.dataset.old = '1'; });
  await page.locator('#nav [data-page="settings"]').click();
  await page.waitForSelector('#set-pin:not([data-old])');
  await m.calm(page);
}

// Waits until the Settings page has been drawn again after `act`.
async function redrawnSettings(page, act) {
  await page.evaluate(() => { document.querySelector('#set-pin').dataset.old = '1'; });
  await act();
  await page.waitForSelector('#set-pin:not([data-old])');
  await m.calm(page);
}

const cardIds = (page, group) => page.$$eval('#sg-' + group + ' .set-card', (cs) => cs.map((c) => c.id));

describe('receipt photos and the Luganda voice', () => {
  let plain;
  let hosted;
  let service;
  before(async () => {
    service = await startFake(() => ({ status: 500, body: { error: 'not expected in these tests' } }));
    plain = await m.startBooks();
    hosted = await m.startBooks({ TINDO_HOSTED_URL: service.url + '/api' });
  });
  after(async () => {
    if (plain) await plain.stop();
    if (hosted) await hosted.stop();
    if (service) await service.close();
  });

  test('the voice card shows unless the hosted service is there and the voice is off; the receipt card names its reader', async () => {
    const cases = [
      { server: () => plain, voice: false, cards: ['set-rem', 'set-rc', 'set-voice'], reader: 'the same service that answers Ask Tindo' },
      { server: () => plain, voice: true, cards: ['set-rem', 'set-rc', 'set-voice'], reader: 'the same service that answers Ask Tindo' },
      { server: () => hosted, voice: false, cards: ['set-rem', 'set-rc'], reader: 'Velmora\'s Ask Tindo service' },
      { server: () => hosted, voice: true, cards: ['set-rem', 'set-rc', 'set-voice'], reader: 'Velmora\'s Ask Tindo service' },
      // A failed status read counts as no hosted service.
      { server: () => hosted, voice: false, failing: true, cards: ['set-rem', 'set-rc', 'set-voice'], reader: 'the same service that answers Ask Tindo' },
    ];
    for (const c of cases) {
      const server = c.server();
      const label = (server === hosted ? 'hosted' : 'own service') + ', voice ' + (c.voice ? 'on' : 'off') + (c.failing ? ', status read fails' : '');
      assert.equal((await server.call('save_voice_token', { token: c.voice ? 'tok-' + label : '' })).enabled, c.voice, label);
      const view = await h.openPage(browser, server);
      if (c.failing) await view.page.route('**/invoke/ask_service', (route) => route.fulfill({ json: { error: 'Database is busy, try again' } }));
      await openSettings(view.page);
      const features = (await cardIds(view.page, 'features')).filter((id) => ['set-rem', 'set-rc', 'set-voice'].includes(id));
      assert.deepEqual(features, c.cards, label);
      assert.equal(await view.page.locator('#set-rc > p').textContent(),
        'Take a photo of a paper receipt and Tindo fills in the amount, date and shop for you to check. The photo is read by ' +
        c.reader + '. Only the photo is sent, never your books.', label);
      m.noErrors(view);
      await view.close();
    }
    await plain.call('save_voice_token', { token: '' });
    assert.equal(service.requests.length, 0, 'drawing the cards asks the hosted service nothing');
  });

  test('the receipt switch saves at once, says so and is drawn from the stored setting', async () => {
    const view = await h.openPage(browser, plain);
    const { page } = view;
    await openSettings(page);
    assert.equal(await page.locator('#rcOn').isChecked(), false, 'new books do not read receipts');
    assert.equal(await page.locator('#set-rc .set-row').textContent(), 'Read receipt photos');
    assert.equal(await page.locator('#set-rc h2').textContent(), 'Receipt photos');
    for (const on of [true, false, true]) {
      await page.locator('#rcOn').click();
      assert.equal(await m.toastIs(page, on ? 'Receipt photos on' : 'Receipt photos off'), false);
      assert.equal((await plain.call('receipt_settings')).enabled, on);
      await openSettings(page);
      assert.equal(await page.locator('#rcOn').isChecked(), on);
    }
    await plain.call('save_receipt_settings', { enabled: false });
    m.noErrors(view);
    await view.close();
  });

  test('the voice token: a password box, pasted first, saved, never shown back, and turned off', async () => {
    const view = await h.openPage(browser, plain);
    const { page } = view;
    await openSettings(page);
    const box = page.locator('#vsToken');
    const card = async () => ({
      state: await page.locator('#set-voice .vs-state').textContent(),
      type: await box.getAttribute('type'),
      autocomplete: await box.getAttribute('autocomplete'),
      hint: await box.getAttribute('placeholder'),
      value: await box.inputValue(),
      buttons: await m.texts(page, '#set-voice button'),
    });
    assert.deepEqual(await card(), {
      state: 'Off. Paste your Sunbird AI access token to turn it on.', type: 'password', autocomplete: 'off',
      hint: 'Sunbird AI access token', value: '', buttons: ['Save'],
    });
    assert.equal(await page.locator('#set-voice h2').textContent(), 'Luganda voice');

    for (const typed of ['', '   ']) {
      await box.fill(typed);
      await page.locator('#vsSave').click();
      assert.equal(await m.toastIs(page, 'Paste the token first'), true, JSON.stringify(typed));
    }
    assert.equal((await plain.call('voice_settings')).enabled, false);

    const token = 'sb-secret-<b>Tok</b>-Quokka';
    await box.fill('  ' + token + '  ');
    assert.equal(await box.getAttribute('type'), 'password', 'the pasted token is not shown as text');
    await redrawnSettings(page, () => page.locator('#vsSave').click());
    assert.equal(await m.toastIs(page, 'Luganda voice is on'), false);
    assert.equal((await plain.call('voice_settings')).enabled, true);
    assert.deepEqual(await card(), {
      state: 'On. A Sunbird AI token is saved.', type: 'password', autocomplete: 'off',
      hint: 'Paste a new token to replace it', value: '', buttons: ['Save', 'Turn off'],
    });
    assert.match(await page.locator('#vsOff').getAttribute('class'), /\bdanger\b/);
    const shown = await page.evaluate(() => document.documentElement.outerHTML + JSON.stringify(state));
    assert.equal(shown.includes('Quokka'), false, 'the saved token is not in the page');

    await redrawnSettings(page, () => page.locator('#vsOff').click());
    assert.equal(await m.toastIs(page, 'Luganda voice is off'), false);
    assert.equal((await plain.call('voice_settings')).enabled, false);
    assert.equal((await card()).state, 'Off. Paste your Sunbird AI access token to turn it on.');
    assert.equal(await page.locator('#vsOff').count(), 0);
    m.noErrors(view);
    await view.close();
  });

  test('a refused save shows the program\'s sentence in a red toast and the page stays as it was', async () => {
    const view = await h.openPage(browser, plain);
    const { page } = view;
    const refusal = 'Database is busy, try again';
    await page.route(/\/invoke\/(save_receipt_settings|save_voice_token)$/, (route) => route.fulfill({ json: { error: refusal } }));
    await openSettings(page);
    await page.evaluate(() => { document.querySelector('#set-pin').dataset.old = '1'; });
    const cases = [
      { what: 'receipt switch', act: () => page.locator('#rcOn').click() },
      { what: 'voice token', act: async () => { await page.locator('#vsToken').fill('tok-1'); await page.locator('#vsSave').click(); } },
    ];
    for (const c of cases) {
      await c.act();
      assert.equal(await m.toastIs(page, refusal), true, c.what);
    }
    assert.equal(await page.locator('#set-pin[data-old]').count(), 1, 'the page was not drawn again');
    assert.equal(await page.locator('#vsToken').inputValue(), 'tok-1');
    assert.deepEqual([(await plain.call('receipt_settings')).enabled, (await plain.call('voice_settings')).enabled], [false, false]);
    m.noErrors(view);
    await view.close();
  });

  test('in Luganda', async () => {
    await m.inLanguage(plain, { language: 'lg' }, async () => {
      const view = await h.openPage(browser, plain);
      const { page } = view;
      await openSettings(page);
      assert.equal(await page.locator('#set-rc h2').textContent(), 'Ebifaananyi bya lisiiti');
      assert.equal(await page.locator('#set-rc > p').textContent(),
        'Kuba ekifaananyi kya lisiiti ey\'olupapula, Tindo ejjuze omuwendo, olunaku n\'edduuka, ggwe okikebere. Ekifaananyi kisomebwa ' +
        'empeereza y\'emu eddamu mu Buuza Tindo. Ekifaananyi kyokka kye kisindikibwa, ebitabo byo tebisindikibwa.');
      assert.equal(await page.locator('#set-rc .set-row').textContent(), 'Soma ebifaananyi bya lisiiti');
      assert.equal(await page.locator('#set-voice h2').textContent(), 'Eddoboozi ery\'Oluganda');
      assert.equal(await page.locator('#set-voice .vs-state').textContent(), 'Kiggiddwako. Teekamu akabonero ko aka Sunbird AI okukiteeka ku.');
      assert.equal(await page.locator('#vsToken').getAttribute('placeholder'), 'Akabonero ka Sunbird AI');
      await page.locator('#rcOn').click();
      assert.equal(await m.toastIs(page, 'Ebifaananyi bya lisiiti biri ku'), false);
      await page.locator('#vsSave').click();
      assert.equal(await m.toastIs(page, 'Sooka oteekemu akabonero'), true);
      m.noErrors(view);
      await view.close();
      await plain.call('save_receipt_settings', { enabled: false });
    });
  });
});

describe('updates', () => {
  // The feed's signing key, made fresh for each run.
  const keys = crypto.generateKeyPairSync('ed25519');
  const publicHex = Buffer.from(keys.publicKey.export({ format: 'jwk' }).x, 'base64url').toString('hex');
  const sign = (bytes) => crypto.sign(null, Buffer.from(bytes), keys.privateKey).toString('base64');

  let feed;
  let server;
  let current;
  before(async () => {
    feed = await startFake(() => undefined);
    server = await m.startBooks({ TINDO_UPDATE_ENDPOINT: feed.url + '/feed.json', TINDO_UPDATE_PUBKEY: publicHex });
    feed.answer(() => ({ body: { version: '0.0.1', notes: '' } }));
    current = (await server.call('update_check')).current;
  });
  after(async () => {
    if (server) await server.stop();
    if (feed) await feed.close();
  });

  // The feed offers `version`; its download is `bytes`, signed as `signed`.
  function offer(version, notes, bytes, signed) {
    feed.answer((req) => {
      if (req.path === '/feed.json') return { body: { version, notes, url: feed.url + '/tindo-' + version, signature: sign(signed) } };
      if (req.path === '/tindo-' + version) return { headers: { 'Content-Type': 'application/octet-stream' }, body: bytes };
      return undefined;
    });
  }

  // A page whose clock stands still, so the start-up check runs only when the test moves it.
  async function stillPage() {
    const context = await browser.newContext({ viewport: { width: 1240, height: 820 }, reducedMotion: 'reduce' });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await m.holdClock(page);
    await page.goto(server.url);
    await h.started(page);
    return { context, page, errors, close: () => context.close() };
  }

  const updLine = (page) => page.locator('#set-upd .upd-line').textContent();

  test('a copy without an update feed has no updates card', async () => {
    const bare = await m.startBooks();
    try {
      assert.equal((await bare.call('update_configured')), false);
      const view = await h.openPage(browser, bare);
      await openSettings(view.page);
      assert.deepEqual(await cardIds(view.page, 'app'), ['set-look', 'set-keys', 'set-about']);
      m.noErrors(view);
      await view.close();
    } finally {
      await bare.stop();
    }
  });

  test('the card follows the start-up check and "Check for updates"; a refused install puts the button back', async () => {
    offer(current, '', 'same', 'same');
    const view = await stillPage();
    const { page } = view;
    await openSettings(page);
    assert.deepEqual(await cardIds(page, 'app'), ['set-look', 'set-upd', 'set-keys', 'set-about']);
    assert.equal(await page.locator('#set-upd h2').textContent(), 'Updates');
    assert.equal(await updLine(page), 'Tindo looks for a newer version when it opens.', 'no check has answered yet');
    assert.equal(await page.locator('#updCheck').textContent(), 'Check for updates');

    // The start-up check finds a newer release; Settings shows it from the page state.
    const notes = 'Faster <b>reports</b>\n<img src=x onerror="window.hit=1">';
    offer('99.0.0', notes, 'new program', 'other bytes');
    // Eight seconds from the timers' start, two frames after the first screen.
    await page.clock.runFor(8100);
    assert.equal(await m.toastIs(page, 'A newer Tindo is ready. Open Settings to update.'), false);
    await openSettings(page);
    assert.equal(await page.locator('#set-upd b').first().textContent(), 'A newer Tindo is ready.');
    assert.equal(await page.locator('#set-upd .upd-notes').textContent(), notes);
    assert.equal(await page.locator('#set-upd img, #set-upd .upd-notes b').count(), 0, 'the notes are text, not markup');
    assert.equal(await page.locator('#set-upd .set-foot').textContent(),
      'Tindo downloads the new version from Velmora, checks it really is from Velmora, installs it and opens again. Your books are not touched.');
    assert.equal(await page.locator('#updCheck').count(), 0);

    // "Update now": the download is held until the button shows it is busy; the signature
    // does not hold, so the back end refuses and the button comes back.
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    const answered = feed.requests.length;
    feed.answer(async (req) => {
      if (req.path === '/feed.json') return { body: { version: '99.0.0', notes, url: feed.url + '/tindo-99', signature: sign('other bytes') } };
      if (req.path === '/tindo-99') {
        await held;
        return { body: 'new program' };
      }
      return undefined;
    });
    await page.locator('#updNow').click();
    await page.waitForFunction(() => document.querySelector('#updNow').textContent === 'Downloading…');
    assert.equal(await page.locator('#updNow').isDisabled(), true);
    await m.until(() => feed.requests.slice(answered).some((r) => r.path === '/tindo-99'));
    release();
    assert.equal(await m.toastIs(page,
      'The update could not be installed. Nothing was changed. (The update\'s signature does not match)'), true);
    assert.equal(await page.locator('#updNow').textContent(), 'Update now');
    assert.equal(await page.locator('#updNow').isDisabled(), false);
    assert.deepEqual(fs.readFileSync(process.env.TINDO_BINARY), fs.readFileSync(builtProgram), 'the program file is untouched');
    assert.equal((await server.call('update_configured')), true, 'the program still runs');

    await openSettings(page);
    assert.equal(await page.locator('#updNow').count(), 1, 'the start-up answer still stands');
    assert.equal(await page.evaluate(() => window.hit), undefined);
    assert.deepEqual(view.errors, []);
    await view.close();
  });

  test('"Check for updates" shows a failed check on the card, then "You have the newest Tindo."', async () => {
    const view = await stillPage();
    const { page } = view;
    feed.answer(() => ({ status: 503, body: 'down' }));
    await openSettings(page);
    await redrawnSettings(page, async () => {
      await page.locator('#updCheck').click();
    });
    assert.equal(await updLine(page), 'Could not check for updates. Check the internet and try again. (The update feed answered 503)');
    assert.deepEqual(await page.evaluate(() => state.update), {
      error: 'Could not check for updates. Check the internet and try again. (The update feed answered 503)',
    });

    let let_go;
    const checking = new Promise((resolve) => { let_go = resolve; });
    feed.answer(async () => {
      await checking;
      return { body: { version: current, notes: '' } };
    });
    await redrawnSettings(page, async () => {
      await page.locator('#updCheck').click();
      await page.waitForFunction(() => document.querySelector('#updCheck').textContent === 'Checking…');
      assert.equal(await page.locator('#updCheck').isDisabled(), true);
      let_go();
    });
    assert.equal(await updLine(page), 'You have the newest Tindo.');
    assert.equal(await page.evaluate(() => state.update.current), current);
    assert.deepEqual(view.errors, []);
    await view.close();
  });

  test('in Kiswahili', async () => {
    await m.inLanguage(server, { currency: 'KES', language: 'sw' }, async () => {
      feed.answer(() => ({ body: { version: current, notes: '' } }));
      const view = await stillPage();
      const { page } = view;
      await openSettings(page);
      assert.equal(await page.locator('#set-upd h2').textContent(), 'Masasisho');
      assert.equal(await updLine(page), 'Tindo hutafuta toleo jipya inapofunguka.');
      await redrawnSettings(page, () => page.locator('#updCheck').click());
      assert.equal(await updLine(page), 'Una Tindo mpya kabisa.');
      assert.equal(await page.locator('#updCheck').textContent(), 'Angalia masasisho');
      assert.equal(await page.locator('#set-rc h2').textContent(), 'Picha za risiti');
      assert.equal(await page.locator('#set-voice .vs-state').textContent(), 'Imezimwa. Bandika tokeni yako ya Sunbird AI ili kuiwasha.');
      assert.deepEqual(view.errors, []);
      await view.close();
    });
  });
});
