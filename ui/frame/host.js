// What the phone host is told: the first screen painted. What it calls lives with the feature
// concerned: the return from Google's sign-in (`tindoDriveReturn`) in features/backup/drive.js,
// the look for new Mobile Money messages (`lookForSms`) in features/momo.
'use strict';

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

// Opens a WhatsApp or SMS link, only ever on the owner's press. In the window and on the phone
// the shell's opener takes it; a browser page (serve mode) is on the desktop already, so the
// page opens it itself: WhatsApp in a new tab, an SMS by the browser's sms: handler.
function openMessageLink(url) {
  const bridge = window.__TINDO__;
  if (bridge && typeof bridge.invoke === 'function') return api('open_message', { url });
  const link = String(url || '');
  // A tab of its own for an SMS too: the page itself never leaves for the handler, so its
  // history and its windows stay as they are.
  if (link.startsWith('https://wa.me/') || link.startsWith('sms:')) {
    window.open(link, '_blank', 'noopener');
    return Promise.resolve(null);
  }
  return Promise.reject('Tindo only opens WhatsApp or SMS links');
}
