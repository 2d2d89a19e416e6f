// Tindo's page script. It keeps no books: every figure comes from a back-end command through
// `api`, screens are drawn by the functions of `PAGES` through `go`, and windows open in the
// one host `#modal`. Every text from the books, the owner or the back end goes through `esc`
// before it is put into markup.
'use strict';

/* ---------------------------------------------------------------------------------------
 * Page state and the bridge to the back end
 * ------------------------------------------------------------------------------------- */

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

// The screen registry: screen name -> async drawing function that reads what it needs
// through `api`, writes the whole screen into #page and wires its controls. Do every read
// before writing (one `await Promise.all([...])` where a screen needs several): a read that a
// newer change of screen has overtaken never answers, so a slow screen never paints over the
// one the menu shows.
const PAGES = {};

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

// Serve mode: the same commands over HTTP on 127.0.0.1, for a browser without the window.
async function httpInvoke(cmd, args) {
  let res;
  try {
    res = await fetch('/invoke/' + encodeURIComponent(cmd), {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Tindo-Key': serveKey() },
      body: JSON.stringify(args),
    });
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

// Which change of screen is being drawn, so reads made by an overtaken drawing never answer.
let goSeq = 0;
let drawScope = 0;

// The one door to the back end: a command name and one object of arguments; answers the
// command's JSON reply or rejects with the back end's text, unchanged.
function api(cmd, args) {
  const a = args || {};
  const tag = drawScope;
  const bridge = window.__TINDO__;
  const call =
    bridge && typeof bridge.invoke === 'function'
      ? Promise.resolve(bridge.invoke(cmd, a)).catch((e) => {
          throw String(e && e.message !== undefined ? e.message : e);
        })
      : httpInvoke(cmd, a);
  if (!tag) return call;
  return new Promise((resolve, reject) => {
    const settle = (fn, v) => {
      if (tag !== goSeq) return; // overtaken: the drawing stops here
      drawScope = tag; // the drawing's next step still belongs to it
      fn(v);
      setTimeout(() => {
        if (drawScope === tag) drawScope = 0;
      }, 0);
    };
    call.then((v) => settle(resolve, v), (e) => settle(reject, e));
  });
}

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

/* ---------------------------------------------------------------------------------------
 * Display helpers
 * ------------------------------------------------------------------------------------- */

const $ = (sel, root) => (root || document).querySelector(sel);
const $$ = (sel, root) => Array.from((root || document).querySelectorAll(sel));

const ANDROID = /android/i.test(navigator.userAgent || '');
const addHint = ANDROID ? 'tap <b>Add</b>' : 'press <b>N</b>';

// One fixed English table, so the page and the back end always agree ("Sep", never "Sept").
const MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August',
  'September', 'October', 'November', 'December'];
const MONTHS_SHORT = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

const ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

function esc(v) {
  if (v === undefined || v === null) return '';
  return String(v).replace(/[&<>"']/g, (c) => ESCAPES[c]);
}

function cur() {
  const locale = state.boot && state.boot.locale;
  return (locale && locale.currency) || 'UGX';
}

function digitGroups(whole) {
  return String(whole).replace(/\B(?=(\d{3})+(?!\d))/g, ',');
}

function fmt(n) {
  const v = Number(n) || 0;
  return (v < 0 ? '-' : '') + cur() + ' ' + digitGroups(Math.abs(Math.round(v)));
}

function plain(n) {
  const v = Number(n) || 0;
  return (v < 0 ? '-' : '') + digitGroups(Math.abs(Math.round(v)));
}

function compact(n) {
  const v = Number(n) || 0;
  const a = Math.abs(v);
  if (a >= 1e6) {
    if (a >= 1e7) return Math.round(v / 1e6) + 'M';
    return (v / 1e6).toFixed(2).replace(/\.?0+$/, '') + 'M';
  }
  if (a >= 1000) return String(Math.round(v / 1000) || 0) + 'k';
  return String(Math.round(v) || 0);
}

function toInt(v) {
  const digits = String(v === undefined || v === null ? '' : v).replace(/[^0-9]/g, '');
  return digits ? parseInt(digits, 10) : 0;
}

function pad(n) {
  return String(n).padStart(2, '0');
}

function days(count) {
  return count + ' ' + (count === 1 ? 'day' : 'days');
}

function initials(name) {
  const words = String(name || '').trim().split(/\s+/).filter(Boolean);
  if (!words.length) return '?';
  return words.slice(0, 2).map((w) => Array.from(w)[0]).join('').toUpperCase();
}

function iso(d) {
  return d.getFullYear() + '-' + pad(d.getMonth() + 1) + '-' + pad(d.getDate());
}

// "YYYY-MM" -> [year, month 1-12], or null.
function splitMonth(m) {
  const r = /^(\d{4})-(\d{2})/.exec(String(m || ''));
  if (!r) return null;
  const mo = Number(r[2]);
  return mo >= 1 && mo <= 12 ? [Number(r[1]), mo] : null;
}

// "YYYY-MM-DD" as local midnight, or null.
function localDate(s) {
  const r = /^(\d{4})-(\d{2})-(\d{2})/.exec(String(s || ''));
  return r ? new Date(Number(r[1]), Number(r[2]) - 1, Number(r[3])) : null;
}

function monthName(m) {
  const p = splitMonth(m);
  return p ? MONTHS[p[1] - 1] + ' ' + p[0] : '';
}

function shortMonth(m) {
  const p = splitMonth(m);
  return p ? MONTHS_SHORT[p[1] - 1] : '';
}

function niceDate(s) {
  const d = localDate(s);
  return d ? d.getDate() + ' ' + MONTHS_SHORT[d.getMonth()] : '';
}

function todayText() {
  return (state.boot && state.boot.today) || iso(new Date());
}

function daysUntil(s) {
  const from = localDate(todayText());
  const to = localDate(s);
  if (!from || !to) return 0;
  return Math.round((to - from) / 86400000);
}

function shiftMonth(m, count) {
  const p = splitMonth(m);
  if (!p) return m;
  const total = p[0] * 12 + (p[1] - 1) + count;
  const year = Math.floor(total / 12);
  return year + '-' + pad(total - year * 12 + 1);
}

function monthRange(m) {
  const p = splitMonth(m);
  if (!p) return { from: '', to: '' };
  const last = new Date(p[0], p[1], 0).getDate();
  const head = p[0] + '-' + pad(p[1]);
  return { from: head + '-01', to: head + '-' + pad(last) };
}

function fileStamp() {
  const d = new Date();
  return '' + d.getFullYear() + pad(d.getMonth() + 1) + pad(d.getDate()) + '-' + pad(d.getHours()) + pad(d.getMinutes());
}

let toastTimer = null;

function toast(text, err) {
  const el = $('#toast');
  el.textContent = String(text);
  el.className = 'toast' + (err ? ' err' : '');
  void el.offsetWidth; // restart the entrance for a replacing toast
  clearTimeout(toastTimer);
  toastTimer = setTimeout(() => el.classList.add('hidden'), 3200);
}

async function run(fn, okText) {
  try {
    const result = await fn();
    if (okText) toast(okText);
    return result;
  } catch (e) {
    toast(String(e), true);
    throw e;
  }
}

async function saveFile(cmd, suggested, okText) {
  let dest = null;
  if (ANDROID) {
    dest = await nativeSave(suggested);
    if (!dest) return null;
  }
  const path = await run(() => api(cmd, { dest }));
  toast(ANDROID ? okText : okText + ' to ' + path);
  return path;
}

function exportCsv() {
  return saveFile('export_csv', 'Tindo-transactions-' + fileStamp() + '.csv', 'Saved');
}

function backupNow() {
  return saveFile('backup', 'Tindo-backup-' + fileStamp() + '.db', 'Backup saved');
}

function pageHead(title, line, actions, many) {
  return '<header class="page-head' + (many ? ' many' : '') + '"><div><h1>' + title + '</h1>' +
    (line ? '<p class="ph-sub">' + line + '</p>' : '') + '</div>' +
    (actions ? '<div class="ph-actions">' + actions + '</div>' : '') + '</header>';
}

function summary(lead, rows) {
  const head = '<div class="summary-lead"><span class="over">' + lead.label + '</span>' +
    '<b class="figure ' + (lead.cls || '') + '">' + lead.value + '</b>' +
    (lead.sub ? '<span class="sub">' + lead.sub + '</span>' : '') + (lead.extra || '') + '</div>';
  const body = (rows || []).map((r) => '<div class="summary-row"><span class="l">' +
    (r.dot ? '<i class="dot" style="background:' + esc(r.dot) + '"></i>' : '') + r.label + '</span>' +
    '<b class="v ' + (r.cls || '') + '">' + r.value + '</b>' +
    (r.sub ? '<span class="sub">' + r.sub + '</span>' : '') + '</div>').join('');
  return '<section class="summary">' + head + '<div class="summary-rows">' + body + '</div></section>';
}

function emptyState(iconName, title, text, extra, cls) {
  const klass = cls === undefined ? 'card' : cls;
  return '<div class="' + (klass ? klass + ' ' : '') + 'empty"><span class="empty-ic">' + icon(iconName) +
    '</span><b>' + title + '</b><p>' + text + '</p>' + (extra || '') + '</div>';
}

function note(markup) {
  return '<p class="note">' + icon('info') + '<span>' + markup + '</span></p>';
}

function reducedMotion() {
  return !!(window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches);
}

function countUp(root) {
  if (reducedMotion() || !root) return;
  $$('.kpi .value, .summary-lead .figure', root).forEach((el) => {
    const kept = el.textContent;
    let target = toInt(kept);
    if (kept.trim().startsWith('-')) target = -target;
    if (!target || !/\d/.test(kept)) return;
    const start = performance.now();
    const step = (now) => {
      if (!el.isConnected) return;
      const k = Math.min(1, (now - start) / 600);
      if (k >= 1) {
        el.textContent = kept;
        return;
      }
      el.textContent = fmt(target * (1 - Math.pow(1 - k, 3)));
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
}

// Money boxes: number keys on a phone, and digits grouped as they are typed.
document.addEventListener('focusin', (e) => {
  const el = e.target;
  if (el && el.matches && el.matches('input[data-money]') && !el.hasAttribute('inputmode')) {
    el.setAttribute('inputmode', 'numeric');
  }
});
document.addEventListener('input', (e) => {
  const el = e.target;
  if (!el || !el.matches || !el.matches('input[data-money]')) return;
  const n = toInt(el.value);
  const next = n ? plain(n) : '';
  if (el.value !== next) el.value = next;
});

/* ---------------------------------------------------------------------------------------
 * Windows
 * ------------------------------------------------------------------------------------- */

let modalTimer = null;
let modalHeld = false; // only the window's own buttons close it
let modalDismiss = null; // run when a generic way closes the window

function modalOpen() {
  const host = $('#modal');
  return !host.classList.contains('hidden') && !host.classList.contains('closing');
}

function phoneWidth() {
  return !!(window.matchMedia && window.matchMedia('(max-width: 759px)').matches);
}

// Shows `html` as the one window (replacing any other). `onReady(card)` wires its controls.
// `held`: no close button, and only the window's own buttons close it. `dismiss`: called
// once when the window is closed by the backdrop, its close button, Escape, Back or a pull.
function openModal(html, onReady, held, dismiss) {
  const host = $('#modal');
  const card = $('#modalCard');
  const fresh = host.classList.contains('hidden');
  clearTimeout(modalTimer);
  modalTimer = null;
  host.classList.remove('closing');
  card.removeAttribute('style');
  // The page chooses the focus itself (none on a phone, so its keyboard stays closed): the
  // browser's own autofocus never sees the markup.
  const markup = document.createElement('template');
  markup.innerHTML = html;
  markup.content.querySelectorAll('[autofocus]').forEach((el) => {
    el.removeAttribute('autofocus');
    el.setAttribute('data-autofocus', '');
  });
  card.replaceChildren(markup.content);
  modalHeld = !!held;
  modalDismiss = typeof dismiss === 'function' ? dismiss : null;
  const title = $('h3', card);
  if (title && !modalHeld) {
    title.insertAdjacentHTML('beforeend',
      '<button type="button" class="icon-btn sheet-x" aria-label="Close">' + icon('close') + '</button>');
  }
  host.classList.remove('hidden');
  if (fresh) {
    host.classList.remove('opening');
    void host.offsetWidth;
    host.classList.add('opening');
  }
  if (onReady) onReady(card);
  if (!phoneWidth()) {
    const first = $('[data-autofocus]', card) || $('input', card);
    if (first) first.focus({ preventScroll: true });
  }
  host.scrollTop = 0;
  card.scrollTop = 0;
  syncBack();
}

function closeModal() {
  const host = $('#modal');
  const card = $('#modalCard');
  if (host.classList.contains('hidden') || host.classList.contains('closing')) return;
  const finish = () => {
    modalTimer = null;
    host.classList.add('hidden');
    host.classList.remove('closing', 'opening');
    card.innerHTML = '';
    card.removeAttribute('style');
  };
  modalHeld = false;
  modalDismiss = null;
  if (reducedMotion()) {
    finish();
  } else {
    host.classList.remove('opening');
    host.classList.add('closing');
    modalTimer = setTimeout(finish, 230);
  }
  syncBack();
}

// The generic ways of closing: they leave a held window open and run its dismiss action.
function dismissModal() {
  if (!modalOpen() || modalHeld) return;
  const dismiss = modalDismiss;
  closeModal();
  if (dismiss) dismiss();
}

function confirmBox(text, label) {
  const name = label || 'OK';
  const danger = /^(Delete|Remove)/.test(name) ? ' danger' : '';
  return new Promise((resolve) => {
    openModal('<h3>Are you sure?</h3><p class="muted">' + esc(text) + '</p>' +
      '<div class="modal-actions"><span></span><div class="right">' +
      '<button type="button" class="btn" id="cbNo">Cancel</button>' +
      '<button type="button" class="btn primary' + danger + '" id="cbYes">' + esc(name) + '</button></div></div>',
    (card) => {
      $('#cbNo', card).onclick = () => { closeModal(); resolve(false); };
      $('#cbYes', card).onclick = () => { closeModal(); resolve(true); };
    });
  });
}

function promptBox(title, label, money) {
  return new Promise((resolve) => {
    openModal('<h3>' + esc(title) + '</h3><form class="form" id="pbForm"><label class="field"><span>' + esc(label) +
      '</span><input id="pbValue" type="text" autocomplete="off" autofocus' + (money ? ' data-money' : '') + '></label>' +
      '<div class="modal-actions"><span></span><div class="right">' +
      '<button type="button" class="btn" id="pbNo">Cancel</button>' +
      '<button type="submit" class="btn primary">Save</button></div></div></form>',
    (card) => {
      $('#pbNo', card).onclick = () => { closeModal(); resolve(null); };
      $('#pbForm', card).onsubmit = (e) => {
        e.preventDefault();
        const value = $('#pbValue', card).value;
        closeModal();
        resolve(money ? toInt(value) : value);
      };
    });
  });
}

function shrinkPhoto(file) {
  return new Promise((resolve, reject) => {
    const url = URL.createObjectURL(file);
    const img = new Image();
    img.onload = () => {
      const scale = Math.min(1, 1280 / Math.max(img.naturalWidth, img.naturalHeight));
      const canvas = document.createElement('canvas');
      canvas.width = Math.round(img.naturalWidth * scale);
      canvas.height = Math.round(img.naturalHeight * scale);
      canvas.getContext('2d').drawImage(img, 0, 0, canvas.width, canvas.height);
      const data = canvas.toDataURL('image/jpeg', 0.8);
      URL.revokeObjectURL(url);
      resolve(data);
    };
    img.onerror = () => {
      URL.revokeObjectURL(url);
      reject('That file is not a picture Tindo can open.');
    };
    img.src = url;
  });
}

// A press that starts on the backdrop itself closes the window; one that starts inside does not.
$('#modal').addEventListener('mousedown', (e) => {
  if (e.target === e.currentTarget) dismissModal();
});
$('#modal').addEventListener('click', (e) => {
  if (e.target.closest && e.target.closest('.sheet-x')) dismissModal();
});

// Pulling the phone sheet down by its title.
(function wirePull() {
  const card = $('#modalCard');
  let pull = null;
  card.addEventListener('touchstart', (e) => {
    const title = $('h3', card);
    const t = e.touches[0];
    if (!title || !phoneWidth() || !title.contains(e.target) || e.target.closest('.sheet-x')) return;
    pull = { y: t.clientY, dy: 0, at: performance.now() };
    card.style.transition = 'none';
  }, { passive: true });
  card.addEventListener('touchmove', (e) => {
    if (!pull) return;
    pull.dy = Math.max(0, e.touches[0].clientY - pull.y);
    card.style.transform = 'translateY(' + pull.dy + 'px)';
  }, { passive: true });
  const end = () => {
    if (!pull) return;
    const p = pull;
    pull = null;
    card.style.transition = '';
    const speed = p.dy / Math.max(1, performance.now() - p.at);
    if (p.dy > 120 || (p.dy > 30 && speed > 0.55)) {
      if (modalHeld) {
        springBack(card);
        return;
      }
      dismissModal();
    } else {
      springBack(card);
    }
  };
  card.addEventListener('touchend', end, { passive: true });
  card.addEventListener('touchcancel', end, { passive: true });
})();

function springBack(card) {
  card.style.transition = 'transform 240ms cubic-bezier(.2, .8, .2, 1)';
  card.style.transform = 'translateY(0)';
  setTimeout(() => {
    if (card.style.transform === 'translateY(0)') card.removeAttribute('style');
  }, 260);
}

/* ---------------------------------------------------------------------------------------
 * Icons and charts
 * ------------------------------------------------------------------------------------- */

const DOT = ' stroke-width="2.6"';
const ICONS = {
  home: '<path d="M3.5 10.5 12 3.5l8.5 7"/><path d="M5.5 9v11h13V9"/><path d="M10 20v-6h4v6"/>',
  list: '<path d="M9 6h11M9 12h11M9 18h11"/><path d="M4.5 6h.01M4.5 12h.01M4.5 18h.01"' + DOT + '/>',
  tag: '<path d="M3.5 12.6V4.5a1 1 0 0 1 1-1h8.1l8 8a1.5 1.5 0 0 1 0 2.1l-7 7a1.5 1.5 0 0 1-2.1 0z"/><circle cx="8.5" cy="8.5" r="1.6"/>',
  message: '<path d="M4 5h16a1 1 0 0 1 1 1v10a1 1 0 0 1-1 1h-9.5L6 20.5V17H4a1 1 0 0 1-1-1V6a1 1 0 0 1 1-1z"/><path d="M7.5 9.5h9M7.5 13h6"/>',
  book: '<path d="M5 19.5V4.5A1.5 1.5 0 0 1 6.5 3H19v15H6.5A1.5 1.5 0 0 0 5 19.5 1.5 1.5 0 0 0 6.5 21H19v-3"/><path d="M9 7.5h6M9 11h6"/>',
  trend: '<path d="m3 17 6-6 4 4 8-8"/><path d="M15 7h6v6"/>',
  report: '<path d="M6 3h8l5 5v12a1 1 0 0 1-1 1H6a1 1 0 0 1-1-1V4a1 1 0 0 1 1-1z"/><path d="M14 3v5h5"/><path d="M9 17v-3M12 17v-6M15 17v-4"/>',
  box: '<path d="M12 3 20.5 7.5v9L12 21l-8.5-4.5v-9z"/><path d="M3.5 7.5 12 12l8.5-4.5M12 12v9"/>',
  spark: '<path d="m11 5 1.8 5.2L18 12l-5.2 1.8L11 19l-1.8-5.2L4 12l5.2-1.8z"/><path d="M19 3v3.5M17.25 4.75h3.5M19 16.5V20M17.25 18.25h3.5"/>',
  pie: '<path d="M10.5 4.5a8 8 0 1 0 9 9h-9z"/><path d="M13.5 2.8a8 8 0 0 1 7.7 7.7h-7.7z"/>',
  calendar: '<rect x="3.5" y="5" width="17" height="15.5" rx="2"/><path d="M3.5 9.5h17M8 3v4M16 3v4"/><path d="m9 15 2 2 4-4"/>',
  wallet: '<path d="M19 7.5V5.5A1.5 1.5 0 0 0 17.5 4h-12a2 2 0 0 0-2 2v12a2 2 0 0 0 2 2h13a1.5 1.5 0 0 0 1.5-1.5V9a1.5 1.5 0 0 0-1.5-1.5H5.5a2 2 0 0 1-2-2"/><path d="M16.5 14h.01"' + DOT + '/>',
  history: '<path d="M3.5 12a8.5 8.5 0 1 0 2.6-6.1"/><path d="M3.5 3.5V8H8"/><path d="M12 7.5V12l3 2"/>',
  help: '<circle cx="12" cy="12" r="9"/><path d="M9.5 9.5a2.5 2.5 0 1 1 3.5 2.3c-.6.3-1 .9-1 1.6v.6"/><path d="M12 17h.01"' + DOT + '/>',
  settings: '<path d="M4 6h10M18 6h2M4 12h4M12 12h8M4 18h12"/><circle cx="16" cy="6" r="2"/><circle cx="10" cy="12" r="2"/><circle cx="18" cy="18" r="2"/>',
  more: '<path d="M5.5 12h.01M12 12h.01M18.5 12h.01" stroke-width="2.8"/>',
  plus: '<path d="M12 5v14M5 12h14"/>',
  minus: '<path d="M5 12h14"/>',
  chevL: '<path d="m15 5-7 7 7 7"/>',
  chevR: '<path d="m9 5 7 7-7 7"/>',
  chevD: '<path d="m5 9 7 7 7-7"/>',
  arrowR: '<path d="M4 12h16M14 6l6 6-6 6"/>',
  close: '<path d="M6 6l12 12M18 6 6 18"/>',
  finger: '<path d="M12 11v4.5a6 6 0 0 1-1.5 4"/><path d="M8.5 11a3.5 3.5 0 0 1 7 0v2.5a10 10 0 0 1-.8 4"/><path d="M5.5 14.5V11a6.5 6.5 0 0 1 11.7-3.9"/><path d="M18.5 11v1.5a13 13 0 0 1-.5 3.5"/><path d="M7.2 5.3A8.5 8.5 0 0 1 12 4"/>',
  backspace: '<path d="M9 5h10.5A1.5 1.5 0 0 1 21 6.5v11a1.5 1.5 0 0 1-1.5 1.5H9l-6-7z"/><path d="m11.5 9.5 5 5M16.5 9.5l-5 5"/>',
  check: '<path d="m4.5 12.5 5 5 10-11"/>',
  camera: '<path d="M4 7.5h3L8.5 5h7L17 7.5h3a1 1 0 0 1 1 1V19a1 1 0 0 1-1 1H4a1 1 0 0 1-1-1V8.5a1 1 0 0 1 1-1z"/><circle cx="12" cy="13" r="3.5"/>',
  info: '<circle cx="12" cy="12" r="9"/><path d="M12 11v5.5"/><path d="M12 7.5h.01"' + DOT + '/>',
  alert: '<path d="M10.3 4 2.8 17.5a2 2 0 0 0 1.7 3h15a2 2 0 0 0 1.7-3L13.7 4a2 2 0 0 0-3.4 0z"/><path d="M12 9.5V14"/><path d="M12 17.2h.01"' + DOT + '/>',
  download: '<path d="M12 3.5v11M7.5 10l4.5 4.5 4.5-4.5"/><path d="M4 15v3.5A1.5 1.5 0 0 0 5.5 20h13a1.5 1.5 0 0 0 1.5-1.5V15"/>',
  upload: '<path d="M12 14.5v-11M7.5 8 12 3.5 16.5 8"/><path d="M4 15v3.5A1.5 1.5 0 0 0 5.5 20h13a1.5 1.5 0 0 0 1.5-1.5V15"/>',
  phone: '<rect x="6.5" y="2.5" width="11" height="19" rx="2.5"/><path d="M10.5 18.5h3"/>',
  users: '<circle cx="9" cy="8" r="3.5"/><path d="M2.5 20a6.5 6.5 0 0 1 13 0"/><path d="M16 4.6a3.5 3.5 0 0 1 0 6.8M18 14a6.5 6.5 0 0 1 3.5 6"/>',
  globe: '<circle cx="12" cy="12" r="9"/><path d="M3 12h18M12 3a14 14 0 0 1 0 18M12 3a14 14 0 0 0 0 18"/>',
  grid: '<rect x="3.5" y="3.5" width="7" height="7" rx="1.8"/><rect x="13.5" y="3.5" width="7" height="7" rx="1.8"/><rect x="3.5" y="13.5" width="7" height="7" rx="1.8"/><rect x="13.5" y="13.5" width="7" height="7" rx="1.8"/>',
  cloud: '<path d="M7 19a4.5 4.5 0 0 1-.6-9A6 6 0 0 1 18 9.5a4.5 4.5 0 0 1-.5 9.5z"/>',
  swap: '<path d="M4 8h15M15 4l4 4-4 4"/><path d="M20 16H5M9 12l-4 4 4 4"/>',
  lock: '<rect x="4.5" y="10.5" width="15" height="10" rx="2"/><path d="M8 10.5v-3a4 4 0 0 1 8 0v3"/>',
  bell: '<path d="M6 16.5V11a6 6 0 0 1 12 0v5.5l1.5 2h-15z"/><path d="M10 20.5a2 2 0 0 0 4 0"/>',
  sun: '<circle cx="12" cy="12" r="4"/><path d="M12 2.5v2M12 19.5v2M2.5 12h2M19.5 12h2M5.3 5.3l1.4 1.4M17.3 17.3l1.4 1.4M5.3 18.7l1.4-1.4M17.3 6.7l1.4-1.4"/>',
  mic: '<rect x="9" y="3" width="6" height="11" rx="3"/><path d="M5.5 11a6.5 6.5 0 0 0 13 0M12 17.5V21M9 21h6"/>',
  refresh: '<path d="M20 11a8 8 0 0 0-14.5-4.5L4 8.5"/><path d="M4 3.5v5h5"/><path d="M4 13a8 8 0 0 0 14.5 4.5l1.5-2"/><path d="M20 20.5v-5h-5"/>',
  keyboard: '<rect x="2.5" y="6" width="19" height="12" rx="2"/><path d="M6 10h.01M9.5 10h.01M13 10h.01M16.5 10h.01M6 13.5h.01M18 13.5h.01" stroke-width="2.4"/><path d="M9 14h6"/>',
  receipt: '<path d="M5.5 3h13v18l-2.2-1.5-2.2 1.5-2.1-1.5-2.2 1.5-2.1-1.5-2.2 1.5z"/><path d="M9 8h6M9 12h6"/>',
};

function icon(name, cls) {
  const shapes = Object.prototype.hasOwnProperty.call(ICONS, name) ? ICONS[name] : '';
  return '<svg class="i' + (cls ? ' ' + cls : '') + '" viewBox="0 0 24 24" aria-hidden="true">' + shapes + '</svg>';
}

function donut(slices, total) {
  const head = '<svg class="donut" viewBox="0 0 180 180" width="180" height="180">';
  if (!total) {
    return head + '<circle cx="90" cy="90" r="58" fill="none" stroke="var(--line)" stroke-width="24"/>' +
      '<text x="90" y="95" text-anchor="middle" font-size="13" fill="var(--muted)">No spending</text></svg>';
  }
  const point = (r, a) => (90 + r * Math.cos(a)).toFixed(3) + ' ' + (90 + r * Math.sin(a)).toFixed(3);
  let a0 = -Math.PI / 2;
  let paths = '';
  (slices || []).forEach((s) => {
    if (!(s.amount > 0)) return;
    const a1 = a0 + (s.amount / total) * 2 * Math.PI;
    const end = a1 - 0.0001;
    const large = a1 - a0 > Math.PI ? 1 : 0;
    paths += '<path d="M' + point(70, a0) + ' A70 70 0 ' + large + ' 1 ' + point(70, end) +
      ' L' + point(46, end) + ' A46 46 0 ' + large + ' 0 ' + point(46, a0) + ' Z" fill="' + esc(s.color) + '">' +
      '<title>' + esc(s.name) + ': ' + esc(fmt(s.amount)) + '</title></path>';
    a0 = a1;
  });
  return head + paths +
    '<text x="90" y="86" text-anchor="middle" font-size="11" fill="var(--muted)">Spent</text>' +
    '<text x="90" y="106" text-anchor="middle" font-size="19" font-weight="700" fill="var(--ink)">' +
    esc(compact(total)) + '</text></svg>';
}

function dailyBars(daily, month) {
  const list = daily || [];
  const scale = Math.max(0, ...list) || 1;
  const today = todayText();
  const todayDay = today.slice(0, 7) === month ? Number(today.slice(8, 10)) : 0;
  const bars = list.map((v, i) => '<div class="bar' + (i + 1 === todayDay ? ' today' : '') + '" style="height:' +
    ((v / scale) * 100).toFixed(2) + '%" title="' + (i + 1) + ' ' + shortMonth(month) + ': ' + esc(fmt(v)) + '"></div>').join('');
  const n = list.length;
  return '<div class="bars">' + bars + '</div><div class="axis"><span>1</span><span>' + Math.ceil(n / 2) +
    '</span><span>' + n + '</span></div>';
}

function trendBars(months) {
  const list = months || [];
  const scale = Math.max(0, ...list.map((m) => Math.max(m.income || 0, m.expense || 0))) || 1;
  const pct = (v) => (((v || 0) / scale) * 100).toFixed(2) + '%';
  return '<div class="trend">' + list.map((m) => '<div class="m"><div class="pair">' +
    '<div class="b i" style="height:' + pct(m.income) + '" title="In: ' + esc(fmt(m.income)) + '"></div>' +
    '<div class="b e" style="height:' + pct(m.expense) + '" title="Out: ' + esc(fmt(m.expense)) + '"></div>' +
    '</div><div class="lbl">' + shortMonth(m.month) + '</div></div>').join('') + '</div>';
}

/* ---------------------------------------------------------------------------------------
 * The frame: start data, changing screen, entrance, phone Back
 * ------------------------------------------------------------------------------------- */

async function refresh() {
  const boot = await api('bootstrap');
  state.boot = boot;
  const total = (boot.accounts || []).reduce((sum, a) => sum + (Number(a.balance) || 0), 0);
  $('#sideBalance').textContent = fmt(total);
  $('#monthLabel').textContent = monthName(state.month);
  const name = boot.business && boot.business.name ? boot.business.name : '';
  $('.brand-sub').textContent = name || 'Track every shilling';
  if (window.TindoI18n) window.TindoI18n.use(boot.locale && boot.locale.language, cur());
}

function cats(kind) {
  return ((state.boot && state.boot.categories) || []).filter((c) => c.kind === kind);
}

function catById(id) {
  return ((state.boot && state.boot.categories) || []).find((c) => c.id === id);
}

function accById(id) {
  return ((state.boot && state.boot.accounts) || []).find((a) => a.id === id);
}

let overtake = null; // resolves the wait of a drawing that a newer change of screen overtook

async function go(page) {
  const seq = ++goSeq;
  if (overtake) overtake();
  const overtaken = new Promise((resolve) => { overtake = resolve; });
  const entrance = page !== state.page || !state.shown;
  if (state.page === 'ask' && page !== 'ask') {
    if (state.rec && typeof state.rec.cancel === 'function') state.rec.cancel();
    if (typeof stopSpeaking === 'function') stopSpeaking();
  }
  state.page = page;
  $('.topbar').classList.toggle('no-month', !MONTH_PAGES.includes(page));
  $$('#nav [data-page]').forEach((b) => b.classList.toggle('active', b.dataset.page === page));
  const more = !['overview', 'transactions', 'owed'].includes(page);
  $$('#tabbar [data-tab]').forEach((b) => {
    const tab = b.dataset.tab;
    b.classList.toggle('active', tab === page || (tab === 'more' && more));
  });

  const stale = await Promise.race([refresh().then(() => false), overtaken.then(() => true)]);
  if (stale || seq !== goSeq) return;
  const draw = PAGES[page] || PAGES.overview;
  drawScope = seq;
  let drawing;
  try {
    drawing = Promise.resolve(draw());
  } finally {
    drawScope = 0;
  }
  const overtakenWhileDrawing = await Promise.race([drawing.then(() => false), overtaken.then(() => true)]);
  if (overtakenWhileDrawing || seq !== goSeq) return;
  if (entrance) enter();
  state.shown = true;
  syncBack();
}

const RISE_BLOCKS = '.hero, .quick-actions, .wallets, .set-hero, .summary, .banner, .card, .table-wrap, .sec, .sell-grid, .note';
let enterTimer = null;

function enter() {
  const page = $('#page');
  const blocks = $$(RISE_BLOCKS, page).filter((el) => {
    const outer = el.parentElement && el.parentElement.closest('.card, .summary, .table-wrap, .hero');
    return !outer || !page.contains(outer);
  });
  blocks.forEach((el, i) => {
    if (i < 10) {
      el.classList.add('rise');
      el.style.setProperty('--i', i);
    }
  });
  page.classList.remove('enter');
  void page.offsetWidth;
  page.classList.add('enter');
  page.scrollTop = 0;
  clearTimeout(enterTimer);
  enterTimer = setTimeout(() => page.classList.remove('enter'), 1900);
  countUp(page);
}

let backDepth = 0; // history entries the page added
let skipPop = 0; // history steps the page caused itself
let syncLater = false; // a change waits for the page's own step back to land

function syncBack() {
  // A step back runs later; an entry pushed before it lands would be the one it removes.
  if (skipPop > 0) {
    syncLater = true;
    return;
  }
  const wanted = (state.page !== 'overview' ? 1 : 0) + (modalOpen() ? 1 : 0);
  while (backDepth < wanted) {
    history.pushState({ tindo: backDepth + 1 }, '');
    backDepth++;
  }
  if (backDepth > wanted) {
    skipPop++;
    history.go(wanted - backDepth);
    backDepth = wanted;
  }
}

window.addEventListener('popstate', () => {
  if (skipPop > 0) {
    skipPop--;
    if (skipPop === 0 && syncLater) {
      syncLater = false;
      syncBack();
    }
    return;
  }
  backDepth = Math.max(0, backDepth - 1);
  if (modalOpen()) {
    if (modalHeld) {
      syncBack(); // a held window stays; put its entry back
      return;
    }
    dismissModal();
  } else if (state.page !== 'overview') {
    go('overview').catch((e) => toast(String(e), true));
  }
});

/* ---------------------------------------------------------------------------------------
 * Screens and windows still to come. Each is a stand-in that the feature replaces: a screen
 * reads its main command and shows the back end's own text while the back end lacks it.
 * ------------------------------------------------------------------------------------- */

const SCREENS = {
  overview: { label: 'Overview', icon: 'home', read: () => ['summary', { month: state.month }] },
  transactions: {
    label: 'Transactions', icon: 'list',
    read: () => ['list_transactions', { filter: monthRange(state.month) }],
  },
  sell: { label: 'Quick sale', icon: 'tag', read: () => ['shop', {}] },
  sms: { label: 'Mobile Money SMS', icon: 'message', read: null },
  owed: { label: 'Money owed', icon: 'book', read: () => ['owed', {}] },
  forecast: { label: 'Forecast', icon: 'trend', read: () => ['forecast', { includeOwed: true }] },
  report: { label: 'Business report', icon: 'report', read: () => ['business_report', {}] },
  orders: { label: 'Orders', icon: 'box', read: () => ['orders_page', { month: state.month }] },
  ask: { label: 'Ask Tindo', icon: 'spark', read: () => ['chat_list', {}] },
  budgets: { label: 'Budgets', icon: 'pie', read: () => ['summary', { month: state.month }] },
  plans: { label: 'Bills & Goals', icon: 'calendar', read: null },
  accounts: { label: 'Accounts', icon: 'wallet', read: null },
  history: { label: 'History', icon: 'history', read: () => ['history', { before: null, filter: null }] },
  help: { label: 'Help', icon: 'help', read: () => ['support_info', {}] },
  settings: { label: 'Settings', icon: 'settings', read: () => ['lock_status', {}] },
};

function comingScreen(name) {
  const s = SCREENS[name];
  return async function () {
    let text = 'This screen is not built yet.';
    let mark = s.icon;
    if (s.read) {
      const [cmd, args] = s.read();
      try {
        await api(cmd, args);
      } catch (e) {
        text = esc(e);
        mark = 'alert';
      }
    }
    $('#page').innerHTML = pageHead(s.label) + emptyState(mark, s.label, text);
  };
}

Object.keys(SCREENS).forEach((name) => {
  if (!PAGES[name]) PAGES[name] = comingScreen(name);
});

// The transaction editor: `tx` to edit one, or nothing and a kind ("expense", "income").
function openTx(tx, kind) {
  openModal('<h3>Add transaction</h3>' +
    emptyState('plus', 'Add transaction', 'The transaction editor is not built yet.', '', '') +
    '<div class="modal-actions"><span></span><div class="right">' +
    '<button type="button" class="btn primary" id="txClose" autofocus>Close</button></div></div>',
  (card) => {
    card.dataset.kind = kind || (tx && tx.kind) || '';
    $('#txClose', card).onclick = closeModal;
  });
}

// The welcome flow for a business not set up yet, from `step`.
function openWelcome(step) {
  void step;
}

// New Mobile Money messages on a phone host; the computer has none.
async function lookForSms() {
  if (!window.TindoPhone) return;
}

// The lock screen: resolves once the books are open.
function askPin(keepWindow) {
  if (!keepWindow) closeModal();
  const lock = $('#lock');
  const box = $('#lockPin');
  const err = $('#lockErr');
  const form = $('#lockForm');
  const submit = $('button[type="submit"]', form);
  const dots = () => {
    const n = box.value.length;
    $('#pinDots').innerHTML = Array.from({ length: Math.max(4, n) }, (_, i) => (i < n ? '<i class="on"></i>' : '<i></i>')).join('');
  };
  const focusBox = () => {
    if (!phoneWidth()) box.focus({ preventScroll: true });
  };
  lock.classList.remove('hidden', 'leaving');
  $$('.lock-card', lock).forEach((f) => f.classList.toggle('hidden', f !== form));
  uiReady();
  box.value = '';
  err.textContent = '';
  dots();
  focusBox();
  return new Promise((resolve) => {
    box.oninput = () => {
      box.value = box.value.replace(/\D/g, '');
      err.textContent = '';
      dots();
    };
    $('#keypad').onclick = (e) => {
      const key = e.target.closest('[data-k]');
      if (!key || submit.disabled) return;
      const k = key.dataset.k;
      if (k === 'back') box.value = box.value.slice(0, -1);
      else if (box.value.length < 6) box.value += k;
      err.textContent = '';
      dots();
      focusBox();
    };
    form.onsubmit = async (e) => {
      e.preventDefault();
      if (!box.value) return;
      err.textContent = '';
      submit.disabled = true;
      $('#pinDots').classList.add('busy');
      let open = false;
      try {
        open = (await api('unlock', { pin: box.value })) === true;
      } catch (x) {
        err.textContent = String(x);
      }
      submit.disabled = false;
      $('#pinDots').classList.remove('busy');
      if (open) {
        leaveLock();
        box.value = '';
        dots();
        resolve();
        return;
      }
      if (!err.textContent) err.textContent = 'That PIN is not right. Try again.';
      box.value = '';
      dots();
      focusBox();
      const d = $('#pinDots');
      d.classList.remove('wrong');
      void d.offsetWidth;
      d.classList.add('wrong');
    };
  });
}

function leaveLock() {
  const lock = $('#lock');
  if (reducedMotion()) {
    lock.classList.add('hidden');
    return;
  }
  lock.classList.add('leaving');
  setTimeout(() => {
    lock.classList.add('hidden');
    lock.classList.remove('leaving');
  }, 260);
}

// The phone host calls this after bringing back Google's sign-in answer.
window.tindoDriveReturn = async function () {
  const drive = window.TindoDrive;
  if (!drive || typeof drive.take !== 'function') return;
  let url = null;
  try {
    url = drive.take();
  } catch (e) {
    url = null;
  }
  if (!url) return;
  toast('Finishing Google Drive connection…');
  try {
    const status = await api('drive_app_finish', { url });
    toast('Google Drive is connected');
    if (status && status.has_password === false && typeof openDriveChoice === 'function') await openDriveChoice();
  } catch (e) {
    toast(String(e), true);
  }
  if (state.page === 'settings') go('settings').catch((e) => toast(String(e), true));
};

// Tells the phone host's splash screen that the first screen has been painted.
function uiReady() {
  requestAnimationFrame(() => requestAnimationFrame(() => {
    const splash = window.TindoSplash;
    if (splash && typeof splash.ready === 'function') {
      try {
        splash.ready();
      } catch (e) {
        // The splash leaves on its own.
      }
    }
  }));
}

/* ---------------------------------------------------------------------------------------
 * Wiring of the frame, the More sheet and the keyboard
 * ------------------------------------------------------------------------------------- */

const MORE_GROUPS = [
  { title: 'Sell and collect', pages: ['sell', 'orders', 'sms'] },
  { title: 'Plan ahead', pages: ['forecast', 'budgets', 'plans', 'report'] },
  { title: 'Your books', pages: ['accounts', 'history'] },
  { title: 'Tindo', pages: ['ask', 'help', 'settings'] },
];

function resetFilter() {
  state.filter = { search: '', kind: '', scope: '', account_id: '', category_id: '' };
}

// Menu and link presses: a failed read shows the back end's text.
function goShow(page) {
  return go(page).catch((e) => toast(String(e), true));
}

function openMore() {
  const menu = $$('#nav [data-page]').filter((b) => !['overview', 'transactions', 'owed'].includes(b.dataset.page));
  const named = new Set(MORE_GROUPS.flatMap((g) => g.pages));
  const groups = MORE_GROUPS.map((g, gi) => {
    const own = g.pages.map((p) => menu.find((b) => b.dataset.page === p)).filter(Boolean);
    const rest = gi === MORE_GROUPS.length - 1 ? menu.filter((b) => !named.has(b.dataset.page)) : [];
    return { title: g.title, buttons: own.concat(rest) };
  }).filter((g) => g.buttons.length);
  const entry = (b) => {
    const label = Array.from(b.childNodes).filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.nodeValue).join('').trim();
    const ic = $('.ic', b);
    return '<button type="button" data-more="' + esc(b.dataset.page) + '"' + (b.dataset.page === state.page ? ' class="active"' : '') +
      '><span class="ic">' + (ic ? ic.innerHTML : '') + '</span><span>' + esc(label) + '</span>' + icon('chevR', 'chev') + '</button>';
  };
  openModal('<h3>More</h3>' + groups.map((g) => '<div class="more-group"><span class="over">' + esc(g.title) +
    '</span><div class="more-list">' + g.buttons.map(entry).join('') + '</div></div>').join(''),
  (card) => {
    $$('[data-more]', card).forEach((b) => {
      b.onclick = () => {
        closeModal();
        goShow(b.dataset.more);
      };
    });
  });
}

function typingInField(el) {
  return !!el && (el.tagName === 'INPUT' || el.tagName === 'TEXTAREA' || el.tagName === 'SELECT' || el.isContentEditable);
}

function wire() {
  document.addEventListener('click', (e) => {
    const link = e.target.closest && e.target.closest('[data-go]');
    if (!link) return;
    e.preventDefault();
    goShow(link.dataset.go);
  });
  $$('[data-icon]').forEach((el) => { el.innerHTML = icon(el.dataset.icon); });
  $$('#nav [data-page]').forEach((b) => {
    b.addEventListener('click', () => {
      if (b.dataset.page === 'transactions') resetFilter();
      goShow(b.dataset.page);
    });
  });
  $$('#tabbar [data-tab]').forEach((b) => {
    b.addEventListener('click', () => {
      const tab = b.dataset.tab;
      if (tab === 'add') return openTx();
      if (tab === 'more') return openMore();
      if (tab === 'transactions') resetFilter();
      goShow(tab);
    });
  });
  $('#prevMonth').addEventListener('click', () => {
    state.month = shiftMonth(state.month, -1);
    goShow(state.page);
  });
  $('#nextMonth').addEventListener('click', () => {
    state.month = shiftMonth(state.month, 1);
    goShow(state.page);
  });
  $('#addBtn').addEventListener('click', () => openTx());
  $('#quickExpense').addEventListener('click', () => openTx(null, 'expense'));
  $('#quickIncome').addEventListener('click', () => openTx(null, 'income'));
  document.addEventListener('keydown', (e) => {
    if (!$('#lock').classList.contains('hidden')) return;
    if (e.key === 'Escape') {
      dismissModal();
      return;
    }
    if (typingInField(document.activeElement) || modalOpen()) return;
    if (e.key === 'n' || e.key === 'N') {
      if (e.ctrlKey || e.metaKey || e.altKey) return;
      e.preventDefault();
      openTx();
    } else if (e.key === 'ArrowLeft') {
      $('#prevMonth').click();
    } else if (e.key === 'ArrowRight') {
      $('#nextMonth').click();
    }
  });
  $('#page').addEventListener('click', (e) => {
    const press = e.target.closest && e.target.closest('[data-press]');
    if (!press) return;
    const target = document.getElementById(press.dataset.press);
    if (target) target.click();
  });
  $('#page').addEventListener('scroll', () => {
    $('.topbar').classList.toggle('scrolled', $('#page').scrollTop > 2);
  }, { passive: true });
}

/* ---------------------------------------------------------------------------------------
 * Start-up, timers and relock
 * ------------------------------------------------------------------------------------- */

const RELOCK_MS = 120000;
let hiddenAt = 0;
let relockTimer = null;
let relocking = false;

// Until the lock exists in the back end, the books count as open.
function commandMissing(e, cmd) {
  return String(e) === 'Command ' + cmd + ' not found';
}

async function lockState() {
  try {
    return await api('lock_status');
  } catch (e) {
    if (commandMissing(e, 'lock_status')) return { locked: false };
    throw e;
  }
}

function quietly(cmd) {
  api(cmd).catch(() => {});
}

function startTimers() {
  setTimeout(() => quietly('reminders_tick'), 3000);
  setInterval(() => quietly('reminders_tick'), 1800000);
  if (!ANDROID) {
    setTimeout(() => {
      api('update_check').then((reply) => {
        state.update = reply;
        if (reply && reply.version) toast('A newer Tindo is ready. Open Settings to update.');
      }, () => {});
    }, 8000);
  }
  setTimeout(() => quietly('drive_auto_backup'), 15000);
  setInterval(() => quietly('drive_auto_backup'), 10800000);
}

function takeWelcomeMark() {
  try {
    const mark = window.sessionStorage.getItem('tindo_welcome_done');
    window.sessionStorage.removeItem('tindo_welcome_done');
    return mark;
  } catch (e) {
    return null;
  }
}

async function start() {
  try {
    const lock = await lockState();
    if (lock && lock.locked) await askPin();
    state.boot = await api('bootstrap');
    state.month = String(state.boot.today || todayText()).slice(0, 7);
    await go('overview');
    if (takeWelcomeMark() === '1') openWelcome(5);
    else if (state.boot && state.boot.business && !state.boot.business.setup_done) openWelcome(0);
    await window.tindoDriveReturn();
    startTimers();
    await lookForSms();
  } catch (e) {
    $('#page').innerHTML = emptyState('alert', 'Tindo could not start', esc(e));
  }
  uiReady();
}

async function relock() {
  if (relocking || !state.boot || !$('#lock').classList.contains('hidden')) return;
  relocking = true;
  try {
    let locked = false;
    try {
      locked = (await api('lock_now')) === true;
    } catch (e) {
      locked = false; // nothing to lock
    }
    if (locked) {
      await askPin(true);
      if (!modalOpen()) await goShow(state.page);
    }
  } finally {
    relocking = false;
  }
}

function installRelock() {
  document.addEventListener('visibilitychange', () => {
    clearTimeout(relockTimer);
    if (document.hidden) {
      hiddenAt = Date.now();
      relockTimer = setTimeout(relock, RELOCK_MS);
      return;
    }
    if (hiddenAt && Date.now() - hiddenAt >= RELOCK_MS) relock();
    hiddenAt = 0;
    setTimeout(() => { lookForSms().catch(() => {}); }, 600);
  });
}

wire();
installRelock();
start();
