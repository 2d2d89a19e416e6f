// Run first in the head, ahead of the page's own script and of the theme. In a browser page
// (serve mode) it sends the start's first two calls at once, before anything waits on storage,
// and then keeps the address's key: their answers travel while the page's script is still
// loading and compiling, instead of after it. The window's bridge answers without a network,
// and needs no head start.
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

// Stores the address's key for the next load of this tab; the address keeps it until then.
function keepServeKey() {
  if (!keyInAddress) return;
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

// The calls already on their way, by command, each taken once by the first `api` call that
// asks the same command with no arguments.
const earlyCalls = new Map();
if (!window.__TINDO__ && typeof window.fetch === 'function') {
  for (const cmd of ['lock_status', 'bootstrap']) {
    const sent = sendCommand(cmd, {});
    sent.catch(() => {}); // a failure is told when the page takes the answer
    earlyCalls.set(cmd, sent);
  }
}
keepServeKey();
