// What the phone host calls or is told: the return from Google's sign-in and the first screen
// painted. The look for new Mobile Money messages (`lookForSms`) lives in features/momo.
'use strict';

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
  goShowIfStill('settings');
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
