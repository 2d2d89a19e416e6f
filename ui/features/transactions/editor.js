// The transaction editor, for a new movement or a change to one.
(function () {
  'use strict';

  // The editor's markup: a new movement when `existing` is null, else `existing` to change.
  function editorMarkup(existing, accounts) {
    const isNew = !existing;
    const defaultAcc = (accounts.find((a) => a.kind === 'mobile_money') || accounts[0]).id;
    const accId = existing ? existing.account_id : defaultAcc;
    const toId = existing ? existing.to_account_id : null;
    // A movement on a hidden account keeps it: the select offers it beside the active ones.
    const accOptions = (chosen, extraName) => {
      const list = accounts.map((a) => [a.id, a.name]);
      if (chosen !== null && chosen !== undefined && !accounts.some((a) => a.id === chosen)) list.push([chosen, extraName || '—']);
      return list.map(([id, name]) => html`<option value="${id}"${id === chosen ? raw(' selected') : ''}>${name}</option>`);
    };
    const money = (n) => (n ? plain(n) : '');
    const ref = existing && existing.reference ? existing.reference : '';
    const fold = !!(existing && (existing.fee || ref));
    const kinds = html`<div class="seg" id="kindSeg">${[
      html`<button type="button" class="exp" data-k="expense">Money out</button>`,
      html`<button type="button" class="inc" data-k="income">Money in</button>`,
      html`<button type="button" data-k="transfer">Move money</button>`,
    ]}</div>`;
    const photo = html`<button type="button" class="btn small quiet" id="tPhoto">${icon('camera')}<span>Read a receipt photo</span></button>`;
    const photoFile = html`<input type="file" id="tPhotoFile" class="hidden" accept="image/*" capture="environment">`;
    const receipt = isNew && html`<div class="receipt-row">${photo}${photoFile}<span class="muted small" id="tPhotoMsg"></span></div>`;
    const amountBox = html`<input id="tAmount" class="amount-input" type="text" data-money inputmode="numeric" placeholder="0"
      aria-label="Amount" autofocus value="${money(existing && existing.amount)}">`;
    const amount = html`<div class="amount-wrap" id="amtWrap"><span class="amount-cur" data-no-translate>${cur()}</span>${
      amountBox}<span class="amount-rule"></span>${receipt}</div>`;
    const catBlock = html`<div id="catBlock"><span class="field-label">Category</span><div class="chips" id="catChips"></div></div>`;
    const where = html`<div class="tx-row3">${[
      html`<label class="field"><span id="accLabel">From account</span><select id="tAcc">${accOptions(accId, existing && existing.account)}</select></label>`,
      html`<label class="field" id="toWrap"><span>To account</span><select id="tTo">${accOptions(toId, existing && existing.to_account)}</select></label>`,
      html`<label class="field"><span>Date</span><input type="date" id="tDate" value="${existing ? existing.date : todayText()}"></label>`,
    ]}</div>`;
    const payee = html`<label class="field"><span>Paid to / received from</span><input id="tPayee"
      placeholder="${sentenceText('e.g. {place}, or a customer\'s name', { place: ownerCountry().payee })}" value="${existing ? existing.payee : ''}"></label>`;
    const scopes = html`<div class="field"><span class="field-label">Business or personal?</span><div class="seg two-way" id="scopeSeg">${[
      html`<button type="button" data-s="personal">Personal</button>`,
      html`<button type="button" data-s="business">Business</button>`,
    ]}</div></div>`;
    const noteField = html`<label class="field"><span>Note</span><input id="tNote" placeholder="Optional" value="${existing ? existing.note : ''}"></label>`;
    const fee = html`<label class="field"><span>Mobile money fee</span><input id="tFee" type="text" data-money placeholder="0" value="${
      money(existing && existing.fee)}"></label>`;
    const refField = html`<label class="field"><span>Transaction ID</span><input id="tRef" placeholder="Optional" value="${ref}"></label>`;
    const feeAndRef = html`<details class="more-fields"${fold ? raw(' open') : ''}><summary><span>Fee and transaction ID</span>${
      icon('chevD')}</summary><div class="row2">${fee}${refField}</div></details>`;
    const save = html`<button type="submit" class="btn primary">Save</button>`;
    const actions = isNew
      ? html`<button type="button" class="btn quiet" id="tCancel">Cancel</button><div class="right">${
        html`<button type="button" class="btn" id="tAgain">Save &amp; add another</button>`}${save}</div>`
      : html`<button type="button" class="btn quiet danger" id="tDelete">Delete</button><div class="right">${
        html`<button type="button" class="btn" id="tCancel">Cancel</button>`}${save}</div>`;
    return html`<h3>${isNew ? 'New transaction' : 'Edit transaction'}</h3><form class="form tx-form" id="txForm" autocomplete="off">${
      [kinds, amount, catBlock, where, payee, scopes, noteField, feeAndRef]}<div class="modal-actions">${actions}</div></form>`;
  }

  // The editor's window when there is no account yet for the money to come from or go to.
  function openNoAccounts(existing) {
    const add = html`<button type="button" class="btn primary" id="txNewAcc">+ Account</button>`;
    openModal(html`<h3>${existing ? 'Edit transaction' : 'New transaction'}</h3>${
      emptyState('wallet', 'Add an account first', 'Tindo needs a place where the money comes from or goes to.', add, '')}`,
    (card) => { $('#txNewAcc', card).onclick = () => Tindo.accounts.openAccount(); });
  }

  // Shows the editor's `chosen` kind, scope and category, with the categories of that kind; a
  // category of another kind is let go.
  function paintEditor(card, chosen) {
    const { kind, scope } = chosen;
    $$('#kindSeg [data-k]', card).forEach((b) => b.classList.toggle('on', b.dataset.k === kind));
    $$('#scopeSeg [data-s]', card).forEach((b) => b.classList.toggle('on', b.dataset.s === scope));
    $('#amtWrap', card).className = 'amount-wrap' + (kind === 'expense' ? ' exp' : kind === 'income' ? ' inc' : '');
    $('#catBlock', card).classList.toggle('hidden', kind === 'transfer');
    $('#toWrap', card).classList.toggle('hidden', kind !== 'transfer');
    const label = kind === 'income' ? 'Into account' : 'From account';
    if ($('#accLabel', card).textContent !== label) $('#accLabel', card).textContent = label;
    const list = cats(kind === 'income' ? 'income' : 'expense');
    if (!list.some((c) => c.id === chosen.category)) chosen.category = null;
    $('#catChips', card).innerHTML = html`${list.map((c) => html`<button type="button" class="chip${c.id === chosen.category ? ' on' : ''}" data-c="${
      c.id}"><i class="dot" style="background:${safeColor(c.color)}"></i>${c.name}</button>`)}`;
  }

  // The kind, scope and category buttons; new money in starts as business.
  function wireChoices(card, chosen, isNew) {
    $('#kindSeg', card).onclick = (e) => {
      const b = e.target.closest('[data-k]');
      if (!b) return;
      chosen.kind = b.dataset.k;
      if (isNew && chosen.kind === 'income') chosen.scope = 'business';
      paintEditor(card, chosen);
    };
    $('#scopeSeg', card).onclick = (e) => {
      const b = e.target.closest('[data-s]');
      if (!b) return;
      chosen.scope = b.dataset.s;
      paintEditor(card, chosen);
    };
    $('#catChips', card).onclick = (e) => {
      const b = e.target.closest('[data-c]');
      if (!b) return;
      chosen.category = Number(b.dataset.c);
      paintEditor(card, chosen);
    };
  }

  // The movement the editor holds, as `save_transaction` takes it.
  function editedTx(card, existing, chosen) {
    const { kind, scope, category } = chosen;
    const refText = $('#tRef', card).value;
    return {
      id: existing ? existing.id : null,
      date: $('#tDate', card).value,
      kind,
      amount: toInt($('#tAmount', card).value),
      fee: toInt($('#tFee', card).value),
      account_id: Number($('#tAcc', card).value),
      to_account_id: kind === 'transfer' ? Number($('#tTo', card).value) : null,
      category_id: kind === 'transfer' ? null : category,
      scope,
      payee: $('#tPayee', card).value,
      note: $('#tNote', card).value,
      reference: refText ? refText : null,
    };
  }

  // Saves the movement and redraws the screen; `again` opens a fresh editor of the same kind.
  async function saveTx(card, existing, chosen, again) {
    if (refuseTooLarge(card)) return;
    const tx = editedTx(card, existing, chosen);
    if (!tx.amount) {
      toast('Enter an amount', true);
      return;
    }
    if (tx.kind !== 'transfer' && tx.category_id === null) {
      toast('Pick a category', true);
      return;
    }
    try {
      await run(() => api('save_transaction', { tx }), existing ? 'Updated' : 'Saved');
    } catch (e) {
      return;
    }
    // A fresh window takes this one's place at once; closing first would only flash.
    if (again) openTx(null, tx.kind);
    else closeModal();
    goShow(state.page);
  }

  // A receipt the back end read, written into the boxes as money out.
  function fillFromReceipt(card, chosen, accounts, r) {
    chosen.kind = 'expense';
    $('#tAmount', card).value = r.amount ? plain(r.amount) : '';
    if (r.date) $('#tDate', card).value = r.date;
    if (r.payee) $('#tPayee', card).value = r.payee;
    $('#tNote', card).value = r.note || '';
    if (r.category_id !== null && r.category_id !== undefined) chosen.category = r.category_id;
    const cash = r.paid_by === 'cash' ? accounts.find((a) => a.kind === 'cash') : null;
    if (cash) $('#tAcc', card).value = String(cash.id);
    paintEditor(card, chosen);
  }

  // `existing`: a row of list_transactions to change; or nothing, with the kind of a new one.
  function openTx(existing, presetKind) {
    const boot = state.boot || {};
    const accounts = boot.accounts || [];
    if (!accounts.length) {
      openNoAccounts(existing);
      return;
    }
    const chosen = {
      kind: existing ? existing.kind : presetKind || 'expense',
      scope: existing && existing.scope === 'business' ? 'business' : 'personal',
      category: existing && existing.category_id !== undefined ? existing.category_id : null,
    };
    openModal(editorMarkup(existing, accounts), (card) => {
      wireChoices(card, chosen, !existing);
      $('#txForm', card).onsubmit = (e) => {
        e.preventDefault();
        saveTx(card, existing, chosen, false);
      };
      $('#tCancel', card).onclick = closeModal;
      if (existing) {
        $('#tDelete', card).onclick = () => Tindo.transactions.deleteTx(existing);
      } else {
        $('#tAgain', card).onclick = () => saveTx(card, existing, chosen, true);
        wireReceipt(card, { fill: (r) => fillFromReceipt(card, chosen, accounts, r) });
      }
      paintEditor(card, chosen);
    });
  }

  // The editor's "Read a receipt photo": the back end reads the photo into a proposed movement
  // that `fill` writes into the boxes; nothing is saved until the owner presses Save.
  function wireReceipt(card, { fill }) {
    const btn = $('#tPhoto', card);
    const file = $('#tPhotoFile', card);
    const msg = $('#tPhotoMsg', card);
    btn.onclick = async () => {
      let settings;
      try {
        settings = await api('receipt_settings');
      } catch (e) {
        return; // no reading today: nothing to open
      }
      if (!settings || !settings.enabled) {
        toast('Reading receipt photos is off. Turn it on in Settings, under Receipt photos.', true);
        return;
      }
      file.click();
    };
    file.onchange = async () => {
      const photo = file.files && file.files[0];
      if (!photo) return;
      msg.textContent = 'Reading the receipt...';
      btn.disabled = true;
      try {
        const image = await shrinkPhoto(photo);
        const r = await api('read_receipt', { image });
        fill(r || {});
        msg.textContent = r && r.date ? 'Filled in. Check it, then Save.' : 'Filled in. The date could not be read, so check it.';
      } catch (e) {
        msg.textContent = '';
        toast(String(e), true);
      }
      btn.disabled = false;
      file.value = '';
    };
  }

  Object.assign(Tindo.transactions, { openTx });
})();
