// The welcome flow on new books.
(function () {
  'use strict';

  const WELCOME_STEPS = 5;
  const LANGUAGES = [['en', 'English'], ['lg', 'Luganda'], ['sw', 'Kiswahili']];
  // The hello's heading in the word of the chosen country's money.
  const HELLO = { shilling: 'Every shilling,', franc: 'Every franc,' };

  let welcome = null; // the working record of the open welcome
  let welcomeTimer = null;

  function welcomeChoices(w) {
    return w.country.wallets.map((name) => ({ name, kind: 'mobile_money' }))
      .concat([{ name: 'Cash', kind: 'cash' }, { name: 'Bank', kind: 'bank' }]);
  }

  function welcomePick(w, name) {
    if (!w.picks[name]) {
      const acc = ((state.boot && state.boot.accounts) || []).find((a) => a.name === name);
      w.picks[name] = { on: false, amount: acc ? Number(acc.opening_balance) || 0 : 0 };
    }
    return w.picks[name];
  }

  // Places already holding money start chosen; on new books the most used wallet and cash do.
  function resetPicks(w) {
    w.picks = {};
    welcomeChoices(w).forEach((c, i) => {
      welcomePick(w, c.name).on = w.used.size ? w.used.has(c.name) : i === 0 || c.kind === 'cash';
    });
  }

  // What customers read on invoices and reminders; "Bank" is said in the chosen language, since
  // the text is kept as written.
  function welcomePayTo(w, number, name) {
    const n = String(number || '').trim();
    if (w.payWallet === 'Cash only' || !n) return '';
    const holder = String(name || '').trim();
    const bank = w.payWallet === 'Bank' && window.TindoI18n ? window.TindoI18n.within(w.lang, () => lineValue('Bank')) : '';
    return (bank || w.payWallet) + ' ' + n + (holder ? ' (' + holder + ')' : '');
  }

  // `covering`: opened over a frame the owner has not seen yet (the start of new books); its
  // backdrop is whole from the first frame, and only the card moves in.
  function openWelcome(start, covering) {
    const boot = state.boot || {};
    const biz = boot.business || {};
    const step = start || 0;
    const countries = COUNTRIES;
    welcome = {
      step,
      onlyMoney: step === 3,
      country: countries.find((c) => c.cur === cur()) || countries[0],
      lang: (boot.locale && boot.locale.language) || 'en',
      name: biz.name || '',
      owner: biz.owner || '',
      phone: biz.phone || '',
      kind: biz.kind || 'shop',
      picks: {},
      payWallet: '',
      payNumber: '',
      payName: biz.owner || '',
      used: new Set((boot.accounts || []).filter((a) => Number(a.opening_balance) || Number(a.balance)).map((a) => a.name)),
      busy: false,
    };
    resetPicks(welcome);
    clearTimeout(welcomeTimer);
    let el = $('#welcome');
    if (!el) {
      el = document.createElement('div');
      el.id = 'welcome';
      el.className = 'welcome';
      el.addEventListener('click', welcomeClick);
      el.addEventListener('keydown', welcomeKey);
      el.addEventListener('input', (e) => {
        if (e.target.id === 'wlPayNo' || e.target.id === 'wlPayName') welcomePreview();
      });
      document.body.appendChild(el);
    }
    el.classList.toggle('covering', !!covering);
    drawWelcome();
  }

  function closeWelcome() {
    const el = $('#welcome');
    uncoverFrame(); // closed before the page had loaded the rest
    welcome = null;
    clearTimeout(welcomeTimer);
    if (!el) return;
    if (reducedMotion()) {
      el.remove();
      return;
    }
    el.classList.add('out');
    welcomeTimer = setTimeout(() => el.remove(), 260);
  }

  function welcomeTop(w) {
    const back = w.onlyMoney ? html`<span></span>`
      : html`<button type="button" class="wl-back" data-wl="back" aria-label="Back">${icon('chevL')}</button>`;
    const dots = w.onlyMoney ? html`<span></span>` : html`<div class="wl-dots">${Array.from({ length: WELCOME_STEPS },
      (_, i) => (i === w.step ? html`<i class="on"></i>` : i < w.step ? html`<i class="done"></i>` : html`<i></i>`))}</div>`;
    return html`<div class="wl-top">${back}${dots}<button type="button" class="wl-skip" data-wl="skip">${w.onlyMoney ? 'Close' : 'Later'}</button></div>`;
  }

  function welcomeHead(title, line) {
    return html`<h2 class="wl-title">${title}</h2><p class="wl-sub">${line}</p>`;
  }

  function welcomeFoot(label) {
    return html`<div class="wl-foot"><button type="button" class="btn primary wl-go" data-wl="next">${label}</button></div>`;
  }

  function welcomeHello(w) {
    // Only the phone host reads messages itself; elsewhere the owner pastes them.
    const points = ['Works without internet', ANDROID ? 'Reads your Mobile Money SMS for you' : 'Fills in your pasted Mobile Money SMS',
      'Your books stay on this device'];
    return html`<div class="wl-mark">T</div><div class="wl-brand">Tindo</div>${[
      html`<h1 class="wl-hello"><span>${HELLO[w.country.unit]}</span><br><em>counted.</em></h1>`,
      html`<p class="wl-text">${ANDROID
        ? 'The money book for your business. Sales, spending, credit and Mobile Money in one place, on your phone.'
        : 'The money book for your business. Sales, spending, credit and Mobile Money in one place, on your computer.'}</p>`,
      html`<ul class="wl-points">${points.map((p) => html`<li><span class="wl-pt">${icon('check')}</span><span>${p}</span></li>`)}</ul>`,
      html`<div class="wl-foot"><button type="button" class="btn primary wl-go" data-wl="next">Get started</button>`,
      html`<p class="muted small">Takes about a minute</p></div>`,
    ]}`;
  }

  function welcomeCountry(w) {
    const countries = COUNTRIES.map((c, i) => html`<button type="button" class="wl-country${c === w.country ? ' on' : ''}" data-country="${i}">${[
      html`<span class="wl-cc">${c.code}</span>`,
      html`<span class="wl-cn"><b>${c.name}</b><span class="muted small">${c.cur} · ${c.wallets.join(', ')}</span></span>`,
      html`<span class="wl-tick">${icon('check')}</span>`,
    ]}</button>`);
    const langs = LANGUAGES.map(([code, label]) => html`<button type="button" data-lang="${code}"${code === w.lang && html` class="on"`}>${label}</button>`);
    return html`${welcomeTop(w)}${welcomeHead('Where is your business?', 'Tindo shows your money in your country\'s currency and Mobile Money.')}${[
      html`<div class="wl-countries">${countries}</div>`,
      html`<div><span class="wl-label">Language</span><div class="seg three-way wl-lang">${langs}</div></div>`,
      welcomeFoot('Continue'),
    ]}`;
  }

  function welcomeBusiness(w) {
    const kinds = Tindo.business.BIZ_KINDS.map((k) => html`<button type="button" class="chip${k.key === w.kind ? ' on' : ''}" data-kind="${k.key}">${k.label}</button>`);
    return html`${welcomeTop(w)}${welcomeHead('Tell us about your business', 'This name goes on your invoices, receipts and reminders.')}${[
      html`<div class="form wl-form"><label class="field"><span>Business name</span>`,
      html`<input id="wlName" value="${w.name}" placeholder="${w.country.shop}" autocomplete="organization"></label>`,
      html`<div><span class="wl-label">What kind of business?</span><div class="chips wl-kinds">${kinds}</div></div>`,
      html`<div class="row2"><label class="field"><span>Your name</span><input id="wlOwner" value="${w.owner}" placeholder="Optional" autocomplete="name"></label>`,
      html`<label class="field"><span>Business phone</span>`,
      html`<input id="wlPhone" type="tel" inputmode="tel" value="${w.phone}" placeholder="Optional" autocomplete="tel"></label></div>`,
      html`<p id="wlErr" class="late small" role="alert"></p></div>`,
      welcomeFoot('Continue'),
    ]}`;
  }

  function welcomeMoney(w) {
    const lines = { cash: 'Money in hand or in the till', bank: 'Your bank account', mobile_money: 'Mobile Money' };
    const blocks = welcomeChoices(w).map((c, i) => {
      const p = welcomePick(w, c.name);
      return html`<div class="wl-acc${p.on ? ' on' : ''}" data-block="${i}">${[
        html`<button type="button" class="wl-acc-row" data-acc="${i}" aria-pressed="${String(p.on)}">${raw(walletBadge(c.name, c.kind, 'lg'))}`,
        html`<span class="wl-acc-name"><b>${c.name}</b><span class="muted small">${lines[c.kind]}</span></span><span class="wl-switch"><i></i></span></button>`,
        html`<label class="wl-amount"><span>How much is in it now?</span><span class="wl-amt"><em>${w.country.cur}</em>`,
        html`<input data-money data-amt="${i}" inputmode="numeric" placeholder="0" value="${p.typed !== undefined ? p.typed : p.amount ? plain(p.amount) : ''}" aria-label="${c.name}"></span></label>`,
      ]}</div>`;
    });
    return html`${welcomeTop(w)}${welcomeHead('Where do you keep your money?',
      'Choose each place and type what is in it today. Tindo counts from there.')}${[
      html`<div class="wl-accs">${blocks}</div>`,
      html`<p class="muted small wl-more">${ANDROID
        ? 'You can add more accounts later under Accounts. Tindo can also read your Mobile Money SMS and fill in the balance.'
        : 'You can add more accounts later under Accounts.'}</p>`,
      html`<p id="wlErr" class="late small" role="alert"></p>`,
      welcomeFoot(w.onlyMoney ? 'Save' : 'Continue'),
    ]}`;
  }

  function welcomePayment(w) {
    const choices = welcomeChoices(w).filter((c) => welcomePick(w, c.name).on);
    const wallets = choices.filter((c) => c.kind === 'mobile_money').map((c) => c.name);
    if (!w.payWallet) w.payWallet = wallets[0] || welcomeChoices(w)[0].name;
    const chip = (name, badge) => html`<button type="button" class="chip wl-chip${name === w.payWallet ? ' on' : ''}" data-pay="${name}">${
      raw(badge)}<span>${name}</span></button>`;
    const chips = [...wallets.map((n) => chip(n, walletBadge(n, 'mobile_money', 'sm'))), chip('Bank', walletBadge('Bank', 'bank', 'sm')), chip('Cash only', '')];
    let detail;
    if (w.payWallet === 'Cash only') {
      detail = html`<p class="muted">Fine. You can add a Mobile Money number later in Settings.</p>`;
    } else {
      const bank = w.payWallet === 'Bank';
      const number = w.payNumber || (bank ? '' : w.phone);
      const box = bank ? html`<input id="wlPayNo" value="${number}" inputmode="text" placeholder="0123456789">`
        : html`<input id="wlPayNo" value="${number}" type="tel" inputmode="tel" placeholder="${w.country.phone}">`;
      detail = html`<div class="row2">${[
        html`<label class="field"><span>${bank ? 'Account number' : 'Number customers send to'}</span>${box}</label>`,
        html`<label class="field"><span>Name on the account</span><input id="wlPayName" value="${w.payName}" placeholder="${w.country.person}"></label>`,
      ]}</div><div class="wl-preview">${sentence('Customers will see: {preview}', { preview: html`<b id="wlPayPreview"></b>` })}</div>`;
    }
    return html`${welcomeTop(w)}${welcomeHead('How do customers pay you?',
      'Tindo prints this on invoices and payment reminders, so customers know where to send money.')}${[
      html`<div class="chips wl-pay">${chips}</div><div class="form wl-form">${detail}</div>`,
      welcomeFoot('Finish'),
    ]}`;
  }

  function welcomeDone(w) {
    const first = String(w.owner || '').trim().split(/\s+/)[0] || '';
    const total = welcomeChoices(w).reduce((sum, c) => {
      const p = welcomePick(w, c.name);
      return p.on ? sum + p.amount : sum;
    }, 0);
    const card = (action, title, line) => html`<button type="button" class="wl-card" data-wl="${action}"><span><b>${title}</b>${
      html`<span class="muted small">${line}</span></span>${icon('chevR')}</button>`}`;
    return html`<div class="wl-check"><svg viewBox="0 0 84 84" aria-hidden="true"><circle cx="42" cy="42" r="25" pathLength="160"/>${[
      html`<path d="m31 43 8 8 15-17" pathLength="40"/></svg></div>`,
      html`<h2 class="wl-title">${first ? sentence('You\'re all set, {name}.', { name: first }) : sentence('You\'re all set.')}</h2>`,
      html`<p class="wl-text">${sentence('{business} starts with {amount}. Now record money as it comes in and goes out.',
        { business: html`<b>${w.name}</b>`, amount: html`<span class="num">${fmt(total)}</span>` })}</p>`,
      html`<div class="wl-cards">${card('sale', 'Record my first sale', 'Money that came in today')}${
        ANDROID && card('sms', 'Read my Mobile Money SMS', 'Tindo fills in payments from your messages')}${
        card('spend', 'Record spending', 'Stock, transport, rent and more')}</div>`,
      html`<div class="wl-foot"><button type="button" class="btn wl-go" data-wl="home">Go to my home screen</button></div>`,
    ]}`;
  }

  const WELCOME_SCREENS = [welcomeHello, welcomeCountry, welcomeBusiness, welcomeMoney, welcomePayment, welcomeDone];

  function drawWelcome() {
    const w = welcome;
    const el = $('#welcome');
    if (!w || !el) return;
    // The chosen language holds from the moment it is picked, before anything is saved.
    el.setAttribute('lang', w.lang);
    const say = (draw) => (window.TindoI18n ? window.TindoI18n.within(w.lang, draw) : draw());
    el.innerHTML = say(() => html`<div class="wl-card-wrap step-${w.step} wl-in">${WELCOME_SCREENS[w.step](w)}</div>`);
    el.classList.remove('out');
    if (w.step === 4) welcomePreview();
    if (w.step === 2 && !phoneWidth()) $('#wlName').focus({ preventScroll: true });
  }

  function welcomePreview() {
    const out = $('#wlPayPreview');
    if (!out || !welcome) return;
    const text = welcomePayTo(welcome, $('#wlPayNo').value, $('#wlPayName').value);
    out.textContent = text || 'add the number above';
  }

  // Reads the boxes on screen into the record before the screen changes.
  function welcomeKeep(w) {
    const take = (id, field) => {
      const el = document.getElementById(id);
      if (el) w[field] = el.value;
    };
    take('wlName', 'name');
    take('wlOwner', 'owner');
    take('wlPhone', 'phone');
    take('wlPayNo', 'payNumber');
    take('wlPayName', 'payName');
    const choices = welcomeChoices(w);
    // The text is kept as typed, so a figure too large to save comes back unchanged to be mended.
    $$('#welcome [data-amt]').forEach((input) => {
      const pick = welcomePick(w, choices[Number(input.dataset.amt)].name);
      pick.typed = input.value;
      pick.amount = figureOf(input.value);
    });
  }

  function welcomeError(text) {
    const line = $('#wlErr');
    if (line) line.textContent = ownersText(text);
    else toast(text, true);
  }

  function welcomeAccounts(w) {
    return welcomeChoices(w).filter((c) => welcomePick(w, c.name).on)
      .map((c) => ({ name: c.name, kind: c.kind, opening_balance: welcomePick(w, c.name).amount }));
  }

  async function welcomeNext() {
    const w = welcome;
    if (!w || w.busy) return;
    welcomeKeep(w);
    if (w.step === 2) {
      if (!w.name.trim()) return welcomeError('Enter the name of your business.');
      if (!w.payName.trim()) w.payName = w.owner.trim();
    }
    if (w.step === 3) {
      if (refuseTooLarge($('#welcome'), welcomeError)) return;
      if (!welcomeAccounts(w).length) return welcomeError('Choose at least one place where you keep money.');
      if (w.onlyMoney) {
        w.busy = true;
        try {
          await api('setup_accounts', { accounts: welcomeAccounts(w) });
        } catch (e) {
          w.busy = false;
          return welcomeError(String(e));
        }
        closeWelcome();
        toast('Your money is set up');
        goShow('overview');
        return;
      }
    }
    if (w.step === 4) {
      const before = (state.boot && state.boot.locale && state.boot.locale.language) || 'en';
      const profile = {
        name: w.name, kind: w.kind, owner: w.owner, phone: w.phone,
        pay_to: welcomePayTo(w, w.payNumber, w.payName),
      };
      w.busy = true;
      try {
        await api('save_locale', { currency: w.country.cur, language: w.lang });
        await api('setup_accounts', { accounts: welcomeAccounts(w) });
        await api('save_business_profile', { profile });
      } catch (e) {
        w.busy = false;
        toast(String(e), true);
        return;
      }
      if (w.lang !== before) {
        try {
          window.sessionStorage.setItem('tindo_welcome_done', '1');
        } catch (e) {
          // Without the mark the new start shows the overview.
        }
        window.location.reload();
        return;
      }
      await goShow('overview');
      w.busy = false;
    }
    if (welcome !== w) return;
    w.step += 1;
    drawWelcome();
  }

  function welcomeClick(e) {
    const w = welcome;
    const t = e.target.closest && e.target.closest('[data-wl], [data-country], [data-lang], [data-kind], [data-acc], [data-pay]');
    if (!w || !t) return;
    if (t.dataset.wl) return welcomeAction(w, t.dataset.wl);
    if (t.dataset.country !== undefined) {
      w.country = COUNTRIES[Number(t.dataset.country)];
      resetPicks(w);
      w.payWallet = '';
      drawWelcome();
    } else if (t.dataset.lang) {
      w.lang = t.dataset.lang;
      drawWelcome();
    } else if (t.dataset.kind) {
      w.kind = t.dataset.kind;
      $$('#welcome [data-kind]').forEach((b) => b.classList.toggle('on', b === t));
    } else if (t.dataset.acc !== undefined) {
      const i = Number(t.dataset.acc);
      const p = welcomePick(w, welcomeChoices(w)[i].name);
      p.on = !p.on;
      t.setAttribute('aria-pressed', String(p.on));
      const block = $('#welcome [data-block="' + i + '"]');
      block.classList.toggle('on', p.on);
      if (p.on) setTimeout(() => { const box = $('input', block); if (box && box.isConnected) box.focus(); }, 180);
    } else if (t.dataset.pay !== undefined) {
      welcomeKeep(w);
      w.payWallet = t.dataset.pay;
      w.payNumber = '';
      drawWelcome();
    }
  }

  function welcomeAction(w, action) {
    if (action === 'next') return welcomeNext();
    if (action === 'back') {
      welcomeKeep(w);
      w.step = Math.max(0, w.step - 1);
      return drawWelcome();
    }
    closeWelcome();
    if (action === 'sale') Tindo.transactions.openTx(null, 'income');
    else if (action === 'spend') Tindo.transactions.openTx(null, 'expense');
    else if (action === 'sms') goShow('sms');
  }

  function welcomeKey(e) {
    e.stopPropagation(); // the page's own keys stay with the page under the welcome
    if (e.key === 'Enter' && e.target.tagName === 'INPUT') {
      e.preventDefault();
      welcomeNext();
    }
  }

  Tindo.welcome = { openWelcome, closeWelcome, LANGUAGES };
})();
