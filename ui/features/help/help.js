// The Help screen.
(function () {
  'use strict';

  const GUIDE = [
    { title: 'Start with what you have', page: 'accounts',
      text: 'Open Accounts and type how much is in Cash, Mobile Money and the bank today.' },
    { title: 'Write money down as it moves', page: 'sell',
      get text() {
        return tapsToAdd()
          ? 'For every sale or cost, tap Add and type the amount. Shops can use Quick sale: one tap for each thing sold.'
          : 'For every sale or cost, press N and type the amount. Shops can use Quick sale: one tap for each thing sold.';
      } },
    // Only the phone host reads messages; elsewhere the owner pastes them.
    { title: ANDROID ? 'Let your phone do the typing' : 'Let your messages do the typing', page: 'sms',
      // The owner's own providers, by the country of the books.
      get text() {
        const wallets = { wallets: namesJoined(ownerCountry().wallets) };
        return ANDROID
          ? sentence('Tindo can read {wallets} messages and fill in the amount, the fee and the name for you to check.', wallets)
          : sentence('Paste your {wallets} messages and Tindo fills in the amount, the fee and the name for you to check.', wallets);
      },
      // A message as the owner's own provider writes it, in the owner's own currency.
      get example() {
        return ownerCountry().sms;
      } },
    { title: 'Keep a credit book', page: 'owed',
      text: 'When a customer takes goods and pays later, press Gave on credit. Send a statement or a polite reminder by WhatsApp.' },
    { title: 'See where you stand', page: 'overview',
      text: 'Overview shows money in, money out and what is left. Forecast shows the next weeks. The business report is ready for a lender.' },
    { title: 'Keep your books safe', page: 'settings',
      text: 'Set a PIN, and save a locked backup to Google Drive or a flash disk every week.' },
  ];

  async function drawHelp(screen = IN_PLACE) {
    const info = await screen.api('support_info');
    const guide = GUIDE.map((g, i) => html`<div class="list-row guide-row"><span class="guide-n">${i + 1}</span>${[
      html`<div class="guide-text"><b>${g.title}</b><span class="muted small">${g.text}</span>${g.example ? html`<span class="small guide-eg">${
        html`<span>For example:</span> <q data-no-translate>${g.example}</q></span>`}` : ''}</div>`,
      html`<button type="button" class="row-go" data-go="${g.page}" aria-label="Open">${icon('chevR')}</button>`,
    ]}</div>`);
    const number = info.custom ? html` ${sentence('Support number on this device: {number}.',
      { number: html`<span data-no-translate>+${info.number}</span>` })} <a href="#" id="supChange">Change</a>` : '';
    const talk = info.whatsapp
      ? html`<button type="button" class="btn primary" id="supChat">Chat with us on WhatsApp</button>${
        html`<p class="small muted"><span>WhatsApp opens with a first line already written. Nothing about your books is sent.</span>${number}</p>`}`
      : html`<div class="callout warn small">The support WhatsApp number is not set yet. If Velmora gave you one, type it here.</div>`;
    const form = html`<div class="sup-form${info.whatsapp ? ' hidden' : ''}" id="supForm">${[
      html`<input id="supNumber" type="tel" inputmode="tel" placeholder="${ownerCountry().phone}" value="${info.custom ? '+' + info.number : ''}">`,
      html`<button type="button" class="btn" id="supSave">Save number</button>`,
    ]}</div>`;
    const facts = [
      ANDROID ? 'Tindo works without internet. Your books stay on this phone.' : 'Tindo works without internet. Your books stay on this computer.',
      'Tindo never sends a message for you. It opens WhatsApp or SMS and you press send.',
    ].map((f) => html`<div class="list-row"><span>${f}</span></div>`);
    const undo = html`<div class="list-row"><span>Made a mistake? History shows every change and can put a deleted transaction back.</span>${
      html`<button type="button" class="btn small" data-go="history">History</button>`}</div>`;
    $('#page').innerHTML = html`${pageHead('Help', 'How to use Tindo, and how to reach us')}<div class="grid two help-grid">${[
      html`<div class="card"><h2>Tindo in six steps</h2>${guide}</div>`,
      html`<div class="help-side"><div class="card"><h2>Talk to us</h2>${[
        html`<p class="muted">Stuck, or found something wrong? Chat with Velmora Software on WhatsApp.</p>`, talk, form,
      ]}</div><div class="card"><h2>Good to know</h2>${facts}${undo}</div></div>`,
    ]}</div>`;
    const chat = $('#supChat');
    if (chat) chat.onclick = () => { run(() => openMessageLink(info.whatsapp)).catch(() => {}); };
    const change = $('#supChange');
    if (change) {
      change.onclick = (e) => {
        e.preventDefault();
        $('#supForm').classList.remove('hidden');
      };
    }
    $('#supSave').onclick = async () => {
      try {
        await run(() => api('save_support_number', { number: $('#supNumber').value }), 'Saved');
      } catch (e) {
        return;
      }
      goShow('help');
    };
  }

  PAGES.help = { label: 'Help', icon: 'help', draw: drawHelp };
})();
