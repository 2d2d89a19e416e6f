// Copying the whole books to another device on the same Wi-Fi: the send window, the get window
// and the Settings card that opens them.
(function () {
  'use strict';

  const WIFI_POLL_MS = 2000;

  // The device on the other side of the copy. The sentences that name it are whole texts of
  // their own, so each language can place the name where it belongs.
  function otherDevice() {
    return ANDROID ? 'computer' : 'phone';
  }

  // The send window's status line, drawn from an offer (null: none runs).
  function wifiStateText(offer) {
    if (!offer || !offer.active) return html`<span>Sharing has stopped.</span>`;
    const sent = Number(offer.sent) || 0;
    if (sent > 0) {
      return html`<span>${counted(sent, 'Sent {n} time. Check the other device, then press Stop sharing.',
        'Sent {n} times. Check the other device, then press Stop sharing.')}</span>`;
    }
    const minutes = Number(offer.minutes) || 0;
    return html`<span>Waiting for your ${otherDevice()}.</span> <span>${counted(minutes, 'Sharing stops by itself in {n} minute.',
      'Sharing stops by itself in {n} minutes.')}</span>`;
  }

  // "On your phone, open Tindo, go to Settings, …", with each button's name in bold.
  function onOtherDevice(phoneKey, computerKey) {
    return sentence(ANDROID ? computerKey : phoneKey, {
      settings: html`<b>Settings</b>`, get: html`<b>Get books from the other device</b>`, send: html`<b>Send my books</b>`,
    });
  }

  async function openWifiSend() {
    let offer;
    try {
      offer = await api('wifi_offer_start');
    } catch (e) {
      toast(String(e), true);
      return;
    }
    let timer = null;
    openModal(html`<h3>Send my books</h3><p class="muted">${onOtherDevice(
      'On your phone, open Tindo, go to {settings}, press {get} and type these two things:',
      'On your computer, open Tindo, go to {settings}, press {get} and type these two things:')}</p>${[
      html`<div class="wifi-show"><div><span class="small muted">Address</span><b id="wfAddr" data-no-translate>${offer.address}</b></div>`,
      html`<div><span class="small muted">Code</span><b id="wfCode" data-no-translate>${offer.code}</b></div></div><p id="wfState"></p>`,
      html`<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn primary" id="wfStop">Stop sharing</button></div></div>`,
    ]}`,
    (card) => {
      const line = $('#wfState', card);
      // True while the offer runs, so polling goes on.
      const show = (o) => {
        line.innerHTML = wifiStateText(o);
        return !!(o && o.active);
      };
      // Once the window's content is gone (closed, or another window took its place) polling ends.
      const tick = async () => {
        timer = null;
        if (!line.isConnected) return;
        let next;
        try {
          next = await api('wifi_offer_status');
        } catch (e) {
          next = null;
        }
        if (!line.isConnected) return;
        if (show(next)) timer = setTimeout(tick, WIFI_POLL_MS);
      };
      if (show(offer)) timer = setTimeout(tick, WIFI_POLL_MS);
      $('#wfStop', card).onclick = async () => {
        clearTimeout(timer);
        timer = null;
        try {
          await api('wifi_offer_stop');
        } catch (e) {
          // The offer ends by itself in any case.
        }
        closeModal();
      };
    });
  }

  // "192.168.1.23" -> "192.168.1.", so the owner types only the rest.
  function addressStart(address) {
    const m = /^(\d{1,3}\.\d{1,3}\.\d{1,3}\.)\d{1,3}$/.exec(String(address || '').trim());
    return m ? m[1] : '';
  }

  function copyPreview(copy) {
    const count = Number(copy.transactions) || 0;
    const accounts = Number(copy.accounts) || 0;
    const range = copy.first_date
      ? sentence('{first} to {last}', {
        first: html`<span data-no-translate>${niceDate(copy.first_date)}</span>`,
        last: html`<span data-no-translate>${niceDate(copy.last_date)}</span>`,
      })
      : html`<span>no records yet</span>`;
    const what = sentence('{records} ({range}), {accounts}.', {
      records: counted(count, '{n} record', '{n} records', { n: plain(count) }), range, accounts: counted(accounts, '{n} account', '{n} accounts'),
    });
    const name = copy.business ? html`<b data-no-translate>${copy.business}</b>` : html`<b>Tindo books</b>`;
    return html`<div class="callout">${name}<div class="wg-count">${what}</div><p class="small muted">Nothing has changed on this device yet.</p></div>`;
  }

  async function openWifiGet() {
    let mine = null;
    try {
      mine = await api('wifi_my_address');
    } catch (e) {
      mine = null;
    }
    let fetched = false;
    let cancelled = false;
    // Leaving the window ends a fetch under way and forgets a received copy: it waits only
    // while its preview is shown.
    const leave = () => {
      cancelled = true;
      api('wifi_fetch_cancel').catch(() => {});
    };
    openModal(html`<h3>Get books from the other device</h3><p class="muted">${onOtherDevice(
      'On your phone, open Tindo, go to {settings} and press {send}. Then type the address and code it shows.',
      'On your computer, open Tindo, go to {settings} and press {send}. Then type the address and code it shows.')}</p><form class="form" id="wgf">${[
      html`<label class="field"><span>Address</span><input id="wgAddr" type="text" inputmode="decimal" autocomplete="off" placeholder="192.168.1.5:52011" autofocus></label>`,
      html`<label class="field"><span>Code</span><input id="wgCode" type="text" autocomplete="off" autocapitalize="characters" spellcheck="false" placeholder="XXXXX-XXXXX"></label>`,
      html`<div id="wgPreview"></div><div class="modal-actions"><span></span><div class="right">`,
      html`<button type="button" class="btn" id="wgNo">Cancel</button><button type="submit" class="btn primary" id="wgGo">Get the copy</button></div></div>`,
    ]}</form>`,
    (card) => {
      $('#wgAddr', card).value = addressStart(mine);
      $('#wgNo', card).onclick = () => {
        leave();
        closeModal();
      };
      const btn = $('#wgGo', card);
      $('#wgf', card).onsubmit = async (e) => {
        e.preventDefault();
        if (btn.disabled) return;
        if (fetched) {
          if (!(await confirmBox('Replace all the books on this device with the copy? A safety copy of this device\'s books is kept first.', 'Replace my books'))) {
            leave();
            return;
          }
          try {
            await run(() => api('wifi_use_copy'), 'Books copied');
          } catch (x) {
            return;
          }
          window.location.reload();
          return;
        }
        btn.disabled = true;
        btn.textContent = 'Getting the copy…';
        try {
          const copy = await api('wifi_fetch', { address: $('#wgAddr', card).value, code: $('#wgCode', card).value });
          $('#wgPreview', card).innerHTML = copyPreview(copy);
          fetched = true;
          btn.textContent = 'Replace my books with this copy';
        } catch (x) {
          if (!cancelled) toast(String(x), true);
          btn.textContent = 'Get the copy';
        } finally {
          btn.disabled = false;
        }
      };
    }, false, leave);
  }

  function wifiCard() {
    return Tindo.settings.setCard('set-wifi', 'swap', 'Phone and computer', '', html`${[
      html`<p class="muted">Copy all your books between your phone and your computer over the same Wi-Fi. No internet and no cable needed. `,
      html`The device that gets the copy has its books replaced, and a safety copy of its old books is kept.</p>`,
      html`<div class="btn-grid"><button type="button" class="btn primary" id="wifiSend">Send my books</button>`,
      html`<button type="button" class="btn" id="wifiGet">Get books from the other device</button></div>`,
      html`<p class="small muted set-foot">Both devices keep their own books after the copy. If you add records on both, copy again from the one you used last. `,
      html`Two-way syncing is planned for later.</p>`,
    ]}`);
  }

  function wireWifiCard() {
    $('#wifiSend').onclick = () => { openWifiSend().catch((e) => toast(String(e), true)); };
    $('#wifiGet').onclick = () => { openWifiGet().catch((e) => toast(String(e), true)); };
  }

  Tindo.wifi = { wifiCard, wireWifiCard, copyPreview };
})();
