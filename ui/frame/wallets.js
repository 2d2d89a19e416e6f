// Wallet badges, providers and countries, shared by the money pages and the welcome.
'use strict';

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

// The countries Tindo knows, with the Mobile Money wallets people there use, most used first;
// the names their messages go by, the word its money is counted in (`unit`), and examples of the
// country's own: a local number, a business, a customer, a place people pay, a bank, a month's pay
// for a shop helper and a sent-money message.
const COUNTRIES = [
  { cur: 'UGX', code: 'UG', name: 'Uganda', wallets: ['MTN MoMo', 'Airtel Money'], phone: '0772 123456',
    brands: ['MTN', 'Airtel'], apps: ['MoMo', 'Airtel'], unit: 'shilling', shop: 'Nakato General Store', person: 'Nakato Grace',
    payee: 'Shell Ntinda', bank: 'Stanbic Bank', wage: 400000,
    sms: 'You have sent UGX 25,000 to JOHN OKELLO 0772123456 on 12/03/2026 14:05. Fee UGX 500. ' +
      'Your new balance is UGX 140,300. Transaction ID: 81234567890.' },
  { cur: 'KES', code: 'KE', name: 'Kenya', wallets: ['M-PESA', 'Airtel Money'], phone: '0712 345678',
    brands: ['M-PESA', 'Airtel'], apps: ['M-PESA', 'Airtel'], unit: 'shilling', shop: 'Wanjiku General Store', person: 'Wanjiku Achieng',
    payee: 'Naivas Westlands', bank: 'Equity Bank', wage: 15000,
    sms: 'SCL4AB12CD Confirmed. Ksh1,500.00 sent to JOHN OTIENO 0712345678 on 12/3/26 at 2:05 PM. ' +
      'New M-PESA balance is Ksh14,030.00. Transaction cost, Ksh23.00.' },
  { cur: 'TZS', code: 'TZ', name: 'Tanzania', wallets: ['M-Pesa', 'Mixx by Yas', 'Airtel Money'], phone: '0754 123456',
    brands: ['M-Pesa', 'Mixx', 'Airtel'], apps: ['M-Pesa', 'Mixx', 'Airtel'], unit: 'shilling', shop: 'Duka la Mama Neema', person: 'Neema Mushi',
    payee: 'Puma Kariakoo', bank: 'CRDB Bank', wage: 300000,
    sms: 'SCL4AB12CD Confirmed. Tsh25,000.00 sent to JOHN MWAKA 0754123456 on 12/3/26 at 2:05 PM. ' +
      'New M-Pesa balance is Tsh140,300.00. Transaction cost, Tsh500.00.' },
  { cur: 'RWF', code: 'RW', name: 'Rwanda', wallets: ['MTN MoMo', 'Airtel Money'], phone: '0788 123456',
    brands: ['MTN', 'Airtel'], apps: ['MoMo', 'Airtel'], unit: 'franc', shop: 'Uwase General Store', person: 'Uwase Aline',
    payee: 'Simba Kimironko', bank: 'Bank of Kigali', wage: 80000,
    sms: 'You have sent RWF 25,000 to JOHN MUGISHA 0788123456 on 12/03/2026 14:05. Fee RWF 500. ' +
      'Your new balance is RWF 140,300. Transaction ID: 81234567890.' },
];

// Names joined as people say them, in the owner's language: "MTN or Airtel", "M-Pesa, Mixx or
// Airtel"; `and` joins with "and" instead.
function namesJoined(names, and) {
  if (names.length < 2) return names.join('');
  const key = and ? '{list} and {last}' : '{list} or {last}';
  return sentenceText(key, { list: names.slice(0, -1).join(', '), last: names[names.length - 1] });
}

// The owner's country, by the currency chosen at welcome; Uganda's when it is none of these.
function ownerCountry() {
  return COUNTRIES.find((c) => c.cur === cur()) || COUNTRIES[0];
}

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
  return html`<svg class="i" viewBox="0 0 24 24" aria-hidden="true" stroke-width="2">${raw(shapes)}</svg>`;
}

// The square badge of an account: `size` is "" (34 px), "sm" (22 px) or "lg" (44 px).
function walletBadge(name, kind, size) {
  const sz = size ? ' ' + size : '';
  const key = !kind || kind === 'mobile_money' ? providerOf(name) : '';
  const p = key ? PROVIDERS[key] : null;
  if (p && p.logo) return html`<span class="wbadge logo${sz}"><img src="${p.logo}" alt=""></span>`;
  if (p) {
    const long = p.short.length > 4;
    const text = long && size === 'sm' ? p.short[0] : p.short;
    return html`<span class="wbadge${sz}${long ? ' long' : ''}" style="--wb:${p.bg};--wf:${p.fg}" data-no-translate>${text}</span>`;
  }
  return html`<span class="wbadge plain${sz}">${kindIcon(kind)}</span>`;
}

function shortDate(s) {
  return niceDate(s);
}
