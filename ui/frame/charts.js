// The icons and the small charts the screens draw.
'use strict';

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
  return html`<svg class="i${cls ? ' ' + cls : ''}" viewBox="0 0 24 24" aria-hidden="true">${raw(shapes)}</svg>`;
}

function donut(slices, total) {
  const svg = (inside) => html`<svg class="donut" viewBox="0 0 180 180" width="180" height="180">${inside}</svg>`;
  if (!total) {
    const ring = html`<circle cx="90" cy="90" r="58" fill="none" stroke="var(--line)" stroke-width="24"/>`;
    return svg([ring, html`<text x="90" y="95" text-anchor="middle" font-size="13" fill="var(--muted)">No spending</text>`]);
  }
  const point = (r, a) => (90 + r * Math.cos(a)).toFixed(3) + ' ' + (90 + r * Math.sin(a)).toFixed(3);
  let a0 = -Math.PI / 2;
  const paths = [];
  (slices || []).forEach((s) => {
    if (!(s.amount > 0)) return;
    const a1 = a0 + (s.amount / total) * 2 * Math.PI;
    const end = a1 - 0.0001;
    const large = a1 - a0 > Math.PI ? 1 : 0;
    const d = 'M' + point(70, a0) + ' A70 70 0 ' + large + ' 1 ' + point(70, end) +
      ' L' + point(46, end) + ' A46 46 0 ' + large + ' 0 ' + point(46, a0) + ' Z';
    paths.push(html`<path d="${d}" fill="${s.color}"><title>${inOwnersLanguage(s.name)}: ${fmt(s.amount)}</title></path>`);
    a0 = a1;
  });
  const label = html`<text x="90" y="86" text-anchor="middle" font-size="11" fill="var(--muted)">Spent</text>`;
  const figure = html`<text x="90" y="106" text-anchor="middle" font-size="19" font-weight="700" fill="var(--ink)">${compact(total)}</text>`;
  return svg([paths, label, figure]);
}

function dailyBars(daily, month) {
  const list = daily || [];
  const scale = Math.max(0, ...list) || 1;
  const today = todayText();
  const todayDay = today.slice(0, 7) === month ? Number(today.slice(8, 10)) : 0;
  const bars = list.map((v, i) => html`<div class="bar${i + 1 === todayDay ? ' today' : ''}" style="height:${
    ((v / scale) * 100).toFixed(2)}%" title="${i + 1} ${shortMonth(month)}: ${fmt(v)}"></div>`);
  const n = list.length;
  return html`<div class="bars">${bars}</div><div class="axis"><span>1</span><span>${Math.ceil(n / 2)}</span><span>${n}</span></div>`;
}

function trendBars(months) {
  const list = months || [];
  const scale = Math.max(0, ...list.map((m) => Math.max(m.income || 0, m.expense || 0))) || 1;
  const pct = (v) => (((v || 0) / scale) * 100).toFixed(2) + '%';
  const month = (m) => {
    const income = html`<div class="b i" style="height:${pct(m.income)}" title="${sentenceText('In: {amount}', { amount: fmt(m.income) })}"></div>`;
    const expense = html`<div class="b e" style="height:${pct(m.expense)}" title="${sentenceText('Out: {amount}', { amount: fmt(m.expense) })}"></div>`;
    return html`<div class="m"><div class="pair">${income}${expense}</div><div class="lbl">${shortMonth(m.month)}</div></div>`;
  };
  return html`<div class="trend">${list.map(month)}</div>`;
}
