// Accounts and the category window.
(function () {
  'use strict';

  const ACCOUNT_KINDS = [['cash', 'Cash'], ['mobile_money', 'Mobile money'], ['bank', 'Bank'], ['savings', 'Savings']];

  // The kind's name as the Type choices write it.
  function accountKindName(kind) {
    const known = ACCOUNT_KINDS.find((k) => k[0] === kind);
    return known ? known[1] : String(kind || '').replace(/_/g, ' ');
  }

  function acctCard(a) {
    const name = html`<div class="acct-name"><b>${a.name}</b><span class="acct-kind">${accountKindName(a.kind)}</span></div>`;
    const head = html`<div class="acct-head">${walletBadge(a.name, a.kind)}${name}<button type="button" class="btn quiet small" data-eacc>Edit</button></div>`;
    const check = html`<div class="reconcile"><input type="text" data-money placeholder="Real balance now" aria-label="Real balance now">${
      html`<button type="button" class="btn" data-check>Check</button></div><div class="rec-result"></div>`}`;
    return html`<section class="card acct" data-acc="${a.id}">${head}<b class="bal${a.balance < 0 ? ' late' : ''}">${fmt(a.balance)}</b>${
      html`<span class="muted small"><span>Starting balance</span> ${fmt(a.opening_balance)}</span>`}${check}</section>`;
  }

  async function drawAccounts() {
    const accounts = state.boot.accounts || [];
    const total = accounts.reduce((s, a) => s + (Number(a.balance) || 0), 0);
    const page = $('#page');
    const lead = { label: 'All accounts', value: html`${fmt(total)}`, cls: total < 0 ? 'neg' : '', sub: html`${counted(accounts.length, '{n} account', '{n} accounts')}` };
    const finding = sentence('{finding} once a week, open {apps} and your wallet and type the real balance into {check}. ' +
      'If it\'s less than Tindo expects, the gap is money spent but not recorded. You can save it as "Untracked" so you can see how much slips through each month.',
    { finding: html`<b>Finding where money went:</b>`, check: html`<b>Check</b>`, apps: ownerCountry().apps.join(', ') });
    page.innerHTML = html`${pageHead('Accounts', 'Where your money is kept. Check them against the real balance to find leaks.',
      html`<button type="button" class="btn primary" id="newAcc">+ Account</button>`)}${summary(lead, [])}${
      html`<div class="grid acct-grid">${accounts.map(acctCard)}</div>`}${note(finding)}`;
    $('#newAcc', page).onclick = () => openAccount();
    $$('.acct', page).forEach((cardEl) => {
      const acc = accById(Number(cardEl.dataset.acc));
      $('[data-eacc]', cardEl).onclick = () => openAccount(acc);
      $('[data-check]', cardEl).onclick = () => checkBalance(cardEl, acc);
    });
  }

  PAGES.accounts = { label: 'Accounts', icon: 'wallet', draw: drawAccounts };

  async function checkBalance(cardEl, acc) {
    if (refuseTooLarge($('.reconcile', cardEl))) return;
    const actual = toInt($('.reconcile input', cardEl).value);
    let r;
    try {
      r = await run(() => api('reconcile', { accountId: acc.id, actual, post: false }));
    } catch (e) {
      return;
    }
    const out = $('.rec-result', cardEl);
    if (!r.gap) {
      out.innerHTML = html`<div class="callout small">Perfect, it matches. Everything is recorded.</div>`;
      return;
    }
    const said = r.gap > 0
      ? sentence('{amount} is missing compared with your records.', { amount: fmt(r.gap) })
      : sentence('You have {amount} more than recorded. Maybe some income wasn\'t added.', { amount: fmt(-r.gap) });
    out.innerHTML = html`<div class="callout warn small"><p>${said}</p><button type="button" class="btn small" data-post>${
      r.gap > 0 ? 'Record as untracked spending' : 'Record as other income'}</button></div>`;
    $('[data-post]', out).onclick = async () => {
      try {
        await run(() => api('reconcile', { accountId: acc.id, actual, post: true }), 'Balance updated');
      } catch (e) {
        return;
      }
      goShow('accounts');
    };
  }

  // Runs `cmd`; once it is done the window closes and `page` (the screen then on show when not
  // given) is drawn again. A refusal stays in the toast with the window open.
  async function saveAndShow(cmd, args, okText, page) {
    try {
      await run(() => api(cmd, args), okText);
    } catch (x) {
      return;
    }
    closeModal();
    goShow(page || state.page);
  }

  // The foot of an account or category window: `hide` on the left, Cancel (`noId`) and Save.
  function formActions(hide, noId) {
    return html`<div class="modal-actions">${hide}<div class="right"><button type="button" class="btn" id="${noId}">Cancel</button>${
      html`<button type="submit" class="btn primary">Save</button></div></div>`}`;
  }

  function openAccount(acc) {
    const kind = acc ? acc.kind : 'mobile_money';
    const fields = [
      html`<label class="field"><span>Name</span><input id="aName" autofocus placeholder="${sentenceText('e.g. {bank}, Savings box', { bank: ownerCountry().bank })}" value="${acc ? acc.name : ''}"></label>`,
      html`<label class="field"><span>Type</span>${filterSelect('aKind', kind, ACCOUNT_KINDS)}</label>`,
      html`<label class="field"><span>Starting balance</span><input id="aOb" type="text" data-money placeholder="0" value="${
        acc && acc.opening_balance ? plain(acc.opening_balance) : ''}"></label>`,
      html`<p class="muted small">The starting balance is what the account held before you started using Tindo.</p>`,
    ];
    const hide = acc ? html`<button type="button" class="btn danger" id="aHide">Hide account</button>` : html`<span></span>`;
    openModal(html`<h3>${acc ? 'Edit account' : 'New account'}</h3><form class="form" id="accForm" autocomplete="off">${fields}${
      formActions(hide, 'aNo')}</form>`,
    (card) => {
      $('#aNo', card).onclick = closeModal;
      $('#accForm', card).onsubmit = async (e) => {
        e.preventDefault();
        const args = { id: acc ? acc.id : null, name: $('#aName', card).value, kind: $('#aKind', card).value, openingBalance: toInt($('#aOb', card).value) };
        await saveAndShow('save_account', args, 'Account saved');
      };
      if (acc) {
        $('#aHide', card).onclick = () => saveAndShow('archive_account', { id: acc.id }, 'Account hidden', 'accounts');
      }
    });
  }

  // The window of one spending or income category; the Settings page lists them.
  function openCategory(cat) {
    const color = safeColor(cat && /^#[0-9a-fA-F]{6}$/.test(cat.color) ? cat.color : '', '#0f7a4f').toLowerCase();
    const kinds = [['expense', 'Money out'], ['income', 'Money in']];
    const first = html`<div class="row2"><label class="field"><span>Name</span><input id="cName" autofocus value="${cat ? cat.name : ''}"></label>${
      html`<label class="field"><span>Type</span>${filterSelect('cKind', cat ? cat.kind : 'expense', kinds)}</label></div>`}`;
    const second = html`<div class="row2"><label class="field"><span>Colour</span><input id="cColor" type="color" class="swatch" value="${color}"></label>${
      html`<label class="field"><span>Monthly budget</span><input id="cBud" type="text" data-money placeholder="0 = no limit" value="${
        cat && cat.monthly_budget ? plain(cat.monthly_budget) : ''}"></label></div>`}`;
    const hide = cat ? html`<button type="button" class="btn danger" id="cHide">Hide category</button>` : html`<span></span>`;
    openModal(html`<h3>${cat ? 'Edit category' : 'New category'}</h3><form class="form" id="catForm" autocomplete="off">${first}${second}${
      formActions(hide, 'cNo')}</form>`,
    (card) => {
      $('#cNo', card).onclick = closeModal;
      $('#catForm', card).onsubmit = async (e) => {
        e.preventDefault();
        const category = {
          id: cat ? cat.id : 0,
          name: $('#cName', card).value,
          kind: $('#cKind', card).value,
          color: $('#cColor', card).value,
          monthly_budget: toInt($('#cBud', card).value),
        };
        await saveAndShow('save_category', { category }, 'Category saved');
      };
      if (cat) {
        $('#cHide', card).onclick = () => saveAndShow('archive_category', { id: cat.id }, 'Category hidden', 'settings');
      }
    });
  }

  Tindo.accounts = { openAccount, openCategory };
})();
