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
 * Money pages: overview, transactions and the transaction editor, accounts and categories,
 * budgets, history, bills and goals, and the wallet badges they share
 * ------------------------------------------------------------------------------------- */

// A colour from the books is put into a style only when it is a plain "#" colour, so a name
// or colour typed with markup or CSS in it can never change the page.
function safeColor(c, fallback) {
  return /^#[0-9a-fA-F]{3,8}$/.test(String(c || '')) ? String(c) : fallback || '#cbd5e1';
}

// The same words for one or many: plural(3, 'payment') is "3 payments".
function plural(count, word, many) {
  return count + ' ' + (count === 1 ? word : many || word + 's');
}

// Redraws of a screen in place (a filter, a budget) do not go through `go`: they draw only
// while their screen is still the one on show.
function stillOn(page) {
  return state.page === page;
}

/* Wallet badges, providers and countries */

// The badges are the providers' short names in their colours; `logo` would show an image.
const PROVIDERS = {
  mtn: { short: 'MTN', bg: '#ffcc00', fg: '#1b1b1b', logo: '' },
  airtel: { short: 'airtel', bg: '#e4002b', fg: '#ffffff', logo: '' },
  mpesa: { short: 'M-PESA', bg: '#2e9e46', fg: '#ffffff', logo: '' },
  tigo: { short: 'Mixx', bg: '#0b3c8c', fg: '#ffffff', logo: '' },
};

const KIND_ICONS = {
  cash: '<rect x="2.5" y="6" width="19" height="12" rx="2"/><circle cx="12" cy="12" r="2.5"/><path d="M6 10.5v3M18 10.5v3"/>',
  bank: '<path d="M3 9.5 12 4l9 5.5"/><path d="M5.5 10.5v7M10 10.5v7M14 10.5v7M18.5 10.5v7"/><path d="M3 20h18"/>',
  savings: '<path d="M5 11.5a6.5 5.5 0 0 1 12.2-2.6l2.3-.9v3.4l1 .6v3l-2 .6a6.5 6 0 0 1-2.5 2.6V20h-2.5v-1.2a8 8 0 0 1-3.5 0V20H7.5v-2A6 6 0 0 1 5 11.5z"/><path d="M9 6.5a3 3 0 0 1 4-1"/><path d="M15.5 11h.01" stroke-width="2.6"/>',
  mobile_money: '<rect x="6.5" y="2.5" width="11" height="19" rx="2.5"/><path d="M10.5 18h3"/>',
};

// The countries Tindo knows, with the Mobile Money wallets people there use, most used first.
const COUNTRIES = [
  { cur: 'UGX', code: 'UG', name: 'Uganda', wallets: ['MTN MoMo', 'Airtel Money'] },
  { cur: 'KES', code: 'KE', name: 'Kenya', wallets: ['M-PESA', 'Airtel Money'] },
  { cur: 'TZS', code: 'TZ', name: 'Tanzania', wallets: ['M-Pesa', 'Mixx by Yas', 'Airtel Money'] },
  { cur: 'RWF', code: 'RW', name: 'Rwanda', wallets: ['MTN MoMo', 'Airtel Money'] },
];

// The provider a wallet's name points to, by the back end's own rule: "mtn", "airtel",
// "mpesa", "tigo" or "".
function providerOf(name) {
  const s = String(name || '').toLowerCase().replace(/[\s_-]/g, '');
  if (s.includes('mpesa')) return 'mpesa';
  if (s.includes('mtn') || s.includes('momo')) return 'mtn';
  if (s.includes('airtel')) return 'airtel';
  if (s.includes('tigo') || s.includes('mixx')) return 'tigo';
  return '';
}

function kindIcon(kind) {
  const shapes = Object.prototype.hasOwnProperty.call(KIND_ICONS, kind) ? KIND_ICONS[kind] : KIND_ICONS.mobile_money;
  return '<svg class="i" viewBox="0 0 24 24" aria-hidden="true" stroke-width="2">' + shapes + '</svg>';
}

// The square badge of an account: `size` is "" (34 px), "sm" (22 px) or "lg" (44 px).
function walletBadge(name, kind, size) {
  const sz = size ? ' ' + size : '';
  const key = !kind || kind === 'mobile_money' ? providerOf(name) : '';
  const p = key ? PROVIDERS[key] : null;
  if (p && p.logo) return '<span class="wbadge logo' + sz + '"><img src="' + esc(p.logo) + '" alt=""></span>';
  if (p) {
    const long = p.short.length > 4;
    const text = long && size === 'sm' ? p.short[0] : p.short;
    return '<span class="wbadge' + sz + (long ? ' long' : '') + '" style="--wb:' + p.bg + ';--wf:' + p.fg +
      '" data-no-translate>' + esc(text) + '</span>';
  }
  return '<span class="wbadge plain' + sz + '">' + kindIcon(kind) + '</span>';
}

function shortDate(s) {
  return niceDate(s);
}

/* The overview */

// The advisor's starter questions; the overview offers the first three.
const STARTERS = [
  'Where is my money going this month?',
  'Can I afford my next bills? What should I do first?',
  'How can I grow my profit?',
  'What are the three most important things I should do this week?',
];

function greeting() {
  const hour = new Date().getHours();
  if (hour < 12) return 'Good morning';
  return hour < 17 ? 'Good afternoon' : 'Good evening';
}

// A figure written in full and in short form; the phone shows the short one.
function twoWays(n) {
  const full = esc(fmt(n));
  return '<b title="' + full + '"><span class="full">' + full + '</span><span class="short">' + esc(compact(n)) + '</span></b>';
}

// The pill of a bill on the overview: late, today, soon or later.
function comingPill(d) {
  if (d < 0) return '<span class="pill bad">' + days(-d) + ' late</span>';
  if (d === 0) return '<span class="pill warn">Today</span>';
  return '<span class="pill' + (d <= 7 ? ' warn' : '') + '">in ' + days(d) + '</span>';
}

function walletLine(w) {
  if (w.sms_balance !== null && w.sms_balance !== undefined) {
    const said = w.sms_balance === w.balance ? 'Same as your last SMS' : 'SMS says <b>' + esc(fmt(w.sms_balance)) + '</b>';
    return said + (w.sms_date ? ' · ' + esc(shortDate(w.sms_date)) : '');
  }
  return w.kind === 'cash' ? 'Cash in hand' : 'Counted by Tindo';
}

function walletsBlock(wallets) {
  if (!wallets || !wallets.length) {
    return '<div class="setup-money"><div><b>Where do you keep your money?</b><p>Add Cash, Mobile Money and Bank ' +
      'with what is in each today. Tindo then counts every shilling for you.</p></div>' +
      '<button type="button" class="btn primary" id="setupMoney">Add my money</button></div>';
  }
  const tiles = wallets.map((w) => {
    const p = PROVIDERS[w.provider];
    return '<button type="button" class="wallet" data-go="accounts"' + (p ? ' style="--wb:' + p.bg + '"' : '') + '>' +
      '<span class="wallet-head">' + walletBadge(w.name, w.kind) + '<span class="wallet-name">' + esc(w.name) + '</span></span>' +
      '<b class="wallet-bal">' + esc(fmt(w.balance)) + '</b><span class="wallet-sub">' + walletLine(w) + '</span></button>';
  }).join('');
  return '<div class="sec sec-head"><span>Your money</span><a href="#" class="small" data-go="accounts">Manage</a></div>' +
    '<div class="wallets">' + tiles + '</div>';
}

function owedCard(owed) {
  const open = owed.open_count || 0;
  const late = owed.overdue_count || 0;
  return '<section class="card kpi owed-card">' +
    '<div><span class="label">Owed to you</span><b class="value">' + esc(fmt(owed.total_outstanding)) + '</b><span class="sub">' +
    (open > 0 ? plural(open, 'payment') + ' still to come in' : 'Nobody owes you money right now') + '</span></div>' +
    '<div><span class="label">Overdue</span><b class="value' + (owed.overdue_total ? ' late' : '') + '">' +
    esc(fmt(owed.overdue_total)) + '</b><span class="sub">' +
    (late > 0 ? late + (late === 1 ? ' payment is late' : ' payments are late') : 'Nothing is late') + '</span></div>' +
    '<button type="button" class="btn" data-go="owed">See who owes you</button></section>';
}

function spendingCard(sum) {
  const spent = (sum.expense_by_category || []).filter((r) => r.amount > 0);
  const legend = spent.length
    ? spent.map((r) => {
      const share = sum.expense ? Math.round((r.amount / sum.expense) * 100) : 0;
      const inner = '<i class="dot" style="background:' + safeColor(r.color) + '"></i><span class="name">' + esc(r.name) +
        '</span><span class="amt">' + esc(plain(r.amount)) + '</span><span class="pct">' + share + '%</span>';
      return r.id === null || r.id === undefined
        ? '<div class="legend-row">' + inner + '</div>'
        : '<button type="button" class="legend-row" data-cat="' + esc(r.id) + '">' + inner + '</button>';
    }).join('')
    : '<p class="muted">Nothing spent yet this month.</p>';
  return '<section class="card"><h2>Where the money went</h2><div class="donut-wrap">' +
    donut(spent.map((r) => ({ name: r.name, amount: r.amount, color: safeColor(r.color) })), sum.expense) +
    '<div class="legend">' + legend + '</div></div></section>';
}

function insightsCard(sum) {
  const list = sum.insights || [];
  return '<section class="card"><h2>What Tindo noticed</h2>' + (list.length
    ? '<ul class="insights">' + list.map((t) => '<li>' + esc(t) + '</li>').join('') + '</ul>'
    : '<p class="muted">Add a few transactions and insights will appear here.</p>') + '</section>';
}

function splitCard(sum) {
  const biz = sum.business_expense || 0;
  const own = sum.personal_expense || 0;
  const whole = biz + own || 1;
  const pct = (v) => ((v / whole) * 100).toFixed(2) + '%';
  return '<section class="card"><h2>Business vs personal</h2>' +
    '<div class="split"><i style="width:' + pct(biz) + ';background:#3b82f6"></i><i style="width:' + pct(own) + ';background:#ec4899"></i></div>' +
    '<div class="split-lines">' +
    '<div class="list-row"><span><i class="dot" style="background:#3b82f6"></i> Business spending</span><b>' + esc(fmt(biz)) + '</b></div>' +
    '<div class="list-row"><span><i class="dot" style="background:#ec4899"></i> Personal spending</span><b>' + esc(fmt(own)) + '</b></div>' +
    '<div class="list-row"><span>Business income</span><b class="in">' + esc(fmt(sum.business_income)) + '</b></div>' +
    '</div></section>';
}

function comingCard(boot) {
  const soon = (boot.bills || []).filter((b) => daysUntil(b.next_due) <= 45);
  const bills = soon.length
    ? soon.map((b) => '<div class="list-row coming"><span class="coming-name"><span class="title">' + esc(b.name) +
      '</span><span class="muted small">' + esc(niceDate(b.next_due)) + '</span></span><b class="num">' + esc(fmt(b.amount)) +
      '</b>' + comingPill(daysUntil(b.next_due)) + '</div>').join('')
    : '<p class="muted">No bills in the next 45 days.</p>';
  const goals = (boot.goals || []).map((g) => {
    const p = g.target > 0 ? Math.min(100, (g.saved / g.target) * 100) : 0;
    return '<div class="home-goal"><div class="home-goal-top"><span>' + esc(g.name) + '</span><span class="muted small">' +
      esc(compact(g.saved)) + ' / ' + esc(compact(g.target)) + '</span></div>' +
      '<div class="progress"><i style="width:' + p.toFixed(2) + '%"></i></div></div>';
  }).join('');
  return '<section class="card"><h2><span>Coming up</span><a href="#" class="small" data-go="plans">All bills</a></h2>' + bills +
    (goals ? '<div class="home-goals">' + goals + '</div>' : '') + '</section>';
}

function payeesCard(sum) {
  const pairs = sum.top_payees || [];
  return '<section class="card"><h2>Who you paid most</h2>' + (pairs.length
    ? pairs.map((p) => '<div class="list-row"><span class="title">' + esc(p[0]) + '</span><b class="num">' + esc(fmt(p[1])) + '</b></div>').join('')
    : '<p class="muted">Add a payee when you record spending to see this.</p>') +
    (sum.untracked ? '<div class="callout warn small mt">' + esc(fmt(sum.untracked)) + ' is marked untracked this month.</div>' : '') +
    '</section>';
}

function feesCard(fees) {
  if (!fees || !fees.total) return '';
  const kinds = (fees.by_kind || []).map((k) => '<div class="list-row"><span><span class="title">' + esc(k.name) +
    '</span><br><span class="muted small">' + plural(k.count, 'time') + '</span></span><b class="num out">' + esc(fmt(k.total)) +
    '</b></div>').join('');
  return '<section class="card fees-card"><h2><span>Mobile Money fees</span><span class="out">' + esc(fmt(fees.total)) + '</span></h2>' +
    '<div class="grid two even"><ul class="insights">' + (fees.sentences || []).map((t) => '<li>' + esc(t) + '</li>').join('') +
    '</ul><div>' + kinds + '</div></div></section>';
}

PAGES.overview = async function () {
  const month = state.month;
  const [sum, wallets, owed, fees] = await Promise.all([
    api('summary', { month }),
    api('home_wallets').catch(() => []),
    api('owed'),
    api('fee_watch', { month }),
  ]);
  state.summary = sum;
  const boot = state.boot;
  const thisMonth = String(boot.today || '').slice(0, 7) === month;
  const name = boot.business && boot.business.name;
  const short = sum.net < 0;
  const daysLine = (sum.days_passed > 0 ? sum.days_passed + ' of ' + sum.days_in_month + ' days of ' : '') + monthName(month) +
    ' · Fees ' + compact(sum.fees) + ' · Business income ' + compact(sum.business_income);
  const hero = '<section class="hero"><div class="hero-top"><div>' +
    '<p class="hero-hi"><span>' + greeting() + '</span>' + (name ? ', <b>' + esc(name) + '</b>' : '') + '</p>' +
    '<span class="hero-label">Total balance</span><div class="hero-total num">' + esc(fmt(sum.total_balance)) + '</div></div>' +
    '<span class="hero-month">' + (thisMonth ? 'This month' : monthName(month)) + '</span></div>' +
    '<div class="hero-stats">' +
    '<div><span>Money in</span>' + twoWays(sum.income) + '</div>' +
    '<div><span>Money out</span>' + twoWays(sum.expense) + '</div>' +
    '<div><span>' + (short ? 'Short by' : 'Left') + '</span>' + twoWays(Math.abs(sum.net || 0)) + '</div></div></section>';
  const quick = '<div class="quick-actions">' +
    '<button type="button" id="qaIn"><span class="qa-ic in">' + icon('plus') + '</span><span>Money in</span></button>' +
    '<button type="button" id="qaOut"><span class="qa-ic out">' + icon('minus') + '</span><span>Money out</span></button>' +
    '<button type="button" data-go="sell"><span class="qa-ic">' + icon('tag') + '</span><span>Quick sale</span></button>' +
    '<button type="button" data-go="ask"><span class="qa-ic ai">' + icon('spark') + '</span><span>Ask Tindo</span></button></div>';
  const ask = '<section class="card ask-home"><div class="ask-top"><span class="ask-badge">' + icon('spark') + '</span><div>' +
    '<b>Ask Tindo</b><p class="muted small">Your money helper. Ask in English, Luganda or Swahili.</p></div></div>' +
    '<button type="button" class="ask-box" data-go="ask"><span>Ask about your money…</span><b>Ask</b></button>' +
    '<div class="chips ask-chips">' + STARTERS.slice(0, 3).map((q, i) => '<button type="button" class="chip" data-ask="' + i + '">' +
    esc(q) + '</button>').join('') + '</div></section>';
  $('#page').innerHTML = '<h1 class="sr-only">Overview</h1>' + hero + quick + walletsBlock(wallets) + ask +
    '<p class="home-note muted small">' + esc(daysLine) + '</p>' + owedCard(owed) +
    '<div class="grid two">' + spendingCard(sum) + insightsCard(sum) + '</div>' +
    '<div class="grid two even mt"><section class="card"><h2><span>Daily spending</span><span class="muted small">point at a bar to see the amount</span></h2>' +
    dailyBars(sum.daily, month) + '</section><section class="card"><h2><span>Last 6 months</span><span class="key">' +
    '<span><i class="dot" style="background:var(--in)"></i>In</span><span><i class="dot" style="background:var(--out)"></i>Out</span></span></h2>' +
    trendBars(sum.trend) + '</section></div>' +
    '<div class="grid three mt">' + splitCard(sum) + comingCard(boot) + payeesCard(sum) + '</div>' + feesCard(fees) +
    (boot.has_transactions ? '' : emptyState('plus', 'Start with one transaction',
      'Your first transaction will bring this page to life. To add one, ' + addHint + '.', '', 'home-empty'));

  const page = $('#page');
  $('#qaIn', page).onclick = () => openTx(null, 'income');
  $('#qaOut', page).onclick = () => openTx(null, 'expense');
  const setup = $('#setupMoney', page);
  if (setup) setup.onclick = () => openWelcome(3);
  $$('[data-ask]', page).forEach((b) => {
    b.onclick = () => {
      state.askFirst = STARTERS[Number(b.dataset.ask)];
      goShow('ask');
    };
  });
  $$('.legend-row[data-cat]', page).forEach((b) => {
    b.onclick = () => {
      resetFilter();
      state.filter.category_id = b.dataset.cat;
      goShow('transactions');
    };
  });
};

/* Transactions */

let txSearchTimer = null;

// A month can list a thousand rows: the screen shows with the first rows, enough to fill a
// tall window, and the next ones are added as the owner scrolls towards the end of the list,
// so a change of screen never waits for rows nobody can see yet.
const TX_FIRST_ROWS = 40;
const TX_MORE_ROWS = 200;

function appendTxRows(body, rows, from) {
  const end = $('.tx-end', $('#page'));
  if (!end || from >= rows.length || typeof IntersectionObserver !== 'function') {
    if (from < rows.length) body.insertAdjacentHTML('beforeend', rows.slice(from).map(txRow).join(''));
    if (end) end.remove();
    return;
  }
  let next = from;
  const watch = new IntersectionObserver((seen) => {
    if (!seen.some((e) => e.isIntersecting) || !body.isConnected) return;
    body.insertAdjacentHTML('beforeend', rows.slice(next, next + TX_MORE_ROWS).map(txRow).join(''));
    next += TX_MORE_ROWS;
    if (next >= rows.length) {
      watch.disconnect();
      end.remove();
    }
  }, { root: $('#page'), rootMargin: '0px 0px 800px 0px' });
  watch.observe(end);
}

function txTitle(t) {
  if (t.payee) return t.payee;
  if (t.note) return t.note;
  if (t.kind === 'transfer') return 'Transfer';
  return t.category || '—';
}

function txAccountText(t) {
  return esc(t.account) + (t.kind === 'transfer' ? ' to ' + esc(t.to_account) : '');
}

function txRow(t) {
  const sign = t.kind === 'income' ? '+' : t.kind === 'expense' ? '\u2212' : '';
  const cls = t.kind === 'income' ? ' in' : t.kind === 'expense' ? ' out' : '';
  const meta = (t.payee && t.note ? '<span>' + esc(t.note) + '</span>' : '') +
    (t.scope === 'business' ? '<span class="pill biz">Business</span>' : '') +
    (t.fee ? '<span class="pill">fee ' + esc(plain(t.fee)) + '</span>' : '');
  const category = t.kind === 'transfer'
    ? '<span class="muted">Moved money</span>'
    : t.category
      ? '<span class="chip tx-cat"><i class="dot" style="background:' + safeColor(t.color) + '"></i>' + esc(t.category) + '</span>'
      : '<span class="muted">Uncategorised</span>';
  return '<tr data-id="' + esc(t.id) + '">' +
    '<td class="c-hide num">' + esc(niceDate(t.date)) + '</td>' +
    '<td class="c-main"><div class="title">' + esc(txTitle(t)) + '</div>' + (meta ? '<div class="tx-meta muted small">' + meta + '</div>' : '') + '</td>' +
    '<td class="c-meta"><span class="only-phone-i">' + esc(niceDate(t.date)) + ' · </span>' + category +
    '<span class="only-phone-i"> · ' + txAccountText(t) + '</span></td>' +
    '<td class="c-hide">' + txAccountText(t) + '</td>' +
    '<td class="amt c-amt' + cls + '">' + sign + esc(plain(t.amount)) + '</td>' +
    '<td class="c-hide"><div class="row-actions"><button type="button" class="btn small" data-edit>Edit</button>' +
    '<button type="button" class="btn small danger" data-del>Delete</button></div></td></tr>';
}

function filterSelect(id, current, options) {
  return '<select id="' + id + '">' + options.map(([v, label]) => '<option value="' + esc(v) + '"' +
    (String(v) === String(current) ? ' selected' : '') + '>' + label + '</option>').join('') + '</select>';
}

async function deleteTx(t) {
  const yes = await confirmBox('Delete this ' + t.kind + ' of ' + fmt(t.amount) + '?', 'Delete');
  if (!yes) return;
  try {
    await run(() => api('delete_transaction', { id: t.id }), 'Deleted');
  } catch (e) {
    return;
  }
  goShow(state.page);
}

PAGES.transactions = async function () {
  clearTimeout(txSearchTimer);
  const range = monthRange(state.month);
  const f = state.filter;
  const rows = await api('list_transactions', {
    filter: {
      from: range.from,
      to: range.to,
      search: f.search || null,
      kind: f.kind || null,
      scope: f.scope || null,
      account_id: f.account_id ? Number(f.account_id) : null,
      category_id: f.category_id ? Number(f.category_id) : null,
    },
  });
  if (!stillOn('transactions')) return;
  let moneyIn = 0;
  let moneyOut = 0;
  rows.forEach((t) => {
    if (t.kind === 'income') moneyIn += t.amount;
    else if (t.kind === 'expense') moneyOut += t.amount + t.fee;
  });
  const boot = state.boot;
  const line = rows.length + ' in ' + monthName(state.month) + ' · <span class="in">' + esc(fmt(moneyIn)) + ' in</span> · ' +
    '<span class="out">' + esc(fmt(moneyOut)) + ' out</span>';
  const filters = '<div class="filters">' +
    '<input id="fSearch" type="search" autocomplete="off" placeholder="Search payee, note or category…" value="' + esc(f.search) + '">' +
    filterSelect('fKind', f.kind, [['', 'All types'], ['expense', 'Expenses'], ['income', 'Income'], ['transfer', 'Transfers']]) +
    filterSelect('fScope', f.scope, [['', 'Business + personal'], ['business', 'Business only'], ['personal', 'Personal only']]) +
    filterSelect('fAcc', f.account_id, [['', 'All accounts']].concat((boot.accounts || []).map((a) => [a.id, esc(a.name)]))) +
    filterSelect('fCat', f.category_id, [['', 'All categories']].concat((boot.categories || []).map((c) => [c.id, esc(c.name)]))) +
    '</div>';
  const list = rows.length
    ? '<div class="table-wrap cards tx-table"><table><thead><tr><th>Date</th><th>Details</th><th>Category</th><th>Account</th>' +
      '<th class="amt">Amount</th><th></th></tr></thead><tbody>' + rows.slice(0, TX_FIRST_ROWS).map(txRow).join('') +
      '</tbody></table></div>' + (rows.length > TX_FIRST_ROWS ? '<div class="tx-end" aria-hidden="true"></div>' : '')
    : emptyState('receipt', 'No transactions match', 'Change the filters or ' + addHint + ' to add one.');
  const page = $('#page');
  page.innerHTML = pageHead('Transactions', line, '<button type="button" class="btn" id="exportCsv">' + icon('download') +
    '<span>Export CSV</span></button>') + filters + list;

  $('#exportCsv', page).onclick = () => exportCsv().catch(() => {});
  const redraw = () => PAGES.transactions().catch(() => {});
  [['fKind', 'kind'], ['fScope', 'scope'], ['fAcc', 'account_id'], ['fCat', 'category_id']].forEach(([id, key]) => {
    $('#' + id, page).onchange = (e) => {
      state.filter[key] = e.target.value;
      redraw();
    };
  });
  const search = $('#fSearch', page);
  search.oninput = () => {
    clearTimeout(txSearchTimer);
    txSearchTimer = setTimeout(() => {
      state.filter.search = search.value;
      redraw();
    }, 250);
  };
  if (f.search) {
    search.focus({ preventScroll: true });
    search.setSelectionRange(search.value.length, search.value.length);
  }
  const byId = new Map(rows.map((t) => [String(t.id), t]));
  const body = $('tbody', page);
  if (body) {
    appendTxRows(body, rows, TX_FIRST_ROWS);
    body.onclick = (e) => {
      const tr = e.target.closest('tr[data-id]');
      const t = tr && byId.get(tr.dataset.id);
      if (!t) return;
      if (e.target.closest('[data-del]')) deleteTx(t);
      else if (e.target.closest('[data-edit]') || !e.target.closest('button, a, input, select')) openTx(t);
    };
  }
};

/* The transaction editor */

// `existing`: a row of list_transactions to change; or nothing, with the kind of a new one.
function openTx(existing, presetKind) {
  const boot = state.boot || {};
  const accounts = boot.accounts || [];
  if (!accounts.length) {
    openModal('<h3>' + (existing ? 'Edit transaction' : 'New transaction') + '</h3>' +
      emptyState('wallet', 'Add an account first', 'Tindo needs a place where the money comes from or goes to.',
        '<button type="button" class="btn primary" id="txNewAcc">+ Account</button>', ''),
    (card) => { $('#txNewAcc', card).onclick = () => openAccount(); });
    return;
  }
  const isNew = !existing;
  let kind = existing ? existing.kind : presetKind || 'expense';
  let scope = existing && existing.scope === 'business' ? 'business' : 'personal';
  let category = existing && existing.category_id !== undefined ? existing.category_id : null;
  const defaultAcc = (accounts.find((a) => a.kind === 'mobile_money') || accounts[0]).id;
  const accId = existing ? existing.account_id : defaultAcc;
  const toId = existing ? existing.to_account_id : null;
  // A movement on a hidden account keeps it: the select offers it beside the active ones.
  const accOptions = (chosen, extraName) => {
    const list = accounts.map((a) => [a.id, a.name]);
    if (chosen !== null && chosen !== undefined && !accounts.some((a) => a.id === chosen)) list.push([chosen, extraName || '—']);
    return list.map(([id, name]) => '<option value="' + esc(id) + '"' + (id === chosen ? ' selected' : '') + '>' + esc(name) + '</option>').join('');
  };
  const money = (n) => (n ? esc(plain(n)) : '');
  const ref = existing && existing.reference ? existing.reference : '';
  const fold = !!(existing && (existing.fee || ref));
  const html = '<h3>' + (isNew ? 'New transaction' : 'Edit transaction') + '</h3>' +
    '<form class="form tx-form" id="txForm" autocomplete="off">' +
    '<div class="seg" id="kindSeg"><button type="button" class="exp" data-k="expense">Money out</button>' +
    '<button type="button" class="inc" data-k="income">Money in</button><button type="button" data-k="transfer">Move money</button></div>' +
    '<div class="amount-wrap" id="amtWrap"><span class="amount-cur" data-no-translate>' + esc(cur()) + '</span>' +
    '<input id="tAmount" class="amount-input" type="text" data-money inputmode="numeric" placeholder="0" aria-label="Amount" autofocus value="' +
    money(existing && existing.amount) + '"><span class="amount-rule"></span>' +
    (isNew ? '<div class="receipt-row"><button type="button" class="btn small quiet" id="tPhoto">' + icon('camera') +
      '<span>Read a receipt photo</span></button><input type="file" id="tPhotoFile" class="hidden" accept="image/*" capture="environment">' +
      '<span class="muted small" id="tPhotoMsg"></span></div>' : '') + '</div>' +
    '<div id="catBlock"><span class="field-label">Category</span><div class="chips" id="catChips"></div></div>' +
    '<div class="tx-row3"><label class="field"><span id="accLabel">From account</span><select id="tAcc">' +
    accOptions(accId, existing && existing.account) + '</select></label>' +
    '<label class="field" id="toWrap"><span>To account</span><select id="tTo">' + accOptions(toId, existing && existing.to_account) + '</select></label>' +
    '<label class="field"><span>Date</span><input type="date" id="tDate" value="' + esc(existing ? existing.date : todayText()) + '"></label></div>' +
    '<label class="field"><span>Paid to / received from</span><input id="tPayee" placeholder="e.g. Shell Ntinda, or a customer\'s name" value="' +
    esc(existing ? existing.payee : '') + '"></label>' +
    '<div class="field"><span class="field-label">Business or personal?</span><div class="seg two-way" id="scopeSeg">' +
    '<button type="button" data-s="personal">Personal</button><button type="button" data-s="business">Business</button></div></div>' +
    '<label class="field"><span>Note</span><input id="tNote" placeholder="Optional" value="' + esc(existing ? existing.note : '') + '"></label>' +
    '<details class="more-fields"' + (fold ? ' open' : '') + '><summary><span>Fee and transaction ID</span>' + icon('chevD') + '</summary>' +
    '<div class="row2"><label class="field"><span>Mobile money fee</span><input id="tFee" type="text" data-money placeholder="0" value="' +
    money(existing && existing.fee) + '"></label><label class="field"><span>Transaction ID</span><input id="tRef" placeholder="Optional" value="' +
    esc(ref) + '"></label></div></details>' +
    '<div class="modal-actions">' + (isNew
      ? '<button type="button" class="btn quiet" id="tCancel">Cancel</button><div class="right">' +
        '<button type="button" class="btn" id="tAgain">Save &amp; add another</button>'
      : '<button type="button" class="btn quiet danger" id="tDelete">Delete</button><div class="right">' +
        '<button type="button" class="btn" id="tCancel">Cancel</button>') +
    '<button type="submit" class="btn primary">Save</button></div></div></form>';

  openModal(html, (card) => {
    const form = $('#txForm', card);
    const paint = () => {
      $$('#kindSeg [data-k]', card).forEach((b) => b.classList.toggle('on', b.dataset.k === kind));
      $$('#scopeSeg [data-s]', card).forEach((b) => b.classList.toggle('on', b.dataset.s === scope));
      $('#amtWrap', card).className = 'amount-wrap' + (kind === 'expense' ? ' exp' : kind === 'income' ? ' inc' : '');
      $('#catBlock', card).classList.toggle('hidden', kind === 'transfer');
      $('#toWrap', card).classList.toggle('hidden', kind !== 'transfer');
      const label = kind === 'income' ? 'Into account' : 'From account';
      if ($('#accLabel', card).textContent !== label) $('#accLabel', card).textContent = label;
      const list = cats(kind === 'income' ? 'income' : 'expense');
      if (!list.some((c) => c.id === category)) category = null;
      $('#catChips', card).innerHTML = list.map((c) => '<button type="button" class="chip' + (c.id === category ? ' on' : '') +
        '" data-c="' + esc(c.id) + '"><i class="dot" style="background:' + safeColor(c.color) + '"></i>' + esc(c.name) + '</button>').join('');
    };
    $('#kindSeg', card).onclick = (e) => {
      const b = e.target.closest('[data-k]');
      if (!b) return;
      kind = b.dataset.k;
      if (isNew && kind === 'income') scope = 'business';
      paint();
    };
    $('#scopeSeg', card).onclick = (e) => {
      const b = e.target.closest('[data-s]');
      if (!b) return;
      scope = b.dataset.s;
      paint();
    };
    $('#catChips', card).onclick = (e) => {
      const b = e.target.closest('[data-c]');
      if (!b) return;
      category = Number(b.dataset.c);
      paint();
    };

    const record = () => {
      const refText = $('#tRef', card).value;
      return {
        id: existing ? existing.id : null,
        date: $('#tDate', card).value,
        kind,
        amount: toInt($('#tAmount', card).value),
        fee: toInt($('#tFee', card).value),
        account_id: Number($('#tAcc', card).value),
        to_account_id: kind === 'transfer' ? Number($('#tTo', card).value) : null,
        category_id: kind === 'transfer' ? null : category,
        scope,
        payee: $('#tPayee', card).value,
        note: $('#tNote', card).value,
        reference: refText ? refText : null,
      };
    };
    const save = async (again) => {
      const tx = record();
      if (!tx.amount) {
        toast('Enter an amount', true);
        return;
      }
      if (tx.kind !== 'transfer' && tx.category_id === null) {
        toast('Pick a category', true);
        return;
      }
      try {
        await run(() => api('save_transaction', { tx }), isNew ? 'Saved' : 'Updated');
      } catch (e) {
        return;
      }
      // A fresh window takes this one's place at once; closing first would only flash.
      if (again) openTx(null, tx.kind);
      else closeModal();
      goShow(state.page);
    };
    form.onsubmit = (e) => {
      e.preventDefault();
      save(false);
    };
    $('#tCancel', card).onclick = closeModal;
    if (isNew) {
      $('#tAgain', card).onclick = () => save(true);
      wireReceipt(card, {
        fill: (r) => {
          kind = 'expense';
          $('#tAmount', card).value = r.amount ? plain(r.amount) : '';
          if (r.date) $('#tDate', card).value = r.date;
          if (r.payee) $('#tPayee', card).value = r.payee;
          $('#tNote', card).value = r.note || '';
          if (r.category_id !== null && r.category_id !== undefined) category = r.category_id;
          const cash = r.paid_by === 'cash' ? accounts.find((a) => a.kind === 'cash') : null;
          if (cash) $('#tAcc', card).value = String(cash.id);
          paint();
        },
      });
    } else {
      $('#tDelete', card).onclick = () => deleteTx(existing);
    }
    paint();
  });
}

// The editor's "Read a receipt photo": the back end reads the photo into a proposed movement
// that `fill` writes into the boxes; nothing is saved until the owner presses Save.
function wireReceipt(card, { fill }) {
  const btn = $('#tPhoto', card);
  const file = $('#tPhotoFile', card);
  const msg = $('#tPhotoMsg', card);
  btn.onclick = async () => {
    let settings;
    try {
      settings = await api('receipt_settings');
    } catch (e) {
      return; // no reading today: nothing to open
    }
    if (!settings || !settings.enabled) {
      toast('Reading receipt photos is off. Turn it on in Settings, under Receipt photos.', true);
      return;
    }
    file.click();
  };
  file.onchange = async () => {
    const photo = file.files && file.files[0];
    if (!photo) return;
    msg.textContent = 'Reading the receipt...';
    btn.disabled = true;
    try {
      const image = await shrinkPhoto(photo);
      const r = await api('read_receipt', { image });
      fill(r || {});
      msg.textContent = r && r.date ? 'Filled in. Check it, then Save.' : 'Filled in. The date could not be read, so check it.';
    } catch (e) {
      msg.textContent = '';
      toast(String(e), true);
    }
    btn.disabled = false;
    file.value = '';
  };
}

/* Accounts and categories */

const ACCOUNT_KINDS = [['cash', 'Cash'], ['mobile_money', 'Mobile money'], ['bank', 'Bank'], ['savings', 'Savings']];

function acctCard(a) {
  return '<section class="card acct" data-acc="' + esc(a.id) + '"><div class="acct-head">' + walletBadge(a.name, a.kind) +
    '<div class="acct-name"><b>' + esc(a.name) + '</b><span class="acct-kind">' + esc(String(a.kind || '').replace(/_/g, ' ')) +
    '</span></div><button type="button" class="btn quiet small" data-eacc>Edit</button></div>' +
    '<b class="bal' + (a.balance < 0 ? ' late' : '') + '">' + esc(fmt(a.balance)) + '</b>' +
    '<span class="muted small">Starting balance ' + esc(fmt(a.opening_balance)) + '</span>' +
    '<div class="reconcile"><input type="text" data-money placeholder="Real balance now" aria-label="Real balance now">' +
    '<button type="button" class="btn" data-check>Check</button></div><div class="rec-result"></div></section>';
}

PAGES.accounts = async function () {
  const accounts = state.boot.accounts || [];
  const total = accounts.reduce((s, a) => s + (Number(a.balance) || 0), 0);
  const page = $('#page');
  page.innerHTML = pageHead('Accounts', 'Where your money is kept. Check them against the real balance to find leaks.',
    '<button type="button" class="btn primary" id="newAcc">+ Account</button>') +
    summary({ label: 'All accounts', value: esc(fmt(total)), cls: total < 0 ? 'neg' : '', sub: plural(accounts.length, 'account') }, []) +
    '<div class="grid acct-grid">' + accounts.map(acctCard).join('') + '</div>' +
    note('<b>Finding where money went:</b> once a week, open MoMo, Airtel and your wallet and type the real balance into ' +
      '<b>Check</b>. If it\'s less than Tindo expects, the gap is money spent but not recorded. You can save it as ' +
      '"Untracked" so you can see how much slips through each month.');
  $('#newAcc', page).onclick = () => openAccount();
  $$('.acct', page).forEach((cardEl) => {
    const acc = accById(Number(cardEl.dataset.acc));
    $('[data-eacc]', cardEl).onclick = () => openAccount(acc);
    $('[data-check]', cardEl).onclick = () => checkBalance(cardEl, acc);
  });
};

async function checkBalance(cardEl, acc) {
  const actual = toInt($('.reconcile input', cardEl).value);
  let r;
  try {
    r = await run(() => api('reconcile', { accountId: acc.id, actual, post: false }));
  } catch (e) {
    return;
  }
  const out = $('.rec-result', cardEl);
  if (!r.gap) {
    out.innerHTML = '<div class="callout small">Perfect, it matches. Everything is recorded.</div>';
    return;
  }
  out.innerHTML = '<div class="callout warn small"><p>' + (r.gap > 0
    ? esc(fmt(r.gap)) + ' is missing compared with your records.'
    : 'You have ' + esc(fmt(-r.gap)) + ' more than recorded. Maybe some income wasn\'t added.') + '</p>' +
    '<button type="button" class="btn small" data-post>' + (r.gap > 0 ? 'Record as untracked spending' : 'Record as other income') +
    '</button></div>';
  $('[data-post]', out).onclick = async () => {
    try {
      await run(() => api('reconcile', { accountId: acc.id, actual, post: true }), 'Balance updated');
    } catch (e) {
      return;
    }
    goShow('accounts');
  };
}

function openAccount(acc) {
  const kind = acc ? acc.kind : 'mobile_money';
  openModal('<h3>' + (acc ? 'Edit account' : 'New account') + '</h3><form class="form" id="accForm" autocomplete="off">' +
    '<label class="field"><span>Name</span><input id="aName" autofocus placeholder="e.g. Stanbic Bank, Savings box" value="' +
    esc(acc ? acc.name : '') + '"></label>' +
    '<label class="field"><span>Type</span>' + filterSelect('aKind', kind, ACCOUNT_KINDS) + '</label>' +
    '<label class="field"><span>Starting balance</span><input id="aOb" type="text" data-money placeholder="0" value="' +
    (acc && acc.opening_balance ? esc(plain(acc.opening_balance)) : '') + '"></label>' +
    '<p class="muted small">The starting balance is what the account held before you started using Tindo.</p>' +
    '<div class="modal-actions">' + (acc ? '<button type="button" class="btn danger" id="aHide">Hide account</button>' : '<span></span>') +
    '<div class="right"><button type="button" class="btn" id="aNo">Cancel</button><button type="submit" class="btn primary">Save</button></div></div></form>',
  (card) => {
    $('#aNo', card).onclick = closeModal;
    $('#accForm', card).onsubmit = async (e) => {
      e.preventDefault();
      const args = { id: acc ? acc.id : null, name: $('#aName', card).value, kind: $('#aKind', card).value, openingBalance: toInt($('#aOb', card).value) };
      try {
        await run(() => api('save_account', args), 'Account saved');
      } catch (x) {
        return;
      }
      closeModal();
      goShow(state.page);
    };
    if (acc) {
      $('#aHide', card).onclick = async () => {
        try {
          await run(() => api('archive_account', { id: acc.id }), 'Account hidden');
        } catch (x) {
          return;
        }
        closeModal();
        goShow('accounts');
      };
    }
  });
}

// The window of one spending or income category; the Settings page lists them.
function openCategory(cat) {
  openModal('<h3>' + (cat ? 'Edit category' : 'New category') + '</h3><form class="form" id="catForm" autocomplete="off">' +
    '<div class="row2"><label class="field"><span>Name</span><input id="cName" autofocus value="' + esc(cat ? cat.name : '') + '"></label>' +
    '<label class="field"><span>Type</span>' + filterSelect('cKind', cat ? cat.kind : 'expense', [['expense', 'Money out'], ['income', 'Money in']]) +
    '</label></div><div class="row2"><label class="field"><span>Colour</span><input id="cColor" type="color" class="swatch" value="' +
    esc(safeColor(cat && /^#[0-9a-fA-F]{6}$/.test(cat.color) ? cat.color : '', '#0f7a4f').toLowerCase()) + '"></label>' +
    '<label class="field"><span>Monthly budget</span><input id="cBud" type="text" data-money placeholder="0 = no limit" value="' +
    (cat && cat.monthly_budget ? esc(plain(cat.monthly_budget)) : '') + '"></label></div>' +
    '<div class="modal-actions">' + (cat ? '<button type="button" class="btn danger" id="cHide">Hide category</button>' : '<span></span>') +
    '<div class="right"><button type="button" class="btn" id="cNo">Cancel</button><button type="submit" class="btn primary">Save</button></div></div></form>',
  (card) => {
    $('#cNo', card).onclick = closeModal;
    $('#catForm', card).onsubmit = async (e) => {
      e.preventDefault();
      const category = {
        id: cat ? cat.id : 0,
        name: $('#cName', card).value,
        kind: $('#cKind', card).value,
        color: $('#cColor', card).value,
        monthly_budget: toInt($('#cBud', card).value),
      };
      try {
        await run(() => api('save_category', { category }), 'Category saved');
      } catch (x) {
        return;
      }
      closeModal();
      goShow(state.page);
    };
    if (cat) {
      $('#cHide', card).onclick = async () => {
        try {
          await run(() => api('archive_category', { id: cat.id }), 'Category hidden');
        } catch (x) {
          return;
        }
        closeModal();
        goShow('settings');
      };
    }
  });
}

/* Budgets */

function barClass(share) {
  if (share > 100) return ' over';
  return share > 85 ? ' near' : '';
}

async function drawBudgets() {
  const sum = await api('summary', { month: state.month });
  if (!stillOn('budgets')) return;
  const spentBy = new Map();
  (sum.expense_by_category || []).forEach((r) => {
    if (r.id !== null && r.id !== undefined) spentBy.set(r.id, r.amount);
  });
  const list = cats('expense');
  let totalBudget = 0;
  let totalSpent = 0;
  const rows = list.map((c) => {
    const spent = spentBy.get(c.id) || 0;
    const budget = c.monthly_budget || 0;
    let line;
    let bar = '';
    if (budget > 0) {
      totalBudget += budget;
      totalSpent += spent;
      const share = (spent / budget) * 100;
      line = share > 100
        ? '<span class="late">Over by ' + esc(fmt(spent - budget)) + '</span>'
        : esc(fmt(spent)) + ' spent · ' + esc(fmt(budget - spent)) + ' left';
      bar = '<div class="progress' + barClass(share) + '"><i style="width:' + Math.min(100, share).toFixed(2) + '%"></i></div>';
    } else {
      line = spent ? esc(fmt(spent)) + ' spent · no limit' : 'No limit';
    }
    return '<div class="budget-row"><div class="budget-cat"><span class="chip"><i class="dot" style="background:' + safeColor(c.color) +
      '"></i>' + esc(c.name) + '</span><span class="muted small">' + line + '</span></div>' +
      '<input type="text" data-money data-budget="' + esc(c.id) + '" placeholder="0" aria-label="Monthly budget for ' + esc(c.name) +
      '" value="' + (budget ? esc(plain(budget)) : '') + '">' + bar + '</div>';
  }).join('');
  let head = '';
  if (totalBudget > 0) {
    const over = totalSpent > totalBudget;
    const share = (totalSpent / totalBudget) * 100;
    head = summary({
      label: 'Spent of your budgets',
      value: esc(fmt(totalSpent)),
      cls: over ? 'neg' : '',
      sub: over
        ? esc(fmt(totalSpent - totalBudget)) + ' over the ' + esc(fmt(totalBudget)) + ' set for ' + monthName(state.month)
        : esc(fmt(totalBudget - totalSpent)) + ' left of ' + esc(fmt(totalBudget)) + ' for ' + monthName(state.month),
      extra: '<div class="progress' + (over ? ' over' : share > 85 ? ' near' : '') + '"><i style="width:' +
        Math.min(100, share).toFixed(2) + '%"></i></div>',
    }, []);
  }
  const page = $('#page');
  page.innerHTML = pageHead('Budgets', 'Set a monthly limit for each kind of spending. Leave 0 for no limit.') + head +
    '<section class="card budget-list"><div class="budget-head"><span>Category</span><span>Monthly budget</span></div>' + rows + '</section>';
  $$('[data-budget]', page).forEach((input) => {
    input.addEventListener('change', async () => {
      const c = catById(Number(input.dataset.budget));
      if (!c) return;
      const category = { id: c.id, name: c.name, kind: c.kind, color: c.color, monthly_budget: toInt(input.value) };
      try {
        await run(() => api('save_category', { category }), 'Budget saved');
      } catch (e) {
        return;
      }
      if (!stillOn('budgets')) return;
      try {
        await refresh();
        await drawBudgets();
      } catch (e) {
        toast(String(e), true);
      }
    });
  });
}

PAGES.budgets = drawBudgets;

/* History */

const HIST_FILTERS = [
  ['', 'Everything'], ['transactions', 'Transactions'], ['receivables', 'Money owed'], ['orders', 'Orders'],
  ['clients', 'Clients'], ['accounts', 'Accounts'], ['bills', 'Bills'], ['goals', 'Goals'], ['invoices', 'Invoices'],
];
const HIST_WORD = { add: 'Added', edit: 'Changed', delete: 'Deleted' };

function historyEntry(e) {
  const action = String(e.action || '');
  const word = Object.prototype.hasOwnProperty.call(HIST_WORD, action) ? HIST_WORD[action] : esc(action);
  const changes = (e.changes || []).length
    ? '<ul class="hist-changes">' + e.changes.map((c) => '<li><span class="muted">' + esc(c.field) + ':</span> <s>' + esc(c.before) +
      '</s> → <b>' + esc(c.after) + '</b></li>').join('') + '</ul>'
    : '';
  return '<div class="hist-row"><span class="hist-time">' + esc(String(e.at || '').slice(11, 16)) + '</span>' +
    '<div class="hist-body"><div><span class="pill hist-' + esc(action.replace(/[^a-z]/g, '')) + '">' + word + '</span> ' +
    '<span class="muted small">' + esc(e.what) + '</span></div><div class="hist-sum">' + esc(e.summary) + '</div>' + changes + '</div>' +
    (e.can_restore ? '<button type="button" class="btn small" data-restore="' + esc(e.id) + '">Put back</button>' : '<span></span>') + '</div>';
}

function renderHistory() {
  const list = $('#histList');
  const more = $('#histMoreWrap');
  if (!list || !more) return;
  const entries = state.hist || [];
  if (!entries.length) {
    list.innerHTML = emptyState('history', 'Nothing here yet', 'Each time you add, change or delete something, it shows up here.', '', '');
    more.innerHTML = '';
    return;
  }
  let day = '';
  list.innerHTML = entries.map((e) => {
    const d = String(e.at || '').slice(0, 10);
    const head = d !== day ? '<div class="hist-day">' + esc(niceDate(d)) + '</div>' : '';
    day = d;
    return head + historyEntry(e);
  }).join('');
  more.innerHTML = state.histMore !== null && state.histMore !== undefined
    ? '<button type="button" class="btn" id="histMore">Show older</button>' : '';
}

PAGES.history = async function () {
  const filter = state.histFilter || '';
  const r = await api('history', { before: null, filter });
  if (!stillOn('history')) return;
  state.hist = r.entries || [];
  state.histMore = r.more === undefined ? null : r.more;
  const page = $('#page');
  page.innerHTML = pageHead('History', 'Everything added, changed or deleted in Tindo on this device, newest first',
    '<label class="field hist-show"><span>Show</span>' + filterSelect('histFilter', filter, HIST_FILTERS) + '</label>', true) +
    '<section class="card"><div id="histList"></div><div id="histMoreWrap" class="hist-more"></div></section>';
  renderHistory();
  $('#histFilter', page).onchange = (e) => {
    state.histFilter = e.target.value;
    PAGES.history().catch(() => {});
  };
  $('#histMoreWrap', page).onclick = async (e) => {
    if (!e.target.closest('#histMore')) return;
    let older;
    try {
      older = await api('history', { before: state.histMore, filter });
    } catch (x) {
      return;
    }
    if (!stillOn('history')) return;
    state.hist = (state.hist || []).concat(older.entries || []);
    state.histMore = older.more === undefined ? null : older.more;
    renderHistory();
  };
  $('#histList', page).onclick = async (e) => {
    const b = e.target.closest('[data-restore]');
    if (!b) return;
    try {
      await run(() => api('restore_from_history', { id: Number(b.dataset.restore) }), 'Put back');
    } catch (x) {
      return;
    }
    try {
      await refresh();
      if (stillOn('history')) await PAGES.history();
    } catch (x) {
      toast(String(x), true);
    }
  };
};

/* Bills and goals */

const REPEATS = [[0, 'Once'], [1, 'Every month'], [3, 'Every 3 months'], [6, 'Every 6 months'], [12, 'Every year']];

function repeatWords(n) {
  if (n === 0) return 'Once';
  return n === 1 ? 'Every month' : 'Every ' + n + ' months';
}

function billRow(b) {
  const d = daysUntil(b.next_due);
  const due = localDate(b.next_due);
  const pill = d < 0 ? '<span class="pill bad">' + days(-d) + ' late</span>'
    : d === 0 ? '<span class="pill warn">Due today</span>'
      : '<span class="pill' + (d <= 7 ? ' warn' : '') + '">in ' + days(d) + '</span>';
  return '<div class="bill"><div class="dateblock' + (d < 0 ? ' late' : d <= 7 ? ' due' : '') + '"><span>' +
    (due ? MONTHS_SHORT[due.getMonth()] : '') + '</span><b>' + (due ? due.getDate() : '') + '</b></div>' +
    '<div class="bill-main"><div class="bill-title"><span class="title">' + esc(b.name) + '</span>' +
    (b.scope === 'business' ? ' <span class="pill biz">Business</span>' : '') + '</div>' +
    '<div class="muted small">' + repeatWords(b.repeat_months) + (b.note ? ' · ' + esc(b.note) : '') + '</div>' +
    '<div class="bill-actions"><button type="button" class="btn small" data-pay="' + esc(b.id) + '">Mark paid</button>' +
    '<button type="button" class="btn small quiet" data-ebill="' + esc(b.id) + '">Edit</button></div></div>' +
    '<div class="bill-amt"><b class="num">' + esc(fmt(b.amount)) + '</b>' + pill + '</div></div>';
}

function goalBlock(g) {
  const p = g.target > 0 ? Math.min(100, (g.saved / g.target) * 100) : 0;
  const left = g.target - g.saved;
  let line = esc(fmt(g.saved)) + ' of ' + esc(fmt(g.target));
  if (g.due_date) {
    const d = daysUntil(g.due_date);
    line += ' · ' + (d >= 0 ? days(d) + ' left' : 'past due');
    if (left > 0 && d > 0) line += ' · put aside ' + esc(fmt(Math.ceil(left / d))) + '/day';
  }
  return '<div class="goal"><div class="goal-top"><span class="title">' + esc(g.name) + '</span><span class="goal-pct">' +
    Math.round(p) + '%</span></div><div class="progress"><i style="width:' + p.toFixed(2) + '%"></i></div>' +
    '<div class="goal-foot"><span class="muted small">' + line + '</span><div class="goal-actions">' +
    '<button type="button" class="btn small" data-add="' + esc(g.id) + '">+ Add money</button>' +
    '<button type="button" class="btn small quiet" data-egoal="' + esc(g.id) + '">Edit</button></div></div></div>';
}

PAGES.plans = async function () {
  const boot = state.boot;
  const bills = boot.bills || [];
  const goals = boot.goals || [];
  const page = $('#page');
  page.innerHTML = pageHead('Bills &amp; Goals', 'Never be surprised by rent or a subscription again.',
    '<button type="button" class="btn primary" id="newBill">+ Bill</button><button type="button" class="btn" id="newGoal">+ Goal</button>', true) +
    '<div class="grid two even"><section class="card"><h2>Bills</h2>' + (bills.length ? bills.map(billRow).join('')
      : emptyState('calendar', 'No bills yet', 'Add rent, internet or a licence and Tindo reminds you before each one is due.', '', '')) +
    '</section><section class="card"><h2>Savings goals</h2>' + (goals.length ? goals.map(goalBlock).join('')
      : emptyState('pie', 'No goals yet', 'Add one for rent, a laptop or emergency savings.', '', '')) +
    note('Goals are money you\'ve decided to set aside. Adding money to a goal doesn\'t move it between accounts. ' +
      'It reminds you that it\'s already promised.') + '</section></div>';
  const billOf = (id) => bills.find((b) => b.id === Number(id));
  const goalOf = (id) => goals.find((g) => g.id === Number(id));
  $('#newBill', page).onclick = () => openBill();
  $('#newGoal', page).onclick = () => openGoal();
  page.querySelector('.grid').onclick = async (e) => {
    const t = e.target.closest('[data-pay], [data-ebill], [data-add], [data-egoal]');
    if (!t) return;
    if (t.dataset.pay) openPay(billOf(t.dataset.pay));
    else if (t.dataset.ebill) openBill(billOf(t.dataset.ebill));
    else if (t.dataset.egoal) openGoal(goalOf(t.dataset.egoal));
    else addToGoal(goalOf(t.dataset.add));
  };
};

async function addToGoal(goal) {
  if (!goal) return;
  const amount = await promptBox('Add money to ' + goal.name, 'Amount (UGX)', true);
  if (!amount) return;
  try {
    await run(() => api('contribute_goal', { id: goal.id, amount }), 'Added to goal');
  } catch (e) {
    return;
  }
  goShow(state.page);
}

// Runs a window's command; on success the window closes and the screen is drawn again.
async function saveAndRedraw(fn, okText, page) {
  try {
    await run(fn, okText);
  } catch (e) {
    return false;
  }
  closeModal();
  goShow(page || state.page);
  return true;
}

function openBill(bill) {
  const b = bill || {
    id: 0, name: '', amount: 0, next_due: todayText(), repeat_months: 1, category_id: null, account_id: null, scope: 'personal', note: '',
  };
  const repeats = REPEATS.some(([n]) => n === b.repeat_months) ? REPEATS : REPEATS.concat([[b.repeat_months, repeatWords(b.repeat_months)]]);
  const catOptions = [['', '—']].concat(cats('expense').map((c) => [c.id, esc(c.name)]));
  openModal('<h3>' + (bill ? 'Edit bill' : 'New bill') + '</h3><form class="form" id="bf" autocomplete="off">' +
    '<label class="field"><span>Name</span><input id="bName" autofocus placeholder="e.g. Rent, Internet, Licence" value="' + esc(b.name) + '"></label>' +
    '<div class="row2"><label class="field"><span>Amount (UGX)</span><input id="bAmt" type="text" data-money value="' +
    (b.amount ? esc(plain(b.amount)) : '') + '"></label><label class="field"><span>Next due</span><input id="bDue" type="date" value="' +
    esc(b.next_due) + '"></label></div>' +
    '<div class="row2"><label class="field"><span>Repeats</span>' + filterSelect('bRep', b.repeat_months, repeats) + '</label>' +
    '<label class="field"><span>Category</span>' + filterSelect('bCat', b.category_id === null ? '' : b.category_id, catOptions) + '</label></div>' +
    '<div class="row2"><label class="field"><span>Business or personal</span>' +
    filterSelect('bScope', b.scope === 'business' ? 'business' : 'personal', [['personal', 'Personal'], ['business', 'Business']]) + '</label>' +
    '<label class="field"><span>Note</span><input id="bNote" placeholder="e.g. USD 100" value="' + esc(b.note) + '"></label></div>' +
    '<div class="modal-actions">' + (bill ? '<button type="button" class="btn danger" id="bDel">Delete</button>' : '<span></span>') +
    '<div class="right"><button type="button" class="btn" id="bNo">Cancel</button><button type="submit" class="btn primary">Save</button></div></div></form>',
  (card) => {
    $('#bNo', card).onclick = closeModal;
    $('#bf', card).onsubmit = async (e) => {
      e.preventDefault();
      const cat = $('#bCat', card).value;
      const next = Object.assign({}, b, {
        name: $('#bName', card).value,
        amount: toInt($('#bAmt', card).value),
        next_due: $('#bDue', card).value,
        repeat_months: Number($('#bRep', card).value),
        category_id: cat ? Number(cat) : null,
        scope: $('#bScope', card).value,
        note: $('#bNote', card).value,
      });
      try {
        await run(() => api('save_bill', { bill: next }), 'Bill saved');
      } catch (x) {
        return;
      }
      quietly('reminders_tick');
      closeModal();
      goShow(state.page);
    };
    if (bill) $('#bDel', card).onclick = () => saveAndRedraw(() => api('delete_bill', { id: b.id }), 'Bill removed');
  });
}

function openPay(bill) {
  if (!bill) return;
  const accounts = (state.boot && state.boot.accounts) || [];
  const chosen = accounts.some((a) => a.id === bill.account_id) ? bill.account_id : accounts.length ? accounts[0].id : '';
  openModal('<h3>Pay ' + esc(bill.name) + '</h3><form class="form" id="pf" autocomplete="off">' +
    '<label class="field"><span>Amount paid</span><input id="pAmt" type="text" data-money autofocus value="' + (bill.amount ? esc(plain(bill.amount)) : '') + '"></label>' +
    '<label class="field"><span>Paid from</span>' + filterSelect('pAcc', chosen, accounts.map((a) => [a.id, esc(a.name) + ' (' + esc(compact(a.balance)) + ')'])) + '</label>' +
    '<label class="field"><span>Date</span><input id="pDate" type="date" value="' + esc(todayText()) + '"></label>' +
    '<p class="muted small">This records the payment and moves the bill to its next due date.</p>' +
    '<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn" id="pNo">Cancel</button>' +
    '<button type="submit" class="btn primary">Record payment</button></div></div></form>',
  (card) => {
    $('#pNo', card).onclick = closeModal;
    $('#pf', card).onsubmit = (e) => {
      e.preventDefault();
      const args = { id: bill.id, accountId: Number($('#pAcc', card).value), amount: toInt($('#pAmt', card).value), date: $('#pDate', card).value };
      saveAndRedraw(() => api('pay_bill', args), 'Payment recorded');
    };
  });
}

function openGoal(goal) {
  const g = goal || { id: 0, name: '', target: 0, due_date: null, saved: 0 };
  openModal('<h3>' + (goal ? 'Edit goal' : 'New goal') + '</h3><form class="form" id="gf" autocomplete="off">' +
    '<label class="field"><span>Name</span><input id="gName" autofocus placeholder="e.g. Rent fund, New laptop" value="' + esc(g.name) + '"></label>' +
    '<div class="row2"><label class="field"><span>Target (UGX)</span><input id="gT" type="text" data-money value="' + (g.target ? esc(plain(g.target)) : '') + '"></label>' +
    '<label class="field"><span>Already set aside</span><input id="gS" type="text" data-money value="' + (g.saved ? esc(plain(g.saved)) : '') + '"></label></div>' +
    '<label class="field"><span>Deadline</span><input id="gD" type="date" value="' + esc(g.due_date || '') + '"></label>' +
    '<div class="modal-actions">' + (goal ? '<button type="button" class="btn danger" id="gDel">Remove</button>' : '<span></span>') +
    '<div class="right"><button type="button" class="btn" id="gNo">Cancel</button><button type="submit" class="btn primary">Save</button></div></div></form>',
  (card) => {
    $('#gNo', card).onclick = closeModal;
    $('#gf', card).onsubmit = (e) => {
      e.preventDefault();
      const next = {
        id: g.id,
        name: $('#gName', card).value,
        target: toInt($('#gT', card).value),
        saved: toInt($('#gS', card).value),
        due_date: $('#gD', card).value || null,
      };
      saveAndRedraw(() => api('save_goal', { goal: next }), 'Goal saved');
    };
    if (goal) $('#gDel', card).onclick = () => saveAndRedraw(() => api('archive_goal', { id: g.id }), 'Goal removed');
  });
}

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

// New Mobile Money messages on a phone host; the computer has none.
async function lookForSms() {
  if (!window.TindoPhone) return;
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

/* ---------------------------------------------------------------------------------------
 * Settings, lock and welcome: the business profile, the welcome flow, the lock screen and
 * the PIN windows, backups and restore, and the Help and Settings screens. This part of the
 * script runs before the start's first command answers, so the start finds it ready.
 * ------------------------------------------------------------------------------------- */

const PIN_RULE = /^[0-9]{4,6}$/;

function pinBox(id, focus) {
  return '<input id="' + id + '" type="password" inputmode="numeric" maxlength="6" autocomplete="off"' +
    (focus ? ' autofocus' : '') + '>';
}

// Like `promptBox`, but what is typed stays hidden: for PINs and passwords.
function secretBox(title, label, numeric) {
  return new Promise((resolve) => {
    openModal('<h3>' + esc(title) + '</h3><form class="form" id="sbForm"><label class="field"><span>' + esc(label) +
      '</span><input id="sbValue" type="password" autocomplete="off" autofocus' +
      (numeric ? ' inputmode="numeric" maxlength="6"' : '') + '></label>' +
      '<div class="modal-actions"><span></span><div class="right">' +
      '<button type="button" class="btn" id="sbNo">Cancel</button>' +
      '<button type="submit" class="btn primary">Save</button></div></div></form>',
    (card) => {
      $('#sbNo', card).onclick = () => { closeModal(); resolve(null); };
      $('#sbForm', card).onsubmit = (e) => {
        e.preventDefault();
        const value = $('#sbValue', card).value;
        closeModal();
        resolve(value);
      };
    });
  });
}

async function copyText(text) {
  if (!navigator.clipboard || typeof navigator.clipboard.writeText !== 'function') throw new Error('no clipboard');
  await navigator.clipboard.writeText(text);
}

// The phone host's fingerprint store; a computer has none.
function fingerHost() {
  return window.TindoFinger || null;
}

function fingerReady() {
  try {
    const f = fingerHost();
    return !!f && f.available() === true;
  } catch (e) {
    return false;
  }
}

function fingerOn() {
  try {
    const f = fingerHost();
    return !!f && f.enabled() === true;
  } catch (e) {
    return false;
  }
}

function fingerOff() {
  try {
    const f = fingerHost();
    if (f) f.forget();
  } catch (e) {
    // Nothing was stored.
  }
}

// Runs `step` (the host's `open` or `save`) and resolves the host's answer {what, value}.
function fingerAsk(step) {
  return new Promise((resolve) => {
    const answer = (what, value) => {
      if (window.tindoFinger === answer) window.tindoFinger = null;
      resolve({ what, value });
    };
    window.tindoFinger = answer;
    try {
      step(fingerHost());
    } catch (e) {
      if (window.tindoFinger === answer) window.tindoFinger = null;
      resolve({ what: 'error', value: String(e && e.message !== undefined ? e.message : e) });
    }
  });
}

async function storeFingerPin(pin) {
  const r = await fingerAsk((f) => f.save(pin));
  if (r.what === 'error') toast(r.value ? String(r.value) : 'Fingerprint could not be turned on', true);
  return r.what === 'saved';
}

/* The business profile */

const BIZ_KINDS = [
  { key: 'shop', label: 'Shop or kiosk' },
  { key: 'online', label: 'Online seller' },
  { key: 'services', label: 'Services' },
  { key: 'farm', label: 'Farm or produce' },
  { key: 'other', label: 'Other' },
];

function bizKindLabel(kind) {
  const k = BIZ_KINDS.find((b) => b.key === kind);
  return k ? k.label : 'Business';
}

function openBusiness() {
  const b = (state.boot && state.boot.business) || {};
  const kinds = BIZ_KINDS.map((k) => '<option value="' + k.key + '"' + (k.key === b.kind ? ' selected' : '') + '>' +
    k.label + '</option>').join('');
  openModal('<h3>Your business</h3><form class="form" id="bizf">' +
    '<label class="field"><span>Business name</span><input id="bizName" value="' + esc(b.name) +
    '" placeholder="Nakato General Store" autofocus></label>' +
    '<div class="row2"><label class="field"><span>What kind of business?</span><select id="bizKind">' + kinds + '</select></label>' +
    '<label class="field"><span>Your name</span><input id="bizOwner" value="' + esc(b.owner) + '" placeholder="Optional"></label></div>' +
    '<div class="row2"><label class="field"><span>Business phone</span><input id="bizPhone" type="tel" inputmode="tel" value="' +
    esc(b.phone) + '" placeholder="0772 123456"></label>' +
    '<label class="field"><span>How customers pay you</span><input id="bizPay" value="' + esc(b.pay_to) +
    '" placeholder="MTN MoMo 0772 123456 (Sarah N.)"></label></div>' +
    '<p class="muted small">“How customers pay you” is printed on invoices and payment reminders. Everything here stays on this device.</p>' +
    '<div class="modal-actions"><span></span><div class="right">' +
    '<button type="button" class="btn" id="bizNo">Cancel</button>' +
    '<button type="submit" class="btn primary">Save</button></div></div></form>',
  (card) => {
    $('#bizNo', card).onclick = closeModal;
    $('#bizf', card).onsubmit = async (e) => {
      e.preventDefault();
      const profile = {
        name: $('#bizName', card).value,
        kind: $('#bizKind', card).value,
        owner: $('#bizOwner', card).value,
        phone: $('#bizPhone', card).value,
        pay_to: $('#bizPay', card).value,
      };
      try {
        await run(() => api('save_business_profile', { profile }), 'Saved');
      } catch (x) {
        return; // the window stays with what was typed
      }
      closeModal();
      goShow(state.page);
    };
  });
}

/* The welcome flow */

const WELCOME_STEPS = 5;
const LANGUAGES = [['en', 'English'], ['lg', 'Luganda'], ['sw', 'Kiswahili']];

let welcome = null; // the working record of the open welcome
let welcomeTimer = null;

function welcomeChoices(w) {
  return w.country.wallets.map((name) => ({ name, kind: 'mobile_money' }))
    .concat([{ name: 'Cash', kind: 'cash' }, { name: 'Bank', kind: 'bank' }]);
}

function welcomePick(w, name) {
  if (!w.picks[name]) {
    const acc = ((state.boot && state.boot.accounts) || []).find((a) => a.name === name);
    w.picks[name] = { on: false, amount: acc ? Number(acc.opening_balance) || 0 : 0 };
  }
  return w.picks[name];
}

// Places already holding money start chosen; on new books the most used wallet and cash do.
function resetPicks(w) {
  w.picks = {};
  welcomeChoices(w).forEach((c, i) => {
    welcomePick(w, c.name).on = w.used.size ? w.used.has(c.name) : i === 0 || c.kind === 'cash';
  });
}

function welcomePayTo(wallet, number, name) {
  const n = String(number || '').trim();
  if (wallet === 'Cash only' || !n) return '';
  const holder = String(name || '').trim();
  return wallet + ' ' + n + (holder ? ' (' + holder + ')' : '');
}

function openWelcome(start) {
  const boot = state.boot || {};
  const biz = boot.business || {};
  const step = start || 0;
  const countries = COUNTRIES;
  welcome = {
    step,
    onlyMoney: step === 3,
    country: countries.find((c) => c.cur === cur()) || countries[0],
    lang: (boot.locale && boot.locale.language) || 'en',
    name: biz.name || '',
    owner: biz.owner || '',
    phone: biz.phone || '',
    kind: biz.kind || 'shop',
    picks: {},
    payWallet: '',
    payNumber: '',
    payName: biz.owner || '',
    used: new Set((boot.accounts || []).filter((a) => Number(a.opening_balance) || Number(a.balance)).map((a) => a.name)),
    busy: false,
  };
  resetPicks(welcome);
  clearTimeout(welcomeTimer);
  let el = $('#welcome');
  if (!el) {
    el = document.createElement('div');
    el.id = 'welcome';
    el.className = 'welcome';
    el.addEventListener('click', welcomeClick);
    el.addEventListener('keydown', welcomeKey);
    el.addEventListener('input', (e) => {
      if (e.target.id === 'wlPayNo' || e.target.id === 'wlPayName') welcomePreview();
    });
    document.body.appendChild(el);
  }
  drawWelcome();
}

function closeWelcome() {
  const el = $('#welcome');
  welcome = null;
  clearTimeout(welcomeTimer);
  if (!el) return;
  if (reducedMotion()) {
    el.remove();
    return;
  }
  el.classList.add('out');
  welcomeTimer = setTimeout(() => el.remove(), 260);
}

function welcomeTop(w) {
  const back = w.onlyMoney ? '<span></span>'
    : '<button type="button" class="wl-back" data-wl="back" aria-label="Back">' + icon('chevL') + '</button>';
  const dots = w.onlyMoney ? '<span></span>' : '<div class="wl-dots">' + Array.from({ length: WELCOME_STEPS },
    (_, i) => '<i' + (i === w.step ? ' class="on"' : i < w.step ? ' class="done"' : '') + '></i>').join('') + '</div>';
  return '<div class="wl-top">' + back + dots + '<button type="button" class="wl-skip" data-wl="skip">' +
    (w.onlyMoney ? 'Close' : 'Later') + '</button></div>';
}

function welcomeHead(title, line) {
  return '<h2 class="wl-title">' + title + '</h2><p class="wl-sub">' + line + '</p>';
}

function welcomeFoot(label) {
  return '<div class="wl-foot"><button type="button" class="btn primary wl-go" data-wl="next">' + label + '</button></div>';
}

function welcomeHello() {
  const points = ['Works without internet', 'Reads your Mobile Money SMS for you', 'Your books stay on this device'];
  return '<div class="wl-mark">T</div><div class="wl-brand">Tindo</div>' +
    '<h1 class="wl-hello"><span>Every shilling,</span><br><em>counted.</em></h1>' +
    '<p class="wl-text">' + (ANDROID
    ? 'The money book for your business. Sales, spending, credit and Mobile Money in one place, on your phone.'
    : 'The money book for your business. Sales, spending, credit and Mobile Money in one place, on your computer.') + '</p>' +
    '<ul class="wl-points">' + points.map((p) => '<li><span class="wl-pt">' + icon('check') + '</span><span>' + p +
    '</span></li>').join('') + '</ul>' +
    '<div class="wl-foot"><button type="button" class="btn primary wl-go" data-wl="next">Get started</button>' +
    '<p class="muted small">Takes about a minute</p></div>';
}

function welcomeCountry(w) {
  const countries = COUNTRIES.map((c, i) => '<button type="button" class="wl-country' +
    (c === w.country ? ' on' : '') + '" data-country="' + i + '"><span class="wl-cc">' + esc(c.code) + '</span>' +
    '<span class="wl-cn"><b>' + esc(c.name) + '</b><span class="muted small">' + esc(c.cur) + ' · ' +
    esc(c.wallets.join(', ')) + '</span></span><span class="wl-tick">' + icon('check') + '</span></button>').join('');
  const langs = LANGUAGES.map(([code, label]) => '<button type="button" data-lang="' + code + '"' +
    (code === w.lang ? ' class="on"' : '') + '>' + label + '</button>').join('');
  return welcomeTop(w) + welcomeHead('Where is your business?',
    'Tindo shows your money in your country\'s currency and Mobile Money.') +
    '<div class="wl-countries">' + countries + '</div>' +
    '<div><span class="wl-label">Language</span><div class="seg three-way wl-lang">' + langs + '</div></div>' +
    welcomeFoot('Continue');
}

function welcomeBusiness(w) {
  const kinds = BIZ_KINDS.map((k) => '<button type="button" class="chip' + (k.key === w.kind ? ' on' : '') +
    '" data-kind="' + k.key + '">' + k.label + '</button>').join('');
  return welcomeTop(w) + welcomeHead('Tell us about your business',
    'This name goes on your invoices, receipts and reminders.') +
    '<div class="form wl-form"><label class="field"><span>Business name</span><input id="wlName" value="' + esc(w.name) +
    '" placeholder="Nakato General Store" autocomplete="organization"></label>' +
    '<div><span class="wl-label">What kind of business?</span><div class="chips wl-kinds">' + kinds + '</div></div>' +
    '<div class="row2"><label class="field"><span>Your name</span><input id="wlOwner" value="' + esc(w.owner) +
    '" placeholder="Optional" autocomplete="name"></label>' +
    '<label class="field"><span>Business phone</span><input id="wlPhone" type="tel" inputmode="tel" value="' +
    esc(w.phone) + '" placeholder="Optional" autocomplete="tel"></label></div>' +
    '<p id="wlErr" class="late small" role="alert"></p></div>' + welcomeFoot('Continue');
}

function welcomeMoney(w) {
  const lines = { cash: 'Money in hand or in the till', bank: 'Your bank account', mobile_money: 'Mobile Money' };
  const blocks = welcomeChoices(w).map((c, i) => {
    const p = welcomePick(w, c.name);
    return '<div class="wl-acc' + (p.on ? ' on' : '') + '" data-block="' + i + '">' +
      '<button type="button" class="wl-acc-row" data-acc="' + i + '" aria-pressed="' + p.on + '">' +
      walletBadge(c.name, c.kind, 'lg') + '<span class="wl-acc-name"><b>' + esc(c.name) + '</b><span class="muted small">' +
      lines[c.kind] + '</span></span><span class="wl-switch"><i></i></span></button>' +
      '<label class="wl-amount"><span>How much is in it now?</span><span class="wl-amt"><em>' + esc(w.country.cur) +
      '</em><input data-money data-amt="' + i + '" inputmode="numeric" placeholder="0" value="' +
      (p.amount ? plain(p.amount) : '') + '" aria-label="' + esc(c.name) + '"></span></label></div>';
  }).join('');
  return welcomeTop(w) + welcomeHead('Where do you keep your money?',
    'Choose each place and type what is in it today. Tindo counts from there.') +
    '<div class="wl-accs">' + blocks + '</div>' +
    '<p class="muted small wl-more">' + (ANDROID
    ? 'You can add more accounts later under Accounts. Tindo can also read your Mobile Money SMS and fill in the balance.'
    : 'You can add more accounts later under Accounts.') + '</p>' +
    '<p id="wlErr" class="late small" role="alert"></p>' + welcomeFoot(w.onlyMoney ? 'Save' : 'Continue');
}

function welcomePayment(w) {
  const choices = welcomeChoices(w).filter((c) => welcomePick(w, c.name).on);
  const wallets = choices.filter((c) => c.kind === 'mobile_money').map((c) => c.name);
  if (!w.payWallet) w.payWallet = wallets[0] || welcomeChoices(w)[0].name;
  const chip = (name, badge) => '<button type="button" class="chip wl-chip' + (name === w.payWallet ? ' on' : '') +
    '" data-pay="' + esc(name) + '">' + badge + '<span>' + esc(name) + '</span></button>';
  const chips = wallets.map((n) => chip(n, walletBadge(n, 'mobile_money', 'sm'))).join('') +
    chip('Bank', walletBadge('Bank', 'bank', 'sm')) + chip('Cash only', '');
  let detail;
  if (w.payWallet === 'Cash only') {
    detail = '<p class="muted">Fine. You can add a Mobile Money number later in Settings.</p>';
  } else {
    const bank = w.payWallet === 'Bank';
    const number = w.payNumber || (bank ? '' : w.phone);
    detail = '<div class="row2"><label class="field"><span>' + (bank ? 'Account number' : 'Number customers send to') +
      '</span><input id="wlPayNo" value="' + esc(number) + '"' + (bank ? ' inputmode="text" placeholder="0123456789"'
      : ' type="tel" inputmode="tel" placeholder="0772 123456"') + '></label>' +
      '<label class="field"><span>Name on the account</span><input id="wlPayName" value="' + esc(w.payName) +
      '" placeholder="Sarah N."></label></div>' +
      '<div class="wl-preview"><span>Customers will see:</span> <b id="wlPayPreview"></b></div>';
  }
  return welcomeTop(w) + welcomeHead('How do customers pay you?',
    'Tindo prints this on invoices and payment reminders, so customers know where to send money.') +
    '<div class="chips wl-pay">' + chips + '</div><div class="form wl-form">' + detail + '</div>' + welcomeFoot('Finish');
}

function welcomeDone(w) {
  const first = String(w.owner || '').trim().split(/\s+/)[0] || '';
  const total = welcomeChoices(w).reduce((sum, c) => {
    const p = welcomePick(w, c.name);
    return p.on ? sum + p.amount : sum;
  }, 0);
  const card = (action, title, line) => '<button type="button" class="wl-card" data-wl="' + action + '"><span><b>' + title +
    '</b><span class="muted small">' + line + '</span></span>' + icon('chevR') + '</button>';
  return '<div class="wl-check"><svg viewBox="0 0 84 84" aria-hidden="true"><circle cx="42" cy="42" r="25" pathLength="160"/>' +
    '<path d="m31 43 8 8 15-17" pathLength="40"/></svg></div>' +
    '<h2 class="wl-title"><span>You\'re all set</span>' + (first ? ', ' + esc(first) : '') + '.</h2>' +
    '<p class="wl-text"><b>' + esc(w.name) + '</b> <span>starts with</span> <span class="num">' + esc(fmt(total)) + '</span>' +
    '<span>. Now record money as it comes in and goes out.</span></p>' +
    '<div class="wl-cards">' + card('sale', 'Record my first sale', 'Money that came in today') +
    (ANDROID ? card('sms', 'Read my Mobile Money SMS', 'Tindo fills in payments from your messages') : '') +
    card('spend', 'Record spending', 'Stock, transport, rent and more') + '</div>' +
    '<div class="wl-foot"><button type="button" class="btn wl-go" data-wl="home">Go to my home screen</button></div>';
}

const WELCOME_SCREENS = [welcomeHello, welcomeCountry, welcomeBusiness, welcomeMoney, welcomePayment, welcomeDone];

function drawWelcome() {
  const w = welcome;
  const el = $('#welcome');
  if (!w || !el) return;
  el.innerHTML = '<div class="wl-card-wrap step-' + w.step + ' wl-in">' + WELCOME_SCREENS[w.step](w) + '</div>';
  el.classList.remove('out');
  if (w.step === 4) welcomePreview();
  if (w.step === 2 && !phoneWidth()) $('#wlName').focus({ preventScroll: true });
}

function welcomePreview() {
  const out = $('#wlPayPreview');
  if (!out || !welcome) return;
  const text = welcomePayTo(welcome.payWallet, $('#wlPayNo').value, $('#wlPayName').value);
  out.textContent = text || 'add the number above';
}

// Reads the boxes on screen into the record before the screen changes.
function welcomeKeep(w) {
  const take = (id, field) => {
    const el = document.getElementById(id);
    if (el) w[field] = el.value;
  };
  take('wlName', 'name');
  take('wlOwner', 'owner');
  take('wlPhone', 'phone');
  take('wlPayNo', 'payNumber');
  take('wlPayName', 'payName');
  const choices = welcomeChoices(w);
  $$('#welcome [data-amt]').forEach((input) => {
    welcomePick(w, choices[Number(input.dataset.amt)].name).amount = toInt(input.value);
  });
}

function welcomeError(text) {
  const line = $('#wlErr');
  if (line) line.textContent = text;
  else toast(text, true);
}

function welcomeAccounts(w) {
  return welcomeChoices(w).filter((c) => welcomePick(w, c.name).on)
    .map((c) => ({ name: c.name, kind: c.kind, opening_balance: welcomePick(w, c.name).amount }));
}

async function welcomeNext() {
  const w = welcome;
  if (!w || w.busy) return;
  welcomeKeep(w);
  if (w.step === 2) {
    if (!w.name.trim()) return welcomeError('Enter the name of your business.');
    if (!w.payName.trim()) w.payName = w.owner.trim();
  }
  if (w.step === 3) {
    if (!welcomeAccounts(w).length) return welcomeError('Choose at least one place where you keep money.');
    if (w.onlyMoney) {
      w.busy = true;
      try {
        await api('setup_accounts', { accounts: welcomeAccounts(w) });
      } catch (e) {
        w.busy = false;
        return welcomeError(String(e));
      }
      closeWelcome();
      toast('Your money is set up');
      goShow('overview');
      return;
    }
  }
  if (w.step === 4) {
    const before = (state.boot && state.boot.locale && state.boot.locale.language) || 'en';
    const profile = {
      name: w.name, kind: w.kind, owner: w.owner, phone: w.phone,
      pay_to: welcomePayTo(w.payWallet, w.payNumber, w.payName),
    };
    w.busy = true;
    try {
      await api('save_locale', { currency: w.country.cur, language: w.lang });
      await api('setup_accounts', { accounts: welcomeAccounts(w) });
      await api('save_business_profile', { profile });
    } catch (e) {
      w.busy = false;
      toast(String(e), true);
      return;
    }
    if (w.lang !== before) {
      try {
        window.sessionStorage.setItem('tindo_welcome_done', '1');
      } catch (e) {
        // Without the mark the new start shows the overview.
      }
      window.location.reload();
      return;
    }
    await goShow('overview');
    w.busy = false;
  }
  if (welcome !== w) return;
  w.step += 1;
  drawWelcome();
}

function welcomeClick(e) {
  const w = welcome;
  const t = e.target.closest && e.target.closest('[data-wl], [data-country], [data-lang], [data-kind], [data-acc], [data-pay]');
  if (!w || !t) return;
  if (t.dataset.wl) return welcomeAction(w, t.dataset.wl);
  if (t.dataset.country !== undefined) {
    w.country = COUNTRIES[Number(t.dataset.country)];
    resetPicks(w);
    w.payWallet = '';
    drawWelcome();
  } else if (t.dataset.lang) {
    w.lang = t.dataset.lang;
    $$('#welcome [data-lang]').forEach((b) => b.classList.toggle('on', b === t));
  } else if (t.dataset.kind) {
    w.kind = t.dataset.kind;
    $$('#welcome [data-kind]').forEach((b) => b.classList.toggle('on', b === t));
  } else if (t.dataset.acc !== undefined) {
    const i = Number(t.dataset.acc);
    const p = welcomePick(w, welcomeChoices(w)[i].name);
    p.on = !p.on;
    t.setAttribute('aria-pressed', String(p.on));
    const block = $('#welcome [data-block="' + i + '"]');
    block.classList.toggle('on', p.on);
    if (p.on) setTimeout(() => { const box = $('input', block); if (box && box.isConnected) box.focus(); }, 180);
  } else if (t.dataset.pay !== undefined) {
    welcomeKeep(w);
    w.payWallet = t.dataset.pay;
    w.payNumber = '';
    drawWelcome();
  }
}

function welcomeAction(w, action) {
  if (action === 'next') return welcomeNext();
  if (action === 'back') {
    welcomeKeep(w);
    w.step = Math.max(0, w.step - 1);
    return drawWelcome();
  }
  closeWelcome();
  if (action === 'sale') openTx(null, 'income');
  else if (action === 'spend') openTx(null, 'expense');
  else if (action === 'sms') goShow('sms');
}

function welcomeKey(e) {
  e.stopPropagation(); // the page's own keys stay with the page under the welcome
  if (e.key === 'Enter' && e.target.tagName === 'INPUT') {
    e.preventDefault();
    welcomeNext();
  }
}

/* The lock screen */

let lockShow = null; // per showing: the support reset request and where the PIN came from

function lockDots() {
  const n = $('#lockPin').value.length;
  $('#pinDots').innerHTML = Array.from({ length: Math.max(4, n) }, (_, i) => (i < n ? '<i class="on"></i>' : '<i></i>')).join('');
}

function lockFocus() {
  if (!phoneWidth()) $('#lockPin').focus({ preventScroll: true });
}

function lockCard(id) {
  $$('#lock .lock-card').forEach((f) => f.classList.toggle('hidden', f.id !== id));
}

function lockFingerKey() {
  const on = fingerOn();
  $('#fingerKey').classList.toggle('hidden', !on);
  $('#fingerGap').classList.toggle('hidden', on);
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

// Shows the lock screen; resolves once the books are open. `keepWindow` leaves an open
// window as it is, under the lock.
function askPin(keepWindow) {
  if (!keepWindow) closeModal();
  const lock = $('#lock');
  const box = $('#lockPin');
  const err = $('#lockErr');
  const form = $('#lockForm');
  const unlockBtn = $('button[type="submit"]', form);
  const show = { request: null, fromFinger: false };
  lockShow = show;
  lock.classList.remove('hidden', 'leaving');
  uiReady();
  box.value = '';
  err.textContent = '';
  lockDots();
  lockCard('lockForm');
  lockFocus();
  lockFingerKey();

  const shake = () => {
    const d = $('#pinDots');
    d.classList.remove('wrong');
    void d.offsetWidth;
    d.classList.add('wrong');
  };
  const fingerTry = async () => {
    if (lockShow !== show || !fingerOn() || document.hidden || lock.classList.contains('hidden')) return;
    const r = await fingerAsk((f) => f.open());
    if (lockShow !== show || lock.classList.contains('hidden')) return;
    if (r.what === 'pin') {
      box.value = String(r.value || '').replace(/\D/g, '').slice(0, 6);
      lockDots();
      show.fromFinger = true;
      form.requestSubmit();
    } else if (r.what === 'gone') {
      err.textContent = 'Fingerprints on this phone changed. Type your PIN, then turn fingerprint on again in Settings.';
      lockFingerKey();
    } else if (r.what === 'error') {
      err.textContent = String(r.value || '');
    }
  };
  setTimeout(fingerTry, 350);

  (async () => {
    try {
      const r = await api('support_reset_request');
      if (lockShow !== show) return;
      show.request = r && r.available ? r : null;
      $('#recSupport').classList.toggle('hidden', !show.request);
    } catch (e) {
      // The link keeps its state.
    }
    try {
      const s = await api('lock_status');
      if (lockShow === show) $('#lockForgot').classList.toggle('hidden', !(s && s.protected));
    } catch (e) {
      // The link keeps its state.
    }
  })();

  return new Promise((resolve) => {
    const opened = (toastText) => {
      leaveLock();
      lockCard('lockForm');
      if (toastText) toast(toastText);
      resolve();
    };
    lock.onmousedown = (e) => {
      if (form.classList.contains('hidden') || e.target.closest('input, button, a, select, textarea')) return;
      e.preventDefault();
      lockFocus();
    };
    box.oninput = () => {
      box.value = box.value.replace(/\D/g, '');
      err.textContent = '';
      lockDots();
    };
    $('#keypad').onclick = (e) => {
      const key = e.target.closest('[data-k]');
      if (!key || unlockBtn.disabled) return;
      const k = key.dataset.k;
      if (k === 'back') box.value = box.value.slice(0, -1);
      else if (box.value.length < 6) box.value += k;
      err.textContent = '';
      lockDots();
      lockFocus();
    };
    $('#fingerKey').onclick = fingerTry;
    form.onsubmit = async (e) => {
      e.preventDefault();
      if (!box.value || unlockBtn.disabled) return;
      err.textContent = '';
      unlockBtn.disabled = true;
      $('#pinDots').classList.add('busy');
      let open = false;
      try {
        open = (await api('unlock', { pin: box.value })) === true;
      } catch (x) {
        err.textContent = String(x);
      }
      unlockBtn.disabled = false;
      $('#pinDots').classList.remove('busy');
      if (open) {
        box.value = '';
        lockDots();
        opened();
        return;
      }
      if (show.fromFinger && !err.textContent) {
        fingerOff();
        lockFingerKey();
        err.textContent = 'Your PIN changed. Type it, then turn fingerprint on again in Settings.';
      }
      show.fromFinger = false;
      if (!err.textContent) err.textContent = 'That PIN is not right. Try again.';
      box.value = '';
      lockDots();
      lockFocus();
      shake();
    };

    $('#lockForgot').onclick = (e) => {
      e.preventDefault();
      $('#recErr').textContent = '';
      lockCard('recForm');
      $('#recCode').focus({ preventScroll: true });
    };
    $('#recSupport').onclick = (e) => {
      e.preventDefault();
      $('#supErr').textContent = '';
      lockCard('supResetForm');
    };
    const backToPin = (e) => {
      e.preventDefault();
      lockCard('lockForm');
      lockFocus();
    };
    $('#recBack').onclick = backToPin;
    $('#supBack').onclick = backToPin;

    const recForm = $('#recForm');
    recForm.onsubmit = async (e) => {
      e.preventDefault();
      const recErr = $('#recErr');
      const btn = $('button[type="submit"]', recForm);
      recErr.textContent = '';
      const code = $('#recCode').value.trim();
      const newPin = $('#recPin').value;
      if (!code || btn.disabled) return;
      if (!PIN_RULE.test(newPin)) {
        recErr.textContent = 'Choose a new PIN of 4 to 6 digits.';
        return;
      }
      btn.disabled = true;
      let ok = false;
      try {
        ok = (await api('unlock_with_recovery', { code, newPin })) === true;
      } catch (x) {
        recErr.textContent = String(x);
      }
      btn.disabled = false;
      if (ok) {
        fingerOff();
        $('#recCode').value = '';
        $('#recPin').value = '';
        opened('Tindo is open. Your new PIN is saved.');
        return;
      }
      if (!recErr.textContent) recErr.textContent = 'That recovery code is not right. Check each letter.';
    };

    $('#supSend').onclick = async () => {
      if (!show.request) return;
      try {
        await api('open_message', { url: show.request.whatsapp });
      } catch (x) {
        $('#supErr').textContent = String(x);
      }
    };
    $('#supCopy').onclick = async (e) => {
      e.preventDefault();
      if (!show.request) return;
      try {
        await copyText(show.request.request);
        toast('Request copied. Send it to Velmora support.');
      } catch (x) {
        $('#supErr').textContent = 'Could not copy. Use the WhatsApp button.';
      }
    };
    const supForm = $('#supResetForm');
    supForm.onsubmit = async (e) => {
      e.preventDefault();
      const supErr = $('#supErr');
      const btn = $('button[type="submit"]', supForm);
      supErr.textContent = '';
      const code = $('#supCode').value.trim();
      const newPin = $('#supPin').value;
      if (!code || btn.disabled) return;
      if (!PIN_RULE.test(newPin)) {
        supErr.textContent = 'Choose a new PIN of 4 to 6 digits.';
        return;
      }
      btn.disabled = true;
      let recovery = null;
      try {
        recovery = await api('unlock_with_support', { code, newPin });
      } catch (x) {
        supErr.textContent = String(x);
      }
      btn.disabled = false;
      if (typeof recovery === 'string' && recovery) {
        fingerOff();
        $('#supCode').value = '';
        $('#supPin').value = '';
        leaveLock();
        lockCard('lockForm');
        await showRecoveryCode(recovery);
        toast('Tindo is open. Your new PIN is saved.');
        resolve();
        return;
      }
      if (!supErr.textContent) supErr.textContent = 'That reset code is not right. Copy it exactly as Velmora sent it.';
    };
  });
}

// Shows a new recovery code once; resolves when the owner has written it down.
async function showRecoveryCode(code) {
  let support = false;
  try {
    support = !!(await api('lock_status')).support;
  } catch (e) {
    support = false;
  }
  const closing = support
    ? 'If you lose the PIN and this code, Velmora support can reset the PIN after checking that it is you.'
    : 'Without the PIN and without this code, nobody can open your books, not even Velmora.';
  return new Promise((resolve) => {
    openModal('<h3>Write down your recovery code</h3>' +
      '<p class="muted">Your data file is now locked with your PIN. If you forget the PIN, this code opens Tindo and lets you choose a new one.</p>' +
      '<div id="recShow" class="rec-show" data-no-translate>' + esc(code) + '</div>' +
      '<div class="callout warn"><b>Tindo shows this code only once.</b> <span>' +
      (ANDROID ? 'Write it on paper and keep it away from this phone.' : 'Write it on paper and keep it away from this computer.') +
      '</span> <span>' + closing + '</span></div>' +
      '<label class="check-row rec-done"><input type="checkbox" id="recDone"><span>I have written it down</span></label>' +
      '<div class="modal-actions"><span></span><div class="right">' +
      '<button type="button" class="btn" id="recCopy">Copy</button>' +
      '<button type="button" class="btn primary" id="recOk" disabled>Done</button></div></div>',
    (card) => {
      $('#recDone', card).onchange = (e) => { $('#recOk', card).disabled = !e.target.checked; };
      $('#recCopy', card).onclick = async () => {
        try {
          await copyText(code);
          toast('Copied');
        } catch (x) {
          toast('Could not copy. Write it down.', true);
        }
      };
      $('#recOk', card).onclick = () => {
        closeModal();
        resolve();
      };
    }, true);
  });
}

// The window that sets the first PIN, or changes it.
function openPin(changing) {
  const fp = fingerReady();
  openModal('<h3>' + (changing ? 'Change PIN' : 'Set a PIN') + '</h3><form class="form" id="pinf">' +
    (changing ? '<label class="field"><span>Current PIN</span>' + pinBox('pinCur', true) + '</label>' : '') +
    '<div class="row2"><label class="field"><span>New PIN (4 to 6 digits)</span>' + pinBox('pinNew', !changing) + '</label>' +
    '<label class="field"><span>Type it again</span>' + pinBox('pinNew2') + '</label></div>' +
    (fp ? '<label class="check-row"><input type="checkbox" id="pinFinger"' + (changing && fingerOn() ? ' checked' : '') +
      '><span>Open with fingerprint</span></label><p class="muted small">Optional. Uses the fingerprint already saved on this phone. The PIN still works.</p>' : '') +
    '<div class="callout">' + (changing ? 'Your recovery code stays the same.'
    : 'The PIN also locks your data file, so your books cannot be read without it. Next, Tindo shows a recovery code to write down. It opens Tindo if you forget the PIN.') +
    '</div><div class="modal-actions"><span></span><div class="right">' +
    '<button type="button" class="btn" id="pinNo">Cancel</button>' +
    '<button type="submit" class="btn primary" id="pinSave">Save PIN</button></div></div></form>',
  (card) => {
    $('#pinNo', card).onclick = closeModal;
    $('#pinf', card).onsubmit = async (e) => {
      e.preventDefault();
      const btn = $('#pinSave', card);
      if (btn.disabled) return;
      const pin = $('#pinNew', card).value;
      if (!PIN_RULE.test(pin)) return toast('A PIN is 4 to 6 digits', true);
      if (pin !== $('#pinNew2', card).value) return toast('The two PINs are not the same', true);
      btn.disabled = true;
      btn.textContent = 'Locking your books…';
      let code;
      try {
        code = await run(() => api('set_pin', { current: changing ? $('#pinCur', card).value : null, pin }), 'PIN saved');
      } catch (x) {
        return;
      } finally {
        btn.textContent = 'Save PIN';
        btn.disabled = false;
      }
      const box = $('#pinFinger', card);
      const wantFinger = !!(box && box.checked);
      fingerOff();
      if (wantFinger && (await storeFingerPin(pin))) toast('PIN saved. Fingerprint on.');
      closeModal();
      if (code) await showRecoveryCode(code);
      goShow('settings');
    };
  });
}

function pinCard(lock) {
  let body;
  if (lock.has_pin) {
    body = '<p class="muted"><span>Tindo asks for your PIN each time it opens.</span>' +
      (lock.protected ? ' <span>Your data file is locked with it too, so your books cannot be read without the PIN or your recovery code.</span>' +
        (lock.support ? ' <span>If you lose both, Velmora support can reset the PIN after checking that it is you.</span>' : '') : '') + '</p>' +
      (lock.protected ? '' : '<div class="callout warn"><span>Your PIN locks the screen only. Someone who copies the data file could still read it.</span> ' +
        '<a href="#" id="pinProtect"><b>Lock the data file too</b></a></div>') +
      '<div class="btn-row"><button type="button" class="btn" id="pinLock">Lock now</button>' +
      '<button type="button" class="btn" id="pinChange">Change PIN</button>' +
      (lock.protected ? '<button type="button" class="btn" id="pinNewCode">New recovery code</button>' : '') +
      '<button type="button" class="btn danger" id="pinRemove">Remove PIN</button></div>' +
      (fingerReady() ? '<label class="check-row"><input type="checkbox" id="fingerSwitch"' + (fingerOn() ? ' checked' : '') +
        '><span>Open with fingerprint</span></label><p class="muted small">Touch the fingerprint reader instead of typing the PIN. The PIN still works. Nothing leaves this phone.</p>' : '');
  } else {
    body = '<p class="muted">' + (ANDROID
      ? 'Set a PIN of 4 to 6 digits. It keeps other people out of Tindo on this phone and locks the data file, so your books cannot be read without it.'
      : 'Set a PIN of 4 to 6 digits. It keeps other people out of Tindo on this computer and locks the data file, so your books cannot be read without it.') +
      '</p><div class="btn-row"><button type="button" class="btn primary" id="pinSet">Set a PIN</button></div>';
  }
  return setCard('set-pin', 'lock', 'PIN lock', '', body);
}

// Asks for the PIN, runs `cmd` with it and shows the recovery code it answers.
async function pinCodeFlow(title, cmd) {
  const pin = await secretBox(title, 'Enter your PIN', true);
  if (!pin) return;
  toast('Locking your books…');
  let code;
  try {
    code = await run(() => api(cmd, { pin }));
  } catch (e) {
    return;
  }
  await showRecoveryCode(code);
  goShow('settings');
}

function wirePinCard() {
  const on = (id, fn) => {
    const el = document.getElementById(id);
    if (el) el.onclick = fn;
  };
  on('pinSet', () => openPin(false));
  on('pinChange', () => openPin(true));
  on('pinLock', async () => {
    let locked = false;
    try {
      locked = (await run(() => api('lock_now'))) === true;
    } catch (e) {
      return;
    }
    if (locked) await askPin();
    goShow('overview');
  });
  on('pinProtect', (e) => {
    e.preventDefault();
    pinCodeFlow('Lock the data file', 'protect_file');
  });
  on('pinNewCode', async () => {
    if (await confirmBox('Make a new recovery code? The old code stops working.', 'New code')) {
      pinCodeFlow('New recovery code', 'new_recovery_code');
    }
  });
  on('pinRemove', async () => {
    const current = await secretBox('Remove PIN', 'Enter your current PIN', true);
    if (!current) return;
    try {
      await run(() => api('remove_pin', { current }), 'PIN removed');
    } catch (e) {
      return;
    }
    fingerOff();
    goShow('settings');
  });
  const sw = $('#fingerSwitch');
  if (sw) {
    sw.onchange = async () => {
      if (!sw.checked) {
        fingerOff();
        toast('Fingerprint off');
        return;
      }
      sw.checked = false; // ticked again only once the PIN is stored
      const pin = await secretBox('Open with fingerprint', 'Enter your PIN', true);
      if (!pin) return;
      let right = false;
      try {
        right = (await run(() => api('unlock', { pin }))) === true;
      } catch (e) {
        return;
      }
      if (!right) return toast('That PIN is not right', true);
      if (await storeFingerPin(pin)) {
        sw.checked = true;
        toast('Fingerprint on');
      }
    };
  }
}

/* Backups and restore */

// The locked-backup window. `pinned`: the books are locked with a PIN, so a backup of
// them is locked too.
function openLockedBackup(pinned) {
  openModal('<h3>Locked backup</h3><form class="form" id="lbf">' +
    (pinned ? '<p class="muted">Your books are locked with your PIN, so their backup is locked too, with a password you choose.</p>' : '') +
    '<p class="muted">A locked backup can only be opened with the password you choose here, so it is safe to keep on Google Drive or send to yourself on WhatsApp.</p>' +
    '<div class="row2"><label class="field"><span>Password</span><input id="lb1" type="password" autocomplete="new-password" autofocus></label>' +
    '<label class="field"><span>Type it again</span><input id="lb2" type="password" autocomplete="new-password"></label></div>' +
    '<div class="callout warn"><b>Write this password down.</b> <span>Nobody, not even Velmora, can open the backup without it.</span></div>' +
    '<div class="modal-actions"><span></span><div class="right">' +
    '<button type="button" class="btn" id="lbNo">Cancel</button>' +
    '<button type="submit" class="btn primary" id="lbSave">Save locked backup</button></div></div></form>',
  (card) => {
    $('#lbNo', card).onclick = closeModal;
    $('#lbf', card).onsubmit = async (e) => {
      e.preventDefault();
      const btn = $('#lbSave', card);
      if (btn.disabled) return;
      const password = $('#lb1', card).value;
      if (Array.from(password).length < 6) return toast('Use a password of at least 6 letters or numbers', true);
      if (password !== $('#lb2', card).value) return toast('The two passwords are not the same', true);
      let dest = null;
      if (ANDROID) {
        dest = await nativeSave('Tindo-backup-' + fileStamp() + '.tindo');
        if (!dest) return;
      }
      btn.disabled = true;
      let path;
      try {
        path = await run(() => api('backup', { dest, password }));
      } catch (x) {
        return;
      } finally {
        btn.disabled = false;
      }
      closeModal();
      toast(ANDROID ? 'Locked backup saved' : 'Locked backup saved to ' + path);
    };
  });
}

async function pickBackupFile() {
  try {
    return await nativeOpen(ANDROID ? [] : [{ name: 'Tindo backup', extensions: ['db', 'tindo'] }]);
  } catch (e) {
    return null;
  }
}

async function restoreFlow() {
  const file = await pickBackupFile();
  if (!file) return;
  if (!(await confirmBox('Replace all current data with this backup? A safety copy of today\'s data is kept first.', 'Restore'))) return;
  try {
    await api('restore', { file });
  } catch (e) {
    const text = String(e);
    if (!text.includes(' is locked')) return toast(text, true);
    const pin = text.includes('PIN');
    const password = await secretBox('Locked backup', pin ? 'PIN this copy had' : 'Password of this backup', pin);
    if (!password) return;
    try {
      await run(() => api('restore', { file, password }));
    } catch (x) {
      return;
    }
  }
  toast('Backup restored');
  await afterRestore();
}

// Restored books that carry a PIN come back locked.
async function afterRestore() {
  let lock = null;
  try {
    lock = await api('lock_status');
  } catch (e) {
    lock = null;
  }
  if (lock && lock.locked) await askPin();
  await goShow('overview');
}

function backupCard(lock, where) {
  const body = '<p class="muted">' + (ANDROID
    ? 'Your data stays on this phone. Make a backup every week and keep a copy on Google Drive or a flash disk.'
    : 'Your data stays on this computer. Make a backup every week and keep a copy on Google Drive or a flash disk.') + '</p>' +
    '<div class="btn-grid"><button type="button" class="btn primary" id="doBackup">Back up now</button>' +
    '<button type="button" class="btn" id="doLocked">Locked backup (password)</button>' +
    '<button type="button" class="btn" id="doRestore">Restore a backup…</button>' +
    '<button type="button" class="btn" id="doCsv">Export to Excel (CSV)</button></div>' +
    '<p class="small muted set-foot">Use a <b>locked backup</b> for anything you keep online: it cannot be opened without your password. ' +
    '<span>Saved data file:</span> <span class="set-path" data-no-translate>' + esc(where) + '</span></p>';
  return setCard('set-backup', 'download', 'Backup', '', body);
}

function wireBackupCard(lock) {
  $('#doBackup').onclick = () => {
    if (lock.protected) openLockedBackup(true);
    else backupNow().catch(() => {});
  };
  $('#doLocked').onclick = () => openLockedBackup(false);
  $('#doRestore').onclick = () => { restoreFlow().catch((e) => toast(String(e), true)); };
  $('#doCsv').onclick = () => { exportCsv().catch(() => {}); };
}

/* Help */

const GUIDE = [
  { title: 'Start with what you have', page: 'accounts',
    text: 'Open Accounts and type how much is in Cash, Mobile Money and the bank today.' },
  { title: 'Write money down as it moves', page: 'sell',
    text: ANDROID
      ? 'For every sale or cost, tap Add and type the amount. Shops can use Quick sale: one tap for each thing sold.'
      : 'For every sale or cost, press N and type the amount. Shops can use Quick sale: one tap for each thing sold.' },
  { title: 'Let your phone do the typing', page: 'sms',
    text: 'Tindo can read Mobile Money messages and fill in the amount, the fee and the name for you to check.' },
  { title: 'Keep a credit book', page: 'owed',
    text: 'When a customer takes goods and pays later, press Gave on credit. Send a statement or a polite reminder by WhatsApp.' },
  { title: 'See where you stand', page: 'overview',
    text: 'Overview shows money in, money out and what is left. Forecast shows the next weeks. The business report is ready for a lender.' },
  { title: 'Keep your books safe', page: 'settings',
    text: 'Set a PIN, and save a locked backup to Google Drive or a flash disk every week.' },
];

async function drawHelp() {
  const info = await api('support_info');
  const guide = GUIDE.map((g, i) => '<div class="list-row guide-row"><span class="guide-n">' + (i + 1) + '</span>' +
    '<div class="guide-text"><b>' + g.title + '</b><span class="muted small">' + g.text + '</span></div>' +
    '<button type="button" class="row-go" data-go="' + g.page + '" aria-label="Open">' + icon('chevR') + '</button></div>').join('');
  const talk = info.whatsapp
    ? '<button type="button" class="btn primary" id="supChat">Chat with us on WhatsApp</button>' +
      '<p class="small muted"><span>WhatsApp opens with a first line already written. Nothing about your books is sent.</span>' +
      (info.custom ? ' <span>Support number on this device:</span> <span data-no-translate>+' + esc(info.number) + '</span>. ' +
        '<a href="#" id="supChange">Change</a>' : '') + '</p>'
    : '<div class="callout warn small">The support WhatsApp number is not set yet. If Velmora gave you one, type it here.</div>';
  const form = '<div class="sup-form' + (info.whatsapp ? ' hidden' : '') + '" id="supForm">' +
    '<input id="supNumber" type="tel" inputmode="tel" placeholder="0772 123456" value="' +
    (info.custom ? '+' + esc(info.number) : '') + '"><button type="button" class="btn" id="supSave">Save number</button></div>';
  const facts = [
    ANDROID ? 'Tindo works without internet. Your books stay on this phone.' : 'Tindo works without internet. Your books stay on this computer.',
    'Tindo never sends a message for you. It opens WhatsApp or SMS and you press send.',
  ].map((f) => '<div class="list-row"><span>' + f + '</span></div>').join('') +
    '<div class="list-row"><span>Made a mistake? History shows every change and can put a deleted transaction back.</span>' +
    '<button type="button" class="btn small" data-go="history">History</button></div>';
  $('#page').innerHTML = pageHead('Help', 'How to use Tindo, and how to reach us') +
    '<div class="grid two help-grid"><div class="card"><h2>Tindo in six steps</h2>' + guide + '</div>' +
    '<div class="help-side"><div class="card"><h2>Talk to us</h2>' +
    '<p class="muted">Stuck, or found something wrong? Chat with Velmora Software on WhatsApp.</p>' + talk + form + '</div>' +
    '<div class="card"><h2>Good to know</h2>' + facts + '</div></div></div>';
  const chat = $('#supChat');
  if (chat) chat.onclick = () => { run(() => api('open_message', { url: info.whatsapp })).catch(() => {}); };
  const change = $('#supChange');
  if (change) {
    change.onclick = (e) => {
      e.preventDefault();
      $('#supForm').classList.remove('hidden');
    };
  }
  $('#supSave').onclick = async () => {
    try {
      await run(() => api('save_support_number', { number: $('#supNumber').value }), 'Saved');
    } catch (e) {
      return;
    }
    goShow('help');
  };
}

/* Settings */

function setCard(id, iconName, title, titleButton, body) {
  return '<div class="card set-card" id="' + id + '"><h2><span class="set-ic">' + icon(iconName) + '</span>' + title +
    (titleButton || '') + '</h2>' + body + '</div>';
}

function setGroup(key, label, cards) {
  return '<section class="set-group" id="sg-' + key + '"><div class="set-label">' + label + '</div><div class="set-cards">' +
    cards.join('') + '</div></section>';
}

function settingsHero() {
  const b = (state.boot && state.boot.business) || {};
  const name = String(b.name || '').trim();
  return '<section class="set-hero"><div class="initials">' + esc(name ? initials(name) : 'T') + '</div>' +
    '<div class="set-who"><b class="name">' + (name ? esc(name) : 'Your business') + '</b>' +
    '<span class="set-kind"><span>' + bizKindLabel(b.kind) + '</span>' + (b.phone ? ' · ' + esc(b.phone) : '') + '</span>' +
    '<span class="small set-pay">' + (b.pay_to ? '<span>Customers pay:</span> ' + esc(b.pay_to) : 'Add how customers pay you') +
    '</span></div><button type="button" class="btn" id="setBiz">Edit</button></section>';
}

function languageCard() {
  const lang = (state.boot && state.boot.locale && state.boot.locale.language) || 'en';
  const code = cur();
  const langs = LANGUAGES.map(([c, label]) => '<option value="' + c + '"' + (c === lang ? ' selected' : '') + '>' + label + '</option>').join('');
  const curs = [['UGX', 'Uganda (UGX)'], ['KES', 'Kenya (KES)'], ['TZS', 'Tanzania (TZS)'], ['RWF', 'Rwanda (RWF)']]
    .map(([c, label]) => '<option value="' + c + '"' + (c === code ? ' selected' : '') + '>' + label + '</option>').join('');
  return setCard('set-lang', 'globe', 'Language and money', '',
    '<div class="row2"><label class="field"><span>Language</span><select id="setLang">' + langs + '</select></label>' +
    '<label class="field"><span>Currency</span><select id="setCur" data-no-translate>' + curs + '</select></label></div>' +
    '<p class="small muted set-foot"><span>Luganda and Kiswahili screens are new and have not been checked by a native speaker yet. Tell us on the Help page if a word is wrong.</span> ' +
    '<span>Changing the currency changes the name shown only: amounts already written down stay the same numbers.</span></p>');
}

function categoriesCard() {
  const list = (state.boot && state.boot.categories) || [];
  const rows = list.map((c, i) => '<div class="list-row cat-row' + (i >= 6 ? ' cat-extra hidden' : '') + '">' +
    '<span class="chip cat-chip"><i class="dot" style="background:' + esc(c.color) + '"></i>' + esc(c.name) + '</span>' +
    '<span class="pill' + (c.kind === 'income' ? ' ok' : '') + '">' + (c.kind === 'income' ? 'Income' : 'Expense') + '</span>' +
    '<button type="button" class="btn quiet small" data-ecat="' + esc(c.id) + '">Edit</button></div>').join('');
  const more = list.length > 6 ? '<button type="button" class="btn quiet small" id="catMore"><span>Show all</span> ' + list.length + '</button>' : '';
  return setCard('set-cats', 'grid', 'Categories', '<button type="button" class="btn small" id="newCat">+ Category</button>',
    '<div class="cat-list">' + rows + '</div>' + more);
}

function appearanceCard() {
  const now = typeof currentTheme === 'function' ? currentTheme() : 'system';
  const seg = [['system', 'Same as device'], ['light', 'Light'], ['dark', 'Dark']].map(([v, label]) =>
    '<button type="button" data-theme-pick="' + v + '"' + (v === now ? ' class="on"' : '') + '>' + label + '</button>').join('');
  return setCard('set-look', 'sun', 'Appearance', '',
    '<p class="muted">Dark is easier on the eyes at night and saves battery on many phones.</p>' +
    '<div class="seg three-way" id="themeSeg">' + seg + '</div>');
}

function shortcutsCard() {
  const rows = [['Add a transaction', '<kbd>N</kbd>'], ['Previous / next month', '<kbd>←</kbd> <kbd>→</kbd>'], ['Close a window', '<kbd>Esc</kbd>']]
    .map(([label, keys]) => '<div class="list-row"><span>' + label + '</span><span class="set-keys">' + keys + '</span></div>').join('');
  return setCard('set-keys', 'keyboard', 'Shortcuts', '', rows);
}

function aboutCard() {
  return setCard('set-about', 'info', 'About', '',
    '<p class="muted">Tindo · <span>Works offline. Your data stays on this device.</span></p>');
}

// Cards of helpers whose back end is not in this build yet are left out, and so is their group.
async function drawSettings() {
  const where = await api('data_location');
  const lock = await api('lock_status');
  const groups = [
    ['business', 'Business', 'Business and money', [languageCard(), categoriesCard()]],
    ['backup', 'Backups', 'Backups and devices', [backupCard(lock, where)]],
    ['security', 'Security', 'Security', [pinCard(lock)]],
    ['app', 'App', 'App', [appearanceCard()].concat(ANDROID ? [] : [shortcutsCard()], [aboutCard()])],
  ];
  const jump = '<nav class="set-jump">' + groups.map(([key, chip]) => '<button type="button" class="chip" data-jump="' + key + '">' +
    chip + '</button>').join('') + '</nav>';
  $('#page').innerHTML = pageHead('Settings') + settingsHero() + jump +
    groups.map(([key, , label, cards]) => setGroup(key, label, cards)).join('');

  $('#setBiz').onclick = () => openBusiness(false);
  $$('#page [data-jump]').forEach((b) => {
    b.onclick = () => {
      const target = $('#sg-' + b.dataset.jump);
      if (target) target.scrollIntoView({ behavior: reducedMotion() ? 'auto' : 'smooth', block: 'start' });
    };
  });
  const saveLocale = () => {
    run(() => api('save_locale', { currency: $('#setCur').value, language: $('#setLang').value }), 'Saved')
      .then(() => goShow('settings'), () => {});
  };
  $('#setLang').onchange = saveLocale;
  $('#setCur').onchange = saveLocale;
  $('#newCat').onclick = () => openCategory();
  $$('#page [data-ecat]').forEach((b) => { b.onclick = () => openCategory(catById(Number(b.dataset.ecat))); });
  const more = $('#catMore');
  if (more) {
    more.onclick = () => {
      $$('#page .cat-extra').forEach((r) => r.classList.remove('hidden'));
      more.remove();
    };
  }
  wireBackupCard(lock);
  wirePinCard();
  $$('#themeSeg [data-theme-pick]').forEach((b) => {
    b.onclick = () => {
      if (typeof setTheme === 'function') setTheme(b.dataset.themePick);
      $$('#themeSeg [data-theme-pick]').forEach((x) => x.classList.toggle('on', x === b));
    };
  });
}

PAGES.help = drawHelp;
PAGES.settings = drawSettings;
