// History: what was added, changed and deleted.
(function () {
  'use strict';

  const HIST_FILTERS = [
    ['', 'Everything'], ['transactions', 'Transactions'], ['receivables', 'Money owed'], ['orders', 'Orders'],
    ['clients', 'Clients'], ['accounts', 'Accounts'], ['bills', 'Bills'], ['goals', 'Goals'], ['invoices', 'Invoices'],
  ];
  const HIST_WORD = { add: 'Added', edit: 'Changed', delete: 'Deleted' };

  function historyEntry(e) {
    const action = String(e.action || '');
    const word = Object.prototype.hasOwnProperty.call(HIST_WORD, action) ? HIST_WORD[action] : action;
    // A changed date reads as the page writes dates; "(none)" and any other text stay as they came.
    const value = (c, v) => (c.date && niceDate(v)) || v;
    const change = (c) => html`<li><span class="muted"><span>${c.field}</span>:</span> <s>${value(c, c.before)}</s> → <b>${value(c, c.after)}</b></li>`;
    const changes = (e.changes || []).length ? html`<ul class="hist-changes">${e.changes.map(change)}</ul>` : '';
    const what = html`<div><span class="pill hist-${action.replace(/[^a-z]/g, '')}">${word}</span> <span class="muted small">${e.what}</span></div>`;
    const restore = e.can_restore ? html`<button type="button" class="btn small" data-restore="${e.id}">Put back</button>` : html`<span></span>`;
    return html`<div class="hist-row"><span class="hist-time">${String(e.at || '').slice(11, 16)}</span><div class="hist-body">${what}${
      html`<div class="hist-sum">${backSentence(e.summary_line)}</div>`}${changes}</div>${restore}</div>`;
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
    list.innerHTML = html`${entries.map((e) => {
      const d = String(e.at || '').slice(0, 10);
      const head = d !== day && html`<div class="hist-day">${niceDate(d)}</div>`;
      day = d;
      return html`${head}${historyEntry(e)}`;
    })}`;
    more.innerHTML = state.histMore !== null && state.histMore !== undefined
      ? html`<button type="button" class="btn" id="histMore">Show older</button>` : '';
  }

  async function drawHistory(screen = IN_PLACE) {
    const filter = state.histFilter || '';
    const r = await screen.api('history', { before: null, filter });
    if (!stillOn('history')) return;
    state.hist = r.entries || [];
    state.histMore = r.more === undefined ? null : r.more;
    const page = $('#page');
    const show = html`<label class="field hist-show"><span>Show</span>${filterSelect('histFilter', filter, HIST_FILTERS)}</label>`;
    page.innerHTML = html`${pageHead('History', 'Everything added, changed or deleted in Tindo on this device, newest first', show, true)}${
      html`<section class="card"><div id="histList"></div><div id="histMoreWrap" class="hist-more"></div></section>`}`;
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

  Tindo.history = {};
})();
