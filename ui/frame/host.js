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
