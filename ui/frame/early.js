// Run from the head, ahead of the page's own script. In a browser page (serve mode) it keeps the
// address's key, and sends the start's first two calls at once: their answers travel while the
// page's script is still loading and compiling, instead of after it. The window's bridge answers
// without a network, and needs no head start.
'use strict';

// The serve-mode key: the address carries it once in its fragment; it then lives in the
// tab's session storage only, and the fragment is taken out of the address.
const SERVE_KEY = 'tindo_key';
(function takeServeKey() {
  const m = /(?:^#|&)key=([^&]+)/.exec(window.location.hash || '');
  if (!m) return;
  try {
    window.sessionStorage.setItem(SERVE_KEY, decodeURIComponent(m[1]));
  } catch (e) {
    // Without session storage the key cannot be kept; calls will be refused.
  }
  window.history.replaceState(window.history.state, '', window.location.pathname + window.location.search);
})();

function serveKey() {
  try {
    return window.sessionStorage.getItem(SERVE_KEY) || '';
  } catch (e) {
    return '';
  }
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
