// The daily locked backup to the owner's own Google Drive: the Settings card, connecting, the
// backup password, the choice after connecting and bringing a backup back.
(function () {
  'use strict';

  // The pieces backup.js, loaded before this script, shares.
  const { newPasswordFields, typedNewPassword, afterRestore } = Tindo.backup;

  // After handing Google's sign-in to the phone host, the page redraws once the host has it.
  const DRIVE_HOST_REDRAW_MS = 1500;

  function driveCard(drive) {
    if (!drive || !(drive.available || drive.connected)) return '';
    if (!drive.connected) {
      return Tindo.settings.setCard('set-drive', 'cloud', 'Google Drive backup', '', html`<p class="muted">${sentence('Keep a locked copy of your books in ' +
        'your own Google Drive, made by itself every day. If this {device} is lost, sign in on a new one and get your books back.',
      { device: html`<span>${deviceWord()}</span>` })}</p>${[
        html`<div class="btn-grid"><button type="button" class="btn primary" id="drOn">Connect Google Drive</button></div>`,
        html`<p class="small muted set-foot">Google opens in your browser and asks you to allow Tindo. Tindo can only see the backup files it makes itself, `,
        html`nothing else in your Drive. Every backup is locked with a password before it leaves this device.</p>`,
      ]}`);
    }
    const line = drive.has_password
      ? sentence('Once a day while Tindo is open, a locked backup goes to the folder {folder} in your Google Drive. The last ten are kept.',
        { folder: html`<b>Tindo backups</b>` })
      : 'Connected. Choose a backup password to start.';
    const last = drive.last_backup ? html`<b id="drLast" data-no-translate>${drive.last_backup}</b>` : html`<b id="drLast">Not yet</b>`;
    const failed = drive.last_error && html`<div class="callout warn" id="drError">${sentence('The last backup did not work: {error}',
      { error: html`<span>${drive.last_error}</span>` })}</div>`;
    return Tindo.settings.setCard('set-drive', 'cloud', 'Google Drive backup', '', html`<p class="muted">${line}</p>${[
      html`<div class="list-row"><span>Last backup</span>${last}</div>`, failed,
      html`<div class="set-row"><label class="switch"><input type="checkbox" id="drAuto"${drive.auto ? html` checked` : ''}><span></span></label>`,
      html`<span>Back up by itself every day</span></div>`,
      html`<div class="btn-grid"><button type="button" class="btn primary" id="drNow">Back up to Drive now</button>`,
      html`<button type="button" class="btn" id="drRestore">Restore from Drive…</button>`,
      html`<button type="button" class="btn" id="drPass">${drive.has_password ? 'Change backup password' : 'Choose backup password'}</button>`,
      html`<button type="button" class="btn danger" id="drOff">Disconnect</button></div>`,
    ]}`);
  }

  function wireDriveCard(drive) {
    const on = $('#drOn');
    if (on) on.onclick = () => { connectDrive(on).catch((e) => toast(String(e), true)); };
    const auto = $('#drAuto');
    if (!auto) return;
    auto.onchange = () => {
      run(() => api('drive_set_auto', { on: auto.checked }))
        .then((s) => toast(s && s.auto ? 'Daily Drive backup on' : 'Daily Drive backup off'), () => {});
    };
    $('#drPass').onclick = async () => {
      if (await openDrivePassword()) await goShow('settings');
    };
    const now = $('#drNow');
    now.onclick = () => { driveBackupNow(now, drive).catch((e) => toast(String(e), true)); };
    $('#drRestore').onclick = () => { openDriveRestore().catch(() => {}); };
    $('#drOff').onclick = () => { disconnectDrive().catch((e) => toast(String(e), true)); };
  }

  async function connectDrive(btn) {
    btn.disabled = true;
    btn.textContent = 'Waiting for Google in your browser…';
    const host = window.TindoDrive;
    if (host && typeof host.open === 'function') {
      let url;
      try {
        url = await api('drive_app_begin');
      } catch (e) {
        toast(String(e), true);
        await goShowIfStill('settings');
        return;
      }
      if (url) {
        // The host's return (tindoDriveReturn) finishes the connection.
        try {
          host.open(url);
        } catch (e) {
          toast(String(e), true);
        }
        setTimeout(() => goShowIfStill('settings'), DRIVE_HOST_REDRAW_MS);
        return;
      }
    }
    // The sign-in waits for the browser; the owner may give up on it.
    const cancel = document.createElement('button');
    cancel.type = 'button';
    cancel.className = 'btn';
    cancel.id = 'drCancel';
    cancel.textContent = 'Cancel';
    btn.after(cancel);
    let cancelled = false;
    cancel.onclick = () => {
      cancelled = true;
      cancel.disabled = true;
      api('drive_connect_cancel').catch(() => {});
    };
    try {
      const status = await api('drive_connect');
      toast('Google Drive is connected');
      if (status && !status.has_password) await openDriveChoice();
    } catch (e) {
      toast(String(e), !cancelled);
    }
    await goShowIfStill('settings');
  }

  async function driveBackupNow(btn, drive) {
    if (!drive.has_password && !(await openDrivePassword())) return;
    btn.disabled = true;
    btn.textContent = 'Sending…';
    try {
      await run(() => api('drive_backup_now'), 'Backup is in your Google Drive');
    } catch (e) {
      // Shown by `run`; the card shows it too once redrawn.
    }
    await goShow('settings');
  }

  async function disconnectDrive() {
    if (!(await confirmBox('Stop backing up to Google Drive from this device? Backups already in your Drive stay there.', 'Disconnect'))) return;
    try {
      await run(() => api('drive_disconnect'), 'Google Drive disconnected');
    } catch (e) {
      return;
    }
    await goShow('settings');
  }

  // Resolves true when a password was saved; any other way of closing counts as Cancel.
  function openDrivePassword() {
    return new Promise((resolve) => {
      openModal(html`<h3>Backup password</h3><form class="form" id="dpf">${[
        html`<p class="muted">Every backup is locked with this password before it goes to Google Drive. You need it to get your books back on a new device.</p>`,
        newPasswordFields('dp1', 'dp2', 'Nobody, not even Velmora or Google, can open your backups without it.'),
        html`<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn" id="dpNo">Cancel</button>`,
        html`<button type="submit" class="btn primary" id="dpSave">Save password</button></div></div>`,
      ]}</form>`,
      (card) => {
        $('#dpNo', card).onclick = () => { closeModal(); resolve(false); };
        $('#dpf', card).onsubmit = async (e) => {
          e.preventDefault();
          const btn = $('#dpSave', card);
          if (btn.disabled) return;
          const password = typedNewPassword(card, '#dp1', '#dp2');
          if (password === null) return;
          btn.disabled = true;
          try {
            await run(() => api('drive_set_password', { password }), 'Backup password saved');
          } catch (x) {
            btn.disabled = false;
            return;
          }
          closeModal();
          resolve(true);
        };
      }, false, () => resolve(false));
    });
  }

  // Resolves, with no value, once the owner has chosen; any other way of closing counts as Later.
  function openDriveChoice() {
    return new Promise((resolve) => {
      openModal(html`<h3>Google Drive is connected</h3><p class="muted">${sentence('What do you want to do on this {device}?',
        { device: html`<span>${deviceWord()}</span>` })}</p>${[
        html`<div class="more-list"><button type="button" id="dcStart"><b>Start backing up these books</b></button>`,
        html`<button type="button" id="dcGet"><b>Get my books back from Google Drive</b></button></div>`,
        html`<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn" id="dcNo">Later</button></div></div>`,
      ]}`,
      (card) => {
        $('#dcNo', card).onclick = () => { closeModal(); resolve(); };
        $('#dcStart', card).onclick = async () => {
          if (await openDrivePassword()) {
            try {
              await run(() => api('drive_backup_now'), 'First backup is in your Google Drive');
            } catch (e) {
              // Shown by `run`; the choice still ends.
            }
          }
          resolve();
        };
        $('#dcGet', card).onclick = async () => {
          try {
            await openDriveRestore();
          } catch (e) {
            return; // the red toast says why; this window stays
          }
          resolve();
        };
      }, false, () => resolve());
    });
  }

  // Google's creation time as the local day, short month and time, or as it came when unreadable.
  function driveBackupTime(made) {
    const text = made == null ? '' : String(made);
    const d = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}/.test(text) ? new Date(text) : null;
    if (!d || Number.isNaN(d.getTime())) return text;
    return niceDate(iso(d)) + ' ' + pad(d.getHours()) + ':' + pad(d.getMinutes());
  }

  function driveBackupSize(bytes) {
    return Math.max(1, Math.round((Number(bytes) || 0) / 1024)) + ' KB';
  }

  // Opens the list of Drive backups; rejects, after a red toast, when it cannot be read.
  async function openDriveRestore() {
    toast('Looking in your Google Drive…');
    let list;
    try {
      list = await api('drive_list');
    } catch (e) {
      toast(String(e), true);
      throw e;
    }
    const backups = Array.isArray(list) ? list : [];
    const body = backups.length
      ? html`<p class="small muted">Pick the backup to bring back. Newest first.</p><div class="more-list">${
        backups.map((b) => html`<button type="button" data-drb="${b.id}"><span data-no-translate><b>${driveBackupTime(b.made)}</b> ${
          html`<span class="small muted">${driveBackupSize(b.bytes)}</span>`}</span></button>`)}</div>`
      : html`<p class="muted">There are no Tindo backups in this Google Drive yet.</p>`;
    openModal(html`<h3>Restore from Google Drive</h3>${body}${
      html`<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn" id="drbNo">Close</button></div></div>`}`,
    (card) => {
      $('#drbNo', card).onclick = closeModal;
      $$('[data-drb]', card).forEach((b) => {
        b.onclick = () => { restoreFromDrive(b.dataset.drb).catch((e) => toast(String(e), true)); };
      });
    });
  }

  async function restoreFromDrive(id) {
    const password = await secretBox('Backup password', 'Password of your Drive backups');
    if (!password) return;
    if (!(await confirmBox('Replace all current data with this backup? A safety copy of today\'s data is kept first.', 'Restore'))) return;
    toast('Getting your books from Google Drive…');
    try {
      await run(() => api('drive_restore', { id, password }));
    } catch (e) {
      return;
    }
    toast('Your books are back');
    await afterRestore();
  }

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
      if (status && status.has_password === false) await openDriveChoice();
    } catch (e) {
      toast(String(e), true);
    }
    goShowIfStill('settings');
  };

  Object.assign(Tindo.backup, { driveCard, wireDriveCard, openDrivePassword });
})();
