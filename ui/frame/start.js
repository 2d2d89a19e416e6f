// Start-up, timers and relock. Loaded last of the first part: the first screen and the stand-ins
// of the others (frame/later.js) are defined by then.
'use strict';

const RELOCK_MS = 120000;
let hiddenAt = 0;
let relockTimer = null;
let relocking = false;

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

// Only the page's own reload carries the mark: any other load leaves storage alone, whose first
// use waits for the browser while the first screen is drawn.
function takeWelcomeMark() {
  const load = performance.getEntriesByType('navigation')[0];
  if (!load || load.type !== 'reload') return null;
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
    // Both asked at once: open books need no second round trip before the first screen. Locked
    // books refuse the start data, which is asked again once the PIN has opened them.
    const lockAsked = api('lock_status');
    const bootAsked = api('bootstrap').catch(() => null);
    const lock = await lockAsked;
    let boot = await bootAsked;
    if (lock && lock.locked) {
      forgetEarlyCalls();
      keepServeKey(); // the lock screen may stay open: the key leaves the address now
      await Tindo.lock.askPin();
      boot = null;
    }
    state.boot = boot || await api('bootstrap');
    state.month = String(state.boot.today || todayText()).slice(0, 7);
    // Another language's words come with every feature's texts, some of which the first screen
    // shows: the screen waits for them rather than show English first.
    const language = state.boot.locale && state.boot.locale.language;
    if (language && language !== 'en') await whenAllLoaded();
    await go('overview', state.boot);
    const welcomeStep = takeWelcomeMark() === '1' ? 5 : state.boot.business && !state.boot.business.setup_done ? 0 : -1;
    if (welcomeStep >= 0) {
      // The welcome is opaque from its first frame, and the frame beneath it unseen: it is laid
      // out once the rest of the page has loaded, not before the welcome shows.
      Tindo.welcome.openWelcome(welcomeStep, true);
      coverFrame();
    }
    // The rest of the page is asked for once the first screen is painted and the frame after it
    // begun, so compiling it never holds either up.
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 0))));
    keepServeKey();
    await whenAllLoaded();
    // Laid out when the page is next idle: in the frame after the first, it would hold back the
    // first screen's next frame for a frame no one sees yet.
    if (typeof requestIdleCallback === 'function') requestIdleCallback(uncoverFrame, { timeout: 1000 });
    else setTimeout(uncoverFrame, 0);
    await window.tindoDriveReturn();
    startTimers();
    await Tindo.momo.lookForSms();
  } catch (e) {
    keepServeKey();
    $('#page').innerHTML = emptyState('alert', 'Tindo could not start', esc(e));
    showFrame();
    uncoverFrame();
  }
  uiReady();
}

// The other tabs and windows of this browser: each hears when one of them locks the books.
const otherTabs = typeof BroadcastChannel === 'function' ? new BroadcastChannel('tindo') : null;

function tellTabsLocked() {
  if (otherTabs) otherTabs.postMessage('locked');
}

function lockShown() {
  return !$('#lock').classList.contains('hidden');
}

// Shows the PIN screen over whatever is open, then redraws the screen once the books are open.
async function showPinOver() {
  if (relocking || !state.boot || lockShown()) return;
  relocking = true;
  try {
    await Tindo.lock.askPin(true);
    if (!modalOpen()) await goShow(state.page);
  } finally {
    relocking = false;
  }
}

function lockedElsewhere() {
  showPinOver();
}

// The relock under way, joined by any other until the books are open again: the timer and the
// return to view can both ask while `lock_now` is still on its way, and it is sent once.
let relockRun = null;

function relock() {
  if (!relockRun) relockRun = relockOnce().finally(() => { relockRun = null; });
  return relockRun;
}

async function relockOnce() {
  if (relocking || !state.boot || lockShown()) return;
  let locked = false;
  try {
    locked = (await api('lock_now')) === true;
  } catch (e) {
    locked = false; // nothing to lock
  }
  if (!locked) return;
  tellTabsLocked();
  await showPinOver();
}

// Back in view, or told by another tab: the books may have been locked, or changed, meanwhile.
// `redraw` draws the screen afresh so a change saved in another tab shows here.
async function lookAgain(redraw) {
  if (relocking || !state.boot || lockShown()) return;
  let status;
  try {
    status = await api('lock_status');
  } catch (e) {
    return;
  }
  if (status && status.locked) await showPinOver();
  else if (redraw && !modalOpen()) await goShow(state.page);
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
    else lookAgain(true);
    hiddenAt = 0;
    setTimeout(() => { Tindo.momo.lookForSms().catch(() => {}); }, 600);
  });
  // Two windows side by side never hide each other: the one the owner turns to checks the lock.
  window.addEventListener('focus', () => lookAgain(false));
  if (otherTabs) otherTabs.onmessage = (e) => { if (e.data === 'locked') lookAgain(false); };
}

wire();
installRelock();
startNiceDates();
start();
