// Bills and goals.
(function () {
  'use strict';

  const REPEATS = [[0, 'Once'], [1, 'Every month'], [3, 'Every 3 months'], [6, 'Every 6 months'], [12, 'Every year']];

  function repeatWords(n) {
    if (n === 0) return 'Once';
    return n === 1 ? 'Every month' : sentenceText('Every {n} months', { n });
  }

  function billRow(b) {
    const d = daysUntil(b.next_due);
    const due = localDate(b.next_due);
    const pill = d < 0 ? html`<span class="pill bad">${daysLate(-d)}</span>`
      : d === 0 ? html`<span class="pill warn">Due today</span>`
        : html`<span class="pill${d <= 7 ? ' warn' : ''}">${inDays(d)}</span>`;
    return html`${[
      html`<div class="bill"><div class="dateblock${d < 0 ? ' late' : d <= 7 ? ' due' : ''}">`,
      html`<span>${due ? monthWord(due.getMonth(), true) : ''}</span><b>${due ? due.getDate() : ''}</b></div>`,
      html`<div class="bill-main"><div class="bill-title"><span class="title">${b.name}</span>`,
      b.scope === 'business' ? html` <span class="pill biz">Business</span>` : '',
      html`</div><div class="muted small">${repeatWords(b.repeat_months)}${b.note ? ' · ' + b.note : ''}</div>`,
      html`<div class="bill-actions"><button type="button" class="btn small" data-pay="${b.id}">Mark paid</button>`,
      html`<button type="button" class="btn small quiet" data-ebill="${b.id}">Edit</button></div></div>`,
      html`<div class="bill-amt"><b class="num">${fmt(b.amount)}</b>${pill}</div></div>`,
    ]}`;
  }

  function goalBlock(g) {
    const p = g.target > 0 ? Math.min(100, (g.saved / g.target) * 100) : 0;
    const left = g.target - g.saved;
    const facts = [sentenceText('{saved} of {target}', { saved: fmt(g.saved), target: fmt(g.target) })];
    if (g.due_date) {
      const d = daysUntil(g.due_date);
      facts.push(d >= 0 ? daysLeft(d) : inOwnersLanguage('past due'));
      if (left > 0 && d > 0) facts.push(sentenceText('put aside {amount}/day', { amount: fmt(Math.ceil(left / d)) }));
    }
    const line = facts.join(' · ');
    return html`${[
      html`<div class="goal"><div class="goal-top"><span class="title">${g.name}</span><span class="goal-pct">${Math.round(p)}%</span></div>`,
      html`<div class="progress"><i style="width:${p.toFixed(2)}%"></i></div>`,
      html`<div class="goal-foot"><span class="muted small">${line}</span><div class="goal-actions">`,
      html`<button type="button" class="btn small" data-add="${g.id}">+ Add money</button>`,
      html`<button type="button" class="btn small quiet" data-egoal="${g.id}">Edit</button></div></div></div>`,
    ]}`;
  }

  async function drawPlans() {
    const boot = state.boot;
    const bills = boot.bills || [];
    const goals = boot.goals || [];
    const page = $('#page');
    page.innerHTML = html`${[
      pageHead('Bills &amp; Goals', 'Never be surprised by rent or a subscription again.', html`${[
        html`<button type="button" class="btn primary" id="newBill">+ Bill</button>`,
        html`<button type="button" class="btn" id="newGoal">+ Goal</button>`,
      ]}`, true),
      html`<div class="grid two even"><section class="card"><h2>Bills</h2>${bills.length ? bills.map(billRow)
        : emptyState('calendar', 'No bills yet', 'Add rent, internet or a licence and Tindo reminds you before each one is due.', '', '')}`,
      html`</section><section class="card"><h2>Savings goals</h2>${goals.length ? goals.map(goalBlock)
        : emptyState('pie', 'No goals yet', 'Add one for rent, a laptop or emergency savings.', '', '')}`,
      note('Goals are money you\'ve decided to set aside. Adding money to a goal doesn\'t move it between accounts. ' +
        'It reminds you that it\'s already promised.'),
      html`</section></div>`,
    ]}`;
    const billOf = (id) => bills.find((b) => b.id === Number(id));
    const goalOf = (id) => goals.find((g) => g.id === Number(id));
    $('#newBill', page).onclick = () => openBill();
    $('#newGoal', page).onclick = () => openGoal();
    page.querySelector('.grid').onclick = async (e) => {
      const t = e.target.closest('[data-pay], [data-ebill], [data-add], [data-egoal]');
      if (!t) return;
      if (t.dataset.pay) openPay(billOf(t.dataset.pay));
      else if (t.dataset.ebill) openBill(billOf(t.dataset.ebill));
      else if (t.dataset.egoal) openGoal(goalOf(t.dataset.egoal));
      else addToGoal(goalOf(t.dataset.add));
    };
  }

  PAGES.plans = { label: 'Bills & Goals', icon: 'calendar', draw: drawPlans };

  async function addToGoal(goal) {
    if (!goal) return;
    const amount = await promptBox(sentenceText('Add money to {goal}', { goal: goal.name }), 'Amount (UGX)', true);
    if (!amount) return;
    try {
      await run(() => api('contribute_goal', { id: goal.id, amount }), 'Added to goal');
    } catch (e) {
      return;
    }
    goShow(state.page);
  }

  // Runs a window's command; on success the window closes and the screen is drawn again.
  async function saveAndRedraw(fn, okText, page) {
    try {
      await run(fn, okText);
    } catch (e) {
      return false;
    }
    closeModal();
    goShow(page || state.page);
    return true;
  }

  function openBill(bill) {
    const b = bill || {
      id: 0, name: '', amount: 0, next_due: todayText(), repeat_months: 1, category_id: null, account_id: null, scope: 'personal', note: '',
    };
    const repeats = REPEATS.some(([n]) => n === b.repeat_months) ? REPEATS : REPEATS.concat([[b.repeat_months, repeatWords(b.repeat_months)]]);
    const catOptions = [['', '—']].concat(cats('expense').map((c) => [c.id, esc(c.name)]));
    openModal(html`${[
      html`<h3>${bill ? 'Edit bill' : 'New bill'}</h3><form class="form" id="bf" autocomplete="off">`,
      html`<label class="field"><span>Name</span><input id="bName" autofocus placeholder="e.g. Rent, Internet, Licence" value="${b.name}"></label>`,
      html`<div class="row2"><label class="field"><span>Amount (UGX)</span><input id="bAmt" type="text" data-money value="${b.amount ? plain(b.amount) : ''}"></label>`,
      html`<label class="field"><span>Next due</span><input id="bDue" type="date" value="${b.next_due}"></label></div>`,
      html`<div class="row2"><label class="field"><span>Repeats</span>${raw(filterSelect('bRep', b.repeat_months, repeats))}</label>`,
      html`<label class="field"><span>Category</span>${raw(filterSelect('bCat', b.category_id === null ? '' : b.category_id, catOptions))}</label></div>`,
      html`<div class="row2"><label class="field"><span>Business or personal</span>`,
      html`${raw(filterSelect('bScope', b.scope === 'business' ? 'business' : 'personal', [['personal', 'Personal'], ['business', 'Business']]))}</label>`,
      html`<label class="field"><span>Note</span><input id="bNote" placeholder="e.g. USD 100" value="${b.note}"></label></div>`,
      html`<div class="modal-actions">${bill ? html`<button type="button" class="btn danger" id="bDel">Delete</button>` : html`<span></span>`}`,
      html`<div class="right"><button type="button" class="btn" id="bNo">Cancel</button><button type="submit" class="btn primary">Save</button></div></div></form>`,
    ]}`,
    (card) => {
      $('#bNo', card).onclick = closeModal;
      $('#bf', card).onsubmit = async (e) => {
        e.preventDefault();
        const cat = $('#bCat', card).value;
        const next = Object.assign({}, b, {
          name: $('#bName', card).value,
          amount: toInt($('#bAmt', card).value),
          next_due: $('#bDue', card).value,
          repeat_months: Number($('#bRep', card).value),
          category_id: cat ? Number(cat) : null,
          scope: $('#bScope', card).value,
          note: $('#bNote', card).value,
        });
        try {
          await run(() => api('save_bill', { bill: next }), 'Bill saved');
        } catch (x) {
          return;
        }
        quietly('reminders_tick');
        closeModal();
        goShow(state.page);
      };
      if (bill) $('#bDel', card).onclick = () => saveAndRedraw(() => api('delete_bill', { id: b.id }), 'Bill removed');
    });
  }

  function openPay(bill) {
    if (!bill) return;
    const accounts = (state.boot && state.boot.accounts) || [];
    const chosen = accounts.some((a) => a.id === bill.account_id) ? bill.account_id : accounts.length ? accounts[0].id : '';
    const from = accounts.map((a) => [a.id, esc(a.name) + ' (' + esc(compact(a.balance)) + ')']);
    openModal(html`${[
      html`<h3>${sentence('Pay {bill}', { bill: bill.name })}</h3><form class="form" id="pf" autocomplete="off">`,
      html`<label class="field"><span>Amount paid</span><input id="pAmt" type="text" data-money autofocus value="${bill.amount ? plain(bill.amount) : ''}"></label>`,
      html`<label class="field"><span>Paid from</span>${raw(filterSelect('pAcc', chosen, from))}</label>`,
      html`<label class="field"><span>Date</span><input id="pDate" type="date" value="${todayText()}"></label>`,
      html`<p class="muted small">This records the payment and moves the bill to its next due date.</p>`,
      html`<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn" id="pNo">Cancel</button>`,
      html`<button type="submit" class="btn primary">Record payment</button></div></div></form>`,
    ]}`,
    (card) => {
      $('#pNo', card).onclick = closeModal;
      $('#pf', card).onsubmit = (e) => {
        e.preventDefault();
        const args = { id: bill.id, accountId: Number($('#pAcc', card).value), amount: toInt($('#pAmt', card).value), date: $('#pDate', card).value };
        saveAndRedraw(() => api('pay_bill', args), 'Payment recorded');
      };
    });
  }

  function openGoal(goal) {
    const g = goal || { id: 0, name: '', target: 0, due_date: null, saved: 0 };
    openModal(html`${[
      html`<h3>${goal ? 'Edit goal' : 'New goal'}</h3><form class="form" id="gf" autocomplete="off">`,
      html`<label class="field"><span>Name</span><input id="gName" autofocus placeholder="e.g. Rent fund, New laptop" value="${g.name}"></label>`,
      html`<div class="row2"><label class="field"><span>Target (UGX)</span><input id="gT" type="text" data-money value="${g.target ? plain(g.target) : ''}"></label>`,
      html`<label class="field"><span>Already set aside</span><input id="gS" type="text" data-money value="${g.saved ? plain(g.saved) : ''}"></label></div>`,
      html`<label class="field"><span>Deadline</span><input id="gD" type="date" value="${g.due_date || ''}"></label>`,
      html`<div class="modal-actions">${goal ? html`<button type="button" class="btn danger" id="gDel">Remove</button>` : html`<span></span>`}`,
      html`<div class="right"><button type="button" class="btn" id="gNo">Cancel</button><button type="submit" class="btn primary">Save</button></div></div></form>`,
    ]}`,
    (card) => {
      $('#gNo', card).onclick = closeModal;
      $('#gf', card).onsubmit = (e) => {
        e.preventDefault();
        const next = {
          id: g.id,
          name: $('#gName', card).value,
          target: toInt($('#gT', card).value),
          saved: toInt($('#gS', card).value),
          due_date: $('#gD', card).value || null,
        };
        saveAndRedraw(() => api('save_goal', { goal: next }), 'Goal saved');
      };
      if (goal) $('#gDel', card).onclick = () => saveAndRedraw(() => api('archive_goal', { id: g.id }), 'Goal removed');
    });
  }

  Tindo.plans = { saveAndRedraw };
})();
