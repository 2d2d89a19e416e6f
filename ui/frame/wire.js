// Wiring of the frame, the More sheet and the keyboard.
'use strict';

const MORE_GROUPS = [
  { title: 'Sell and collect', pages: ['sell', 'orders', 'sms'] },
  { title: 'Plan ahead', pages: ['forecast', 'budgets', 'plans', 'report'] },
  { title: 'Your books', pages: ['accounts', 'history'] },
  { title: 'Tindo', pages: ['ask', 'help', 'settings'] },
];

function resetFilter() {
  state.filter = { search: '', kind: '', scope: '', account_id: '', category_id: '' };
}

// Menu and link presses: a failed read shows the back end's text.
function goShow(page) {
  return go(page).catch((e) => toast(String(e), true));
}

// Redraws `page` at the end of a long flow, unless the owner went elsewhere meanwhile.
function goShowIfStill(page) {
  return stillOn(page) ? goShow(page) : Promise.resolve();
}

function openMore() {
  const tabs = tabScreens();
  const menu = $$('#nav [data-page]').filter((b) => !tabs.includes(b.dataset.page));
  const named = new Set(MORE_GROUPS.flatMap((g) => g.pages));
  const groups = MORE_GROUPS.map((g, gi) => {
    const own = g.pages.map((p) => menu.find((b) => b.dataset.page === p)).filter(Boolean);
    const rest = gi === MORE_GROUPS.length - 1 ? menu.filter((b) => !named.has(b.dataset.page)) : [];
    return { title: g.title, buttons: own.concat(rest) };
  }).filter((g) => g.buttons.length);
  const entry = (b) => {
    const label = Array.from(b.childNodes).filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.nodeValue).join('').trim();
    const ic = $('.ic', b);
    // The menu button's icon is the page's own drawing.
    return html`<button type="button" data-more="${b.dataset.page}"${b.dataset.page === state.page ? raw(' class="active"') : ''}><span class="ic">${
      raw(ic ? ic.innerHTML : '')}</span><span>${label}</span>${icon('chevR', 'chev')}</button>`;
  };
  const group = (g) => html`<div class="more-group"><span class="over">${g.title}</span><div class="more-list">${g.buttons.map(entry)}</div></div>`;
  openModal(html`<h3>More</h3>${groups.map(group)}`,
  (card) => {
    $$('[data-more]', card).forEach((b) => {
      b.onclick = () => {
        closeModal();
        goShow(b.dataset.more);
      };
    });
  });
}

function typingInField(el) {
  return !!el && (el.tagName === 'INPUT' || el.tagName === 'TEXTAREA' || el.tagName === 'SELECT' || el.isContentEditable);
}

// The side menu's buttons, in the menu's order, from the screens' own records.
function drawMenu() {
  $('#nav').innerHTML = html`${MENU.map((name, i) => html`<button type="button" data-page="${name}"${i === 0 ? raw(' class="active"') : ''}><span class="ic" data-icon="${
    PAGES[name].icon}"></span>${PAGES[name].label}</button>`)}`;
}

// Fills every `data-icon` holder under `root` with its drawing.
function drawIcons(root) {
  $$('[data-icon]', root).forEach((el) => { el.innerHTML = icon(el.dataset.icon); });
}

function wire() {
  drawMenu();
  document.addEventListener('click', (e) => {
    const link = e.target.closest && e.target.closest('[data-go]');
    if (!link) return;
    e.preventDefault();
    goShow(link.dataset.go);
  });
  drawIcons(document);
  $$('#nav [data-page]').forEach((b) => {
    b.addEventListener('click', () => {
      if (b.dataset.page === 'transactions') resetFilter();
      goShow(b.dataset.page);
    });
  });
  $$('#tabbar [data-tab]').forEach((b) => {
    b.addEventListener('click', () => {
      const tab = b.dataset.tab;
      if (tab === 'add') return Tindo.transactions.openTx();
      if (tab === 'more') return openMore();
      if (tab === 'transactions') resetFilter();
      goShow(tab);
    });
  });
  $('#prevMonth').addEventListener('click', () => {
    state.month = shiftMonth(state.month, -1);
    goShow(state.page);
  });
  $('#nextMonth').addEventListener('click', () => {
    state.month = shiftMonth(state.month, 1);
    goShow(state.page);
  });
  $('#addBtn').addEventListener('click', () => Tindo.transactions.openTx());
  $('#quickExpense').addEventListener('click', () => Tindo.transactions.openTx(null, 'expense'));
  $('#quickIncome').addEventListener('click', () => Tindo.transactions.openTx(null, 'income'));
  document.addEventListener('keydown', (e) => {
    if (!$('#lock').classList.contains('hidden')) return;
    if (e.key === 'Escape') {
      dismissModal();
      return;
    }
    if (typingInField(document.activeElement) || modalOpen()) return;
    if (e.key === 'n' || e.key === 'N') {
      if (e.ctrlKey || e.metaKey || e.altKey) return;
      e.preventDefault();
      Tindo.transactions.openTx();
    } else if (e.key === 'ArrowLeft') {
      $('#prevMonth').click();
    } else if (e.key === 'ArrowRight') {
      $('#nextMonth').click();
    }
  });
  $('#page').addEventListener('click', (e) => {
    const press = e.target.closest && e.target.closest('[data-press]');
    if (!press) return;
    const target = document.getElementById(press.dataset.press);
    if (target) target.click();
  });
  $('#page').addEventListener('scroll', () => {
    $('.topbar').classList.toggle('scrolled', $('#page').scrollTop > 2);
  }, { passive: true });
}
