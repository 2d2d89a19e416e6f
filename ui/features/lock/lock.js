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

  function shakeDots() {
    const d = $('#pinDots');
    d.classList.remove('wrong');
    void d.offsetWidth;
    d.classList.add('wrong');
  }

  // The cards wait in a template until the lock first shows (index.html).
  function placeLockCards() {
    const cards = $('#lockCards');
    if (!cards) return;
    const content = cards.content;
    drawIcons(content);
    cards.replaceWith(content);
  }

  // The lock screen as a new showing finds it: the PIN card, empty, in front.
  function resetLockScreen() {
    placeLockCards();
    $('#lock').classList.remove('hidden', 'leaving');
    uiReady();
    $('#lockPin').value = '';
    $('#lockErr').textContent = '';
    lockDots();
    lockCard('lockForm');
    lockFocus();
    lockFingerKey();
  }

  // Asks the phone's fingerprint store for the PIN and sends it, while `show` is still the
  // lock screen's showing and the screen is in view.
  async function tryFinger(show) {
    const lock = $('#lock');
    if (lockShow !== show || !fingerOn() || document.hidden || lock.classList.contains('hidden')) return;
    const r = await fingerAsk((f) => f.open());
    if (lockShow !== show || lock.classList.contains('hidden')) return;
    const err = $('#lockErr');
    if (r.what === 'pin') {
      $('#lockPin').value = String(r.value || '').replace(/\D/g, '').slice(0, 6);
      lockDots();
      show.fromFinger = true;
      $('#lockForm').requestSubmit();
    } else if (r.what === 'gone') {
      err.textContent = 'Fingerprints on this phone changed. Type your PIN, then turn fingerprint on again in Settings.';
      lockFingerKey();
    } else if (r.what === 'error') {
      err.textContent = String(r.value || '');
    }
  }

  // Shows the links to the other ways in once the back end says they can work.
  async function readResetLinks(show) {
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
  }

  // Sends the PIN typed (or given by the fingerprint); a wrong one empties the box and shakes
  // the dots.
  async function submitPin(show, opened) {
    const box = $('#lockPin');
    const err = $('#lockErr');
    const unlockBtn = $('button[type="submit"]', $('#lockForm'));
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
    shakeDots();
  }

  // The PIN card: the box, the keypad, the fingerprint key and the Unlock button.
  function wirePinCard(show, fingerTry, opened) {
    const box = $('#lockPin');
    const err = $('#lockErr');
    const form = $('#lockForm');
    const unlockBtn = $('button[type="submit"]', form);
    $('#lock').onmousedown = (e) => {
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
    form.onsubmit = (e) => {
      e.preventDefault();
      return submitPin(show, opened);
    };
  }

  // The recovery card: the code from setting the PIN, and a new PIN.
  function wireRecoveryCard(opened) {
    $('#lockForgot').onclick = (e) => {
      e.preventDefault();
      $('#recErr').textContent = '';
      lockCard('recForm');
      $('#recCode').focus({ preventScroll: true });
    };
    $('#recBack').onclick = backToPin;
    const recForm = $('#recForm');
    recForm.onsubmit = async (e) => {
      e.preventDefault();
      const sent = await sendCodeAndPin(recForm, 'unlock_with_recovery', '#recErr', '#recCode', '#recPin');
      if (!sent) return;
      if (sent.reply === true) {
        fingerOff();
        $('#recCode').value = '';
        $('#recPin').value = '';
        opened('Tindo is open. Your new PIN is saved.');
        return;
      }
      const recErr = $('#recErr');
      if (!recErr.textContent) recErr.textContent = 'That recovery code is not right. Check each letter.';
    };
  }

  // Sends a reset card's code and new PIN with `cmd`. Answers {reply}, whose reply is null when
  // the back end refused (its text then shows in `errId`), or nothing when the card is not
  // filled in right.
  async function sendCodeAndPin(form, cmd, errId, codeId, pinId) {
    const err = $(errId);
    const btn = $('button[type="submit"]', form);
    err.textContent = '';
    const code = $(codeId).value.trim();
    const newPin = $(pinId).value;
    if (!code || btn.disabled) return null;
    if (!PIN_RULE.test(newPin)) {
      err.textContent = 'Choose a new PIN of 4 to 6 digits.';
      return null;
    }
    btn.disabled = true;
    let reply = null;
    try {
      reply = await api(cmd, { code, newPin });
    } catch (x) {
      err.textContent = String(x);
    }
    btn.disabled = false;
    return { reply };
  }

  function backToPin(e) {
    e.preventDefault();
    lockCard('lockForm');
    lockFocus();
  }

  // The support card: the request sent to Velmora, and the reset code that comes back with a
  // new PIN. Once open, the new recovery code is shown before `resolve`.
  function wireSupportCard(show, resolve) {
    $('#recSupport').onclick = (e) => {
      e.preventDefault();
      $('#supErr').textContent = '';
      lockCard('supResetForm');
    };
    $('#supBack').onclick = backToPin;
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
      const sent = await sendCodeAndPin(supForm, 'unlock_with_support', '#supErr', '#supCode', '#supPin');
      if (!sent) return;
      const recovery = sent.reply;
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
      const supErr = $('#supErr');
      if (!supErr.textContent) supErr.textContent = 'That reset code is not right. Copy it exactly as Velmora sent it.';
    };
  }

  // Shows the lock screen; resolves once the books are open. `keepWindow` leaves an open
  // window as it is, under the lock.
  function askPin(keepWindow) {
    if (!keepWindow) closeModal();
    const show = { request: null, fromFinger: false };
    lockShow = show;
    resetLockScreen();
    const fingerTry = () => tryFinger(show);
    setTimeout(fingerTry, 350);
    readResetLinks(show);
    return new Promise((resolve) => {
      const opened = (toastText) => {
        leaveLock();
        lockCard('lockForm');
        if (toastText) toast(toastText);
        resolve();
      };
      wirePinCard(show, fingerTry, opened);
      wireRecoveryCard(opened);
      wireSupportCard(show, resolve);
    });
  }

  // pin.js, loaded next, shares the PIN rule, the PIN box and the fingerprint store.
  Tindo.lock = { askPin, PIN_RULE, pinBox, fingerReady, fingerOn, fingerOff, storeFingerPin };
})();
