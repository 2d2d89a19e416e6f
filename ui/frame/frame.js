// Tindo's page script starts here. It keeps no books: every figure comes from a back-end command
// through `api`, screens are drawn by the records of `PAGES` through `go`, and windows open in
// the one host `#modal`. Markup is written with the `html` tag, which escapes every value that
// is not itself markup, so no text from the books, the owner or the back end reaches the page
// as markup.
//
// The page's layout. The files are classic scripts loaded by index.html in a fixed order, in two
// parts: frame/i18n.js, the frame (this file first), the first screen's features and
// frame/start.js, which starts the page; then every other feature (data-later), which
// frame/later.js runs once the first screen is painted. The frame's names (`state`, `PAGES`, `api`, `go`,
// `html`, the helpers) are global: they are the floor every feature stands on. A feature keeps
// its own names inside one function and lets others call it only through `Tindo.<folder>`.
//   frame/                the bridge, page state and screen registry (here), helpers, windows,
//                         charts, `go`, wallets, the phone host's hooks, wiring and start-up;
//                         base.css before the features' styles, phone.css and motion.css after
//                         them. Nothing of one feature goes in here, and the frame calls a
//                         screen only through its record in `PAGES`.
//   features/<feature>/   everything of one feature, e.g. features/orders/:
//     orders.js           its screens and windows, inside `(function () { … })();`, ending with
//                         what others call, if anything (owed.js: `Tindo.owed = { remindersCard,
//                         wireRemindersCard }`). A screen registers its record by its menu name,
//                         `PAGES.orders = { label: 'Orders', icon: 'box', draw: drawOrders }`.
//                         A Settings card is a function a feature exports (e.g.
//                         `Tindo.owed.remindersCard`) that drawSettings in features/settings places.
//     orders.i18n.js      its texts, `TindoI18n.add('orders', { 'English text': { lg, sw } })`,
//                         every key with its Luganda and Kiswahili; loaded before orders.js.
//     orders.css          its styles, using only the tokens of frame/base.css.
//   A new feature lists its files in index.html: its .css before frame/phone.css, its .i18n.js
//   and .js at the end of the later part, and its menu button in LATER_SCREENS (frame/later.js).
'use strict';

/* Page state and the bridge to the back end */

const state = {
  boot: null, // the last `bootstrap` reply
  month: null, // the month on show, "YYYY-MM"
  page: 'overview', // the screen on show
  summary: null, // the overview's last `summary` reply
  filter: { search: '', kind: '', scope: '', account_id: '', category_id: '' },
  parsed: [], // proposed items read from Mobile Money messages or a statement
};

// Screens that show one month at a time; the month arrows show only on these.
const MONTH_PAGES = ['overview', 'transactions', 'orders', 'budgets'];

// The screen registry: screen name -> the record its feature registers, `{label, icon, draw,
// leave}`. `label` and `icon` make its menu button. `draw(screen)` is an async function that
// reads what it needs through `screen.api`, writes the whole screen into #page and wires its
// controls. Do every read before writing (one `await Promise.all([...])` where a screen needs
// several): a read that a newer change of screen has overtaken never answers, so a slow screen
// never paints over the one the menu shows. `leave`, when there is one, runs as the owner goes
// to another screen.
const PAGES = {};

// What each feature lets the others call, under its folder's name: a feature's script keeps
// its own names inside one function and ends with `Tindo.owed = { remindersCard, ... }`, so no two
// features can clash and the frame and other features reach one only through here.
const Tindo = {};

// The side menu's order: the screens' names, each registered in `PAGES` by its feature.
const MENU = ['overview', 'transactions', 'sell', 'sms', 'owed', 'forecast', 'report', 'orders', 'ask', 'budgets',
  'plans', 'accounts', 'history', 'help', 'settings'];

// Serve mode: the same commands over HTTP on 127.0.0.1, for a browser without the window.
async function httpInvoke(cmd, args) {
  // The start's calls and the first screen's reads left from the head (frame/early.js); once
  // the first screen is shown, every call is new.
  if (!state.shown) await firstReadsSent;
  const key = earlyCallKey(cmd, args);
  const early = !state.shown && earlyCalls.get(key);
  if (early) earlyCalls.delete(key);
  let res;
  try {
    res = await (early || sendCommand(cmd, args));
  } catch (e) {
    throw 'Tindo is not running. Start it again, then reload this page.';
  }
  if (res.status === 403) throw 'This page may not use Tindo. Open the address Tindo printed when it started.';
  let reply;
  try {
    reply = await res.json();
  } catch (e) {
    throw 'Tindo sent an answer the page could not read.';
  }
  if (reply && Object.prototype.hasOwnProperty.call(reply, 'error')) throw String(reply.error);
  return reply ? reply.ok : null;
}

// The one door to the back end: a command name and one object of arguments; answers the
// command's JSON reply or rejects with the back end's text, unchanged.
function api(cmd, args) {
  const a = args || {};
  const bridge = window.__TINDO__;
  const sent = bridge && typeof bridge.invoke === 'function'
    ? Promise.resolve(bridge.invoke(cmd, a)).catch((e) => {
      throw String(e && e.message !== undefined ? e.message : e);
    })
    : httpInvoke(cmd, a);
  // Locked in another tab or window since this page last looked: show the PIN screen.
  return sent.catch((e) => {
    if (e === LOCKED_TEXT) lockedElsewhere();
    throw e;
  });
}

// Which change of screen is the newest; `go` counts them.
let goSeq = 0;

// The screen one change of screen draws, handed to its `draw`. Its `api` answers as the one
// door does while that change is the newest; once a newer one has overtaken it, its reads never
// answer, so the drawing stops there and never paints over the screen the menu shows. Reads
// that belong to the owner (a question asked, a press in a window) go through `api` itself.
function screenOf(seq) {
  return {
    api: (cmd, args) => new Promise((resolve, reject) => {
      api(cmd, args).then((v) => { if (seq === goSeq) resolve(v); }, (e) => { if (seq === goSeq) reject(e); });
    }),
  };
}

// The screen a redraw in place draws (after a press or an answer): the owner's own, so its
// reads always answer.
const IN_PLACE = { api };

// The shell's native file dialogs, present only in the window. Each answers a path or null.
async function nativeSave(defaultPath) {
  const bridge = window.__TINDO__;
  if (!bridge || !bridge.dialog) return null;
  return bridge.dialog.save({ defaultPath });
}

async function nativeOpen(filters) {
  const bridge = window.__TINDO__;
  if (!bridge || !bridge.dialog) return null;
  return bridge.dialog.open({ filters: filters || [] });
}
