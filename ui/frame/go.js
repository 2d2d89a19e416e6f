// Changing screen: start data, `go`, the entrance of a new screen and the phone's Back.
'use strict';

// The line under the brand while no business name is saved, in the word of the owner's money.
const BRAND_LINES = { shilling: 'Track every shilling', franc: 'Track every franc' };

// `fresh` is start data just read, which saves asking for it again.
async function refresh(fresh) {
  const boot = fresh || await api('bootstrap');
  state.boot = boot;
  // The language first, so the month is named in it from the first screen on.
  if (window.TindoI18n) window.TindoI18n.use(boot.locale && boot.locale.language, cur());
  const total = (boot.accounts || []).reduce((sum, a) => sum + (Number(a.balance) || 0), 0);
  $('#sideBalance').textContent = fmt(total);
  $('#monthLabel').textContent = monthName(state.month);
  const name = boot.business && boot.business.name ? boot.business.name : '';
  $('.brand-sub').textContent = name || BRAND_LINES[ownerCountry().unit];
}

function cats(kind) {
  return ((state.boot && state.boot.categories) || []).filter((c) => c.kind === kind);
}

function catById(id) {
  return ((state.boot && state.boot.categories) || []).find((c) => c.id === id);
}

function accById(id) {
  return ((state.boot && state.boot.accounts) || []).find((a) => a.id === id);
}

// The screens the phone's tab bar holds itself, as index.html lists them; the others are under More.
function tabScreens() {
  return $$('#tabbar [data-tab]').map((b) => b.dataset.tab).filter((tab) => PAGES[tab]);
}

// Shows the frame, held out of view until a screen is drawn in it (base.css).
function showFrame() {
  document.documentElement.classList.add('drawn');
}

// Holds the frame out of layout beneath a cover that hides it whole, until `uncoverFrame`.
function coverFrame() {
  document.documentElement.classList.add('covered');
}

function uncoverFrame() {
  document.documentElement.classList.remove('covered');
}

let overtake = null; // resolves the wait of a drawing that a newer change of screen overtook

async function go(page, boot) {
  const seq = ++goSeq;
  if (overtake) overtake();
  const overtaken = new Promise((resolve) => { overtake = resolve; });
  const entrance = page !== state.page || !state.shown;
  const left = page !== state.page && PAGES[state.page];
  if (left && left.leave) left.leave();
  state.page = page;
  $('.topbar').classList.toggle('no-month', !MONTH_PAGES.includes(page));
  $$('#nav [data-page]').forEach((b) => b.classList.toggle('active', b.dataset.page === page));
  const more = !tabScreens().includes(page);
  $$('#tabbar [data-tab]').forEach((b) => {
    const tab = b.dataset.tab;
    b.classList.toggle('active', tab === page || (tab === 'more' && more));
  });

  const stale = await Promise.race([refresh(boot).then(() => false), overtaken.then(() => true)]);
  if (stale || seq !== goSeq) return;
  const shown = PAGES[page] || PAGES.overview;
  const drawing = Promise.resolve(shown.draw(screenOf(seq)));
  const overtakenWhileDrawing = await Promise.race([drawing.then(() => false), overtaken.then(() => true)]);
  if (overtakenWhileDrawing || seq !== goSeq) return;
  showFrame();
  if (entrance) enter();
  state.shown = true;
  syncBack();
}

const RISE_BLOCKS = '.hero, .quick-actions, .wallets, .set-hero, .summary, .banner, .card, .table-wrap, .sec, .sell-grid, .note';
let enterTimer = null;

// Whether the screen was scrolled since the last entrance. Setting the scroll position lays
// the whole page out at once, in the middle of drawing it; a screen never scrolled (the first
// one, most of all) needs no reset and leaves the layout to the next frame.
let pageScrolled = false;
$('#page').addEventListener('scroll', () => { pageScrolled = true; }, { passive: true });

function enter() {
  const page = $('#page');
  const blocks = $$(RISE_BLOCKS, page).filter((el) => {
    const outer = el.parentElement && el.parentElement.closest('.card, .summary, .table-wrap, .hero');
    return !outer || !page.contains(outer);
  });
  blocks.forEach((el, i) => {
    if (i < 10) {
      el.classList.add('rise');
      el.style.setProperty('--i', i);
    }
  });
  // Restarting the entrance needs a layout between taking the class off and putting it back;
  // the first screen has no entrance running, and skips that extra layout of the whole page.
  if (page.classList.contains('enter')) {
    page.classList.remove('enter');
    void page.offsetWidth;
  }
  page.classList.add('enter');
  if (pageScrolled) {
    page.scrollTop = 0;
    pageScrolled = false;
  }
  clearTimeout(enterTimer);
  enterTimer = setTimeout(() => page.classList.remove('enter'), 1900);
  countUp(page);
}

let backDepth = 0; // history entries the page added
let skipPop = 0; // history steps the page caused itself
let syncLater = false; // a change waits for the page's own step back to land

function syncBack() {
  // A step back runs later; an entry pushed before it lands would be the one it removes.
  if (skipPop > 0) {
    syncLater = true;
    return;
  }
  const wanted = (state.page !== 'overview' ? 1 : 0) + (modalOpen() ? 1 : 0);
  while (backDepth < wanted) {
    history.pushState({ tindo: backDepth + 1 }, '');
    backDepth++;
  }
  if (backDepth > wanted) {
    skipPop++;
    history.go(wanted - backDepth);
    backDepth = wanted;
  }
}

window.addEventListener('popstate', () => {
  if (skipPop > 0) {
    skipPop--;
    if (skipPop === 0 && syncLater) {
      syncLater = false;
      syncBack();
    }
    return;
  }
  backDepth = Math.max(0, backDepth - 1);
  if (modalOpen()) {
    if (modalHeld) {
      syncBack(); // a held window stays; put its entry back
      return;
    }
    dismissModal();
  } else if (state.page !== 'overview') {
    go('overview').catch((e) => toast(String(e), true));
  }
});
