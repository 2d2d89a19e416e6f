// The features the first screen does not need come in a second script, asked for once the first
// screen is painted, so the page compiles and runs only the frame and the first screen's features
// before it shows. Until that script has run, its screens are stand-ins with their menu buttons,
// and every way to reach them (the menu, a link, the Add buttons and keys) waits for it.
'use strict';

// The screens of the later script, as their menu buttons show them: the frame draws the whole
// menu with the first screen. Each feature's own record replaces its stand-in as it loads.
const LATER_SCREENS = [
  ['transactions', 'Transactions', 'list'], ['accounts', 'Accounts', 'wallet'], ['budgets', 'Budgets', 'pie'],
  ['history', 'History', 'history'], ['plans', 'Bills & Goals', 'calendar'], ['owed', 'Money owed', 'book'],
  ['help', 'Help', 'help'], ['orders', 'Orders', 'box'], ['sell', 'Quick sale', 'tag'], ['forecast', 'Forecast', 'trend'],
  ['report', 'Business report', 'report'], ['settings', 'Settings', 'settings'], ['sms', 'Mobile Money SMS', 'message'],
  ['ask', 'Ask Tindo', 'spark'],
];

const LATER_TEXT = 'Part of Tindo could not be loaded. Reload the page to try again.';
let laterAsked = null;

// The page as built names the later script in a tag that is not run (#laterScript); a page that
// lists every script itself has run them all by the time its document is parsed.
function runLater() {
  const named = document.getElementById('laterScript');
  if (!named) {
    if (document.readyState !== 'loading') return Promise.resolve();
    return new Promise((resolve) => document.addEventListener('DOMContentLoaded', () => resolve(), { once: true }));
  }
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = named.dataset.src;
    script.onload = () => resolve();
    script.onerror = () => reject(LATER_TEXT);
    document.body.appendChild(script);
  });
}

// Answers once every script of the page has run, asking for the later one the first time.
// A failed load is told, and asked again on the next need.
function whenAllLoaded() {
  if (!laterAsked) {
    laterAsked = runLater().catch((e) => {
      laterAsked = null;
      throw e;
    });
  }
  return laterAsked;
}

// A stand-in for a function the later script defines: it waits for that script, then calls what
// `real()` names by then.
function afterLater(real) {
  const standIn = async (...args) => {
    await whenAllLoaded();
    const fn = real();
    if (typeof fn !== 'function' || fn === standIn) throw LATER_TEXT;
    return fn(...args);
  };
  return standIn;
}

for (const [name, label, iconName] of LATER_SCREENS) {
  PAGES[name] = { label, icon: iconName, draw: afterLater(() => PAGES[name].draw) };
}

// What the frame and the first screen's features call of the later features.
Tindo.transactions = { openTx: afterLater(() => Tindo.transactions.openTx) };
Tindo.momo = { lookForSms: afterLater(() => Tindo.momo.lookForSms) };
