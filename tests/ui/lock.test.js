// The PIN lock as the owner meets it: setting, changing and removing the PIN with the recovery
// code shown once, the lock screen after "Lock now" and after two minutes out of sight, and
// opening it with the PIN, the recovery code and a reset code from support, against the real
// program. The test plays support itself: it holds the support key pair and opens the escrow.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const h = require('./harness');
const m = require('./money_support');

const CODE_FORM = /^[2-9A-HJKMNP-Z]{5}(-[2-9A-HJKMNP-Z]{5}){3}$/;
const BUSINESS = { name: 'Atim Traders', kind: 'shop', owner: 'Grace Atim', phone: '0772 555666', pay_to: '' };

// The support key pair; the program gets the public half.
const support = (() => {
  const { publicKey, privateKey } = crypto.generateKeyPairSync('x25519');
  const raw = Buffer.from(publicKey.export({ format: 'jwk' }).x, 'base64url');
  return { privateKey, raw, hex: raw.toString('hex') };
})();

// What support does with a reset request: open the escrow (ephemeral public key, nonce, sealed
// data key and identity) and answer the data key with the first two bytes of its SHA-256.
function resetCodeFor(requestText) {
  const escrow = Buffer.from(/SR1-([0-9A-Fa-f]+)/.exec(requestText)[1], 'hex');
  assert.equal(escrow.length, 156);
  const ephemeral = escrow.subarray(0, 32);
  const nonce = escrow.subarray(32, 44);
  const sealed = escrow.subarray(44, 140);
  const tag = escrow.subarray(140);
  const theirs = crypto.createPublicKey({ key: { kty: 'OKP', crv: 'X25519', x: ephemeral.toString('base64url') }, format: 'jwk' });
  const shared = crypto.diffieHellman({ privateKey: support.privateKey, publicKey: theirs });
  const key = crypto.createHash('sha256').update('TINDO-ESCROW-v01').update(shared).update(ephemeral).update(support.raw).digest();
  const open = crypto.createDecipheriv('chacha20-poly1305', key, nonce, { authTagLength: 16 });
  open.setAuthTag(tag);
  const plain = Buffer.concat([open.update(sealed), open.final()]);
  const dataKey = plain.subarray(0, 32);
  const check = crypto.createHash('sha256').update(dataKey).digest().subarray(0, 2);
  return {
    identity: plain.subarray(32).toString('utf8').replace(/\0+$/, ''),
    // Written as support might send it: lower-case prefix, blanks between byte pairs.
    code: 'sc1-' + Buffer.concat([dataKey, check]).toString('hex').toUpperCase().replace(/(..)/g, '$1 ').trim(),
  };
}

let server;
let browser;
let view;
let recovery; // the recovery code shown when the PIN was set

before(async () => {
  server = await h.startServer({ TINDO_SUPPORT_PUBLIC_KEY: support.hex });
  browser = await h.launchBrowser();
  await server.invoke('save_business_profile', { profile: BUSINESS });
  view = await h.openPage(browser, server);
  // As in the window: a shell bridge takes the calls, so links go to the shell's opener.
  await view.page.evaluate(() => { window.__TINDO__ = { invoke: (cmd, args) => httpInvoke(cmd, args) }; });
  await view.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.origin });
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

const lockShown = (page) => page.evaluate(() => !document.querySelector('#lock').classList.contains('hidden'));
const text = (page, sel) => page.locator(sel).textContent();
const visibleCard = (page) => page.$eval('#lock', (l) => Array.from(l.querySelectorAll('.lock-card')).filter((c) => !c.classList.contains('hidden')).map((c) => c.id).join());

// Runs `act`, which ends in a drawing of Settings, and waits for that drawing: the PIN card on
// show before it has the same buttons, and a press on it could land just as it is replaced.
async function settingsRedrawn(page, act) {
  await page.evaluate(() => { const card = document.querySelector('#set-pin'); if (card) card.dataset.old = '1'; });
  const result = await act();
  await page.waitForSelector('#set-pin:not([data-old])');
  return result;
}

// Goes to Settings and waits for a fresh drawing, also when Settings is on show already.
function openSettings(page) {
  return settingsRedrawn(page, () => page.locator('#nav [data-page="settings"]').click());
}

async function lockNow(page) {
  await openSettings(page);
  await page.locator('#pinLock').click();
  await page.waitForSelector('#lock:not(.hidden)');
}

async function typePin(page, pin) {
  await page.locator('#lockPin').fill(pin);
  await page.keyboard.press('Enter');
}

async function expectLockError(page, sel, message) {
  await page.waitForFunction(([s, m]) => document.querySelector(s).textContent === m, [sel, message]);
}

// The lock has gone and the overview has been drawn in place of the screen locked from.
async function unlocked(page) {
  await page.waitForSelector('#lock.hidden', { state: 'attached' });
  await page.waitForFunction(() => state.page === 'overview' && !document.querySelector('#set-pin') &&
    document.querySelector('#page h1'));
}

// Writes the code down and closes the window; answers the code shown.
async function writeDownCode(page) {
  await page.waitForSelector('#recShow');
  const code = await text(page, '#recShow');
  assert.match(code, CODE_FORM);
  await page.locator('#recDone').check();
  await page.locator('#recOk').click();
  await page.waitForSelector('#recShow', { state: 'detached' });
  return code;
}

test('setting a PIN locks the data file and shows the recovery code once', async () => {
  const { page } = view;
  await openSettings(page);
  assert.equal(await text(page, '#set-pin p'), 'Set a PIN of 4 to 6 digits. It keeps other people out of Tindo on this computer and locks the data file, so your books cannot be read without it.');
  await page.locator('#pinSet').click();
  await page.waitForSelector('#pinf');
  assert.equal(await text(page, '#modalCard h3'), 'Set a PIN');
  assert.equal(await page.locator('#pinCur').count(), 0);
  assert.deepEqual(await page.$$eval('#pinf input', (is) => is.map((i) => [i.id, i.type, i.inputMode, i.maxLength])),
    [['pinNew', 'password', 'numeric', 6], ['pinNew2', 'password', 'numeric', 6]]);
  assert.equal(await page.locator('#pinFinger').count(), 0, 'no fingerprint reader on a computer');
  assert.match(await text(page, '#pinf .callout'), /^The PIN also locks your data file/);

  for (const [pin, again, message] of [['2468', '2469', 'The two PINs are not the same'], ['12a4', '12a4', 'A PIN is 4 to 6 digits'],
    ['123', '123', 'A PIN is 4 to 6 digits'], ['', '', 'A PIN is 4 to 6 digits']]) {
    await page.locator('#pinNew').fill(pin);
    await page.locator('#pinNew2').fill(again);
    await page.locator('#pinSave').click();
    await page.waitForFunction((m) => document.querySelector('#toast.err') && document.querySelector('#toast').textContent === m, message);
    await page.evaluate(() => document.querySelector('#toast').classList.add('hidden'));
  }
  assert.equal((await server.invoke('lock_status')).ok.has_pin, false, 'nothing was sent');

  await page.locator('#pinNew').fill('2468');
  await page.locator('#pinNew2').fill('2468');
  await page.locator('#pinSave').click();
  await page.waitForSelector('#recShow');
  assert.equal(await text(page, '#modalCard h3'), 'Write down your recovery code');
  assert.equal(await page.locator('#modalCard .sheet-x').count(), 0, 'no close button');
  assert.equal(await text(page, '#modalCard .callout'), 'Tindo shows this code only once. Write it on paper and keep it away from this computer. ' +
    'If you lose the PIN and this code, Velmora support can reset the PIN after checking that it is you.');
  assert.ok(await page.locator('#recOk').isDisabled());
  await page.keyboard.press('Escape');
  await page.mouse.click(5, 5);
  assert.ok(await page.locator('#recShow').isVisible(), 'Escape and the backdrop leave it open');
  await page.locator('#recDone').check();
  assert.ok(await page.locator('#recOk').isEnabled());
  await page.locator('#recDone').uncheck();
  assert.ok(await page.locator('#recOk').isDisabled());
  await page.locator('#recCopy').click();
  await page.waitForFunction(() => document.querySelector('#toast').textContent === 'Copied');
  const shown = await text(page, '#recShow');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), shown);
  recovery = await writeDownCode(page);

  await page.waitForSelector('#pinLock');
  assert.equal(await text(page, '#set-pin p'), 'Tindo asks for your PIN each time it opens. Your data file is locked with it too, so your books cannot ' +
    'be read without the PIN or your recovery code. If you lose both, Velmora support can reset the PIN after checking that it is you.');
  assert.deepEqual(await page.$$eval('#set-pin .btn-row button', (bs) => bs.map((b) => b.textContent)),
    ['Lock now', 'Change PIN', 'New recovery code', 'Remove PIN']);
  assert.equal(await page.locator('#pinProtect').count(), 0);
  assert.deepEqual((await server.invoke('lock_status')).ok, { has_pin: true, locked: false, protected: true, support: true });
});

test('"Lock now" covers the screen at once; the PIN opens it and the overview is drawn', async () => {
  const { page } = view;
  await lockNow(page);
  assert.equal(await text(page, '#page h1'), 'Settings', 'the lock lies over the page');
  assert.equal(await visibleCard(page), 'lockForm');
  await page.waitForSelector('#lockForgot:not(.hidden)');
  await page.waitForSelector('#recSupport:not(.hidden)', { state: 'attached' });
  assert.equal((await server.invoke('bootstrap')).error, 'Tindo is locked. Enter your PIN first.');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'lockPin');

  // Only digits count, at most six, and typing never sends by itself.
  await page.locator('#lockPin').fill('12a4');
  assert.equal(await page.locator('#lockPin').inputValue(), '124');
  assert.deepEqual(await page.$$eval('#pinDots i', (is) => is.map((i) => i.className)), ['on', 'on', 'on', '']);
  await page.evaluate(() => ['5', '6', '7', 'back', '8'].forEach((k) => document.querySelector('#keypad [data-k="' + k + '"]').click()));
  assert.equal(await page.locator('#lockPin').inputValue(), '124568');
  assert.equal(await page.locator('#pinDots i.on').count(), 6);
  assert.ok(await lockShown(page));

  // A press on the card puts the focus back in the PIN box.
  await page.locator('#lockForm h2').click();
  assert.equal(await page.evaluate(() => document.activeElement.id), 'lockPin');

  await typePin(page, '1111');
  await expectLockError(page, '#lockErr', 'That PIN is not right. Try again.');
  assert.equal(await page.locator('#lockPin').inputValue(), '');
  assert.match(await page.locator('#pinDots').getAttribute('class'), /wrong/);
  await page.keyboard.type('2');
  assert.equal(await text(page, '#lockErr'), '', 'typing clears the error');
  await typePin(page, '2468');
  await unlocked(page);
  assert.equal(await page.locator('#nav .active').getAttribute('data-page'), 'overview');
});

test('the recovery code opens the books with a new PIN', async () => {
  const { page } = view;
  await lockNow(page);
  await page.waitForSelector('#lockForgot:not(.hidden)');
  await page.locator('#lockForgot').click();
  assert.equal(await visibleCard(page), 'recForm');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'recCode');
  assert.deepEqual(await page.$$eval('#recPin', (is) => is.map((i) => [i.type, i.placeholder])), [['password', 'New PIN']]);

  await page.locator('#recForm').getByRole('button', { name: 'Open Tindo' }).click();
  assert.equal(await text(page, '#recErr'), '', 'an empty code does nothing');
  await page.locator('#recCode').fill(recovery);
  await page.locator('#recPin').fill('13a5');
  await page.locator('#recPin').press('Enter');
  await expectLockError(page, '#recErr', 'Choose a new PIN of 4 to 6 digits.');

  await page.locator('#recCode').fill('22222-22222-22222-22222');
  await page.locator('#recPin').fill('1357');
  await page.locator('#recPin').press('Enter');
  await expectLockError(page, '#recErr', 'That recovery code is not right. Check each letter.');
  assert.ok(await lockShown(page));

  // Blanks, dashes and letter case do not matter.
  await page.locator('#recCode').fill(' ' + recovery.replace(/-/g, ' ').toLowerCase() + ' ');
  await page.locator('#recPin').press('Enter');
  await unlocked(page);
  await page.waitForFunction(() => document.querySelector('#toast').textContent === 'Tindo is open. Your new PIN is saved.');

  // The next showing starts on the PIN form, with the code boxes emptied.
  await lockNow(page);
  assert.equal(await visibleCard(page), 'lockForm');
  assert.deepEqual(await page.evaluate(() => [document.querySelector('#recCode').value, document.querySelector('#recPin').value]), ['', '']);
  await page.locator('#lockForgot').click();
  assert.equal(await text(page, '#recErr'), '', 'the error line is emptied when the form opens');
  await page.locator('#recBack').click();
  assert.equal(await visibleCard(page), 'lockForm');
  await typePin(page, '1357');
  await unlocked(page);
});

test('support resets a lost PIN and recovery code', async () => {
  const { page } = view;
  await lockNow(page);
  await page.waitForSelector('#lockForgot:not(.hidden)');
  await page.locator('#lockForgot').click();
  await page.waitForSelector('#recSupport:not(.hidden)');
  await page.locator('#recSupport').click();
  assert.equal(await visibleCard(page), 'supResetForm');

  const request = (await server.invoke('support_reset_request')).ok;
  assert.equal(request.available, true);
  await page.locator('#supCopy').click();
  await page.waitForFunction(() => document.querySelector('#toast').textContent === 'Request copied. Send it to Velmora support.');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  assert.equal(copied, request.request);

  const opened = [];
  await page.route('**/invoke/open_message', async (route) => {
    opened.push(JSON.parse(route.request().postData()));
    await route.fulfill({ json: { ok: null } });
  });
  await page.locator('#supSend').click();
  await m.until(() => opened.length > 0);
  assert.deepEqual(opened, [{ url: request.whatsapp }]);
  await page.unroute('**/invoke/open_message');

  const reset = resetCodeFor(copied);
  assert.equal(reset.identity, 'Atim Traders | 0772 555666', 'the escrow names whose books these are');

  await page.locator('#supCode').fill('SC1-00');
  await page.locator('#supPin').fill('8642');
  await page.locator('#supPin').press('Enter');
  await expectLockError(page, '#supErr', 'That reset code is not right. Copy it exactly as Velmora sent it.');
  await page.locator('#supCode').fill(reset.code);
  await page.locator('#supPin').fill('86x2');
  await page.locator('#supPin').press('Enter');
  await expectLockError(page, '#supErr', 'Choose a new PIN of 4 to 6 digits.');
  await page.locator('#supPin').fill('8642');
  await page.locator('#supPin').press('Enter');

  const fresh = await writeDownCode(page);
  assert.notEqual(fresh, recovery);
  await unlocked(page);
  await page.waitForFunction(() => document.querySelector('#toast').textContent === 'Tindo is open. Your new PIN is saved.');
  recovery = fresh;

  await lockNow(page);
  await typePin(page, '8642');
  await unlocked(page);
});

test('two minutes out of sight lock the page again, over an open window', async () => {
  const context = await browser.newContext({ viewport: { width: 1240, height: 820 }, reducedMotion: 'reduce' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  let lockCalls = 0;
  await page.route('**/invoke/lock_now', (route) => {
    lockCalls++;
    return route.continue();
  });
  await page.clock.install();
  await page.goto(server.url);
  await h.started(page);
  const sight = (hidden) => page.evaluate((v) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => v });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);

  // The timer: hidden for 119 s nothing happens; at 120 s the page locks itself.
  await openSettings(page);
  await sight(true);
  await page.clock.fastForward(119000);
  assert.equal(lockCalls, 0);
  assert.equal(await lockShown(page), false);
  await page.clock.fastForward(2000);
  await page.waitForSelector('#lock:not(.hidden)');
  assert.equal(lockCalls, 1);
  assert.equal((await server.invoke('lock_status')).ok.locked, true);
  await sight(false);
  await typePin(page, '8642');
  await page.waitForSelector('#lock.hidden', { state: 'attached' });
  assert.equal(lockCalls, 1, 'coming back while the lock shows asks nothing more');
  await page.waitForFunction(() => !relocking); // the relock ends by redrawing the screen

  // Coming back after 121 s locks even when the timer never ran; a window stays under it.
  await page.locator('#setBiz').click();
  await page.waitForSelector('#bizf');
  await sight(true);
  await page.clock.setSystemTime((await page.evaluate(() => Date.now())) + 121000);
  await sight(false);
  await page.waitForSelector('#lock:not(.hidden)');
  assert.equal(lockCalls, 2);
  await page.keyboard.press('Escape');
  assert.ok(await page.locator('#bizf').isVisible(), 'the window stays under the lock');
  await typePin(page, '8642');
  await page.waitForSelector('#lock.hidden', { state: 'attached' });
  assert.ok(await page.locator('#bizf').isVisible(), 'and is still there after the PIN');
  assert.equal(await text(page, '#page h1'), 'Settings');

  // The lock lies above the welcome flow too.
  await page.evaluate(() => { closeModal(); Tindo.welcome.openWelcome(1); });
  await page.waitForSelector('#welcome .step-1');
  await sight(true);
  await page.clock.setSystemTime((await page.evaluate(() => Date.now())) + 125000);
  await sight(false);
  await page.waitForSelector('#lock:not(.hidden)');
  const topmost = () => page.evaluate(() => {
    const el = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
    return el.closest('#lock') ? 'lock' : el.closest('#welcome') ? 'welcome' : el.tagName;
  });
  assert.equal(await topmost(), 'lock');
  await typePin(page, '8642');
  await page.waitForSelector('#lock.hidden', { state: 'attached' });
  assert.equal(await topmost(), 'welcome', 'the welcome waits where it was');
  assert.deepEqual(errors, []);
  await context.close();
});

test('two tabs: locking in one shows the PIN screen in the other; a locked reply shows it too, never a toast', async () => {
  const context = await browser.newContext({ viewport: { width: 1240, height: 820 }, reducedMotion: 'reduce' });
  const one = await context.newPage();
  const two = await context.newPage();
  const errors = [];
  for (const p of [one, two]) {
    p.on('pageerror', (e) => errors.push(String(e)));
    await p.goto(server.url);
    await h.started(p);
  }
  const redToast = (p) => p.evaluate(() => {
    const t = document.querySelector('#toast');
    return t.classList.contains('err') && !t.classList.contains('hidden') ? t.textContent : '';
  });
  const sight = (p, hidden) => p.evaluate((v) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => v });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);

  // "Lock now" in one tab: the other, with the editor open, shows the PIN screen over it.
  await two.locator('#addBtn').click();
  await two.waitForSelector('#txForm');
  await lockNow(one);
  await two.waitForSelector('#lock:not(.hidden)');
  await typePin(two, '8642');
  await two.waitForSelector('#lock.hidden', { state: 'attached' });
  assert.ok(await two.locator('#txForm').isVisible(), 'the editor waits under the lock');
  await typePin(one, '8642');
  await one.waitForSelector('#lock.hidden', { state: 'attached' });

  // Locked where no tab heard it (the window, another browser): a save answers with the PIN
  // screen, and the save goes through once the PIN is in.
  assert.equal((await server.invoke('lock_now')).ok, true);
  await two.locator('#tAmount').fill('4321');
  await two.locator('#tPayee').fill('Tab two shop');
  await two.locator('#catChips [data-c]').first().click();
  await two.locator('#txForm button[type="submit"]').click();
  await two.waitForSelector('#lock:not(.hidden)');
  assert.equal(await redToast(two), '', 'no red toast for a locked reply');
  await typePin(two, '8642');
  await two.waitForSelector('#lock.hidden', { state: 'attached' });
  await two.locator('#txForm button[type="submit"]').click();
  await two.waitForSelector('#txForm', { state: 'detached' });

  // The tab that comes back into view asks: it shows the PIN screen, and once open it shows the
  // change saved in the other tab.
  await sight(one, true);
  assert.equal((await server.invoke('lock_now')).ok, true);
  await sight(one, false);
  await one.waitForSelector('#lock:not(.hidden)');
  await typePin(one, '8642');
  await one.waitForSelector('#lock.hidden', { state: 'attached' });
  await one.waitForFunction(() => document.querySelector('#page').textContent.includes('Tab two shop'));
  assert.equal(await redToast(one), '');
  assert.deepEqual(errors, []);
  await context.close();
});

test('changing the PIN keeps the recovery code; a new code and removing the PIN', async () => {
  const { page } = view;
  await openSettings(page);
  await page.locator('#pinChange').click();
  await page.waitForSelector('#pinf');
  assert.equal(await text(page, '#modalCard h3'), 'Change PIN');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'pinCur');
  assert.equal(await page.locator('#pinCur').getAttribute('type'), 'password');
  assert.equal(await text(page, '#pinf .callout'), 'Your recovery code stays the same.');
  await page.locator('#pinCur').fill('0000');
  await page.locator('#pinNew').fill('97531');
  await page.locator('#pinNew2').fill('97531');
  await page.locator('#pinSave').click();
  await page.waitForFunction(() => document.querySelector('#toast').textContent === 'The current PIN is not right');
  assert.ok(await page.locator('#pinf').isVisible(), 'the window stays');
  assert.equal(await text(page, '#pinSave'), 'Save PIN');
  await page.locator('#pinCur').fill('8642');
  await settingsRedrawn(page, () => page.locator('#pinSave').click());
  await page.waitForFunction(() => document.querySelector('#toast').textContent === 'PIN saved');
  await page.waitForSelector('#pinf', { state: 'detached' });
  await page.waitForSelector('#pinLock');
  assert.equal(await page.locator('#recShow').count(), 0, 'no new recovery code');

  await page.locator('#pinNewCode').click();
  assert.equal(await text(page, '#modalCard p'), 'Make a new recovery code? The old code stops working.');
  await page.getByRole('button', { name: 'New code' }).click();
  await page.waitForSelector('#sbValue');
  assert.equal(await text(page, '#modalCard h3'), 'New recovery code');
  assert.equal(await text(page, '#modalCard label span'), 'Enter your PIN');
  assert.equal(await page.locator('#sbValue').getAttribute('type'), 'password');
  await page.locator('#sbValue').fill('8642');
  await page.locator('#sbValue').press('Enter');
  await page.waitForFunction(() => document.querySelector('#toast').textContent === 'That PIN is not right');
  await page.locator('#pinNewCode').click();
  await page.getByRole('button', { name: 'New code' }).click();
  await page.locator('#sbValue').fill('97531');
  const code = await settingsRedrawn(page, async () => {
    await page.locator('#sbValue').press('Enter');
    return writeDownCode(page);
  });
  assert.notEqual(code, recovery);
  await page.waitForSelector('#pinLock');

  await page.locator('#pinRemove').click();
  await page.waitForSelector('#sbValue');
  assert.equal(await text(page, '#modalCard h3'), 'Remove PIN');
  assert.equal(await text(page, '#modalCard label span'), 'Enter your current PIN');
  assert.equal(await text(page, '#sbForm button[type=submit]'), 'Remove PIN', 'the button says what it does');
  await page.locator('#sbValue').fill('8642');
  await page.locator('#sbValue').press('Enter');
  await page.waitForFunction(() => document.querySelector('#toast').textContent === 'The current PIN is not right');
  await page.locator('#pinRemove').click();
  await page.locator('#sbValue').fill('97531');
  await page.locator('#sbValue').press('Enter');
  await page.waitForFunction(() => document.querySelector('#toast').textContent === 'PIN removed');
  await page.waitForSelector('#pinSet');
  assert.deepEqual((await server.invoke('lock_status')).ok, { has_pin: false, locked: false, protected: false, support: true });
});

test('wrong PINs in a row start waits, told by the back end', async () => {
  const { page } = view;
  assert.equal(typeof (await server.invoke('set_pin', { current: null, pin: '2468' })).ok, 'string');
  await lockNow(page);
  for (let i = 1; i <= 5; i++) {
    await typePin(page, '000' + i);
    await expectLockError(page, '#lockErr', 'That PIN is not right. Try again.');
    await page.evaluate(() => { document.querySelector('#lockErr').textContent = ''; });
  }
  // The seconds left are counted on the back end's clock from the fifth wrong try (its own
  // tests hold that clock still and read exactly 30); the page shows the reply it got, word
  // for word, however long this machine took between the two tries.
  const refused = page.waitForResponse((r) => r.url().endsWith('/invoke/unlock'));
  await typePin(page, '2468');
  const said = (await (await refused).json()).error;
  const wait = /^Too many wrong tries\. Wait (\d+) seconds, then try again\.$/.exec(said);
  assert.ok(wait && Number(wait[1]) >= 1 && Number(wait[1]) <= 30, said);
  await expectLockError(page, '#lockErr', said);
  assert.equal(await page.locator('#lockPin').inputValue(), '');
  assert.match(await page.locator('#pinDots').getAttribute('class'), /wrong/);
  assert.ok(await lockShown(page));

  // Longer waits arrive the same way and show as the back end words them.
  await page.route('**/invoke/unlock', (route) => route.fulfill({ json: { error: 'Too many wrong tries. Wait 2 minutes, then try again.' } }));
  await typePin(page, '2468');
  await expectLockError(page, '#lockErr', 'Too many wrong tries. Wait 2 minutes, then try again.');
  await page.unroute('**/invoke/unlock');
  assert.deepEqual(view.errors, []);
});
