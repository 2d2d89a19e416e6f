// Shared pieces of the money pages' browser tests: books seeded through /invoke, the seeded
// accounts and categories by id, and waits for a screen that has really been drawn again.
'use strict';

const assert = require('node:assert/strict');
const h = require('./harness');

// The accounts and categories every new set of books starts with.
const ACC = { cash: 1, mtn: 2, airtel: 3, bank: 4 };
const CAT = {
  rent: 1, food: 2, transport: 3, internet: 4, airtime: 5, software: 6, equipment: 7, repairs: 8,
  utilities: 9, giving: 10, family: 11, health: 12, stock: 13, fees: 14, untracked: 15, other: 16,
  clientPayments: 17, sales: 18, otherIncome: 19,
};

// A program on fresh books whose business is set up, so the welcome flow stays away;
// `env` adds to the program's environment (outside services' addresses).
async function startBooks(env) {
  const server = await h.startServer(env);
  server.call = async (cmd, args) => {
    const reply = await server.invoke(cmd, args || {});
    if (Object.prototype.hasOwnProperty.call(reply, 'error')) throw new Error(cmd + ': ' + reply.error);
    return reply.ok;
  };
  await server.call('save_business_profile', {
    profile: { name: 'Mama Rose Shop', kind: 'shop', owner: 'Rose', phone: '', pay_to: '' },
  });
  return server;
}

// A movement with everything filled in; `fields` overrides.
function tx(fields) {
  return {
    id: null, date: '2026-03-10', kind: 'expense', amount: 1000, fee: 0, account_id: ACC.mtn, to_account_id: null,
    category_id: CAT.food, scope: 'personal', payee: '', note: '', reference: null, ...fields,
  };
}

async function addTx(server, fields) {
  return server.call('save_transaction', { tx: tx(fields) });
}

// Saves many movements at once through the message importer, a few thousand per call, in one
// database transaction each: large books in seconds. Each is `tx`'s shape; a transfer moves
// `amount` from `account_id` to `to_account_id`.
async function addMany(server, list) {
  const items = list.map((t) => {
    const f = tx(t);
    return {
      raw: '', provider: 'MTN', kind: f.kind === 'transfer' ? 'transfer_out' : f.kind, amount: f.amount, fee: f.fee,
      balance: null, payee: f.payee, date: f.date, reference: f.reference, category_hint: null, confident: true,
      category_id: f.category_id, account_id: f.account_id, to_account_id: f.to_account_id, scope: f.scope,
      duplicate: false, matched: null, source: f.note || 'Seeded',
    };
  });
  for (let at = 0; at < items.length; at += 5000) {
    const done = await server.call('import_parsed', { items: items.slice(at, at + 5000) });
    assert.equal(done.saved, Math.min(5000, items.length - at), 'every seeded movement was saved');
  }
}

function bill(fields) {
  return { id: 0, name: 'Rent', amount: 100000, next_due: '2026-03-20', repeat_months: 1, category_id: null, account_id: null,
    scope: 'personal', note: '', ...fields };
}

// Runs `act` with the books in another language (and currency), and puts English and Uganda
// shillings back afterwards, passed or failed, so a failing test never leaves the next one in
// another language. `locale` holds `language` and, when not Uganda shillings, `currency`.
async function inLanguage(server, locale, act) {
  const save = async (l) => {
    const reply = await server.invoke('save_locale', l);
    if (reply && Object.prototype.hasOwnProperty.call(reply, 'error')) throw new Error('save_locale: ' + reply.error);
  };
  await save({ currency: 'UGX', ...locale });
  try {
    return await act();
  } finally {
    await save({ currency: 'UGX', language: 'en' });
  }
}

// Waits until the history steps the page took itself have landed. A window opened while a
// closing one's step back is still on its way leaves the page's count of entries wrong.
function calm(page) {
  return page.waitForFunction(() => skipPop === 0 && !document.querySelector('#modal.closing'));
}

// Closes the window on show with Escape.
async function escape(page) {
  await page.keyboard.press('Escape');
  await calm(page);
}

// Runs `act` and waits until #page holds a newly drawn screen whose h1 reads `title`.
async function redrawn(page, act, title) {
  await page.evaluate(() => {
    const el = document.querySelector('#page').firstElementChild;
    if (el) el.dataset.old = '1';
  });
  await act();
  await page.waitForFunction((t) => {
    const first = document.querySelector('#page').firstElementChild;
    const h1 = document.querySelector('#page h1');
    return first && !first.dataset.old && h1 && h1.textContent === t && !document.querySelector('#modal.closing');
  }, title);
  await calm(page);
}

// Goes to a screen through the side menu.
function menu(page, label, title) {
  return redrawn(page, () => page.locator('#nav').getByRole('button', { name: label, exact: true }).click(), title || label);
}

// Waits for a toast not yet waited for to read `text`; answers whether it is an error toast.
// A toast stays a few seconds, so the one of an earlier save must not stand for the next.
async function toastIs(page, text) {
  await page.waitForFunction((t) => {
    const el = document.querySelector('#toast');
    if (el.classList.contains('hidden') || el.textContent !== t || el.firstChild === el.seenToast) return false;
    el.seenToast = el.firstChild; // each showing of a toast has its own text node
    return true;
  }, text);
  await calm(page);
  return page.evaluate(() => document.querySelector('#toast').classList.contains('err'));
}

// Runs `act` and waits for the toast it shows: a toast already up (an earlier step's that no
// check waited for) can never stand for it.
async function toastAfter(page, act, text) {
  await page.evaluate(() => {
    const el = document.querySelector('#toast');
    el.seenToast = el.firstChild;
  });
  await act();
  return toastIs(page, text);
}

async function modalTitle(page) {
  await page.waitForSelector('#modal:not(.hidden) h3');
  return (await page.locator('#modalCard h3').innerText()).trim();
}

async function modalShown(page) {
  await calm(page);
  return page.evaluate(() => !document.querySelector('#modal').classList.contains('hidden'));
}

// The text of every element matching `selector`, in document order: its text pieces joined
// by single blanks, as a reader would say them.
function texts(page, selector) {
  return page.locator(selector).evaluateAll((els) => els.map((e) => {
    const parts = [];
    const walk = document.createTreeWalker(e, NodeFilter.SHOW_TEXT);
    for (let n = walk.nextNode(); n; n = walk.nextNode()) {
      const t = n.nodeValue.replace(/\s+/g, ' ').trim();
      if (t) parts.push(t);
    }
    return parts.join(' ');
  }));
}

// Counts, in the page, every command it sends (`window.sentCalls[name]`) and the replies it
// has not yet handled (`window.repliesOut`), from this call on. A command goes out in the same
// turn as whatever started it, so right after a press or a moved clock the count already holds
// everything that press or clock caused. A reply counts as handled after a message task, which
// runs after all the page did with it and which a page clock held still does not hold back.
async function countSent(page) {
  await page.evaluate(() => {
    if (window.sentCalls) return;
    window.sentCalls = {};
    window.repliesOut = 0;
    const handled = () => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => { window.repliesOut--; };
      channel.port2.postMessage(0);
    };
    const send = window.fetch;
    window.fetch = (url, init) => {
      const name = decodeURIComponent(String(url).split('/invoke/')[1] || '');
      if (name) window.sentCalls[name] = (window.sentCalls[name] || 0) + 1;
      window.repliesOut++;
      return send(url, init).then((res) => {
        const json = res.json.bind(res);
        res.json = () => json().finally(handled);
        return res;
      }, (e) => {
        handled();
        throw e;
      });
    };
  });
}

// Waits until every read the page sent has been answered and what it answered has been drawn:
// the page's own count of replies still to come. The first call starts the count.
async function readsDone(page) {
  await countSent(page);
  await page.waitForFunction(() => window.repliesOut === 0);
}

// Runs `act(arg)` in the page and waits until every timer it set has run or been cleared, so a
// check that something did not happen comes after all the page meant to do later.
async function afterTimers(page, act, arg) {
  await page.evaluate(() => {
    if (window.timerWatch) return;
    const watch = { on: false, pending: new Set() };
    window.timerWatch = watch;
    const set = window.setTimeout;
    const clear = window.clearTimeout;
    window.setTimeout = function (fn, ms, ...rest) {
      if (!watch.on || typeof fn !== 'function') return set(fn, ms, ...rest);
      const id = set(() => {
        watch.pending.delete(id);
        fn(...rest);
      }, ms);
      watch.pending.add(id);
      return id;
    };
    window.clearTimeout = function (id) {
      watch.pending.delete(id);
      return clear(id);
    };
  });
  await page.evaluate(() => { window.timerWatch.on = true; });
  let result;
  try {
    result = await page.evaluate(act, arg);
  } finally {
    await page.evaluate(() => { window.timerWatch.on = false; });
  }
  await page.waitForFunction(() => window.timerWatch.pending.size === 0);
  return result;
}

// Waits until the page has rendered a frame since now (the browser's own focus and layout
// work happens there).
function rendered(page) {
  return page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// Waits for a condition of the test's own side (what a stand-in was sent, what the program
// printed), looked at every 20 ms for up to ten seconds.
async function until(cond, what) {
  const end = Date.now() + 10000;
  while (!(await cond()) && Date.now() < end) await new Promise((r) => setTimeout(r, 20));
  assert.ok(await cond(), what || 'waited too long');
}

// Waits until every command the page sent (since `countSent`) has reached this side's count
// `arrived(name)` and every reply has been handled by the page.
async function callsSettled(page, names, arrived) {
  await until(async () => {
    const state = await page.evaluate(() => ({ sent: { ...window.sentCalls }, out: window.repliesOut }));
    return state.out === 0 && names.every((name) => arrived(name) === (state.sent[name] || 0));
  }, 'the page\'s calls were answered');
}

// Gives a page, before it loads, a clock that stands still on the morning of 15 March 2026
// until the test moves it. The clock runs from its install to its pause, so the pause lies
// minutes ahead: a busy machine never passes it first, and no page timer exists yet to fire.
async function holdClock(page) {
  await page.clock.install({ time: new Date('2026-03-15T07:00:00Z') });
  await page.clock.pauseAt(new Date('2026-03-15T07:05:00Z'));
}

// Fails the test when the page reported any script error.
function noErrors(view) {
  assert.deepEqual(view.errors, []);
}

module.exports = { ACC, CAT, startBooks, tx, addTx, addMany, inLanguage, bill, calm, escape, redrawn, menu, toastIs, toastAfter, modalTitle, modalShown, texts, readsDone, countSent, callsSettled,
  afterTimers, rendered, until, holdClock, noErrors };
