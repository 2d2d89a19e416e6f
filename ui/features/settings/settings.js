// The Settings screen: its cards and groups.
(function () {
  'use strict';

  // The cards of helper_cards.js, loaded before this script.
  const { receiptCard, voiceCard, updateState, updatesCard, wireHelperCards } = Tindo.settings;

  // A Settings card. `titleButton` and `body` are page-made markup (Markup or a string the page
  // wrote), or nothing.
  function setCard(id, iconName, title, titleButton, body) {
    return html`<div class="card set-card" id="${id}"><h2><span class="set-ic">${icon(iconName)}</span>${title}${
      raw(titleButton || '')}</h2>${raw(body || '')}</div>`;
  }

  function setGroup(key, label, cards) {
    return html`<section class="set-group" id="sg-${key}"><div class="set-label">${label}</div><div class="set-cards">${
      cards.map((c) => raw(c))}</div></section>`;
  }

  function settingsHero() {
    const b = (state.boot && state.boot.business) || {};
    const name = String(b.name || '').trim();
    const pay = b.pay_to ? sentence('Customers pay: {pay_to}', { pay_to: b.pay_to }) : 'Add how customers pay you';
    return html`<section class="set-hero"><div class="set-avatar">${name ? initials(name) : 'T'}</div>${[
      html`<div class="set-who"><b class="name">${name || 'Your business'}</b>`,
      html`<span class="set-kind"><span>${Tindo.business.bizKindLabel(b.kind)}</span>${b.phone ? ' · ' + b.phone : ''}</span>`,
      html`<span class="small set-pay">${pay}</span></div><button type="button" class="btn" id="setBiz">Edit</button>`,
    ]}</section>`;
  }

  function languageCard() {
    const lang = (state.boot && state.boot.locale && state.boot.locale.language) || 'en';
    const code = cur();
    const langs = Tindo.welcome.LANGUAGES.map(([c, label]) => html`<option value="${c}"${c === lang && html` selected`}>${label}</option>`);
    const curs = [['UGX', 'Uganda (UGX)'], ['KES', 'Kenya (KES)'], ['TZS', 'Tanzania (TZS)'], ['RWF', 'Rwanda (RWF)']]
      .map(([c, label]) => html`<option value="${c}"${c === code && html` selected`}>${label}</option>`);
    return setCard('set-lang', 'globe', 'Language and money', '', html`<div class="row2">${[
      html`<label class="field"><span>Language</span><select id="setLang">${langs}</select></label>`,
      html`<label class="field"><span>Currency</span><select id="setCur" data-no-translate>${curs}</select></label>`,
    ]}</div><p class="small muted set-foot">${[
      html`<span>Luganda and Kiswahili screens are new and have not been checked by a native speaker yet. Tell us on the Help page if a word is wrong.</span> `,
      html`<span>Changing the currency changes the name shown only: amounts already written down stay the same numbers.</span>`,
    ]}</p>`);
  }

  function categoriesCard() {
    const list = (state.boot && state.boot.categories) || [];
    const rows = list.map((c, i) => html`<div class="list-row cat-row${i >= 6 ? ' cat-extra hidden' : ''}">${[
      html`<span class="chip cat-chip"><i class="dot" style="background:${c.color}"></i>${c.name}</span>`,
      html`<span class="pill${c.kind === 'income' ? ' ok' : ''}">${c.kind === 'income' ? 'Income' : 'Expense'}</span>`,
      html`<button type="button" class="btn quiet small" data-ecat="${c.id}">Edit</button>`,
    ]}</div>`);
    const more = list.length > 6 ? html`<button type="button" class="btn quiet small" id="catMore"><span>Show all</span> ${list.length}</button>` : '';
    return setCard('set-cats', 'grid', 'Categories', html`<button type="button" class="btn small" id="newCat">+ Category</button>`,
      html`<div class="cat-list">${rows}</div>${more}`);
  }

  function appearanceCard() {
    const now = currentTheme();
    const seg = [['system', 'Same as device'], ['light', 'Light'], ['dark', 'Dark']].map(([v, label]) =>
      html`<button type="button" data-theme-pick="${v}"${v === now && html` class="on"`}>${label}</button>`);
    return setCard('set-look', 'sun', 'Appearance', '',
      html`<p class="muted">Dark is easier on the eyes at night and saves battery on many phones.</p><div class="seg three-way" id="themeSeg">${seg}</div>`);
  }

  function shortcutsCard() {
    const rows = [['Add a transaction', html`<kbd>N</kbd>`], ['Previous / next month', html`<kbd>←</kbd> <kbd>→</kbd>`],
      ['Close a window', html`<kbd>Esc</kbd>`]]
      .map(([label, keys]) => html`<div class="list-row"><span>${label}</span><span class="set-keys">${keys}</span></div>`);
    return setCard('set-keys', 'keyboard', 'Shortcuts', '', rows);
  }

  function aboutCard() {
    return setCard('set-about', 'info', 'About', '',
      html`<p class="muted">Tindo · <span>Works offline. Your data stays on this device.</span></p>`);
  }

  // Each drawing reads every card's state afresh, one read after the other in a fixed order.
  async function drawSettings(screen = IN_PLACE) {
    const drive = await screen.api('drive_status');
    const updConfigured = await screen.api('update_configured');
    const where = await screen.api('data_location');
    const advisor = await screen.api('advisor_settings');
    const hosted = await screen.api('ask_service').catch(() => ({ available: false, on: false, used: 0, limit: 0 }));
    const lock = await screen.api('lock_status');
    const rc = await screen.api('receipt_settings');
    const voice = await screen.api('voice_settings');
    const rem = await screen.api('reminder_settings');
    const upcoming = await screen.api('upcoming_reminders').catch(() => []);
    const groups = [
      ['business', 'Business', 'Business and money', [languageCard(), categoriesCard()]],
      ['backup', 'Backups', 'Backups and devices', [Tindo.backup.backupCard(lock, where), Tindo.backup.driveCard(drive), Tindo.wifi.wifiCard()]],
      ['security', 'Security', 'Security', [Tindo.lock.pinCard(lock)]],
      ['features', 'Helpers', 'Helpers',
        [Tindo.advisor.askCard(advisor, hosted), Tindo.owed.remindersCard(rem, upcoming), receiptCard(rc, hosted), voiceCard(voice, hosted)]],
      ['app', 'App', 'App', [appearanceCard(), updatesCard(updateState(updConfigured))].concat(ANDROID ? [] : [shortcutsCard()], [aboutCard()])],
    ];
    const jump = html`<nav class="set-jump">${groups.map(([key, chip]) => html`<button type="button" class="chip" data-jump="${key}">${chip}</button>`)}</nav>`;
    $('#page').innerHTML = html`${pageHead('Settings')}${settingsHero()}${jump}${groups.map(([key, , label, cards]) => setGroup(key, label, cards))}`;

    $('#setBiz').onclick = () => Tindo.business.openBusiness(false);
    $$('#page [data-jump]').forEach((b) => {
      b.onclick = () => {
        const target = $('#sg-' + b.dataset.jump);
        if (target) target.scrollIntoView({ behavior: reducedMotion() ? 'auto' : 'smooth', block: 'start' });
      };
    });
    const saveLocale = () => {
      run(() => api('save_locale', { currency: $('#setCur').value, language: $('#setLang').value }), 'Saved')
        .then(() => goShow('settings'), () => {});
    };
    $('#setLang').onchange = saveLocale;
    $('#setCur').onchange = saveLocale;
    $('#newCat').onclick = () => Tindo.accounts.openCategory();
    $$('#page [data-ecat]').forEach((b) => { b.onclick = () => Tindo.accounts.openCategory(catById(Number(b.dataset.ecat))); });
    const more = $('#catMore');
    if (more) {
      more.onclick = () => {
        $$('#page .cat-extra').forEach((r) => r.classList.remove('hidden'));
        more.remove();
      };
    }
    Tindo.backup.wireBackupCard(lock);
    Tindo.backup.wireDriveCard(drive);
    Tindo.wifi.wireWifiCard();
    Tindo.lock.wirePinCard();
    Tindo.advisor.wireAskCard(advisor, hosted);
    Tindo.owed.wireRemindersCard();
    wireHelperCards();
    $$('#themeSeg [data-theme-pick]').forEach((b) => {
      b.onclick = () => {
        setTheme(b.dataset.themePick);
        $$('#themeSeg [data-theme-pick]').forEach((x) => x.classList.toggle('on', x === b));
      };
    });
  }

  PAGES.settings = { label: 'Settings', icon: 'settings', draw: drawSettings };

  Object.assign(Tindo.settings, { setCard });
})();
