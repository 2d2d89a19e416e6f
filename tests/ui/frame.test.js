// The page frame as the owner meets it: side menu on a computer, tab bar and More sheet on a
// phone, changing screen, windows, keys, the phone's Back button and the error toast.
'use strict';

const { test, before, after, describe } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

const MENU = [
  ['overview', 'Overview'], ['transactions', 'Transactions'], ['sell', 'Quick sale'],
  ['sms', 'Mobile Money SMS'], ['owed', 'Money owed'], ['forecast', 'Forecast'],
  ['report', 'Business report'], ['orders', 'Orders'], ['ask', 'Ask Tindo'], ['budgets', 'Budgets'],
  ['plans', 'Bills & Goals'], ['accounts', 'Accounts'], ['history', 'History'], ['help', 'Help'],
  ['settings', 'Settings'],
];
const MONTH_PAGES = ['overview', 'transactions', 'orders', 'budgets'];

let server;
let browser;
let desk; // 1240 x 820, reduced motion
let phone; // 390 x 844, touch, reduced motion

before(async () => {
  server = await h.startServer();
  browser = await h.launchBrowser();
  desk = await h.openPage(browser, server);
  phone = await h.openPage(browser, server, { width: 390, height: 844, hasTouch: true });
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

const title = (page) => page.locator('#page h1').textContent();

async function screenIs(page, label) {
  await page.waitForFunction((l) => {
    const h1 = document.querySelector('#page h1');
    return h1 && h1.textContent === l;
  }, label);
}

async function menu(page, label) {
  await page.locator('#nav').getByRole('button', { name: label, exact: true }).click();
  await screenIs(page, label);
}

// Holds the page's reads of `name` until the returned release is called; each then gets `answer`.
async function holdReads(page, name, answer) {
  let release;
  const held = new Promise((r) => { release = r; });
  await page.route('**/invoke/' + name, async (route) => {
    await held;
    await answer(route);
  });
  return release;
}

const modalShown = (page) => page.evaluate(() => !document.querySelector('#modal').classList.contains('hidden'));

async function openAdd(page) {
  await page.locator('#addBtn').click();
  await page.waitForSelector('#modal:not(.hidden) h3');
}

describe('on a computer', () => {
  test('the frame shows the side menu, the top strip and no tab bar', async () => {
    const { page } = desk;
    assert.equal(await page.title(), 'Tindo');
    assert.ok(await page.locator('.sidebar').isVisible());
    assert.ok(!(await page.locator('#tabbar').isVisible()));
    const labels = await page.locator('#nav button').evaluateAll((bs) => bs.map((b) => [b.dataset.page, b.textContent.trim()]));
    assert.deepEqual(labels, MENU);
    assert.equal(await page.locator('#nav button.active').getAttribute('data-page'), 'overview');
    assert.equal(await page.locator('#nav svg.i').count(), 15, 'every menu entry has its icon');
    assert.equal(await page.locator('#monthLabel').textContent(), 'March 2026');
    assert.equal(await page.locator('#sideBalance').textContent(), 'UGX 0');
    assert.equal(await page.locator('.brand-sub').textContent(), 'Track every shilling');
    for (const name of ['− Expense', '+ Income', 'Add transaction N']) {
      assert.ok(await page.getByRole('button', { name, exact: true }).isVisible(), name);
    }
    assert.equal(await title(page), 'Overview');
  });

  test('the serve key moves from the address into session storage', async () => {
    const { page } = desk;
    // Once the first screen is painted: until then the address's key serves a reload.
    await page.waitForFunction(() => window.location.hash === '');
    assert.equal(await page.evaluate(() => sessionStorage.getItem('tindo_key')), server.key);
  });

  test('pages come with the content security policy', async () => {
    const res = await fetch(server.origin + '/');
    // The one script written into the page runs by its hash (tests/ui/page_files.test.js).
    assert.match(res.headers.get('content-security-policy'), new RegExp('^' +
      "default-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data: blob:; " +
      "media-src 'self' data: blob:; script-src 'self' 'sha256-[A-Za-z0-9+/]{43}='; connect-src 'self'$"));
  });

  test('every menu entry changes screen and marks itself', async () => {
    const { page } = desk;
    for (const [name, label] of MENU) {
      await menu(page, label);
      const marks = await page.evaluate(() => ({
        nav: Array.from(document.querySelectorAll('#nav .active')).map((b) => b.dataset.page),
        tab: Array.from(document.querySelectorAll('#tabbar .active')).map((b) => b.dataset.tab),
        noMonth: document.querySelector('.topbar').classList.contains('no-month'),
        page: state.page,
      }));
      assert.deepEqual(marks.nav, [name], label);
      assert.equal(marks.page, name);
      assert.deepEqual(marks.tab, ['overview', 'transactions', 'owed'].includes(name) ? [name] : ['more'], label);
      assert.equal(marks.noMonth, !MONTH_PAGES.includes(name), label);
      assert.equal(await page.locator('#monthLabel').isVisible(), MONTH_PAGES.includes(name), label);
    }
    await menu(page, 'Overview');
  });

  test('the Transactions entry always opens the whole list', async () => {
    const { page } = desk;
    await page.evaluate(() => { state.filter.search = 'rent'; state.filter.kind = 'expense'; });
    await menu(page, 'Transactions');
    assert.deepEqual(await page.evaluate(() => state.filter), { search: '', kind: '', scope: '', account_id: '', category_id: '' });
    await menu(page, 'Overview');
  });

  test('the month arrows and arrow keys move the month, on every screen', async () => {
    const { page } = desk;
    await page.locator('#prevMonth').click();
    await page.waitForFunction(() => document.querySelector('#monthLabel').textContent === 'February 2026');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await page.waitForFunction(() => document.querySelector('#monthLabel').textContent === 'April 2026');
    await page.locator('#nextMonth').click();
    await page.waitForFunction(() => state.month === '2026-05');
    // Settings shows no month, yet the keys still move it; the next month screen shows it.
    await menu(page, 'Settings');
    assert.ok(!(await page.locator('#prevMonth').isVisible()));
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await page.waitForFunction(() => state.month === '2026-03');
    await menu(page, 'Budgets');
    assert.equal(await page.locator('#monthLabel').textContent(), 'March 2026');
    await menu(page, 'Overview');
  });

  test('windows close by Escape, the close button and a press on the backdrop', async () => {
    const { page } = desk;
    await page.keyboard.press('n');
    await page.waitForSelector('#modal:not(.hidden) h3');
    assert.equal(await page.locator('#modalCard h3').innerText(), 'New transaction');
    await page.keyboard.press('Escape');
    assert.equal(await modalShown(page), false);

    await openAdd(page);
    await page.getByRole('button', { name: 'Close', exact: true }).first().click();
    assert.equal(await modalShown(page), false);

    await page.getByRole('button', { name: '− Expense' }).click();
    await page.waitForSelector('#modal:not(.hidden)');
    // Pressing inside the window and letting go outside keeps it.
    const card = await page.locator('#modalCard').boundingBox();
    await page.mouse.move(card.x + card.width / 2, card.y + 10);
    await page.mouse.down();
    await page.mouse.move(5, 5);
    await page.mouse.up();
    assert.equal(await modalShown(page), true);
    await page.mouse.move(5, 5);
    await page.mouse.down();
    await page.mouse.up();
    assert.equal(await modalShown(page), false);

    await page.getByRole('button', { name: '+ Income' }).click();
    await page.waitForSelector('#modal:not(.hidden)');
    await page.locator('#modalCard').getByRole('button', { name: 'Close', exact: true }).last().click();
    assert.equal(await modalShown(page), false);
  });

  test('N opens a new transaction only when nothing else takes the key', async () => {
    const { page } = desk;
    await page.evaluate(() => {
      document.querySelector('#page').insertAdjacentHTML('beforeend', '<input id="probeBox">');
    });
    await page.locator('#probeBox').click();
    await page.keyboard.press('n');
    assert.equal(await page.locator('#probeBox').inputValue(), 'n');
    assert.equal(await modalShown(page), false);
    // Escape still closes a window while typing in one of its fields.
    await page.evaluate(() => { window.answer = promptBox('Opening balance', 'Amount (UGX)', true); });
    await page.locator('#pbValue').press('n');
    assert.equal(await page.locator('#modalCard h3').innerText(), 'Opening balance');
    await page.locator('#pbValue').press('Escape');
    assert.equal(await modalShown(page), false);
    await page.locator('#probeBox').evaluate((el) => el.remove());
  });

  test('the stock questions answer through their own buttons', async () => {
    const { page } = desk;
    await page.evaluate(() => { window.answer = confirmBox('Delete this bill?', 'Delete'); });
    const del = page.locator('#modalCard').getByRole('button', { name: 'Delete', exact: true });
    assert.match(await del.getAttribute('class'), /primary danger/);
    assert.equal(await page.locator('#modalCard h3').innerText(), 'Are you sure?');
    await del.click();
    assert.equal(await page.evaluate(() => window.answer), true);

    await page.evaluate(() => { window.answer = confirmBox('Mark this order as sent?'); });
    assert.doesNotMatch(await page.getByRole('button', { name: 'OK', exact: true }).getAttribute('class'), /danger/);
    await page.getByRole('button', { name: 'Cancel', exact: true }).click();
    assert.equal(await page.evaluate(() => window.answer), false);

    await page.evaluate(() => { window.answer = promptBox('Opening balance', 'Amount (UGX)', true); });
    await page.locator('#pbValue').pressSequentially('-1950000.5');
    assert.equal(await page.locator('#pbValue').inputValue(), '19,500,005');
    await page.locator('#pbValue').fill('');
    await page.locator('#pbValue').pressSequentially('1950000');
    assert.equal(await page.locator('#pbValue').inputValue(), '1,950,000');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => window.answer), 1950000);

    await page.evaluate(() => { window.answer = promptBox('Opening balance', 'Amount (UGX)', true); });
    await page.getByRole('button', { name: 'Save', exact: true }).click();
    assert.equal(await page.evaluate(() => window.answer), 0, 'an empty money box answers 0');

    await page.evaluate(() => { window.answer = promptBox('Remove PIN', 'Enter your current PIN'); });
    await page.locator('#pbValue').fill('0420');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => window.answer), '0420');

    await page.evaluate(() => { window.answer = promptBox('Remove PIN', 'Enter your current PIN'); });
    await page.getByRole('button', { name: 'Cancel', exact: true }).click();
    assert.equal(await page.evaluate(() => window.answer), null);
  });

  test('a held window closes only by its own button; a dismiss action runs once', async () => {
    const { page } = desk;
    await page.evaluate(() => {
      openModal('<h3>Write down your recovery code</h3><p>ABCDE</p><div class="modal-actions"><span></span>' +
        '<div class="right"><button type="button" class="btn primary" id="heldDone">Done</button></div></div>',
      (card) => { card.querySelector('#heldDone').onclick = closeModal; }, true);
    });
    assert.equal(await page.locator('#modalCard .sheet-x').count(), 0);
    await page.keyboard.press('Escape');
    await page.mouse.click(5, 5);
    await page.goBack();
    // The page's next frame comes after it has handled the step back.
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
    assert.equal(await modalShown(page), true);
    await page.getByRole('button', { name: 'Done' }).click();
    assert.equal(await modalShown(page), false);

    await page.evaluate(() => {
      window.dismissed = 0;
      openModal('<h3>Connect Google Drive</h3><div class="modal-actions"><span></span><div class="right">' +
        '<button type="button" class="btn" id="later">Later</button></div></div>',
      (card) => { card.querySelector('#later').onclick = closeModal; }, false, () => { window.dismissed++; });
    });
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    assert.equal(await page.evaluate(() => window.dismissed), 1);
    await page.evaluate(() => {
      openModal('<h3>Connect Google Drive</h3><button type="button" id="later">Later</button>',
        (card) => { card.querySelector('#later').onclick = closeModal; }, false, () => { window.dismissed++; });
    });
    await page.locator('#later').click();
    assert.equal(await page.evaluate(() => window.dismissed), 1, 'its own button is not a dismissal');
  });

  test('a window opened right after another closed keeps the history in step', async () => {
    const { page } = desk;
    await page.evaluate(() => openModal('<h3>One</h3><p>first</p>'));
    // The close takes its history entry back later; the new window's entry must follow it.
    await page.evaluate(() => { closeModal(); openModal('<h3>Two</h3><p>second</p>'); });
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => backDepth === 0 && skipPop === 0);
    assert.equal(await modalShown(page), false);
    await page.evaluate(() => openModal('<h3>Three</h3><p>third</p>'));
    await page.waitForFunction(() => backDepth === 1);
    await page.goBack();
    await page.waitForSelector('#modal.hidden', { state: 'attached' });
    assert.equal(await title(page), 'Overview');
    assert.equal(await page.evaluate(() => backDepth), 0);
  });

  test('the lock screen takes the keys', async () => {
    const { page } = desk;
    await openAdd(page);
    await page.evaluate(() => { Tindo.lock.askPin(true); });
    await page.waitForSelector('#lock:not(.hidden)');
    await page.keyboard.press('Escape');
    assert.equal(await modalShown(page), true, 'the window under the lock stays');
    await page.evaluate(() => {
      document.querySelector('#lock').classList.add('hidden');
      closeModal();
    });
  });

  test('a failed read keeps the screen and shows the back end\'s text in a red toast', async () => {
    const { page } = desk;
    await menu(page, 'Help');
    await page.route('**/invoke/bootstrap', (route) => route.fulfill({ json: { error: 'Database is busy, try again' } }));
    await page.locator('#nav').getByRole('button', { name: 'History', exact: true }).click();
    await page.waitForSelector('#toast.err:not(.hidden)');
    assert.equal(await page.locator('#toast').textContent(), 'Database is busy, try again');
    assert.equal(await title(page), 'Help');
    assert.equal(await page.locator('#nav .active').getAttribute('data-page'), 'history');
    await page.unroute('**/invoke/bootstrap');

    // The red toast's replacement by a later one is timed on a held clock, in its own test below.
    await menu(page, 'Overview');
  });

  test('a screen without its back end shows the back end\'s text as text', async () => {
    const { page } = desk;
    // A screen that shows its read's failure on the page itself, in the frame's empty-screen
    // block, takes the Ask Tindo screen's place for this test.
    await page.evaluate(() => {
      window.realAsk = PAGES.ask;
      PAGES.ask = { label: 'Ask Tindo', icon: 'spark', draw: async function () {
        let text = '';
        try {
          await api('chat_list', {});
        } catch (e) {
          text = esc(e);
        }
        $('#page').innerHTML = pageHead('Ask Tindo') + emptyState('alert', 'Ask Tindo', text);
      } };
    });
    await page.route('**/invoke/chat_list', (route) => route.fulfill({ json: { error: '<b>No</b> "chats" & more' } }));
    try {
      await menu(page, 'Ask Tindo');
      assert.equal(await page.locator('#page .empty p').textContent(), '<b>No</b> "chats" & more');
      assert.equal(await page.locator('#page .empty b').count(), 1, 'only the title is bold');
    } finally {
      await page.unroute('**/invoke/chat_list');
      await page.evaluate(() => { PAGES.ask = window.realAsk; });
    }
    await menu(page, 'Overview');
  });

  test('when two changes of screen overlap, only the last one draws', async () => {
    const { page } = desk;
    await m.readsDone(page); // starts the page's count of replies still to come
    // The overtaken screen's read is held until the newer screen has drawn, then answered.
    const releaseSummary = await holdReads(page, 'summary', (route) => route.fulfill({ json: { error: 'slow' } }));
    await menu(page, 'Help');
    await page.locator('#nav').getByRole('button', { name: 'Budgets', exact: true }).click();
    await page.locator('#nav').getByRole('button', { name: 'History', exact: true }).click();
    await screenIs(page, 'History');
    releaseSummary();
    await m.readsDone(page);
    assert.equal(await title(page), 'History');
    assert.equal(await page.evaluate(() => state.page), 'history');

    // A slow start-data read is overtaken the same way.
    let releaseBoot;
    const bootHeld = new Promise((r) => { releaseBoot = r; });
    let slow = true;
    await page.route('**/invoke/bootstrap', async (route) => {
      if (slow) {
        slow = false;
        await bootHeld;
      }
      await route.continue();
    });
    await page.locator('#nav').getByRole('button', { name: 'Accounts', exact: true }).click();
    await page.locator('#nav').getByRole('button', { name: 'Settings', exact: true }).click();
    await screenIs(page, 'Settings');
    releaseBoot();
    await m.readsDone(page);
    assert.equal(await title(page), 'Settings');
    await page.unroute('**/invoke/summary');
    await page.unroute('**/invoke/bootstrap');
    await menu(page, 'Overview');
  });

  test('a drawing overtaken while its own helpers still await never paints', async () => {
    const { page } = desk;
    await m.readsDone(page); // starts the page's count of replies still to come
    const release = await holdReads(page, 'support_info', (route) => route.continue());
    await page.evaluate(() => {
      PAGES.slow = { label: 'Slow', icon: 'home', draw: async (screen) => {
        for (let step = 0; step < 40; step++) await null; // helpers of its own, awaited first
        await screen.api('support_info');
        document.querySelector('#page').innerHTML = pageHead('Slow');
      } };
    });
    const asked = page.waitForRequest('**/invoke/support_info');
    const drawn = page.evaluate(() => go('slow'));
    await asked;
    await menu(page, 'History');
    release();
    await drawn;
    await m.readsDone(page);
    assert.equal(await title(page), 'History');
    await page.unroute('**/invoke/support_info');
    await menu(page, 'Overview');
  });

  test('the entrance plays on a new screen only, for the first ten blocks', async () => {
    const { page } = desk;
    await page.evaluate(() => {
      window.entrances = 0;
      const real = window.enter;
      window.enter = () => { window.entrances++; real(); };
      PAGES.probe = { label: 'Probe', icon: 'home', draw: async () => {
        document.querySelector('#page').innerHTML = pageHead('Probe') +
          Array.from({ length: 12 }, (_, i) => '<div class="card" id="c' + i + '"><div class="card">inner</div></div>').join('');
      } };
    });
    await page.evaluate(() => go('probe'));
    const rises = await page.evaluate(() => Array.from(document.querySelectorAll('#page .rise')).map((el) => [el.id, el.style.getPropertyValue('--i')]));
    assert.deepEqual(rises, Array.from({ length: 10 }, (_, i) => ['c' + i, String(i)]));
    await page.evaluate(() => go('probe'));
    assert.equal(await page.evaluate(() => window.entrances), 1, 'the same screen again plays no entrance');
    await menu(page, 'Overview');
    assert.equal(await page.evaluate(() => window.entrances), 2);
  });

  test('a new screen opens at its top, however far the last one was scrolled', async () => {
    const { page } = desk;
    await page.evaluate(() => {
      const tall = (name) => ({ label: name, icon: 'home', draw: async () => {
        document.querySelector('#page').innerHTML = pageHead(name) +
          Array.from({ length: 40 }, (_, i) => '<div class="card" style="height:120px">' + name + ' ' + i + '</div>').join('');
      } });
      PAGES.tallOne = tall('Tall one');
      PAGES.tallTwo = tall('Tall two');
    });
    const top = () => page.evaluate(() => document.querySelector('#page').scrollTop);
    await page.evaluate(() => go('tallOne'));
    assert.equal(await top(), 0);
    for (const [from, to] of [['tallOne', 'tallTwo'], ['tallTwo', 'tallOne']]) {
      await page.evaluate(() => { const p = document.querySelector('#page'); p.scrollTop = p.scrollHeight; });
      // The scroll is told at the next frame, as an owner's own scrolling is.
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      assert.ok(await top() > 1000, 'scrolled on ' + from);
      await page.evaluate((name) => go(name), to);
      assert.equal(await top(), 0, 'at the top of ' + to);
    }
    await menu(page, 'Overview');
  });

  test('the side balance adds up the accounts and the brand line shows the business', async () => {
    const { page } = desk;
    await page.route('**/invoke/bootstrap', async (route) => {
      const res = await route.fetch();
      const body = await res.json();
      body.ok.accounts = [{ id: 1, name: 'Cash', kind: 'cash', opening_balance: 0, balance: 1500000 },
        { id: 2, name: 'MTN', kind: 'mobile_money', opening_balance: 0, balance: -2500 }];
      await route.fulfill({ response: res, json: body });
    });
    await menu(page, 'Help');
    assert.equal(await page.locator('#sideBalance').textContent(), 'UGX 1,497,500');
    await page.unroute('**/invoke/bootstrap');

    const name = '<img src=x onerror="window.hit=1"> & "Mama\'s" shop';
    const saved = await server.invoke('save_business_profile', { profile: { name, kind: 'shop' } });
    assert.equal(saved.ok.name, name);
    await menu(page, 'Overview');
    assert.equal(await page.locator('.brand-sub').textContent(), name);
    assert.equal(await page.locator('.brand img').count(), 0);
    assert.equal(await page.evaluate(() => window.hit), undefined);
  });

  test('outside text in windows and toasts stays text', async () => {
    const { page } = desk;
    const evil = '<img src=x onerror="window.hit=1"> & "quotes"';
    await page.evaluate((t) => { window.answer = confirmBox(t, t); }, evil);
    assert.equal(await page.locator('#modalCard p').textContent(), evil);
    assert.equal(await page.locator('#modalCard .btn.primary').textContent(), evil);
    await page.keyboard.press('Escape');
    await page.evaluate((t) => { promptBox(t, t); }, evil);
    assert.equal(await page.locator('#modalCard h3').textContent(), evil);
    assert.equal(await page.locator('#modalCard label span').textContent(), evil);
    await page.keyboard.press('Escape');
    await page.evaluate((t) => toast(t, true), evil);
    assert.equal(await page.locator('#toast').textContent(), evil);
    assert.equal(await page.locator('img').count(), 0);
    assert.equal(await page.evaluate(() => window.hit), undefined);
  });

  test('a start that fails shows why', async () => {
    const page = await desk.context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.route('**/invoke/bootstrap', (route) => route.fulfill({ json: { error: 'unable to open database file' } }));
    await page.goto(server.url);
    await page.waitForSelector('#page .empty');
    assert.equal(await page.locator('#page .empty b').textContent(), 'Tindo could not start');
    assert.equal(await page.locator('#page .empty p').textContent(), 'unable to open database file');
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('a locked start asks for the PIN before any screen', async () => {
    const page = await desk.context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    let locked = true;
    await page.route('**/invoke/lock_status', (route) => route.fulfill({
      json: { ok: { has_pin: true, locked, protected: false, support: false } },
    }));
    await page.route('**/invoke/unlock', async (route) => {
      const pin = JSON.parse(route.request().postData()).pin;
      if (pin === '2468') locked = false;
      await route.fulfill({ json: { ok: pin === '2468' } });
    });
    await page.goto(server.url);
    await page.waitForSelector('#lock:not(.hidden)');
    assert.equal(await page.locator('#page').innerHTML(), '');
    assert.equal(await page.getByText('Tindo is locked').isVisible(), true);
    await page.keyboard.type('1111');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelector('#lockErr').textContent === 'That PIN is not right. Try again.');
    await page.keyboard.type('2468');
    await page.getByRole('button', { name: 'Unlock' }).click();
    await h.started(page);
    await page.waitForSelector('#lock.hidden', { state: 'attached' });
    assert.equal(await title(page), 'Overview');
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('the start\'s calls and the overview\'s reads leave from the head while the page\'s script loads, each once', async () => {
    const page = await desk.context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    // Every call the page sends, noted the moment it is sent, with its arguments.
    await page.addInitScript(() => {
      window.startCalls = [];
      const send = window.fetch;
      window.fetch = function (input, init) {
        const m = /\/invoke\/([a-z_]+)$/.exec(String(input));
        if (m) window.startCalls.push(m[1] + ' ' + init.body);
        return send.call(this, input, init);
      };
    });
    // The page's own (deferred) script is held back: whatever leaves meanwhile left from the head.
    const index = await (await fetch(server.origin + '/')).text();
    const script = /<script defer blocking="render" src="([^"]+)"/.exec(index)[1];
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route('**/' + script, async (route) => {
      await held;
      await route.continue();
    });
    const first = ['bootstrap {}', 'fee_watch {"month":"2026-03"}', 'home_wallets {}', 'lock_status {}', 'owed {}',
      'summary {"month":"2026-03"}'];
    await page.goto(server.url, { waitUntil: 'commit' });
    // Nothing is drawn before the page's script has run, so the wait looks on a timer, not on frames.
    await page.waitForFunction((n) => window.startCalls && window.startCalls.length === n, first.length, { polling: 50 });
    assert.equal(await page.evaluate(() => typeof state), 'undefined', 'the page\'s script has not run');
    assert.deepEqual(await page.evaluate(() => [...window.startCalls].sort()), first);
    release();
    await h.started(page);
    const ofFirst = (calls) => calls.filter((c) => first.includes(c)).sort();
    assert.deepEqual(ofFirst(await page.evaluate(() => window.startCalls)), first, 'none asked twice');
    assert.equal(await title(page), 'Overview');
    // Past the first screen, every read is asked afresh.
    const reads = first.filter((c) => !/^(bootstrap|lock_status) /.test(c));
    await page.evaluate(() => { window.startCalls = []; });
    await page.locator('#nav [data-page="overview"]').click();
    await page.waitForFunction((r) => r.every((c) => window.startCalls.includes(c)), reads);
    assert.deepEqual(ofFirst(await page.evaluate(() => window.startCalls)), ['bootstrap {}', ...reads].sort());
    // Loaded again, the page's script comes from the browser's copy and is ready before the
    // start data: it takes the head's reads all the same, rather than asking again.
    await page.unrouteAll();
    await page.reload();
    await h.started(page);
    assert.deepEqual(ofFirst(await page.evaluate(() => window.startCalls)), first, 'none asked twice on a reload');
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('no page error', () => {
    assert.deepEqual(desk.errors, []);
  });
});

describe('on a phone', () => {
  test('the frame shows the tab bar instead of the side menu', async () => {
    const { page } = phone;
    assert.ok(!(await page.locator('.sidebar').isVisible()));
    assert.ok(await page.locator('#tabbar').isVisible());
    assert.ok(!(await page.locator('#addBtn').isVisible()));
    const tabs = await page.locator('#tabbar button').evaluateAll((bs) => bs.map((b) => [b.dataset.tab, b.textContent.trim()]));
    assert.deepEqual(tabs, [['overview', 'Overview'], ['transactions', 'Transactions'], ['add', 'Add'], ['owed', 'Owed'], ['more', 'More']]);
    assert.equal(await page.locator('#tabbar .active').getAttribute('data-tab'), 'overview');
  });

  test('the layout switches at 760 pixels', async () => {
    const page = await phone.context.newPage();
    await page.goto(server.url);
    await h.started(page);
    await page.setViewportSize({ width: 759, height: 800 });
    assert.ok(await page.locator('#tabbar').isVisible());
    assert.ok(!(await page.locator('.sidebar').isVisible()));
    await page.setViewportSize({ width: 760, height: 800 });
    assert.ok(!(await page.locator('#tabbar').isVisible()));
    assert.ok(await page.locator('.sidebar').isVisible());
    await page.close();
  });

  test('the More sheet lists the other screens in their groups', async () => {
    const { page } = phone;
    await page.locator('#tabbar [data-tab="more"]').click();
    await page.waitForSelector('#modal:not(.hidden) .more-group');
    const groups = await page.locator('.more-group').evaluateAll((gs) => gs.map((g) => [
      g.querySelector('.over').textContent,
      Array.from(g.querySelectorAll('[data-more]')).map((b) => b.textContent.trim()),
    ]));
    assert.deepEqual(groups, [
      ['Sell and collect', ['Quick sale', 'Orders', 'Mobile Money SMS']],
      ['Plan ahead', ['Forecast', 'Budgets', 'Bills & Goals', 'Business report']],
      ['Your books', ['Accounts', 'History']],
      ['Tindo', ['Ask Tindo', 'Help', 'Settings']],
    ]);
    await page.locator('#modalCard').getByRole('button', { name: 'Help' }).click();
    await screenIs(page, 'Help');
    assert.equal(await modalShown(page), false);
    assert.deepEqual(await page.locator('#tabbar .active').evaluateAll((bs) => bs.map((b) => b.dataset.tab)), ['more']);

    await page.locator('#tabbar [data-tab="more"]').click();
    await page.waitForSelector('#modal:not(.hidden) .more-group');
    assert.equal(await page.locator('[data-more].active').getAttribute('data-more'), 'help');
    await page.keyboard.press('Escape');
  });

  test('a screen no group names ends the last group', async () => {
    const { page } = phone;
    await page.evaluate(() => {
      document.querySelector('#nav').insertAdjacentHTML('beforeend', '<button type="button" data-page="extra" id="extraEntry"><span class="ic"></span>Extra</button>');
    });
    await page.evaluate(() => openMore());
    const last = await page.locator('.more-group').last().locator('[data-more]').evaluateAll((bs) => bs.map((b) => b.dataset.more));
    assert.deepEqual(last, ['ask', 'help', 'settings', 'extra']);
    await page.keyboard.press('Escape');
    await page.evaluate(() => document.querySelector('#extraEntry').remove());
  });

  test('every tab changes screen; Add opens a new transaction', async () => {
    const { page } = phone;
    await page.locator('#tabbar [data-tab="owed"]').click();
    await screenIs(page, 'Money owed');
    assert.equal(await page.locator('#tabbar .active').getAttribute('data-tab'), 'owed');
    await page.locator('#tabbar [data-tab="transactions"]').click();
    await screenIs(page, 'Transactions');
    await page.locator('#tabbar [data-tab="add"]').click();
    await page.waitForSelector('#modal:not(.hidden) h3');
    assert.equal(await page.locator('#modalCard h3').innerText(), 'New transaction');
    await page.keyboard.press('Escape');
    await page.locator('#tabbar [data-tab="overview"]').click();
    await screenIs(page, 'Overview');
  });

  test('Back closes a window first, then returns to the overview', async () => {
    const { page } = phone;
    // On the overview: Back closes the window and the overview stays.
    await page.locator('#tabbar [data-tab="add"]').click();
    await page.waitForSelector('#modal:not(.hidden)');
    await page.goBack();
    await page.waitForSelector('#modal.hidden', { state: 'attached' });
    assert.equal(await title(page), 'Overview');
    assert.equal(await page.evaluate(() => history.length > 0 && backDepth), 0);

    // On another screen: Back closes the window, then Back returns to the overview.
    await page.locator('#tabbar [data-tab="more"]').click();
    await page.locator('#modalCard').getByRole('button', { name: 'Budgets' }).click();
    await screenIs(page, 'Budgets');
    await page.locator('#tabbar [data-tab="add"]').click();
    await page.waitForSelector('#modal:not(.hidden)');
    await page.goBack();
    await page.waitForSelector('#modal.hidden', { state: 'attached' });
    assert.equal(await title(page), 'Budgets');
    await page.goBack();
    await screenIs(page, 'Overview');

    // A window closed by Escape takes its entry along: the next Back leaves the screen.
    await page.locator('#tabbar [data-tab="owed"]').click();
    await screenIs(page, 'Money owed');
    await page.locator('#tabbar [data-tab="add"]').click();
    await page.waitForSelector('#modal:not(.hidden)');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => backDepth === 1);
    await page.goBack();
    await screenIs(page, 'Overview');
    assert.equal(await page.evaluate(() => backDepth), 0);
  });

  test('a window focuses no field on a phone, so its keyboard stays closed', async () => {
    const { page } = phone;
    await page.evaluate(() => { promptBox('Opening balance', 'Amount (UGX)', true); });
    // The browser's own autofocus would act when the page next renders.
    await m.rendered(page);
    assert.equal(await page.evaluate(() => document.querySelector('#modalCard').contains(document.activeElement)), false);
    await page.keyboard.press('Escape');
    // On a computer the first field takes the focus.
    await desk.page.evaluate(() => { promptBox('Opening balance', 'Amount (UGX)', true); });
    assert.equal(await desk.page.evaluate(() => document.activeElement.id), 'pbValue');
    await desk.page.keyboard.press('Escape');
  });

  // Pulls the sheet by its title: `dy` pixels over `ms` milliseconds.
  async function pull(page, dy, ms, from) {
    return page.evaluate(async ([distance, time, selector]) => {
      const target = document.querySelector(selector);
      const r = target.getBoundingClientRect();
      const touch = (y) => new Touch({ identifier: 7, target, clientX: r.left + 20, clientY: y });
      const y0 = r.top + 5;
      target.dispatchEvent(new TouchEvent('touchstart', { bubbles: true, touches: [touch(y0)], changedTouches: [touch(y0)] }));
      // No pause at all for a fast pull: a busy machine can stretch any timer, never shorten it.
      if (time > 0) await new Promise((res) => setTimeout(res, time));
      const moved = [touch(y0 + distance)];
      target.dispatchEvent(new TouchEvent('touchmove', { bubbles: true, touches: moved, changedTouches: moved }));
      const card = document.querySelector('#modalCard').style.transform;
      target.dispatchEvent(new TouchEvent('touchend', { bubbles: true, touches: [], changedTouches: moved }));
      return card;
    }, [dy, ms, from || '#modalCard h3']);
  }

  test('pulling the sheet down by its title closes it when far or fast enough', async () => {
    const { page } = phone;
    const cases = [
      [120, 260, true], // exactly 120, slowly: springs back
      [121, 260, false], // further: closes
      [40, 0, false], // fast: closes
      [40, 200, true], // the same distance slowly: springs back
    ];
    for (const [dy, ms, stays] of cases) {
      await page.locator('#tabbar [data-tab="add"]').click();
      await page.waitForSelector('#modal:not(.hidden)');
      const moved = await pull(page, dy, ms);
      assert.equal(moved, 'translateY(' + dy + 'px)', 'the sheet follows the finger');
      assert.equal(await modalShown(page), stays, dy + ' px in ' + ms + ' ms');
      if (stays) await page.keyboard.press('Escape');
    }
    // A touch that starts on the window's body never moves the sheet.
    await page.locator('#tabbar [data-tab="add"]').click();
    await page.waitForSelector('#modal:not(.hidden)');
    assert.equal(await pull(page, 300, 20, '#modalCard form'), '');
    assert.equal(await modalShown(page), true);
    await page.keyboard.press('Escape');
  });

  test('no page error', () => {
    assert.deepEqual(phone.errors, []);
  });
});

describe('with motion', () => {
  test('a window opened while another leaves shows at once and stays', async () => {
    const view = await h.openPage(browser, server, { reducedMotion: 'no-preference' });
    const { page } = view;
    await openAdd(page);
    assert.match(await page.locator('#modal').getAttribute('class'), /opening/);
    // Closing and opening in one turn of the page, so a busy machine cannot let the leaving
    // window finish first.
    // Then waits until every timer the two set (the leaving window's among them) is over.
    const [leaving, stillOpen, replaced] = await m.afterTimers(page, () => {
      closeModal();
      const before = [document.querySelector('#modal').className, modalOpen()];
      openModal('<h3>Replacement</h3><p>here</p>');
      return [...before, document.querySelector('#modal').className];
    });
    assert.match(leaving, /closing/);
    assert.equal(stillOpen, false, 'a leaving window no longer counts as open');
    assert.equal(replaced, 'modal');
    assert.equal(await page.locator('#modalCard h3').innerText(), 'Replacement');
    assert.equal(await modalShown(page), true);
    await page.keyboard.press('Escape');
    await page.waitForSelector('#modal.hidden', { state: 'attached' });

    // The entrance restarts on a new screen and ends after 1900 ms.
    await page.locator('#nav').getByRole('button', { name: 'Help', exact: true }).click();
    await screenIs(page, 'Help');
    assert.match(await page.locator('#page').getAttribute('class'), /enter/);
    await page.waitForFunction(() => !document.querySelector('#page').classList.contains('enter'), null, { timeout: 2500 });
    assert.deepEqual(view.errors, []);
    await view.context.close();
  });
});
