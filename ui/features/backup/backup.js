// Backups and restore: the locked backup, restoring a file, and the Settings card.
'use strict';

// A new password typed twice, side by side, and the warning to write it down: for a locked
// backup and for the Drive backups' password.
function newPasswordFields(first, second, nobody) {
  return '<div class="row2"><label class="field"><span>Password</span><input id="' + first + '" type="password" autocomplete="new-password" autofocus></label>' +
    '<label class="field"><span>Type it again</span><input id="' + second + '" type="password" autocomplete="new-password"></label></div>' +
    '<div class="callout warn"><b>Write this password down.</b> <span>' + nobody + '</span></div>';
}

// The password typed in `first` and again in `second`, or null once a red toast said what is
// wrong. The length rule is the back end's own, with its text.
function typedNewPassword(card, first, second) {
  const password = $(first, card).value;
  if (Array.from(password).length < 6) {
    toast('Use a password of at least 6 letters or numbers', true);
    return null;
  }
  if (password !== $(second, card).value) {
    toast('The two passwords are not the same', true);
    return null;
  }
  return password;
}

// The locked-backup window. `pinned`: the books are locked with a PIN, so a backup of
// them is locked too.
function openLockedBackup(pinned) {
  openModal('<h3>Locked backup</h3><form class="form" id="lbf">' +
    (pinned ? '<p class="muted">Your books are locked with your PIN, so their backup is locked too, with a password you choose.</p>' : '') +
    '<p class="muted">A locked backup can only be opened with the password you choose here, so it is safe to keep on Google Drive or send to yourself on WhatsApp.</p>' +
    newPasswordFields('lb1', 'lb2', 'Nobody, not even Velmora, can open the backup without it.') +
    '<div class="modal-actions"><span></span><div class="right">' +
    '<button type="button" class="btn" id="lbNo">Cancel</button>' +
    '<button type="submit" class="btn primary" id="lbSave">Save locked backup</button></div></div></form>',
  (card) => {
    $('#lbNo', card).onclick = closeModal;
    $('#lbf', card).onsubmit = async (e) => {
      e.preventDefault();
      const btn = $('#lbSave', card);
      if (btn.disabled) return;
      const password = typedNewPassword(card, '#lb1', '#lb2');
      if (password === null) return;
      let dest = null;
      if (ANDROID) {
        dest = await nativeSave('Tindo-backup-' + fileStamp() + '.tindo');
        if (!dest) return;
      }
      btn.disabled = true;
      let path;
      try {
        path = await run(() => api('backup', { dest, password }));
      } catch (x) {
        return;
      } finally {
        btn.disabled = false;
      }
      closeModal();
      toast(ANDROID ? 'Locked backup saved' : 'Locked backup saved to ' + path);
    };
  });
}

async function pickBackupFile() {
  try {
    return await nativeOpen(ANDROID ? [] : [{ name: 'Tindo backup', extensions: ['db', 'tindo'] }]);
  } catch (e) {
    return null;
  }
}

async function restoreFlow() {
  const file = await pickBackupFile();
  if (!file) return;
  if (!(await confirmBox('Replace all current data with this backup? A safety copy of today\'s data is kept first.', 'Restore'))) return;
  try {
    await api('restore', { file });
  } catch (e) {
    const text = String(e);
    if (!text.includes(' is locked')) return toast(text, true);
    const pin = text.includes('PIN');
    const password = await secretBox('Locked backup', pin ? 'PIN this copy had' : 'Password of this backup', pin, 'Restore');
    if (!password) return;
    try {
      await run(() => api('restore', { file, password }));
    } catch (x) {
      return;
    }
  }
  toast('Backup restored');
  await afterRestore();
}

// Restored books that carry a PIN come back locked.
async function afterRestore() {
  let lock = null;
  try {
    lock = await api('lock_status');
  } catch (e) {
    lock = null;
  }
  if (lock && lock.locked) await askPin();
  await goShow('overview');
}

function backupCard(lock, where) {
  const body = '<p class="muted">' + (ANDROID
    ? 'Your data stays on this phone. Make a backup every week and keep a copy on Google Drive or a flash disk.'
    : 'Your data stays on this computer. Make a backup every week and keep a copy on Google Drive or a flash disk.') + '</p>' +
    '<div class="btn-grid"><button type="button" class="btn primary" id="doBackup">Back up now</button>' +
    '<button type="button" class="btn" id="doLocked">Locked backup (password)</button>' +
    '<button type="button" class="btn" id="doRestore">Restore a backup…</button>' +
    '<button type="button" class="btn" id="doCsv">Export to Excel (CSV)</button></div>' +
    '<p class="small muted set-foot">Use a <b>locked backup</b> for anything you keep online: it cannot be opened without your password. ' +
    '<span>Saved data file:</span> <span class="set-path" data-no-translate>' + esc(where) + '</span></p>';
  return setCard('set-backup', 'download', 'Backup', '', body);
}

function wireBackupCard(lock) {
  $('#doBackup').onclick = () => {
    if (lock.protected) openLockedBackup(true);
    else backupNow().catch(() => {});
  };
  $('#doLocked').onclick = () => openLockedBackup(false);
  $('#doRestore').onclick = () => { restoreFlow().catch((e) => toast(String(e), true)); };
  $('#doCsv').onclick = () => { exportCsv().catch(() => {}); };
}
