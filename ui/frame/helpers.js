// The display helpers every screen uses: finding elements, writing money, dates and counts,
// the toast, running a command with its message, saving files, and the shared screen pieces.
'use strict';

const $ = (sel, root) => (root || document).querySelector(sel);
const $$ = (sel, root) => Array.from((root || document).querySelectorAll(sel));

const ANDROID = /android/i.test(navigator.userAgent || '');

// The word for the device the books live on, in sentences such as "kept on this computer".
function deviceWord() {
  return ANDROID ? 'phone' : 'computer';
}

// How to add a movement: the phone layout has an Add button in its tab bar and, often, no keys.
function tapsToAdd() {
  return ANDROID || (typeof matchMedia === 'function' && matchMedia('(max-width: 759px)').matches);
}

// A sentence that tells how to add a movement: `pressKey` where there are keys, `tapKey` on a
// phone, each an English key whose {add} is the key or button to use.
function addSentence(pressKey, tapKey) {
  return tapsToAdd() ? sentence(tapKey, { add: html`<b>Add</b>` }) : sentence(pressKey, { add: html`<b>N</b>` });
}

// One fixed English table, so the page and the back end always agree ("Sep", never "Sept").
const MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August',
  'September', 'October', 'November', 'December'];
const MONTHS_SHORT = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

// Month `index` (0 for January) in the owner's language, `short` for its abbreviation: every
// month and date the page writes takes its name from here.
function monthWord(index, short) {
  const own = window.TindoI18n && window.TindoI18n.calendar();
  const names = own ? (short ? own.monthsShort : own.months) : short ? MONTHS_SHORT : MONTHS;
  return names[index];
}

const ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

function esc(v) {
  if (v === undefined || v === null) return '';
  return String(v).replace(/[&<>"']/g, (c) => ESCAPES[c]);
}

// Markup the page trusts: written by `html` or marked with `raw`. It reads as its text, so it
// goes into `innerHTML` and joins strings as it is.
class Markup {
  constructor(text) {
    this.text = text;
  }

  toString() {
    return this.text;
  }
}

// Markup made by the page itself (an icon, a label it wrote), put in as it is. Never outside text.
// Nothing for null, undefined and false, as inside `html`; a list is its items one after another
// (never the list written as text, with commas between).
function raw(text) {
  if (Array.isArray(text)) return new Markup(text.map((t) => raw(t).text).join(''));
  return new Markup(text === undefined || text === null || text === false ? '' : String(text));
}

// One value inside `html`: markup as it is, a list as its items one after another, nothing for
// null, undefined and false (so `${shown && html`…`}` leaves no trace), and any other value escaped.
function markupOf(v) {
  if (v instanceof Markup) return v.text;
  if (Array.isArray(v)) return v.map(markupOf).join('');
  if (v === undefined || v === null || v === false) return '';
  return esc(v);
}

// The tag of every piece of markup the page builds: each value is escaped unless it is markup,
// so whether a value is outside text is never decided again at each join.
function html(strings, ...values) {
  let out = strings[0];
  for (let i = 0; i < values.length; i++) out += markupOf(values[i]) + strings[i + 1];
  return new Markup(out);
}

// A whole sentence in the owner's language: `key` is its English text with "{name}" where each
// value goes, so each language orders its words its own way. Values are escaped unless markup;
// a key missing from the word tables stays English.
function sentence(key, values) {
  const given = values || {};
  const said = inOwnersLanguage(key);
  // Only English puts an article before a name; another language's text is as written.
  const text = said === key ? englishArticles(said, given, (v) => (v instanceof Markup ? v.text.replace(/<[^>]*>/g, '') : String(v))) : said;
  // One pass, so that a value holding "{…}" is never read as a slot.
  return raw(esc(text).replace(/\{([a-z_]+)\}/g, (whole, slot) =>
    (Object.prototype.hasOwnProperty.call(given, slot) ? markupOf(given[slot]) : whole)));
}

// The same whole sentence as plain text, for a toast, a window's title or an attribute.
function sentenceText(key, values) {
  return backSentence({ key, values });
}

function cur() {
  const locale = state.boot && state.boot.locale;
  return (locale && locale.currency) || 'UGX';
}

function digitGroups(whole) {
  return String(whole).replace(/\B(?=(\d{3})+(?!\d))/g, ',');
}

// The one sign of an amount below zero, wherever the page writes one: the true minus, as on
// the lists' "−5,000" and the top bar's "− Expense", never a hyphen.
const MINUS = '\u2212';

function fmt(n) {
  const v = Number(n) || 0;
  return (v < 0 ? MINUS : '') + cur() + ' ' + digitGroups(Math.abs(Math.round(v)));
}

function plain(n) {
  const v = Number(n) || 0;
  return (v < 0 ? MINUS : '') + digitGroups(Math.abs(Math.round(v)));
}

function compact(n) {
  const v = Number(n) || 0;
  const a = Math.abs(v);
  let text;
  if (a >= 1e6) {
    text = (a >= 1e7 ? String(Math.round(a / 1e6)) : (a / 1e6).toFixed(2).replace(/\.?0+$/, '')) + 'M';
  } else if (a >= 1000) {
    // Halves go towards the larger value: -1,500 is -1k.
    text = String(Math.abs(Math.round(v / 1000))) + 'k';
  } else {
    text = String(Math.abs(Math.round(v)));
  }
  return (text !== '0' && text !== '0k' && v < 0 ? MINUS : '') + text;
}

// An amount the back end wrote into a text ("-UGX 5,000", "-2,500") with the page's minus.
function withMinus(text) {
  return String(text).replace(/(^|[\s(])-(?=(?:[A-Z]{3} )?\d)/g, '$1' + MINUS);
}

// The owner's refusal of a figure the books cannot hold, said before anything is sent.
const TOO_LARGE = 'That amount is too large';

// The largest figure a box takes. The books hold 64-bit whole units, but every figure the page
// shows back is a JavaScript number, exact only up to 2^53 - 1: a larger one would be saved
// and then shown changed, so it is refused instead.
const MOST_FIGURE = '9007199254740991';

// The digits of a text, without leading zeros ("" for none): signs, points and separators vanish.
function digitsOf(v) {
  return String(v === undefined || v === null ? '' : v).replace(/[^0-9]/g, '').replace(/^0+/, '');
}

// The whole number the digits of `v` say, read as digits (never through a floating-point
// reading that rounds): 0 for no digit, null for a figure larger than the page can hold.
function figureOf(v) {
  const digits = digitsOf(v);
  if (!digits) return 0;
  if (digits.length > MOST_FIGURE.length || (digits.length === MOST_FIGURE.length && digits > MOST_FIGURE)) return null;
  return Number(digits);
}

// The figure a box holds, exactly; a figure too large is refused with the owner's sentence
// (thrown, so `run` shows it and nothing is sent).
function toInt(v) {
  const n = figureOf(v);
  if (n === null) throw TOO_LARGE;
  return n;
}

// The boxes the owner types figures into: money, and counts such as a stock or a quantity.
const FIGURE_BOXES = 'input[data-money], input[inputmode="numeric"]';

// The first figure box in `root` (or `root` itself) that holds more than the page can, or null.
function tooLargeBox(root) {
  if (!root) return null;
  const boxes = root.matches && root.matches(FIGURE_BOXES) ? [root] : $$(FIGURE_BOXES, root);
  return boxes.find((box) => !box.disabled && figureOf(box.value) === null) || null;
}

// Refuses a figure too large before anything is sent: the box is marked and focused, the
// sentence is said through `say` (a window's own error line) or an error toast; true when refused.
function refuseTooLarge(root, say) {
  const box = tooLargeBox(root);
  if (!box) return false;
  box.setAttribute('aria-invalid', 'true');
  box.focus();
  if (say) say(TOO_LARGE);
  else toast(TOO_LARGE, true);
  return true;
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
  return p ? monthWord(p[1] - 1) + ' ' + p[0] : '';
}

function shortMonth(m) {
  const p = splitMonth(m);
  return p ? monthWord(p[1] - 1, true) : '';
}

function niceDate(s) {
  const d = localDate(s);
  return d ? d.getDate() + ' ' + monthWord(d.getMonth(), true) : '';
}

// A date the back end wrote out, "12 November 2026", in the owner's language; any other text
// is shown as it came.
function longDateLabel(text) {
  const t = String(text === undefined || text === null ? '' : text);
  const r = /^(\d{1,2}) ([A-Z][a-z]+) (\d{4})$/.exec(t);
  const i = r ? MONTHS.indexOf(r[2]) : -1;
  return i < 0 ? t : r[1] + ' ' + monthWord(i) + ' ' + r[3];
}

// A day as "Lw2 14 Des" (its year added when asked), in Luganda or Kiswahili; null in English,
// where the browser's own short form is shown.
function ownWeekdayDate(d, withYear) {
  const own = window.TindoI18n && window.TindoI18n.calendar();
  if (!own) return null;
  return own.weekdaysShort[d.getDay()] + ' ' + niceDate(iso(d)) + (withYear ? ' ' + d.getFullYear() : '');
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

// The back end's answer to any command while the books are locked.
const LOCKED_TEXT = 'Tindo is locked. Enter your PIN first.';

// The back end's answer to arguments it could not read is written in its JSON library's words
// ("invalid args `product` for command `save_product`: …"); the owner gets a sentence instead,
// and the detail goes to the console for whoever looks into it.
const UNREAD_TEXT = 'Tindo could not read what you typed. Check it and try again.';

// The back end's refusals that carry a name or an amount, as keys with slots, so each is said
// whole in the owner's language. The first pattern that reads the text wins.
const REFUSAL_SHAPES = [
  [/^That is more than what is still owed \((.+)\)$/, 'That is more than what is still owed ({amount})', ['amount']],
  [/^That is more than (.+) owes \((.+)\)$/, 'That is more than {name} owes ({amount})', ['name', 'amount']],
  [/^(.+) does not owe anything$/, '{name} does not owe anything', ['name']],
  [/^(.+) is already on your list$/, '{name} is already on your list', ['name']],
];

// A failure's text as the owner is shown it: plain sentences as they came (the language layer
// says them in her language), the ones with a name or an amount said whole, and never the
// library's words.
function ownersText(text) {
  const said = String(text);
  if (/^invalid args `/.test(said)) {
    console.warn(said);
    return UNREAD_TEXT;
  }
  for (const [shape, key, slots] of REFUSAL_SHAPES) {
    const found = shape.exec(said);
    if (found) return sentenceText(key, Object.fromEntries(slots.map((slot, i) => [slot, found[i + 1]])));
  }
  return said;
}

function toast(text, err) {
  // The PIN screen answers a locked reply (see `api`), never a red toast.
  if (err && String(text) === LOCKED_TEXT) return;
  const el = $('#toast');
  el.textContent = err ? ownersText(text) : String(text);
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

// `okText` is said on a phone, where the owner chose the place; `okAtText` names the place.
async function saveFile(cmd, suggested, okText, okAtText) {
  let dest = null;
  if (ANDROID) {
    dest = await nativeSave(suggested);
    if (!dest) return null;
  }
  const path = await run(() => api(cmd, { dest }));
  toast(ANDROID ? okText : sentenceText(okAtText, { path }));
  return path;
}

function exportCsv() {
  return saveFile('export_csv', 'Tindo-transactions-' + fileStamp() + '.csv', 'Saved', 'Saved to {path}');
}

function backupNow() {
  return saveFile('backup', 'Tindo-backup-' + fileStamp() + '.db', 'Backup saved', 'Backup saved to {path}');
}

// The markup helpers below take page-made markup (a Markup or a string the page wrote) and
// return Markup, so templates put them in as they are.
function pageHead(title, line, actions, many) {
  return html`<header class="page-head${many ? ' many' : ''}"><div><h1>${raw(title)}</h1>${
    line ? html`<p class="ph-sub">${raw(line)}</p>` : ''}</div>${actions ? html`<div class="ph-actions">${raw(actions)}</div>` : ''}</header>`;
}

function summary(lead, rows) {
  const head = html`<div class="summary-lead"><span class="over">${raw(lead.label)}</span><b class="figure ${lead.cls || ''}">${
    raw(lead.value)}</b>${lead.sub ? html`<span class="sub">${raw(lead.sub)}</span>` : ''}${raw(lead.extra)}</div>`;
  const row = (r) => html`<div class="summary-row"><span class="l">${r.dot ? html`<i class="dot" style="background:${r.dot}"></i>` : ''}${
    raw(r.label)}</span><b class="v ${r.cls || ''}">${raw(r.value)}</b>${r.sub ? html`<span class="sub">${raw(r.sub)}</span>` : ''}</div>`;
  return html`<section class="summary">${head}<div class="summary-rows">${(rows || []).map(row)}</div></section>`;
}

function emptyState(iconName, title, text, extra, cls) {
  const klass = cls === undefined ? 'card' : cls;
  return html`<div class="${klass ? klass + ' ' : ''}empty"><span class="empty-ic">${icon(iconName)}</span><b>${raw(title)}</b><p>${
    raw(text)}</p>${raw(extra)}</div>`;
}

function note(markup) {
  return html`<p class="note">${icon('info')}<span>${raw(markup)}</span></p>`;
}

// A select of `options`, [value, label] pairs with each label page-made markup, `current` chosen.
function filterSelect(id, current, options) {
  return html`<select id="${id}">${options.map(([v, label]) => html`<option value="${v}"${
    String(v) === String(current) ? raw(' selected') : ''}>${raw(label)}</option>`)}</select>`;
}

function reducedMotion() {
  return !!(window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches);
}

function countUp(root) {
  if (reducedMotion() || !root) return;
  $$('.kpi .value, .summary-lead .figure', root).forEach((el) => {
    const kept = el.textContent;
    let target = figureOf(kept) || 0;
    if (/^[-\u2212]/.test(kept.trim())) target = -target;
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
// The digits are grouped as text, never read into a number, so every digit typed stays as typed.
document.addEventListener('input', (e) => {
  const el = e.target;
  if (!el || !el.matches || !el.matches('input[data-money]')) return;
  const next = digitGroups(digitsOf(el.value));
  if (el.value !== next) el.value = next;
  if (el.hasAttribute('aria-invalid') && figureOf(next) !== null) el.removeAttribute('aria-invalid');
});
// Every form that holds a figure too large is stopped here, before its own handler sends it.
document.addEventListener('submit', (e) => {
  if (!refuseTooLarge(e.target)) return;
  e.preventDefault();
  e.stopImmediatePropagation();
}, true);

// A colour from the books is put into a style only when it is a plain "#" colour, so a name
// or colour typed with markup or CSS in it can never change the page.
function safeColor(c, fallback) {
  return /^#[0-9a-fA-F]{3,8}$/.test(String(c || '')) ? String(c) : fallback || '#cbd5e1';
}

// A text that holds a number, in the owner's language by that language's plural rules, its
// slots filled in one pass as a back-end line's are: counted(3, '{n} day', '{n} days') is
// "3 days". `values` fills the other slots, and a value for `n` writes the number another way:
// counted(n, '{n} in {month}', '{n} in {month}', { n: plain(n), month: monthName(m) }).
function counted(n, one, other, values) {
  return backSentence({ key: one, other, count: n, values });
}

// How far a day is, in the owner's language: "3 days late", "in 1 day", "5 days left", "2 days ago".
function daysLate(n) {
  return counted(n, '{n} day late', '{n} days late');
}

function inDays(n) {
  return counted(n, 'in {n} day', 'in {n} days');
}

function daysLeft(n) {
  return counted(n, '{n} day left', '{n} days left');
}

function daysAgo(n) {
  return counted(n, '{n} day ago', '{n} days ago');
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

async function copyText(text) {
  if (!navigator.clipboard || typeof navigator.clipboard.writeText !== 'function') throw new Error('no clipboard');
  await navigator.clipboard.writeText(text);
}

// Phone date fields: a phone shows a date field in its own order and language, so on the phone
// host each date field carries its date as "4 Mar 2026" in `data-show` (or its hint, with
// class `empty`), and the styles show that over the field. Tapping still opens the calendar.
function stampDate(field) {
  const r = /^(\d{4})-(\d{2})-(\d{2})$/.exec(field.value || '');
  const month = r ? Number(r[2]) : 0;
  if (r && month >= 1 && month <= 12) {
    field.dataset.show = Number(r[3]) + ' ' + monthWord(month - 1, true) + ' ' + r[1];
    field.classList.remove('empty');
  } else {
    field.dataset.show = field.getAttribute('placeholder') || 'Choose a date';
    field.classList.add('empty');
  }
}

function stampDatesIn(root) {
  if (root.matches && root.matches('input[type="date"]')) stampDate(root);
  if (root.querySelectorAll) root.querySelectorAll('input[type="date"]').forEach(stampDate);
}

function startNiceDates() {
  if (!ANDROID) return;
  document.documentElement.classList.add('nice-dates');
  stampDatesIn(document.body);
  new MutationObserver((records) => {
    records.forEach((record) => record.addedNodes.forEach((node) => {
      if (node.nodeType === Node.ELEMENT_NODE) stampDatesIn(node);
    }));
  }).observe(document.body, { childList: true, subtree: true });
  // Caught at the document before the field's own handlers, so they already see the new text.
  ['input', 'change'].forEach((type) => document.addEventListener(type, (e) => {
    if (e.target.matches && e.target.matches('input[type="date"]')) stampDate(e.target);
  }, true));
}
