// The lock screen, with the PIN, the recovery code, the support reset and the fingerprint.
(function () {
  'use strict';

  const PIN_RULE = /^[0-9]{4,6}$/;

  function pinBox(id, focus) {
    return html`<input id="${id}" type="password" inputmode="numeric" maxlength="6" autocomplete="off"${focus && html` autofocus`}>`;
  }

  // The phone host's fingerprint store; a computer has none.
  function fingerHost() {
    return window.TindoFinger || null;
  }

  function fingerReady() {
    try {
      const f = fingerHost();
      return !!f && f.available() === true;
    } catch (e) {
      return false;
    }
  }

  function fingerOn() {
    try {
      const f = fingerHost();
      return !!f && f.enabled() === true;
    } catch (e) {
      return false;
    }
  }

  function fingerOff() {
    try {
      const f = fingerHost();
      if (f) f.forget();
    } catch (e) {
      // Nothing was stored.
    }
  }

  // Runs `step` (the host's `open` or `save`) and resolves the host's answer {what, value}.
  function fingerAsk(step) {
    return new Promise((resolve) => {
      const answer = (what, value) => {
        if (window.tindoFinger === answer) window.tindoFinger = null;
        resolve({ what, value });
      };
      window.tindoFinger = answer;
      try {
        step(fingerHost());
      } catch (e) {
        if (window.tindoFinger === answer) window.tindoFinger = null;
        resolve({ what: 'error', value: String(e && e.message !== undefined ? e.message : e) });
      }
    });
  }

  async function storeFingerPin(pin) {
    const r = await fingerAsk((f) => f.save(pin));
    if (r.what === 'error') toast(r.value ? String(r.value) : 'Fingerprint could not be turned on', true);
    return r.what === 'saved';
  }

  let lockShow = null; // per showing: the support reset request and where the PIN came from

  function lockDots() {
    const n = $('#lockPin').value.length;
    $('#pinDots').innerHTML = html`${Array.from({ length: Math.max(4, n) }, (_, i) => (i < n ? html`<i class="on"></i>` : html`<i></i>`))}`;
  }

  function lockFocus() {
    if (!phoneWidth()) $('#lockPin').focus({ preventScroll: true });
  }

  function lockCard(id) {
    $$('#lock .lock-card').forEach((f) => f.classList.toggle('hidden', f.id !== id));
  }

  function lockFingerKey() {
    const on = fingerOn();
    $('#fingerKey').classList.toggle('hidden', !on);
    $('#fingerGap').classList.toggle('hidden', on);
  }

  function leaveLock() {
    const lock = $('#lock');
    if (reducedMotion()) {
      lock.classList.add('hidden');
      return;
    }
    lock.classList.add('leaving');
    setTimeout(() => {
      lock.classList.add('hidden');
      lock.classList.remove('leaving');
    }, 260);
  }

  // Shows the lock screen; resolves once the books are open. `keepWindow` leaves an open
  // window as it is, under the lock.
  function askPin(keepWindow) {
    if (!keepWindow) closeModal();
    const lock = $('#lock');
    const box = $('#lockPin');
    const err = $('#lockErr');
    const form = $('#lockForm');
    const unlockBtn = $('button[type="submit"]', form);
    const show = { request: null, fromFinger: false };
    lockShow = show;
    lock.classList.remove('hidden', 'leaving');
    uiReady();
    box.value = '';
    err.textContent = '';
    lockDots();
    lockCard('lockForm');
    lockFocus();
    lockFingerKey();

    const shake = () => {
      const d = $('#pinDots');
      d.classList.remove('wrong');
      void d.offsetWidth;
      d.classList.add('wrong');
    };
    const fingerTry = async () => {
      if (lockShow !== show || !fingerOn() || document.hidden || lock.classList.contains('hidden')) return;
      const r = await fingerAsk((f) => f.open());
      if (lockShow !== show || lock.classList.contains('hidden')) return;
      if (r.what === 'pin') {
        box.value = String(r.value || '').replace(/\D/g, '').slice(0, 6);
        lockDots();
        show.fromFinger = true;
        form.requestSubmit();
      } else if (r.what === 'gone') {
        err.textContent = 'Fingerprints on this phone changed. Type your PIN, then turn fingerprint on again in Settings.';
        lockFingerKey();
      } else if (r.what === 'error') {
        err.textContent = String(r.value || '');
      }
    };
    setTimeout(fingerTry, 350);

    (async () => {
      try {
        const r = await api('support_reset_request');
        if (lockShow !== show) return;
        show.request = r && r.available ? r : null;
        $('#recSupport').classList.toggle('hidden', !show.request);
      } catch (e) {
        // The link keeps its state.
      }
      try {
        const s = await api('lock_status');
        if (lockShow === show) $('#lockForgot').classList.toggle('hidden', !(s && s.protected));
      } catch (e) {
        // The link keeps its state.
      }
    })();

    return new Promise((resolve) => {
      const opened = (toastText) => {
        leaveLock();
        lockCard('lockForm');
        if (toastText) toast(toastText);
        resolve();
      };
      lock.onmousedown = (e) => {
        if (form.classList.contains('hidden') || e.target.closest('input, button, a, select, textarea')) return;
        e.preventDefault();
        lockFocus();
      };
      box.oninput = () => {
        box.value = box.value.replace(/\D/g, '');
        err.textContent = '';
        lockDots();
      };
      $('#keypad').onclick = (e) => {
        const key = e.target.closest('[data-k]');
        if (!key || unlockBtn.disabled) return;
        const k = key.dataset.k;
        if (k === 'back') box.value = box.value.slice(0, -1);
        else if (box.value.length < 6) box.value += k;
        err.textContent = '';
        lockDots();
        lockFocus();
      };
      $('#fingerKey').onclick = fingerTry;
      form.onsubmit = async (e) => {
        e.preventDefault();
        if (!box.value || unlockBtn.disabled) return;
        err.textContent = '';
        unlockBtn.disabled = true;
        $('#pinDots').classList.add('busy');
        let open = false;
        try {
          open = (await api('unlock', { pin: box.value })) === true;
        } catch (x) {
          err.textContent = String(x);
        }
        unlockBtn.disabled = false;
        $('#pinDots').classList.remove('busy');
        if (open) {
          box.value = '';
          lockDots();
          opened();
          return;
        }
        if (show.fromFinger && !err.textContent) {
          fingerOff();
          lockFingerKey();
          err.textContent = 'Your PIN changed. Type it, then turn fingerprint on again in Settings.';
        }
        show.fromFinger = false;
        if (!err.textContent) err.textContent = 'That PIN is not right. Try again.';
        box.value = '';
        lockDots();
        lockFocus();
        shake();
      };

      $('#lockForgot').onclick = (e) => {
        e.preventDefault();
        $('#recErr').textContent = '';
        lockCard('recForm');
        $('#recCode').focus({ preventScroll: true });
      };
      $('#recSupport').onclick = (e) => {
        e.preventDefault();
        $('#supErr').textContent = '';
        lockCard('supResetForm');
      };
      const backToPin = (e) => {
        e.preventDefault();
        lockCard('lockForm');
        lockFocus();
      };
      $('#recBack').onclick = backToPin;
      $('#supBack').onclick = backToPin;

      const recForm = $('#recForm');
      recForm.onsubmit = async (e) => {
        e.preventDefault();
        const recErr = $('#recErr');
        const btn = $('button[type="submit"]', recForm);
        recErr.textContent = '';
        const code = $('#recCode').value.trim();
        const newPin = $('#recPin').value;
        if (!code || btn.disabled) return;
        if (!PIN_RULE.test(newPin)) {
          recErr.textContent = 'Choose a new PIN of 4 to 6 digits.';
          return;
        }
        btn.disabled = true;
        let ok = false;
        try {
          ok = (await api('unlock_with_recovery', { code, newPin })) === true;
        } catch (x) {
          recErr.textContent = String(x);
        }
        btn.disabled = false;
        if (ok) {
          fingerOff();
          $('#recCode').value = '';
          $('#recPin').value = '';
          opened('Tindo is open. Your new PIN is saved.');
          return;
        }
        if (!recErr.textContent) recErr.textContent = 'That recovery code is not right. Check each letter.';
      };

      $('#supSend').onclick = async () => {
        if (!show.request) return;
        try {
          await openMessageLink(show.request.whatsapp);
        } catch (x) {
          $('#supErr').textContent = String(x);
        }
      };
      $('#supCopy').onclick = async (e) => {
        e.preventDefault();
        if (!show.request) return;
        try {
          await copyText(show.request.request);
          toast('Request copied. Send it to Velmora support.');
        } catch (x) {
          $('#supErr').textContent = 'Could not copy. Use the WhatsApp button.';
        }
      };
      const supForm = $('#supResetForm');
      supForm.onsubmit = async (e) => {
        e.preventDefault();
        const supErr = $('#supErr');
        const btn = $('button[type="submit"]', supForm);
        supErr.textContent = '';
        const code = $('#supCode').value.trim();
        const newPin = $('#supPin').value;
        if (!code || btn.disabled) return;
        if (!PIN_RULE.test(newPin)) {
          supErr.textContent = 'Choose a new PIN of 4 to 6 digits.';
          return;
        }
        btn.disabled = true;
        let recovery = null;
        try {
          recovery = await api('unlock_with_support', { code, newPin });
        } catch (x) {
          supErr.textContent = String(x);
        }
        btn.disabled = false;
        if (typeof recovery === 'string' && recovery) {
          fingerOff();
          $('#supCode').value = '';
          $('#supPin').value = '';
          leaveLock();
          lockCard('lockForm');
          await Tindo.lock.showRecoveryCode(recovery);
          toast('Tindo is open. Your new PIN is saved.');
          resolve();
          return;
        }
        if (!supErr.textContent) supErr.textContent = 'That reset code is not right. Copy it exactly as Velmora sent it.';
      };
    });
  }

  // pin.js, loaded next, shares the PIN rule, the PIN box and the fingerprint store.
  Tindo.lock = { askPin, PIN_RULE, pinBox, fingerReady, fingerOn, fingerOff, storeFingerPin };
})();
