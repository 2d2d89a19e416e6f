// The Transactions screen: a month's rows, searched and filtered.
(function () {
  'use strict';

  let txSearchTimer = null;
  // What the owner has typed into the search box and not yet searched for, with the filter it
  // belongs to: a drawing that lands meanwhile keeps it in the new box and searches for it once
  // typing stops. A new filter (the menu's Transactions entry) forgets it.
  let txTyped = null;
  const TX_SEARCH_WAIT_MS = 250;

  // A month can list a thousand rows: the screen shows with the first rows, enough to fill a
  // tall window, and the next ones are added as the owner scrolls towards the end of the list,
  // so a change of screen never waits for rows nobody can see yet.
  const TX_FIRST_ROWS = 40;
  const TX_MORE_ROWS = 200;
  // The back end lists the newest thousand rows of a filter unless asked for more; the head line
  // counts every row. "Show more" asks for the next thousand too, for this month and filter only.
  const TX_PAGE_ROWS = 1000;
  let txWanted = { key: '', limit: TX_PAGE_ROWS };

  function appendTxRows(body, rows, from) {
    const end = $('.tx-end', $('#page'));
    if (!end || from >= rows.length || typeof IntersectionObserver !== 'function') {
      if (from < rows.length) body.insertAdjacentHTML('beforeend', html`${rows.slice(from).map(txRow)}`);
      if (end) end.remove();
      return;
    }
    let next = from;
    const watch = new IntersectionObserver((seen) => {
      if (!seen.some((e) => e.isIntersecting) || !body.isConnected) return;
      body.insertAdjacentHTML('beforeend', html`${rows.slice(next, next + TX_MORE_ROWS).map(txRow)}`);
      next += TX_MORE_ROWS;
      if (next >= rows.length) {
        watch.disconnect();
        end.remove();
        return;
      }
      // The observer speaks only when the end crosses into view or out of it: an owner who
      // reached the new end before it was measured out of view would hear nothing more. Watching
      // it afresh reports where it stands now.
      watch.unobserve(end);
      watch.observe(end);
    }, { root: $('#page'), rootMargin: '0px 0px 800px 0px' });
    watch.observe(end);
  }

  // The note over a list that stops before the last matching row, and its button.
  function newestListed(shown, count) {
    return counted(shown, 'The newest {n} of {all} are listed.', 'The newest {n} of {all} are listed.', { n: plain(shown), all: plain(count) });
  }

  function showNextRows(n) {
    return counted(n, 'Show the next {n}', 'Show the next {n}', { n: plain(n) });
  }

  function txTitle(t) {
    if (t.payee) return t.payee;
    if (t.note) return t.note;
    if (t.kind === 'transfer') return 'Transfer';
    return t.category || '—';
  }

  // Each name its own piece, so the language layer can give a seeded account's name.
  function txAccountText(t) {
    if (t.kind !== 'transfer') return html`<span>${t.account}</span>`;
    return sentence('{account} to {to_account}', { account: html`<span>${t.account}</span>`, to_account: html`<span>${t.to_account}</span>` });
  }

  function txRow(t) {
    const sign = t.kind === 'income' ? '+' : t.kind === 'expense' ? '\u2212' : '';
    const cls = t.kind === 'income' ? ' in' : t.kind === 'expense' ? ' out' : '';
    const meta = [
      t.payee && t.note && html`<span>${t.note}</span>`,
      t.scope === 'business' && html`<span class="pill biz">Business</span>`,
      t.fee && html`<span class="pill">${sentence('fee {amount}', { amount: plain(t.fee) })}</span>`,
    ].filter(Boolean);
    const category = t.kind === 'transfer'
      ? html`<span class="muted">Moved money</span>`
      : t.category
        ? html`<span class="chip tx-cat"><i class="dot" style="background:${safeColor(t.color)}"></i>${t.category}</span>`
        : html`<span class="muted">Uncategorised</span>`;
    const actions = html`<div class="row-actions"><button type="button" class="btn small" data-edit>Edit</button>${
      html`<button type="button" class="btn small danger" data-del>Delete</button>`}</div>`;
    return html`<tr data-id="${t.id}">${[
      html`<td class="c-hide num">${niceDate(t.date)}</td>`,
      html`<td class="c-main"><div class="title">${txTitle(t)}</div>${meta.length ? html`<div class="tx-meta muted small">${meta}</div>` : ''}</td>`,
      html`<td class="c-meta"><span class="only-phone-i">${niceDate(t.date)} · </span>${category}<span class="only-phone-i"> · ${txAccountText(t)}</span></td>`,
      html`<td class="c-hide">${txAccountText(t)}</td>`,
      html`<td class="amt c-amt${cls}">${sign}${plain(t.amount)}</td>`,
      html`<td class="c-hide">${actions}</td>`,
    ]}</tr>`;
  }

  // The question before a movement is deleted, one whole sentence per kind.
  const DELETE_QUESTIONS = {
    expense: 'Delete this expense of {amount}?',
    income: 'Delete this income of {amount}?',
    transfer: 'Delete this transfer of {amount}?',
  };

  async function deleteTx(t) {
    const question = DELETE_QUESTIONS[t.kind] || 'Delete this ' + t.kind + ' of {amount}?';
    const yes = await confirmBox(sentence(question, { amount: fmt(t.amount) }), 'Delete');
    if (!yes) return;
    try {
      await run(() => api('delete_transaction', { id: t.id }), 'Deleted');
    } catch (e) {
      return;
    }
    goShow(state.page);
  }

  // The owner's filter `f` on the month on show, as `list_transactions` and
  // `transaction_totals` take it.
  function monthFilter(f) {
    const range = monthRange(state.month);
    return {
      from: range.from,
      to: range.to,
      search: f.search || null,
      kind: f.kind || null,
      scope: f.scope || null,
      account_id: f.account_id ? Number(f.account_id) : null,
      category_id: f.category_id ? Number(f.category_id) : null,
    };
  }

  // The head line: how many rows match, money in and money out.
  function totalsLine(totals) {
    // Money out counts every fee of the listed movements (a withdrawal's too), as the overview does.
    const count = counted(totals.count, '{n} in {month}', '{n} in {month}', { n: plain(totals.count), month: monthName(state.month) });
    return html`<span>${count}</span> · <span class="in">${sentence('{amount} in', { amount: fmt(totals.income) })}</span> · ${
      html`<span class="out">${sentence('{amount} out', { amount: fmt(totals.expense) })}</span> <span class="fees-note">(fees included)</span>`}`;
  }

  function filtersBar(f, boot) {
    return html`<div class="filters">${[
      html`<input id="fSearch" type="search" autocomplete="off" placeholder="Search payee, note or category…" value="${f.search}">`,
      filterSelect('fKind', f.kind, [['', 'All types'], ['expense', 'Expenses'], ['income', 'Income'], ['transfer', 'Transfers']]),
      filterSelect('fScope', f.scope, [['', 'Business + personal'], ['business', 'Business only'], ['personal', 'Personal only']]),
      filterSelect('fAcc', f.account_id, [['', 'All accounts']].concat((boot.accounts || []).map((a) => [a.id, html`${a.name}`]))),
      filterSelect('fCat', f.category_id, [['', 'All categories']].concat((boot.categories || []).map((c) => [c.id, html`${c.name}`]))),
    ]}</div>`;
  }

  // The rows listed, the first of them at once, or the empty state.
  function txList(rows) {
    const head = html`<thead><tr><th>Date</th><th>Details</th><th>Category</th><th>Account</th><th class="amt">Amount</th><th></th></tr></thead>`;
    return rows.length
      ? html`<div class="table-wrap cards tx-table"><table>${head}<tbody>${rows.slice(0, TX_FIRST_ROWS).map(txRow)}</tbody></table></div>${
        rows.length > TX_FIRST_ROWS && html`<div class="tx-end" aria-hidden="true"></div>`}`
      : emptyState('receipt', 'No transactions match',
        addSentence('Change the filters or press {add} to add one.', 'Change the filters or tap {add} to add one.'));
  }

  // The filter selects and the search box (`f` the filter drawn); the search waits until typing
  // stops.
  function wireFilters(page, f, redraw) {
    [['fKind', 'kind'], ['fScope', 'scope'], ['fAcc', 'account_id'], ['fCat', 'category_id']].forEach(([id, key]) => {
      $('#' + id, page).onchange = (e) => {
        state.filter[key] = e.target.value;
        redraw();
      };
    });
    const search = $('#fSearch', page);
    const searchLater = () => {
      clearTimeout(txSearchTimer);
      txSearchTimer = setTimeout(() => {
        if (!txTyped || txTyped.filter !== state.filter) return;
        state.filter.search = txTyped.text;
        txTyped = null;
        redraw();
      }, TX_SEARCH_WAIT_MS);
    };
    search.oninput = () => {
      txTyped = { filter: state.filter, text: search.value };
      searchLater();
    };
    if (txTyped && txTyped.filter === state.filter) {
      search.value = txTyped.text;
      search.focus({ preventScroll: true });
      search.setSelectionRange(search.value.length, search.value.length);
      searchLater();
    } else if (f.search) {
      search.focus({ preventScroll: true });
      search.setSelectionRange(search.value.length, search.value.length);
    }
  }

  // The rows after the first, as the owner scrolls, and a press on a row.
  function wireRows(page, rows) {
    const byId = new Map(rows.map((t) => [String(t.id), t]));
    const body = $('tbody', page);
    if (!body) return;
    appendTxRows(body, rows, TX_FIRST_ROWS);
    body.onclick = (e) => {
      const tr = e.target.closest('tr[data-id]');
      const t = tr && byId.get(tr.dataset.id);
      if (!t) return;
      if (e.target.closest('[data-del]')) deleteTx(t);
      else if (e.target.closest('[data-edit]') || !e.target.closest('button, a, input, select')) Tindo.transactions.openTx(t);
    };
  }

  async function drawTransactions(screen = IN_PLACE) {
    clearTimeout(txSearchTimer);
    const f = state.filter;
    const filter = monthFilter(f);
    const key = JSON.stringify(filter);
    if (txWanted.key !== key) txWanted = { key, limit: TX_PAGE_ROWS };
    const limit = txWanted.limit;
    const [rows, totals] = await Promise.all([
      screen.api('list_transactions', { filter: limit > TX_PAGE_ROWS ? { ...filter, limit } : filter }),
      screen.api('transaction_totals', { filter }),
    ]);
    if (!stillOn('transactions')) return;
    const next = html`<button type="button" class="btn small" id="txMore">${showNextRows(Math.min(TX_PAGE_ROWS, totals.count - rows.length))}</button>`;
    const more = totals.count > rows.length && html`<p class="callout small tx-more"><span>${newestListed(rows.length, totals.count)}</span> ${
      sentence('{button} or narrow the search.', { button: next })}</p>`;
    const exportButton = html`<button type="button" class="btn" id="exportCsv">${icon('download')}<span>Export CSV</span></button>`;
    const page = $('#page');
    page.innerHTML = html`${pageHead('Transactions', totalsLine(totals), exportButton)}${filtersBar(f, state.boot)}${more}${txList(rows)}`;

    $('#exportCsv', page).onclick = () => exportCsv().catch(() => {});
    // Through `go`, so a newer filter, search or month press overtakes a redraw still reading.
    const redraw = () => {
      if (stillOn('transactions')) goShow('transactions');
    };
    const moreButton = $('#txMore', page);
    if (moreButton) {
      moreButton.onclick = () => {
        if (txWanted.key === key) txWanted = { key, limit: limit + TX_PAGE_ROWS };
        redraw();
      };
    }
    wireFilters(page, f, redraw);
    wireRows(page, rows);
  }

  PAGES.transactions = { label: 'Transactions', icon: 'list', draw: drawTransactions };

  Tindo.transactions = { deleteTx };
})();
