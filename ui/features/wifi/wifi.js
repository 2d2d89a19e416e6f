// Copying the whole books to another device on the same Wi-Fi: the send window, the get window
// and the Settings card that opens them.
'use strict';

const WIFI_POLL_MS = 2000;

// The device on the other side of the copy. The sentences that name it are whole texts of
// their own, so each language can place the name where it belongs.
function otherDevice() {
  return ANDROID ? 'computer' : 'phone';
}

// The send window's status line, drawn from an offer (null: none runs).
function wifiStateText(offer) {
  if (!offer || !offer.active) return '<span>Sharing has stopped.</span>';
  const sent = Number(offer.sent) || 0;
  if (sent > 0) {
    return '<span>Sent</span> ' + sent + ' <span>' + (sent === 1 ? 'time' : 'times') + '</span>' +
      '<span>. Check the other device, then press Stop sharing.</span>';
  }
  const minutes = Number(offer.minutes) || 0;
  return '<span>Waiting for your ' + otherDevice() + '.</span> <span>Sharing stops by itself in</span> ' +
    minutes + ' <span>' + (minutes === 1 ? 'minute' : 'minutes') + '</span>.';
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
  openModal('<h3>Send my books</h3>' +
    '<p class="muted"><span>On your ' + otherDevice() + ', open Tindo, go to</span> <b>Settings</b><span>, press</span> ' +
    '<b>Get books from the other device</b> <span>and type these two things:</span></p>' +
    '<div class="wifi-show"><div><span class="small muted">Address</span><b id="wfAddr" data-no-translate>' + esc(offer.address) + '</b></div>' +
    '<div><span class="small muted">Code</span><b id="wfCode" data-no-translate>' + esc(offer.code) + '</b></div></div>' +
    '<p id="wfState"></p>' +
    (ANDROID ? '' : '<p class="small muted"><span>If Windows asks whether to allow Tindo on the network, choose</span> <b>Private networks</b> <span>and press Allow.</span></p>') +
    '<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn primary" id="wfStop">Stop sharing</button></div></div>',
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
    ? '<span data-no-translate>' + esc(niceDate(copy.first_date)) + '</span> <span>to</span> <span data-no-translate>' + esc(niceDate(copy.last_date)) + '</span>'
    : '<span>no records yet</span>';
  return '<div class="callout">' + (copy.business ? '<b data-no-translate>' + esc(copy.business) + '</b>' : '<b>Tindo books</b>') +
    '<div class="wg-count">' + plain(count) + ' <span>' + (count === 1 ? 'record' : 'records') + '</span> (' + range + '), ' +
    accounts + ' <span>' + (accounts === 1 ? 'account' : 'accounts') + '</span>.</div>' +
    '<p class="small muted">Nothing has changed on this device yet.</p></div>';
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
  openModal('<h3>Get books from the other device</h3>' +
    '<p class="muted"><span>On your ' + otherDevice() + ', open Tindo, go to</span> <b>Settings</b> <span>and press</span> ' +
    '<b>Send my books</b><span>. Then type the address and code it shows.</span></p>' +
    '<form class="form" id="wgf">' +
    '<label class="field"><span>Address</span><input id="wgAddr" type="text" inputmode="decimal" autocomplete="off" placeholder="192.168.1.5:52011" autofocus></label>' +
    '<label class="field"><span>Code</span><input id="wgCode" type="text" autocomplete="off" autocapitalize="characters" spellcheck="false" placeholder="XXXXX-XXXXX"></label>' +
    '<div id="wgPreview"></div>' +
    '<div class="modal-actions"><span></span><div class="right">' +
    '<button type="button" class="btn" id="wgNo">Cancel</button>' +
    '<button type="submit" class="btn primary" id="wgGo">Get the copy</button></div></div></form>',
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
  return setCard('set-wifi', 'swap', 'Phone and computer', '',
    '<p class="muted">Copy all your books between your phone and your computer over the same Wi-Fi. No internet and no cable needed. ' +
    'The device that gets the copy has its books replaced, and a safety copy of its old books is kept.</p>' +
    '<div class="btn-grid"><button type="button" class="btn primary" id="wifiSend">Send my books</button>' +
    '<button type="button" class="btn" id="wifiGet">Get books from the other device</button></div>' +
    '<p class="small muted set-foot">Both devices keep their own books after the copy. If you add records on both, copy again from the one you used last. ' +
    'Two-way syncing is planned for later.</p>');
}

function wireWifiCard() {
  $('#wifiSend').onclick = () => { openWifiSend().catch((e) => toast(String(e), true)); };
  $('#wifiGet').onclick = () => { openWifiGet().catch((e) => toast(String(e), true)); };
}
