// The Transactions screen: a month's rows, searched and filtered.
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
    if (from < rows.length) body.insertAdjacentHTML('beforeend', rows.slice(from).map(txRow).join(''));
    if (end) end.remove();
    return;
  }
  let next = from;
  const watch = new IntersectionObserver((seen) => {
    if (!seen.some((e) => e.isIntersecting) || !body.isConnected) return;
    body.insertAdjacentHTML('beforeend', rows.slice(next, next + TX_MORE_ROWS).map(txRow).join(''));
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
  return counted(shown, 'The newest {n} of {all} are listed.', 'The newest {n} of {all} are listed.', plain(shown))
    .split('{all}').join(plain(count));
}

function showNextRows(n) {
  return counted(n, 'Show the next {n}', 'Show the next {n}', plain(n));
}

function txTitle(t) {
  if (t.payee) return t.payee;
  if (t.note) return t.note;
  if (t.kind === 'transfer') return 'Transfer';
  return t.category || '—';
}

// Each name its own piece, so the language layer can give a seeded account's name and "to".
function txAccountText(t) {
  return '<span>' + esc(t.account) + '</span>' + (t.kind === 'transfer' ? ' <span>to</span> <span>' + esc(t.to_account) + '</span>' : '');
}

function txRow(t) {
  const sign = t.kind === 'income' ? '+' : t.kind === 'expense' ? '\u2212' : '';
  const cls = t.kind === 'income' ? ' in' : t.kind === 'expense' ? ' out' : '';
  const meta = (t.payee && t.note ? '<span>' + esc(t.note) + '</span>' : '') +
    (t.scope === 'business' ? '<span class="pill biz">Business</span>' : '') +
    (t.fee ? '<span class="pill"><span>fee</span> ' + esc(plain(t.fee)) + '</span>' : '');
  const category = t.kind === 'transfer'
    ? '<span class="muted">Moved money</span>'
    : t.category
      ? '<span class="chip tx-cat"><i class="dot" style="background:' + safeColor(t.color) + '"></i>' + esc(t.category) + '</span>'
      : '<span class="muted">Uncategorised</span>';
  return '<tr data-id="' + esc(t.id) + '">' +
    '<td class="c-hide num">' + esc(niceDate(t.date)) + '</td>' +
    '<td class="c-main"><div class="title">' + esc(txTitle(t)) + '</div>' + (meta ? '<div class="tx-meta muted small">' + meta + '</div>' : '') + '</td>' +
    '<td class="c-meta"><span class="only-phone-i">' + esc(niceDate(t.date)) + ' · </span>' + category +
    '<span class="only-phone-i"> · ' + txAccountText(t) + '</span></td>' +
    '<td class="c-hide">' + txAccountText(t) + '</td>' +
    '<td class="amt c-amt' + cls + '">' + sign + esc(plain(t.amount)) + '</td>' +
    '<td class="c-hide"><div class="row-actions"><button type="button" class="btn small" data-edit>Edit</button>' +
    '<button type="button" class="btn small danger" data-del>Delete</button></div></td></tr>';
}

function filterSelect(id, current, options) {
  return '<select id="' + id + '">' + options.map(([v, label]) => '<option value="' + esc(v) + '"' +
    (String(v) === String(current) ? ' selected' : '') + '>' + label + '</option>').join('') + '</select>';
}

async function deleteTx(t) {
  const yes = await confirmBox('Delete this ' + t.kind + ' of ' + fmt(t.amount) + '?', 'Delete');
  if (!yes) return;
  try {
    await run(() => api('delete_transaction', { id: t.id }), 'Deleted');
  } catch (e) {
    return;
  }
  goShow(state.page);
}

async function drawTransactions(screen = IN_PLACE) {
  clearTimeout(txSearchTimer);
  const range = monthRange(state.month);
  const f = state.filter;
  const filter = {
    from: range.from,
    to: range.to,
    search: f.search || null,
    kind: f.kind || null,
    scope: f.scope || null,
    account_id: f.account_id ? Number(f.account_id) : null,
    category_id: f.category_id ? Number(f.category_id) : null,
  };
  const key = JSON.stringify(filter);
  if (txWanted.key !== key) txWanted = { key, limit: TX_PAGE_ROWS };
  const limit = txWanted.limit;
  const [rows, totals] = await Promise.all([
    screen.api('list_transactions', { filter: limit > TX_PAGE_ROWS ? { ...filter, limit } : filter }),
    screen.api('transaction_totals', { filter }),
  ]);
  if (!stillOn('transactions')) return;
  const boot = state.boot;
  // Money out counts every fee of the listed movements (a withdrawal's too), as the overview does.
  const line = '<span>' + esc(counted(totals.count, '{n} in {month}', '{n} in {month}', plain(totals.count))
    .split('{month}').join(monthName(state.month))) + '</span> · <span class="in">' + esc(fmt(totals.income)) +
    ' <span>in</span></span> · <span class="out">' + esc(fmt(totals.expense)) + ' <span>out</span></span> <span class="fees-note">(fees included)</span>';
  const more = totals.count > rows.length
    ? '<p class="callout small tx-more"><span>' + esc(newestListed(rows.length, totals.count)) + '</span> ' +
      '<button type="button" class="btn small" id="txMore">' + esc(showNextRows(Math.min(TX_PAGE_ROWS, totals.count - rows.length))) +
      '</button> <span>or narrow the search.</span></p>'
    : '';
  const filters = '<div class="filters">' +
    '<input id="fSearch" type="search" autocomplete="off" placeholder="Search payee, note or category…" value="' + esc(f.search) + '">' +
    filterSelect('fKind', f.kind, [['', 'All types'], ['expense', 'Expenses'], ['income', 'Income'], ['transfer', 'Transfers']]) +
    filterSelect('fScope', f.scope, [['', 'Business + personal'], ['business', 'Business only'], ['personal', 'Personal only']]) +
    filterSelect('fAcc', f.account_id, [['', 'All accounts']].concat((boot.accounts || []).map((a) => [a.id, esc(a.name)]))) +
    filterSelect('fCat', f.category_id, [['', 'All categories']].concat((boot.categories || []).map((c) => [c.id, esc(c.name)]))) +
    '</div>';
  const list = rows.length
    ? '<div class="table-wrap cards tx-table"><table><thead><tr><th>Date</th><th>Details</th><th>Category</th><th>Account</th>' +
      '<th class="amt">Amount</th><th></th></tr></thead><tbody>' + rows.slice(0, TX_FIRST_ROWS).map(txRow).join('') +
      '</tbody></table></div>' + (rows.length > TX_FIRST_ROWS ? '<div class="tx-end" aria-hidden="true"></div>' : '')
    : emptyState('receipt', 'No transactions match',
      addSentence('Change the filters or press {add} to add one.', 'Change the filters or tap {add} to add one.'));
  const page = $('#page');
  page.innerHTML = pageHead('Transactions', line, '<button type="button" class="btn" id="exportCsv">' + icon('download') +
    '<span>Export CSV</span></button>') + filters + more + list;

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
  const byId = new Map(rows.map((t) => [String(t.id), t]));
  const body = $('tbody', page);
  if (body) {
    appendTxRows(body, rows, TX_FIRST_ROWS);
    body.onclick = (e) => {
      const tr = e.target.closest('tr[data-id]');
      const t = tr && byId.get(tr.dataset.id);
      if (!t) return;
      if (e.target.closest('[data-del]')) deleteTx(t);
      else if (e.target.closest('[data-edit]') || !e.target.closest('button, a, input, select')) openTx(t);
    };
  }
}

PAGES.transactions = { label: 'Transactions', icon: 'list', draw: drawTransactions };
