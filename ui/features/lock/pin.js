// The PIN windows: setting and changing the PIN, the recovery code, and the Settings card.
(function () {
  'use strict';

  // The pieces lock.js, loaded before this script, shares.
  const { askPin, PIN_RULE, pinBox, fingerReady, fingerOn, fingerOff, storeFingerPin } = Tindo.lock;

  // Shows a new recovery code once; resolves when the owner has written it down.
  async function showRecoveryCode(code) {
    let support = false;
    try {
      support = !!(await api('lock_status')).support;
    } catch (e) {
      support = false;
    }
    const closing = support
      ? 'If you lose the PIN and this code, Velmora support can reset the PIN after checking that it is you.'
      : 'Without the PIN and without this code, nobody can open your books, not even Velmora.';
    return new Promise((resolve) => {
      openModal(html`<h3>Write down your recovery code</h3>${[
        html`<p class="muted">Your data file is now locked with your PIN. If you forget the PIN, this code opens Tindo and lets you choose a new one.</p>`,
        html`<div id="recShow" class="rec-show" data-no-translate>${code}</div>`,
        html`<div class="callout warn"><b>Tindo shows this code only once.</b> <span>${ANDROID
          ? 'Write it on paper and keep it away from this phone.' : 'Write it on paper and keep it away from this computer.'}</span> <span>${closing}</span></div>`,
        html`<label class="check-row rec-done"><input type="checkbox" id="recDone"><span>I have written it down</span></label>`,
        html`<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn" id="recCopy">Copy</button>`,
        html`<button type="button" class="btn primary" id="recOk" disabled>Done</button></div></div>`,
      ]}`,
      (card) => {
        $('#recDone', card).onchange = (e) => { $('#recOk', card).disabled = !e.target.checked; };
        $('#recCopy', card).onclick = async () => {
          try {
            await copyText(code);
            toast('Copied');
          } catch (x) {
            toast('Could not copy. Write it down.', true);
          }
        };
        $('#recOk', card).onclick = () => {
          closeModal();
          resolve();
        };
      }, true);
    });
  }

  // The window that sets the first PIN, or changes it.
  function openPin(changing) {
    const fp = fingerReady();
    openModal(html`<h3>${changing ? 'Change PIN' : 'Set a PIN'}</h3><form class="form" id="pinf">${[
      changing && html`<label class="field"><span>Current PIN</span>${pinBox('pinCur', true)}</label>`,
      html`<div class="row2"><label class="field"><span>New PIN (4 to 6 digits)</span>${pinBox('pinNew', !changing)}</label>`,
      html`<label class="field"><span>Type it again</span>${pinBox('pinNew2')}</label></div>`,
      fp && html`<label class="check-row"><input type="checkbox" id="pinFinger"${changing && fingerOn() && html` checked`}><span>Open with fingerprint</span></label>`,
      fp && html`<p class="muted small">Optional. Uses the fingerprint already saved on this phone. The PIN still works.</p>`,
      html`<div class="callout">${changing ? 'Your recovery code stays the same.'
        : 'The PIN also locks your data file, so your books cannot be read without it. Next, Tindo shows a recovery code to write down. It opens Tindo if you forget the PIN.'}</div>`,
      html`<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn" id="pinNo">Cancel</button>`,
      html`<button type="submit" class="btn primary" id="pinSave">Save PIN</button></div></div>`,
    ]}</form>`,
    (card) => {
      $('#pinNo', card).onclick = closeModal;
      $('#pinf', card).onsubmit = async (e) => {
        e.preventDefault();
        const btn = $('#pinSave', card);
        if (btn.disabled) return;
        const pin = $('#pinNew', card).value;
        if (!PIN_RULE.test(pin)) return toast('A PIN is 4 to 6 digits', true);
        if (pin !== $('#pinNew2', card).value) return toast('The two PINs are not the same', true);
        btn.disabled = true;
        btn.textContent = 'Locking your books…';
        let code;
        try {
          code = await run(() => api('set_pin', { current: changing ? $('#pinCur', card).value : null, pin }));
        } catch (x) {
          return;
        } finally {
          btn.textContent = 'Save PIN';
          btn.disabled = false;
        }
        const box = $('#pinFinger', card);
        const wantFinger = !!(box && box.checked);
        fingerOff();
        const saved = wantFinger && (await storeFingerPin(pin)) ? 'PIN saved. Fingerprint on.' : 'PIN saved';
        closeModal();
        // Said once the recovery code's window is done, so the toast never lies over its switch.
        if (code) await showRecoveryCode(code);
        toast(saved);
        goShow('settings');
      };
    });
  }

  function pinCard(lock) {
    let body;
    if (lock.has_pin) {
      const protectedLines = lock.protected && html` <span>Your data file is locked with it too, so your books cannot be read without the PIN or your recovery code.</span>${
        lock.support && html` <span>If you lose both, Velmora support can reset the PIN after checking that it is you.</span>`}`;
      body = html`<p class="muted"><span>Tindo asks for your PIN each time it opens.</span>${protectedLines}</p>${[
        !lock.protected && html`<div class="callout warn"><span>Your PIN locks the screen only. Someone who copies the data file could still read it.</span> ${
          html`<a href="#" id="pinProtect"><b>Lock the data file too</b></a>`}</div>`,
        html`<div class="btn-row"><button type="button" class="btn" id="pinLock">Lock now</button>`,
        html`<button type="button" class="btn" id="pinChange">Change PIN</button>`,
        lock.protected && html`<button type="button" class="btn" id="pinNewCode">New recovery code</button>`,
        html`<button type="button" class="btn danger" id="pinRemove">Remove PIN</button></div>`,
        fingerReady() && html`<label class="check-row"><input type="checkbox" id="fingerSwitch"${fingerOn() && html` checked`}><span>Open with fingerprint</span></label>`,
        fingerReady() && html`<p class="muted small">Touch the fingerprint reader instead of typing the PIN. The PIN still works. Nothing leaves this phone.</p>`,
      ]}`;
    } else {
      body = html`<p class="muted">${ANDROID
        ? 'Set a PIN of 4 to 6 digits. It keeps other people out of Tindo on this phone and locks the data file, so your books cannot be read without it.'
        : 'Set a PIN of 4 to 6 digits. It keeps other people out of Tindo on this computer and locks the data file, so your books cannot be read without it.'}</p>${
        html`<div class="btn-row"><button type="button" class="btn primary" id="pinSet">Set a PIN</button></div>`}`;
    }
    return Tindo.settings.setCard('set-pin', 'lock', 'PIN lock', '', body);
  }

  // Asks for the PIN, runs `cmd` with it and shows the recovery code it answers.
  async function pinCodeFlow(title, cmd) {
    const pin = await secretBox(title, 'Enter your PIN', true, 'Continue');
    if (!pin) return;
    toast('Locking your books…');
    let code;
    try {
      code = await run(() => api(cmd, { pin }));
    } catch (e) {
      return;
    }
    await showRecoveryCode(code);
    goShow('settings');
  }

  function wirePinCard() {
    const on = (id, fn) => {
      const el = document.getElementById(id);
      if (el) el.onclick = fn;
    };
    on('pinSet', () => openPin(false));
    on('pinChange', () => openPin(true));
    on('pinLock', async () => {
      let locked = false;
      try {
        locked = (await run(() => api('lock_now'))) === true;
      } catch (e) {
        return;
      }
      if (locked) {
        tellTabsLocked();
        await askPin();
      }
      goShow('overview');
    });
    on('pinProtect', (e) => {
      e.preventDefault();
      pinCodeFlow('Lock the data file', 'protect_file');
    });
    on('pinNewCode', async () => {
      if (await confirmBox('Make a new recovery code? The old code stops working.', 'New code')) {
        pinCodeFlow('New recovery code', 'new_recovery_code');
      }
    });
    on('pinRemove', async () => {
      const current = await secretBox('Remove PIN', 'Enter your current PIN', true, 'Remove PIN');
      if (!current) return;
      try {
        await run(() => api('remove_pin', { current }), 'PIN removed');
      } catch (e) {
        return;
      }
      fingerOff();
      goShow('settings');
    });
    const sw = $('#fingerSwitch');
    if (sw) {
      sw.onchange = async () => {
        if (!sw.checked) {
          fingerOff();
          toast('Fingerprint off');
          return;
        }
        sw.checked = false; // ticked again only once the PIN is stored
        const pin = await secretBox('Open with fingerprint', 'Enter your PIN', true, 'Turn on');
        if (!pin) return;
        let right = false;
        try {
          right = (await run(() => api('unlock', { pin }))) === true;
        } catch (e) {
          return;
        }
        if (!right) return toast('That PIN is not right', true);
        if (await storeFingerPin(pin)) {
          sw.checked = true;
          toast('Fingerprint on');
        }
      };
    }
  }

  Object.assign(Tindo.lock, { pinCard, wirePinCard, showRecoveryCode });
})();
