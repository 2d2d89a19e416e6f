// The Google Drive backup from the Settings screen, against the real program and a stand-in
// Google on 127.0.0.1: connecting through the browser sign-in, the backup password, backing up,
// the list of backups, bringing one back, the daily switch and disconnecting.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');
const { startFake } = require('./fake_http');

const TOKEN = { access_token: 'ya29.stand-in', refresh_token: '1//stand-in-refresh' };
const TAIL = '\r\n--tindo-backup-part--\r\n';

let google;
let server;
let browser;
let view;
let backups = []; // what the stand-in lists in the backup folder
const files = {}; // id -> the bytes it sends for that file
let uploadStatus = 200; // what the stand-in answers an upload, and with which message
let uploadMessage = '';
let listFails = false; // the backup folder cannot be read

function stand(req) {
  if (req.method === 'POST' && req.path === '/token') return { body: TOKEN };
  if (req.method === 'POST' && req.path === '/revoke') return { body: {} };
  if (req.method === 'POST' && req.path === '/upload/drive/v3/files') {
    return uploadStatus === 200 ? { body: { id: 'new-file' } } : { status: uploadStatus, body: { error: { message: uploadMessage } } };
  }
  if (req.method === 'GET' && req.path === '/drive/v3/files') {
    if (/mimeType/.test(req.query.q || '')) return { body: { files: [{ id: 'folder-1' }] } };
    return listFails ? { status: 500, body: { error: { message: 'Backend Error' } } } : { body: { files: backups } };
  }
  if (req.method === 'GET' && req.path.startsWith('/drive/v3/files/')) {
    const file = files[req.path.slice('/drive/v3/files/'.length)];
    return file ? { body: file, headers: { 'Content-Type': 'application/octet-stream' } } : { status: 404, body: { error: { message: 'File not found' } } };
  }
  if (req.method === 'DELETE') return { status: 204 };
  return null;
}

before(async () => {
  google = await startFake(stand);
  server = await h.startServer({
    TINDO_GOOGLE_CLIENT_ID: 'stand-in.apps.googleusercontent.com',
    TINDO_GOOGLE_CLIENT_SECRET: 'stand-in-secret',
    TINDO_GOOGLE_AUTH_URL: google.url + '/auth',
    TINDO_GOOGLE_TOKEN_URL: google.url + '/token',
    TINDO_GOOGLE_API_URL: google.url + '/drive/v3',
    TINDO_GOOGLE_UPLOAD_URL: google.url + '/upload/drive/v3',
  });
  browser = await h.launchBrowser();
  await server.invoke('save_business_profile', { profile: { name: 'Before Drive', kind: 'shop' } });
  view = await kampalaPage();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
  if (google) await google.close();
});

// A page whose clock reads Kampala time, like the program's, so Google's UTC times show as the
// owner sees them. The page's timed Drive backup is answered "not sent", so only the owner's
// presses reach the stand-in.
async function kampalaPage() {
  const context = await browser.newContext({ viewport: { width: 1240, height: 820 }, reducedMotion: 'reduce', timezoneId: 'Africa/Kampala' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e && e.stack ? e.stack : e)));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push('console: ' + m.text());
  });
  await page.route('**/invoke/drive_auto_backup', (route) => route.fulfill({ json: { ok: false } }));
  await page.goto(server.url);
  await h.started(page);
  return { context, page, errors };
}

const text = (page, sel) => page.locator(sel).textContent();
const squash = (s) => s.replace(/\s+/g, ' ').trim();
const seen = (method, path) => google.requests.filter((r) => r.method === method && r.path === path);
const lastBackupRow = (page) => page.$$eval('#set-drive .list-row > *', (es) => es.map((e) => e.textContent));
const uploads = () => seen('POST', '/upload/drive/v3/files');

async function openSettings(page) {
  await page.evaluate(() => { const card = document.querySelector('#set-backup'); if (card) card.dataset.old = '1'; });
  await page.locator('#nav [data-page="settings"]').click();
  await page.waitForSelector('#set-backup:not([data-old])');
}

// Waits for Settings to be drawn again after a flow that ends in a redraw.
async function markCard(page) {
  await page.evaluate(() => { document.querySelector('#set-backup').dataset.old = '1'; });
}
async function redrawn(page) {
  await page.waitForSelector('#set-backup:not([data-old])');
}

async function toastSays(page, expected) {
  await page.waitForFunction((t) => document.querySelector('#toast').textContent === t, expected);
  return /err/.test(await page.locator('#toast').getAttribute('class'));
}

// Plays the owner's browser: the program asks for Google's page to be opened (in serve mode it
// writes the address on its error output), and Google sends the browser back to the program.
async function signInAtGoogle(nth, refuse) {
  const opened = () => server.stderr.filter((l) => l.startsWith('{"open":')).map((l) => JSON.parse(l).open);
  await m.until(() => opened()[nth], 'the program opened Google\'s page');
  const url = opened()[nth];
  const asked = new URL(url);
  assert.equal(asked.origin + asked.pathname, google.url + '/auth');
  const back = new URL(asked.searchParams.get('redirect_uri'));
  back.searchParams.set('state', asked.searchParams.get('state'));
  if (refuse) back.searchParams.set('error', 'access_denied');
  else back.searchParams.set('code', '4/code-' + nth);
  const page = await fetch(back);
  assert.match(await page.text(), refuse ? /Tindo was not connected/ : /Almost done/);
}

test('a failing drive state ends the drawing of Settings', async () => {
  const { page } = view;
  await page.route('**/invoke/drive_status', (route) => route.fulfill({ json: { error: 'Database is busy, try again' } }));
  await page.locator('#nav [data-page="settings"]').click();
  assert.equal(await toastSays(page, 'Database is busy, try again'), true);
  assert.equal(await page.locator('#set-backup').count(), 0);
  await page.unroute('**/invoke/drive_status');
});

test('not connected: the card offers to connect; a refused sign-in changes nothing, a finished one ends on the choice, and Escape means Later', async () => {
  const { page } = view;
  await openSettings(page);
  assert.deepEqual(await page.$$eval('#sg-backup .set-cards > .card', (cs) => cs.map((c) => c.id)), ['set-backup', 'set-drive', 'set-wifi']);
  assert.equal(squash(await text(page, '#set-drive h2')), 'Google Drive backup');
  assert.equal(await text(page, '#set-drive > p:first-of-type'), 'Keep a locked copy of your books in your own Google Drive, made by itself every day. ' +
    'If this computer is lost, sign in on a new one and get your books back.');
  assert.deepEqual(await page.$$eval('#set-drive button', (bs) => bs.map((b) => [b.id, b.textContent, b.className])),
    [['drOn', 'Connect Google Drive', 'btn primary']]);
  assert.equal(await text(page, '#set-drive .small'), 'Google opens in your browser and asks you to allow Tindo. Tindo can only see the backup files ' +
    'it makes itself, nothing else in your Drive. Every backup is locked with a password before it leaves this device.');

  // Refused at Google: the back end's text, and the card as it was.
  for (const [nth, refuse] of [[0, true], [1, false]]) {
    if (refuse) await markCard(page);
    await page.locator('#drOn').click();
    await page.waitForFunction(() => document.querySelector('#drOn').textContent === 'Waiting for Google in your browser…');
    assert.equal(await page.locator('#drOn').isDisabled(), true);
    await signInAtGoogle(nth, refuse);
    if (!refuse) break;
    assert.equal(await toastSays(page, 'Google sign-in was cancelled'), true);
    await redrawn(page);
    assert.equal(await page.locator('#drOn:not([disabled])').textContent(), 'Connect Google Drive');
  }
  await toastSays(page, 'Google Drive is connected');
  await page.waitForSelector('#dcStart');
  assert.equal(squash(await text(page, '#modalCard h3')), 'Google Drive is connected');
  assert.equal(await text(page, '#modalCard h3 + p'), 'What do you want to do on this computer?');
  assert.deepEqual(await page.$$eval('#modalCard .more-list button', (bs) => bs.map((b) => b.innerHTML)),
    ['<b>Start backing up these books</b>', '<b>Get my books back from Google Drive</b>']);
  assert.equal(await text(page, '#dcNo'), 'Later');
  const exchange = seen('POST', '/token');
  assert.equal(exchange.length, 1);
  assert.equal(new URLSearchParams(exchange[0].text()).get('code'), '4/code-1');

  await markCard(page);
  await page.keyboard.press('Escape');
  await redrawn(page);
  assert.equal(await page.locator('#modal.hidden').count(), 1);
  assert.equal(await text(page, '#set-drive > p:first-of-type'), 'Connected. Choose a backup password to start.');
  assert.deepEqual(await lastBackupRow(page), ['Last backup', 'Not yet']);
  assert.equal(await page.locator('#drAuto').isChecked(), true);
  assert.deepEqual(await page.$$eval('#set-drive .btn-grid button', (bs) => bs.map((b) => [b.id, b.textContent])),
    [['drNow', 'Back up to Drive now'], ['drRestore', 'Restore from Drive…'], ['drPass', 'Choose backup password'], ['drOff', 'Disconnect']]);
  assert.match(await page.locator('#drOff').getAttribute('class'), /danger/);
  assert.equal(await page.locator('#drError').count(), 0);
});

test('backing up without a password asks for one; five characters or a different second entry send nothing', async () => {
  const { page } = view;
  await page.locator('#drNow').click();
  await page.waitForSelector('#dpf');
  assert.equal(squash(await text(page, '#modalCard h3')), 'Backup password');
  assert.equal(await text(page, '#dpf > p'), 'Every backup is locked with this password before it goes to Google Drive. ' +
    'You need it to get your books back on a new device.');
  assert.deepEqual(await page.$$eval('#dpf input', (is) => is.map((i) => [i.id, i.type, i.autocomplete])),
    [['dp1', 'password', 'new-password'], ['dp2', 'password', 'new-password']]);
  assert.equal(await text(page, '#dpf .callout'), 'Write this password down. Nobody, not even Velmora or Google, can open your backups without it.');
  const sent = [];
  page.on('request', (r) => { if (r.url().includes('/invoke/drive_set_password')) sent.push(r.url()); });
  for (const [a, b, said] of [['12345', '12345', 'Use a password of at least 6 letters or numbers'],
    ['drive-pass-1', 'drive-pass-2', 'The two passwords are not the same']]) {
    await page.locator('#dp1').fill(a);
    await page.locator('#dp2').fill(b);
    await page.locator('#dpSave').click();
    assert.equal(await toastSays(page, said), true, said);
    await page.evaluate(() => { document.querySelector('#toast').textContent = ''; });
  }
  assert.deepEqual(sent, []);
  assert.equal((await server.invoke('drive_status')).ok.has_password, false);
  assert.equal(uploads().length, 0);

  await markCard(page);
  await page.locator('#dp1').fill('drive-pass');
  await page.locator('#dp2').fill('drive-pass');
  await page.locator('#dpSave').click();
  await toastSays(page, 'Backup is in your Google Drive');
  await redrawn(page);
  assert.equal(uploads().length, 1);
  const body = uploads()[0].body.toString('latin1');
  assert.ok(body.startsWith('--tindo-backup-part\r\n'));
  const file = body.slice(body.indexOf('\r\n\r\n', body.indexOf('application/octet-stream')) + 4, body.length - TAIL.length);
  assert.equal(file.slice(0, 8), 'TINDOBK1');
  files.mine = Buffer.from(file, 'latin1');

  assert.equal(await text(page, '#set-drive > p:first-of-type'), 'Once a day while Tindo is open, a locked backup goes to the folder Tindo backups ' +
    'in your Google Drive. The last ten are kept.');
  assert.deepEqual(await lastBackupRow(page), ['Last backup', '2026-03-15 10:00']);
  assert.equal(await text(page, '#drPass'), 'Change backup password');
});

test('the daily switch only stores its setting', async () => {
  const { page } = view;
  for (const [on, said] of [[false, 'Daily Drive backup off'], [true, 'Daily Drive backup on']]) {
    await page.locator('#drAuto').setChecked(on);
    await toastSays(page, said);
    assert.equal((await server.invoke('drive_status')).ok.auto, on);
  }
});

test('a failed backup shows Google\'s refusal, as text, until one works', async () => {
  const { page } = view;
  for (const [status, message, said] of [
    [403, 'The user\'s Drive storage quota has been exceeded.', 'Your Google Drive is full.'],
    [500, '<img src=x onerror="window.hacked=1">', 'Google said no (500: <img src=x onerror="window.hacked=1">). Try again in a few minutes; if it keeps happening, connect Google Drive again in Settings.'],
  ]) {
    uploadStatus = status;
    uploadMessage = message;
    await markCard(page);
    await page.locator('#drNow').click();
    assert.equal(await toastSays(page, said), true);
    await redrawn(page);
    assert.equal(await text(page, '#drError'), 'The last backup did not work: ' + said);
  }
  assert.equal(await page.evaluate(() => window.hacked), undefined);
  uploadStatus = 200;
  await markCard(page);
  await page.locator('#drNow').click();
  await toastSays(page, 'Backup is in your Google Drive');
  await redrawn(page);
  assert.equal(await page.locator('#drError').count(), 0);
});

test('the list of Drive backups: sizes in KB, times in local time or as they came, and none', async () => {
  const { page } = view;
  backups = [
    { id: 'mine', name: 'Tindo-backup-20260315-1000.tindo', createdTime: '2026-03-15T07:00:00.000Z', size: '300' },
    { id: 'old', name: 'Tindo-backup-20260102-2359.tindo', createdTime: '2026-01-02T20:59:00Z', size: '1600' },
    { id: 'odd', name: 'Tindo-backup-x.tindo', createdTime: 'last <i>Tuesday</i>', size: '204800' },
    { id: 'notes', name: 'notes.txt', createdTime: '2026-01-01T00:00:00Z', size: '5' },
  ];
  await page.locator('#drRestore').click();
  await page.waitForSelector('[data-drb]');
  assert.equal(squash(await text(page, '#modalCard h3')), 'Restore from Google Drive');
  assert.equal(await text(page, '#modalCard h3 + p'), 'Pick the backup to bring back. Newest first.');
  assert.deepEqual(await page.$$eval('[data-drb]', (bs) => bs.map((b) => [b.dataset.drb, b.querySelector('b').textContent, b.querySelector('.muted').textContent])),
    [['mine', '15 Mar 10:00', '1 KB'], ['old', '2 Jan 23:59', '2 KB'], ['odd', 'last <i>Tuesday</i>', '200 KB']]);
  await page.locator('#drbNo').click();
  await page.waitForSelector('#modal.hidden', { state: 'attached' });

  backups = [];
  await page.locator('#drRestore').click();
  await page.waitForSelector('#drbNo');
  assert.equal(await text(page, '#modalCard h3 + p'), 'There are no Tindo backups in this Google Drive yet.');
  assert.deepEqual(await page.$$eval('#modalCard button:not(.sheet-x)', (bs) => bs.map((b) => b.textContent)), ['Close']);
  await page.locator('#drbNo').click();
  await page.waitForSelector('#modal.hidden', { state: 'attached' });
});

test('bringing a Drive backup back: a wrong password changes nothing, the right one restores', async () => {
  const { page } = view;
  backups = [{ id: 'mine', name: 'Tindo-backup-20260315-1000.tindo', createdTime: '2026-03-15T07:00:00.000Z', size: String(files.mine.length) }];
  await server.invoke('save_business_profile', { profile: { name: 'After Drive', kind: 'shop' } });
  const business = async () => (await server.invoke('bootstrap')).ok.business.name;

  // Cancel at the password, then at the question: nothing happens.
  for (const step of ['password', 'question']) {
    await page.locator('#drRestore').click();
    await page.locator('[data-drb="mine"]').click();
    await page.waitForSelector('#sbValue');
    if (step === 'password') {
      await page.locator('#sbNo').click();
    } else {
      await page.locator('#sbValue').fill('drive-pass');
      await page.locator('#sbValue').press('Enter');
      await page.waitForSelector('#cbNo');
      await page.locator('#cbNo').click();
    }
    await page.waitForSelector('#modal.hidden', { state: 'attached' });
  }
  assert.equal(seen('GET', '/drive/v3/files/mine').length, 0);

  await page.locator('#drRestore').click();
  await page.locator('[data-drb="mine"]').click();
  await page.waitForSelector('#sbValue');
  assert.equal(squash(await text(page, '#modalCard h3')), 'Backup password');
  assert.equal(await text(page, '#sbForm .field span'), 'Password of your Drive backups');
  assert.equal(await page.locator('#sbValue').getAttribute('type'), 'password');
  await page.locator('#sbValue').fill('not-the-pass');
  await page.locator('#sbValue').press('Enter');
  await page.waitForSelector('#cbYes');
  assert.equal(await text(page, '#modalCard p'), 'Replace all current data with this backup? A safety copy of today\'s data is kept first.');
  assert.equal(await text(page, '#cbYes'), 'Restore');
  await page.locator('#cbYes').click();
  assert.equal(await toastSays(page, 'That password does not open this backup'), true);
  assert.equal(await business(), 'After Drive');

  await page.locator('#drRestore').click();
  await page.locator('[data-drb="mine"]').click();
  await page.locator('#sbValue').fill('drive-pass');
  await page.locator('#sbValue').press('Enter');
  await page.locator('#cbYes').click();
  await toastSays(page, 'Your books are back');
  await page.waitForFunction(() => state.page === 'overview' && document.querySelector('.brand-sub').textContent === 'Before Drive');
  assert.equal(await business(), 'Before Drive');
  assert.equal((await server.invoke('drive_status')).ok.connected, true);
});

test('disconnecting asks first, then forgets the sign-in', async () => {
  const { page } = view;
  await openSettings(page);
  await page.locator('#drOff').click();
  await page.waitForSelector('#cbNo');
  assert.equal(await text(page, '#modalCard p'), 'Stop backing up to Google Drive from this device? Backups already in your Drive stay there.');
  assert.equal(await text(page, '#cbYes'), 'Disconnect');
  await page.locator('#cbNo').click();
  assert.equal((await server.invoke('drive_status')).ok.connected, true);
  assert.equal(seen('POST', '/revoke').length, 0);

  await markCard(page);
  await page.locator('#drOff').click();
  await page.locator('#cbYes').click();
  await toastSays(page, 'Google Drive disconnected');
  await redrawn(page);
  assert.equal(await page.locator('#drOn').count(), 1);
  assert.equal(seen('POST', '/revoke').length, 1);
  assert.equal((await server.invoke('drive_status')).ok.has_password, false);
});

test('on a phone host without its own sign-in the computer sign-in runs; "Start backing up" chooses a password and backs up', async () => {
  const { page } = view;
  await page.evaluate(() => { window.TindoDrive = { open: (url) => { window.hostOpened = url; } }; });
  const before = uploads().length;
  await page.locator('#drOn').click();
  await signInAtGoogle(2);
  await page.waitForSelector('#dcStart');
  assert.equal(await page.evaluate(() => window.hostOpened), undefined);
  // A list that cannot be read leaves the choice open.
  listFails = true;
  await page.locator('#dcGet').click();
  assert.equal(await toastSays(page, 'Google said no (500: Backend Error). Try again in a few minutes; if it keeps happening, connect Google Drive again in Settings.'), true);
  assert.equal(await page.locator('#dcStart').isVisible(), true);
  listFails = false;
  await page.locator('#dcStart').click();
  await page.waitForSelector('#dpf');
  await markCard(page);
  await page.locator('#dp1').fill('second-pass');
  await page.locator('#dp2').fill('second-pass');
  await page.locator('#dpSave').click();
  await toastSays(page, 'First backup is in your Google Drive');
  await redrawn(page);
  assert.equal(uploads().length, before + 1);
  assert.equal(await text(page, '#drPass'), 'Change backup password');
});

test('a phone host\'s own sign-in gets Google\'s address, and the page is drawn again', async () => {
  const { page } = view;
  await server.invoke('drive_disconnect');
  await openSettings(page);
  await page.route('**/invoke/drive_app_begin', (route) => route.fulfill({ json: { ok: 'https://accounts.example/sign-in?x=1' } }));
  await markCard(page);
  await page.locator('#drOn').click();
  await page.waitForFunction(() => window.hostOpened === 'https://accounts.example/sign-in?x=1');
  await redrawn(page);
  assert.equal(await text(page, '#drOn'), 'Connect Google Drive');
  assert.equal(await page.locator('#drOn').isDisabled(), false);
  await page.unroute('**/invoke/drive_app_begin');
  await page.evaluate(() => { delete window.TindoDrive; });
  assert.deepEqual(view.errors, []);
});

test('the Drive card and windows in Luganda', async () => {
  await m.inLanguage(server, { language: 'lg' }, async () => {
    const lg = await kampalaPage();
    const { page } = lg;
    await openSettings(page);
    assert.equal(squash(await text(page, '#set-drive h2')), 'Kkopi ku Google Drive');
    assert.equal(await text(page, '#drOn'), 'Yunga Google Drive');
    assert.equal(await text(page, '#set-drive > p:first-of-type'),
      'Kuuma kkopi esibiddwa ey\'ebitabo byo mu Google Drive yo, ekolebwa yokka buli lunaku. Singa kompyuta eno kibula, yingira ku kipya ofune ebitabo byo.');
    await page.evaluate(() => { Tindo.backup.openDrivePassword(); });
    await page.waitForSelector('#dpf');
    assert.equal(squash(await text(page, '#modalCard h3')), 'Ekigambo ekyekusifu eky\'okkopi');
    assert.equal(await text(page, '#dpSave'), 'Tereka ekigambo ekyekusifu');
    await page.locator('#dp1').fill('12345');
    await page.locator('#dpSave').click();
    await toastSays(page, 'Kozesa ekigambo ekyekusifu eky\'ennukuta oba ennamba waakiri 6');
    await page.locator('#dpNo').click();
    assert.deepEqual(lg.errors, []);
    await lg.context.close();
  });
});
