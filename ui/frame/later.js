// The features the first screen does not need come in a second script and a second sheet, asked
// for once the first screen is painted, so the page compiles, runs and styles only the frame and
// the first screen's features before it shows. Until both are in, the other screens are stand-ins
// with their menu buttons, and every way to reach them (the menu, a link, the Add buttons and
// keys) waits for them: a screen is never drawn without its styles.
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

// The page as built names the later script in a tag that is not run (#laterScript), and the
// later sheet in a link that is no style sheet (#laterSheet); a page that lists every file
// itself has them all by the time its document is parsed.
function documentParsed() {
  if (document.readyState !== 'loading') return Promise.resolve();
  return new Promise((resolve) => document.addEventListener('DOMContentLoaded', () => resolve(), { once: true }));
}

// The sheet goes right after the first one, where the cascade expects it. A failed sheet or
// script is taken out, so the next try is the only copy.
function applyLaterSheet() {
  const named = document.getElementById('laterSheet');
  if (!named) return documentParsed();
  return new Promise((resolve, reject) => {
    const sheet = document.createElement('link');
    sheet.rel = 'stylesheet';
    sheet.href = named.dataset.href;
    sheet.onload = () => resolve();
    sheet.onerror = () => {
      sheet.remove();
      reject(LATER_TEXT);
    };
    named.after(sheet);
  });
}

// The script is fetched beside the sheet but run only once the sheet is in: as it runs, its
// screens and windows replace their stand-ins, and they must never be drawn without their styles.
function runLaterScript() {
  const named = document.getElementById('laterScript');
  if (!named) return documentParsed();
  const ahead = document.createElement('link');
  ahead.rel = 'preload';
  ahead.as = 'script';
  ahead.href = named.dataset.src;
  document.head.appendChild(ahead);
  const run = () => new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = named.dataset.src;
    script.onload = () => resolve();
    script.onerror = () => {
      script.remove();
      reject(LATER_TEXT);
    };
    document.body.appendChild(script);
  });
  return laterSheet().then(run).finally(() => ahead.remove());
}

// Asks once for what `load` brings; a failure is forgotten, so the next need asks again.
function loadOnce(load) {
  let asked = null;
  return () => {
    if (!asked) {
      asked = load().catch((e) => {
        asked = null;
        throw e;
      });
    }
    return asked;
  };
}

const laterSheet = loadOnce(applyLaterSheet);
const laterScript = loadOnce(runLaterScript);

// Answers once every script and style of the page is in, asking for the later ones the first
// time. A failed load is told, and asked again on the next need; what did come is kept, so no
// script runs twice.
function whenAllLoaded() {
  return laterScript();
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

// What the frame and the first screen's features call of the later features. The lock stays in
// the first part: books with a PIN show it first, and waiting for the later part held it back.
Tindo.transactions = { openTx: afterLater(() => Tindo.transactions.openTx) };
Tindo.momo = { lookForSms: afterLater(() => Tindo.momo.lookForSms) };
