// Start-up, timers and relock. Loaded last: every screen and window is defined by then.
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
    const lock = await api('lock_status');
    if (lock && lock.locked) await Tindo.lock.askPin();
    state.boot = await api('bootstrap');
    state.month = String(state.boot.today || todayText()).slice(0, 7);
    await go('overview');
    if (takeWelcomeMark() === '1') Tindo.welcome.openWelcome(5);
    else if (state.boot && state.boot.business && !state.boot.business.setup_done) Tindo.welcome.openWelcome(0);
    await window.tindoDriveReturn();
    startTimers();
    await Tindo.momo.lookForSms();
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
      await Tindo.lock.askPin(true);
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
    setTimeout(() => { Tindo.momo.lookForSms().catch(() => {}); }, 600);
  });
}

wire();
installRelock();
startNiceDates();
start();
