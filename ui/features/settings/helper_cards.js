// Settings cards of the helpers that reach outside services (receipt photos, the Luganda voice)
// and of the program's own updates. drawSettings in settings.js places them and wires them.
(function () {
  'use strict';

  function receiptCard(rc, hosted) {
    const reader = hosted.available ? 'Velmora\'s Ask Tindo service' : 'the same service that answers Ask Tindo';
    return Tindo.settings.setCard('set-rc', 'receipt', 'Receipt photos', '', html`<p class="muted small">${sentence('Take a photo of a paper receipt and ' +
      'Tindo fills in the amount, date and shop for you to check. The photo is read by {reader}. Only the photo is sent, never your books.',
    { reader: html`<span>${reader}</span>` })}</p><div class="set-row">${[
      html`<label class="switch"><input type="checkbox" id="rcOn"${rc.enabled ? html` checked` : ''}><span></span></label>`,
      html`<span>Read receipt photos</span>`,
    ]}</div>`);
  }

  // Left out when the hosted service speaks for Ask Tindo and the voice is off; shown while on,
  // so it can be turned off.
  function voiceCard(voice, hosted) {
    if (hosted.available && !voice.enabled) return '';
    const on = !!voice.enabled;
    return Tindo.settings.setCard('set-voice', 'mic', 'Luganda voice', '', html`${[
      html`<p class="muted small">With a Sunbird AI account, Ask Tindo can read its answers aloud in Luganda, and you can speak your question in Luganda. `,
      html`The answer text, or your recording, is sent to Sunbird AI in Uganda.</p>`,
      html`<p class="vs-state">${on ? 'On. A Sunbird AI token is saved.' : 'Off. Paste your Sunbird AI access token to turn it on.'}</p>`,
      html`<input type="password" id="vsToken" autocomplete="off" placeholder="${on ? 'Paste a new token to replace it' : 'Sunbird AI access token'}">`,
      html`<div class="btn-row vs-actions"><button type="button" class="btn primary" id="vsSave">Save</button>${
        on && html`<button type="button" class="btn danger" id="vsOff">Turn off</button>`}</div>`,
    ]}`);
  }

  // The update state: whether this copy has an update feed, overlaid by the page's last check
  // (the start-up check or "Check for updates"), which may hold only an `error`.
  function updateState(configured) {
    return Object.assign({ configured: configured === true }, state.update || {});
  }

  function updatesCard(upd) {
    if (!upd.configured) return '';
    let body;
    if (upd.version) {
      body = html`${[
        html`<p><b>A newer Tindo is ready.</b> <span class="upd-notes" data-no-translate>${upd.notes || ''}</span></p>`,
        html`<div class="btn-row"><button type="button" class="btn primary" id="updNow">Update now</button></div>`,
        html`<p class="small muted set-foot">Tindo downloads the new version from Velmora, checks it really is from Velmora, installs it and opens again. Your books are not touched.</p>`,
      ]}`;
    } else {
      let line = 'Tindo looks for a newer version when it opens.';
      if (upd.error) line = upd.error;
      else if (upd.current) line = 'You have the newest Tindo.';
      body = html`<p class="muted upd-line">${line}</p><div class="btn-row"><button type="button" class="btn" id="updCheck">Check for updates</button></div>`;
    }
    return Tindo.settings.setCard('set-upd', 'refresh', 'Updates', '', body);
  }

  function wireReceiptCard() {
    const sw = $('#rcOn');
    if (!sw) return;
    sw.onchange = () => {
      run(() => api('save_receipt_settings', { enabled: sw.checked }))
        .then((s) => toast(s && s.enabled ? 'Receipt photos on' : 'Receipt photos off'), () => {});
    };
  }

  function wireVoiceCard() {
    const save = $('#vsSave');
    if (!save) return;
    save.onclick = () => {
      const token = $('#vsToken').value.trim();
      if (!token) {
        toast('Paste the token first', true);
        return;
      }
      run(() => api('save_voice_token', { token }), 'Luganda voice is on').then(() => goShow('settings'), () => {});
    };
    const off = $('#vsOff');
    if (off) {
      off.onclick = () => {
        run(() => api('save_voice_token', { token: '' }), 'Luganda voice is off').then(() => goShow('settings'), () => {});
      };
    }
  }

  function wireUpdatesCard() {
    const now = $('#updNow');
    if (now) {
      now.onclick = async () => {
        now.disabled = true;
        now.textContent = 'Downloading…';
        try {
          // On success the program is replaced and starts again; only a refusal comes back.
          await run(() => api('update_install'));
        } catch (e) {
          // run has shown it
        }
        now.textContent = 'Update now';
        now.disabled = false;
      };
    }
    const check = $('#updCheck');
    if (check) {
      check.onclick = async () => {
        check.disabled = true;
        check.textContent = 'Checking…';
        try {
          state.update = await api('update_check');
        } catch (e) {
          state.update = { error: String(e) };
        }
        goShowIfStill('settings');
      };
    }
  }

  function wireHelperCards() {
    wireReceiptCard();
    wireVoiceCard();
    wireUpdatesCard();
  }

  // settings.js, loaded next, places and wires these cards.
  Tindo.settings = { receiptCard, voiceCard, updateState, updatesCard, wireHelperCards };
})();
