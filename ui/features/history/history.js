// History: what was added, changed and deleted.
'use strict';

const HIST_FILTERS = [
  ['', 'Everything'], ['transactions', 'Transactions'], ['receivables', 'Money owed'], ['orders', 'Orders'],
  ['clients', 'Clients'], ['accounts', 'Accounts'], ['bills', 'Bills'], ['goals', 'Goals'], ['invoices', 'Invoices'],
];
const HIST_WORD = { add: 'Added', edit: 'Changed', delete: 'Deleted' };

function historyEntry(e) {
  const action = String(e.action || '');
  const word = Object.prototype.hasOwnProperty.call(HIST_WORD, action) ? HIST_WORD[action] : esc(action);
  // A changed date reads as the page writes dates; "(none)" and any other text stay as they came.
  const value = (c, v) => (c.date && niceDate(v)) || v;
  const changes = (e.changes || []).length
    ? '<ul class="hist-changes">' + e.changes.map((c) => '<li><span class="muted"><span>' + esc(c.field) + '</span>:</span> <s>' +
      esc(value(c, c.before)) + '</s> → <b>' + esc(value(c, c.after)) + '</b></li>').join('') + '</ul>'
    : '';
  return '<div class="hist-row"><span class="hist-time">' + esc(String(e.at || '').slice(11, 16)) + '</span>' +
    '<div class="hist-body"><div><span class="pill hist-' + esc(action.replace(/[^a-z]/g, '')) + '">' + word + '</span> ' +
    '<span class="muted small">' + esc(e.what) + '</span></div><div class="hist-sum">' + esc(backSentence(e.summary_line)) + '</div>' + changes + '</div>' +
    (e.can_restore ? '<button type="button" class="btn small" data-restore="' + esc(e.id) + '">Put back</button>' : '<span></span>') + '</div>';
}

function renderHistory() {
  const list = $('#histList');
  const more = $('#histMoreWrap');
  if (!list || !more) return;
  const entries = state.hist || [];
  if (!entries.length) {
    list.innerHTML = emptyState('history', 'Nothing here yet', 'Each time you add, change or delete something, it shows up here.', '', '');
    more.innerHTML = '';
    return;
  }
  let day = '';
  list.innerHTML = entries.map((e) => {
    const d = String(e.at || '').slice(0, 10);
    const head = d !== day ? '<div class="hist-day">' + esc(niceDate(d)) + '</div>' : '';
    day = d;
    return head + historyEntry(e);
  }).join('');
  more.innerHTML = state.histMore !== null && state.histMore !== undefined
    ? '<button type="button" class="btn" id="histMore">Show older</button>' : '';
}

async function drawHistory(screen = IN_PLACE) {
  const filter = state.histFilter || '';
  const r = await screen.api('history', { before: null, filter });
  if (!stillOn('history')) return;
  state.hist = r.entries || [];
  state.histMore = r.more === undefined ? null : r.more;
  const page = $('#page');
  page.innerHTML = pageHead('History', 'Everything added, changed or deleted in Tindo on this device, newest first',
    '<label class="field hist-show"><span>Show</span>' + filterSelect('histFilter', filter, HIST_FILTERS) + '</label>', true) +
    '<section class="card"><div id="histList"></div><div id="histMoreWrap" class="hist-more"></div></section>';
  renderHistory();
  $('#histFilter', page).onchange = (e) => {
    state.histFilter = e.target.value;
    drawHistory().catch(() => {});
  };
  $('#histMoreWrap', page).onclick = async (e) => {
    if (!e.target.closest('#histMore')) return;
    let older;
    try {
      older = await api('history', { before: state.histMore, filter });
    } catch (x) {
      return;
    }
    if (!stillOn('history')) return;
    state.hist = (state.hist || []).concat(older.entries || []);
    state.histMore = older.more === undefined ? null : older.more;
    renderHistory();
  };
  $('#histList', page).onclick = async (e) => {
    const b = e.target.closest('[data-restore]');
    if (!b) return;
    try {
      await run(() => api('restore_from_history', { id: Number(b.dataset.restore) }), 'Put back');
    } catch (x) {
      return;
    }
    try {
      await refresh();
      if (stillOn('history')) await drawHistory();
    } catch (x) {
      toast(String(x), true);
    }
  };
}

PAGES.history = { label: 'History', icon: 'history', draw: drawHistory };
