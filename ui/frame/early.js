// Run first in the head, ahead of the page's own script and of the theme. In a browser page
// (serve mode) it sends the start's first two calls and the first screen's reads at once, the
// month named by the books' today that the program writes on the page: their answers travel
// while the page's script is still loading and compiling, instead of after it. The window's
// bridge answers without a network, and needs no head start.
'use strict';

// The serve-mode key: the address carries it once in its fragment; it then lives in the
// tab's session storage, and the fragment is taken out of the address. The page keeps it in
// hand too: storage answers only after a wait for the browser, which the start's calls do not
// take.
const SERVE_KEY = 'tindo_key';
const keyInAddress = /(?:^#|&)key=([^&]+)/.exec(window.location.hash || '');
let serveKeyHeld = null;
if (keyInAddress) {
  try {
    serveKeyHeld = decodeURIComponent(keyInAddress[1]);
  } catch (e) {
    serveKeyHeld = ''; // a broken key is no key: calls will be refused
  }
}

function serveKey() {
  if (serveKeyHeld === null) {
    try {
      serveKeyHeld = window.sessionStorage.getItem(SERVE_KEY) || '';
    } catch (e) {
      serveKeyHeld = '';
    }
  }
  return serveKeyHeld;
}

// Stores the address's key for the next load of this tab and takes it out of the address (and
// so out of the browser's history); once is enough. Called once the first screen is painted,
// or before a lock screen or an error screen that may stay: storage and the change of address
// each wait for the browser, and the address's key serves a reload until then.
let serveKeyKept = false;
function keepServeKey() {
  if (!keyInAddress || serveKeyKept) return;
  serveKeyKept = true;
  try {
    window.sessionStorage.setItem(SERVE_KEY, serveKeyHeld);
  } catch (e) {
    // Without session storage the key cannot be kept; calls after a reload will be refused.
  }
  window.history.replaceState(window.history.state, '', window.location.pathname + window.location.search);
}

// Sends one command over HTTP; the answer is read by `httpInvoke`, wherever it was sent from.
function sendCommand(cmd, args) {
  return fetch('/invoke/' + encodeURIComponent(cmd), {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', 'X-Tindo-Key': serveKey() },
    body: JSON.stringify(args),
  });
}

// What the first screen (the overview) reads for the month it opens on, that of the books'
// today; asked with other arguments, the early answers go unused and the page asks again.
function firstScreenReads(month) {
  return [['summary', { month }], ['home_wallets', {}], ['owed', {}], ['fee_watch', { month }]];
}

// The calls already on their way, each taken once by the first `api` call that asks the same
// command with the same arguments before the first screen is shown.
const earlyCalls = new Map();

function earlyCallKey(cmd, args) {
  return cmd + ' ' + JSON.stringify(args);
}

function sendEarly(cmd, args) {
  const sent = sendCommand(cmd, args);
  sent.catch(() => {}); // a failure is told when the page takes the answer
  earlyCalls.set(earlyCallKey(cmd, args), sent);
  return sent;
}

// Locked books refuse whatever was sent before the PIN: after it, the page asks again.
function forgetEarlyCalls() {
  earlyCalls.clear();
}

// Locked books refuse the start data, and the first screen's reads wait for the PIN.
function sendFirstScreenReads(res) {
  return res.clone().json().then((reply) => {
    const boot = reply && reply.ok;
    if (!boot || !boot.today) return;
    for (const [cmd, args] of firstScreenReads(String(boot.today).slice(0, 7))) sendEarly(cmd, args);
  });
}

// The books' today, which the program writes on the page's root element as it sends it: with
// it, the first screen's reads leave with the start's calls, not after the start data's answer
// (which waited for the page's thread, busy with its script by then).
const booksToday = /^\d{4}-\d{2}-\d{2}$/.test(document.documentElement.dataset.today || '')
  ? document.documentElement.dataset.today : '';

// Settles once the first screen's reads have left, or will not: until then the page cannot tell
// whether a read it wants is already on its way.
let firstReadsSent = Promise.resolve();
if (!window.__TINDO__ && typeof window.fetch === 'function') {
  sendEarly('lock_status', {});
  if (booksToday) {
    sendEarly('bootstrap', {});
    for (const [cmd, args] of firstScreenReads(booksToday.slice(0, 7))) sendEarly(cmd, args);
  } else {
    firstReadsSent = sendEarly('bootstrap', {}).then(sendFirstScreenReads).catch(() => {});
  }
}
