// Backups and restore: the locked backup, restoring a file, and the Settings card.
(function () {
  'use strict';

  // A new password typed twice, side by side, and the warning to write it down: for a locked
  // backup and for the Drive backups' password.
  function newPasswordFields(first, second, nobody) {
    return html`<div class="row2">${[
      html`<label class="field"><span>Password</span><input id="${first}" type="password" autocomplete="new-password" autofocus></label>`,
      html`<label class="field"><span>Type it again</span><input id="${second}" type="password" autocomplete="new-password"></label>`,
    ]}</div><div class="callout warn"><b>Write this password down.</b> <span>${nobody}</span></div>`;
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
    openModal(html`<h3>Locked backup</h3><form class="form" id="lbf">${[
      pinned && html`<p class="muted">Your books are locked with your PIN, so their backup is locked too, with a password you choose.</p>`,
      html`<p class="muted">A locked backup can only be opened with the password you choose here, so it is safe to keep on Google Drive or send to yourself on WhatsApp.</p>`,
      newPasswordFields('lb1', 'lb2', 'Nobody, not even Velmora, can open the backup without it.'),
      html`<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn" id="lbNo">Cancel</button>`,
      html`<button type="submit" class="btn primary" id="lbSave">Save locked backup</button></div></div>`,
    ]}</form>`,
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
        toast(ANDROID ? 'Locked backup saved' : sentenceText('Locked backup saved to {path}', { path }));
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

  // The shell's open dialog is there in the window and on the phone; a browser page (serve
  // mode) has none, and no path of the file either.
  function hasNativeDialog() {
    const bridge = window.__TINDO__;
    return !!(bridge && bridge.dialog);
  }

  // A browser page: the owner picks the file in the page itself. Answers the File or null.
  function pickFileInPage() {
    return new Promise((resolve) => {
      const input = document.createElement('input');
      input.type = 'file';
      input.accept = '.db,.tindo';
      input.className = 'hidden';
      input.id = 'restoreFile';
      const done = (file) => {
        input.remove();
        resolve(file || null);
      };
      input.onchange = () => done(input.files && input.files[0]);
      input.oncancel = () => done(null);
      document.body.appendChild(input);
      input.click();
    });
  }

  // What one piece of an upload carries: small enough for one call, large enough to be quick.
  const RESTORE_PIECE_BYTES = 1 << 20;

  function base64Of(bytes) {
    let binary = '';
    for (let at = 0; at < bytes.length; at += 0x8000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
    }
    return btoa(binary);
  }

  // Sends a file picked in the page to the back end in pieces; answers the upload's id.
  async function sendBackupFile(file) {
    const id = await api('restore_upload_start', { size: file.size });
    try {
      for (let at = 0; at < file.size; at += RESTORE_PIECE_BYTES) {
        const piece = new Uint8Array(await file.slice(at, at + RESTORE_PIECE_BYTES).arrayBuffer());
        await api('restore_upload_piece', { id, offset: at, data: base64Of(piece) });
      }
    } catch (e) {
      api('restore_upload_cancel', { id }).catch(() => {});
      throw e;
    }
    return id;
  }

  // The backup to restore, as the steps of a restore: `send` makes it ready (a picked path is
  // ready already; a file picked in the page is sent first), `restore` restores it with a
  // password or without, `end` lets go of what was sent. Null when nothing was picked.
  async function pickBackup() {
    if (hasNativeDialog()) {
      const file = await pickBackupFile();
      if (!file) return null;
      return {
        send: async () => {},
        restore: (password) => api('restore', password ? { file, password } : { file }),
        end: () => {},
      };
    }
    const file = await pickFileInPage();
    if (!file) return null;
    let id = null;
    const send = async () => { id = await sendBackupFile(file); };
    return {
      send,
      // The back end keeps what was sent only while it asks for the copy's password or PIN;
      // after any other answer (a wrong password too) the next try sends the file again.
      restore: async (password) => {
        if (!id) await send();
        try {
          await api('restore_upload_finish', { id, password: password || null });
        } catch (e) {
          if (!String(e).includes(' is locked')) id = null;
          throw e;
        }
        id = null;
      },
      end: () => { if (id) api('restore_upload_cancel', { id }).catch(() => {}); },
    };
  }

  async function restoreFlow() {
    const backup = await pickBackup();
    if (!backup) return;
    if (!(await confirmBox('Replace all current data with this backup? A safety copy of today\'s data is kept first.', 'Restore'))) return;
    try {
      await restoreBackup(backup);
    } finally {
      backup.end();
    }
  }

  async function restoreBackup(backup) {
    try {
      await backup.send();
      await backup.restore(null);
    } catch (e) {
      const text = String(e);
      if (!text.includes(' is locked')) return toast(text, true);
      const pin = text.includes('PIN');
      // A wrong password is told with the window still open, for another try.
      const restored = await secretBox('Locked backup', pin ? 'PIN this copy had' : 'Password of this backup', pin, 'Restore',
        async (password) => {
          await backup.restore(password);
          return true;
        });
      if (!restored) return;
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
    if (lock && lock.locked) await Tindo.lock.askPin();
    await goShow('overview');
  }

  function backupCard(lock, where) {
    return Tindo.settings.setCard('set-backup', 'download', 'Backup', '', html`<p class="muted">${ANDROID
      ? 'Your data stays on this phone. Make a backup every week and keep a copy on Google Drive or a flash disk.'
      : 'Your data stays on this computer. Make a backup every week and keep a copy on Google Drive or a flash disk.'}</p>${[
      html`<div class="btn-grid"><button type="button" class="btn primary" id="doBackup">Back up now</button>`,
      html`<button type="button" class="btn" id="doLocked">Locked backup (password)</button>`,
      html`<button type="button" class="btn" id="doRestore">Restore a backup…</button>`,
      html`<button type="button" class="btn" id="doCsv">Export to Excel (CSV)</button></div>`,
      html`<p class="small muted set-foot">${sentence('Use a {locked} for anything you keep online: it cannot be opened without your password.',
        { locked: html`<b>locked backup</b>` })} ${sentence('Saved data file: {path}',
        { path: html`<span class="set-path" data-no-translate>${where}</span>` })}</p>`,
    ]}`);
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

  // drive.js, loaded next, shares the password fields and the end of a restore.
  Tindo.backup = { backupCard, wireBackupCard, newPasswordFields, typedNewPassword, afterRestore };
})();
