// The overview: balance, wallets and the month's cards.
'use strict';

// The advisor's starter questions; the overview offers the first three.
const STARTERS = [
  'Where is my money going this month?',
  'Can I afford my next bills? What should I do first?',
  'How can I grow my profit?',
  'What are the three most important things I should do this week?',
];

function greeting() {
  const hour = new Date().getHours();
  if (hour < 12) return 'Good morning';
  return hour < 17 ? 'Good afternoon' : 'Good evening';
}

// A figure written in full and in short form; the phone shows the short one.
function twoWays(n) {
  const full = esc(fmt(n));
  return '<b title="' + full + '"><span class="full">' + full + '</span><span class="short">' + esc(compact(n)) + '</span></b>';
}

// The pill of a bill on the overview: late, today, soon or later.
function comingPill(d) {
  if (d < 0) return '<span class="pill bad">' + esc(daysLate(-d)) + '</span>';
  if (d === 0) return '<span class="pill warn">Today</span>';
  return '<span class="pill' + (d <= 7 ? ' warn' : '') + '">' + esc(inDays(d)) + '</span>';
}

function walletLine(w) {
  if (w.sms_balance !== null && w.sms_balance !== undefined) {
    const said = w.sms_balance === w.balance ? 'Same as your last SMS' : '<span>SMS says</span> <b>' + esc(fmt(w.sms_balance)) + '</b>';
    return said + (w.sms_date ? ' · ' + esc(shortDate(w.sms_date)) : '');
  }
  return w.kind === 'cash' ? 'Cash in hand' : 'Counted by Tindo';
}

function walletsBlock(wallets) {
  if (!wallets || !wallets.length) {
    return '<div class="setup-money"><div><b>Where do you keep your money?</b><p>Add Cash, Mobile Money and Bank ' +
      'with what is in each today. Tindo then counts every shilling for you.</p></div>' +
      '<button type="button" class="btn primary" id="setupMoney">Add my money</button></div>';
  }
  const tiles = wallets.map((w) => {
    const p = PROVIDERS[w.provider];
    return '<button type="button" class="wallet" data-go="accounts"' + (p ? ' style="--wb:' + p.bg + '"' : '') + '>' +
      '<span class="wallet-head">' + walletBadge(w.name, w.kind) + '<span class="wallet-name">' + esc(w.name) + '</span></span>' +
      '<b class="wallet-bal">' + esc(fmt(w.balance)) + '</b><span class="wallet-sub">' + walletLine(w) + '</span></button>';
  }).join('');
  return '<div class="sec sec-head"><span>Your money</span><a href="#" class="small" data-go="accounts">Manage</a></div>' +
    '<div class="wallets">' + tiles + '</div>';
}

function owedCard(owed) {
  const open = owed.open_count || 0;
  const late = owed.overdue_count || 0;
  return '<section class="card kpi owed-card">' +
    '<div><span class="label">Owed to you</span><b class="value">' + esc(fmt(owed.total_outstanding)) + '</b><span class="sub">' +
    (open > 0 ? esc(counted(open, '{n} payment still to come in', '{n} payments still to come in')) : 'Nobody owes you money right now') + '</span></div>' +
    '<div><span class="label">Overdue</span><b class="value' + (owed.overdue_total ? ' late' : '') + '">' +
    esc(fmt(owed.overdue_total)) + '</b><span class="sub">' +
    (late > 0 ? late + (late === 1 ? ' payment is late' : ' payments are late') : 'Nothing is late') + '</span></div>' +
    '<button type="button" class="btn" data-go="owed">See who owes you</button></section>';
}

function spendingCard(sum) {
  const spent = (sum.expense_by_category || []).filter((r) => r.amount > 0);
  const legend = spent.length
    ? spent.map((r) => {
      const share = sum.expense ? Math.round((r.amount / sum.expense) * 100) : 0;
      const inner = '<i class="dot" style="background:' + safeColor(r.color) + '"></i><span class="name">' + esc(r.name) +
        '</span><span class="amt">' + esc(plain(r.amount)) + '</span><span class="pct">' + share + '%</span>';
      return r.id === null || r.id === undefined
        ? '<div class="legend-row">' + inner + '</div>'
        : '<button type="button" class="legend-row" data-cat="' + esc(r.id) + '">' + inner + '</button>';
    }).join('')
    : '<p class="muted">Nothing spent yet this month.</p>';
  return '<section class="card"><h2>Where the money went</h2><div class="donut-wrap">' +
    donut(spent.map((r) => ({ name: r.name, amount: r.amount, color: safeColor(r.color) })), sum.expense) +
    '<div class="legend">' + legend + '</div></div></section>';
}

function insightsCard(sum) {
  const list = sum.insight_lines || [];
  return '<section class="card"><h2>What Tindo noticed</h2>' + (list.length
    ? '<ul class="insights">' + list.map((l) => '<li>' + esc(backSentence(l)) + '</li>').join('') + '</ul>'
    : '<p class="muted">Add a few transactions and insights will appear here.</p>') + '</section>';
}

function splitCard(sum) {
  const biz = sum.business_expense || 0;
  const own = sum.personal_expense || 0;
  const whole = biz + own || 1;
  const pct = (v) => ((v / whole) * 100).toFixed(2) + '%';
  return '<section class="card"><h2>Business vs personal</h2>' +
    '<div class="split"><i style="width:' + pct(biz) + ';background:#3b82f6"></i><i style="width:' + pct(own) + ';background:#ec4899"></i></div>' +
    '<div class="split-lines">' +
    '<div class="list-row"><span><i class="dot" style="background:#3b82f6"></i> Business spending</span><b>' + esc(fmt(biz)) + '</b></div>' +
    '<div class="list-row"><span><i class="dot" style="background:#ec4899"></i> Personal spending</span><b>' + esc(fmt(own)) + '</b></div>' +
    '<div class="list-row"><span>Business income</span><b class="in">' + esc(fmt(sum.business_income)) + '</b></div>' +
    '</div></section>';
}

function comingCard(boot) {
  const soon = (boot.bills || []).filter((b) => daysUntil(b.next_due) <= 45);
  const bills = soon.length
    ? soon.map((b) => '<div class="list-row coming"><span class="coming-name"><span class="title">' + esc(b.name) +
      '</span><span class="muted small">' + esc(niceDate(b.next_due)) + '</span></span><b class="num">' + esc(fmt(b.amount)) +
      '</b>' + comingPill(daysUntil(b.next_due)) + '</div>').join('')
    : '<p class="muted">No bills in the next 45 days.</p>';
  const goals = (boot.goals || []).map((g) => {
    const p = g.target > 0 ? Math.min(100, (g.saved / g.target) * 100) : 0;
    return '<div class="home-goal"><div class="home-goal-top"><span>' + esc(g.name) + '</span><span class="muted small">' +
      esc(compact(g.saved)) + ' / ' + esc(compact(g.target)) + '</span></div>' +
      '<div class="progress"><i style="width:' + p.toFixed(2) + '%"></i></div></div>';
  }).join('');
  return '<section class="card"><h2><span>Coming up</span><a href="#" class="small" data-go="plans">All bills</a></h2>' + bills +
    (goals ? '<div class="home-goals">' + goals + '</div>' : '') + '</section>';
}

function payeesCard(sum) {
  const pairs = sum.top_payees || [];
  return '<section class="card"><h2>Who you paid most</h2>' + (pairs.length
    ? pairs.map((p) => '<div class="list-row"><span class="title">' + esc(p[0]) + '</span><b class="num">' + esc(fmt(p[1])) + '</b></div>').join('')
    : '<p class="muted">Add a payee when you record spending to see this.</p>') +
    (sum.untracked ? '<div class="callout warn small mt">' + esc(fmt(sum.untracked)) + ' is marked untracked this month.</div>' : '') +
    '</section>';
}

function feesCard(fees) {
  if (!fees || !fees.total) return '';
  const kinds = (fees.by_kind || []).map((k) => '<div class="list-row"><span><span class="title">' + esc(k.name) +
    '</span><br><span class="muted small">' + counted(k.count, '{n} time', '{n} times') + '</span></span><b class="num out">' + esc(fmt(k.total)) +
    '</b></div>').join('');
  return '<section class="card fees-card"><h2><span>Mobile Money fees</span><span class="out">' + esc(fmt(fees.total)) + '</span></h2>' +
    '<div class="grid two even"><ul class="insights">' + (fees.sentence_lines || []).map((l) => '<li>' + esc(backSentence(l)) + '</li>').join('') +
    '</ul><div>' + kinds + '</div></div></section>';
}

async function drawOverview(screen = IN_PLACE) {
  const month = state.month;
  const [sum, wallets, owed, fees] = await Promise.all([
    screen.api('summary', { month }),
    screen.api('home_wallets').catch(() => []),
    screen.api('owed'),
    screen.api('fee_watch', { month }),
  ]);
  state.summary = sum;
  const boot = state.boot;
  const thisMonth = String(boot.today || '').slice(0, 7) === month;
  const name = boot.business && boot.business.name;
  const short = sum.net < 0;
  const daysLine = '<span>' + esc(sum.days_passed > 0
    ? counted(sum.days_in_month, '{d} of {n} day of {month}', '{d} of {n} days of {month}')
      .split('{d}').join(sum.days_passed).split('{month}').join(monthName(month))
    : monthName(month)) + '</span> · <span>Fees</span> ' + esc(compact(sum.fees)) + ' · <span>Business income</span> ' +
    esc(compact(sum.business_income));
  const hero = '<section class="hero"><div class="hero-top"><div>' +
    '<p class="hero-hi"><span>' + greeting() + '</span>' + (name ? ', <b>' + esc(name) + '</b>' : '') + '</p>' +
    '<span class="hero-label">Total balance</span><div class="hero-total num">' + esc(fmt(sum.total_balance)) + '</div></div>' +
    '<span class="hero-month">' + (thisMonth ? 'This month' : monthName(month)) + '</span></div>' +
    '<div class="hero-stats">' +
    '<div><span>Money in</span>' + twoWays(sum.income) + '</div>' +
    '<div><span>Money out</span>' + twoWays(sum.expense) + '<small class="fees-note">(fees included)</small></div>' +
    '<div><span>' + (short ? 'Short by' : 'Left') + '</span>' + twoWays(Math.abs(sum.net || 0)) + '</div></div></section>';
  const quick = '<div class="quick-actions">' +
    '<button type="button" id="qaIn"><span class="qa-ic in">' + icon('plus') + '</span><span>Money in</span></button>' +
    '<button type="button" id="qaOut"><span class="qa-ic out">' + icon('minus') + '</span><span>Money out</span></button>' +
    '<button type="button" data-go="sell"><span class="qa-ic">' + icon('tag') + '</span><span>Quick sale</span></button>' +
    '<button type="button" data-go="ask"><span class="qa-ic ai">' + icon('spark') + '</span><span>Ask Tindo</span></button></div>';
  const ask = '<section class="card ask-home"><div class="ask-top"><span class="ask-badge">' + icon('spark') + '</span><div>' +
    '<b>Ask Tindo</b><p class="muted small">Your money helper. Ask in English, Luganda or Swahili.</p></div></div>' +
    '<button type="button" class="ask-box" data-go="ask"><span>Ask about your money…</span><b>Ask</b></button>' +
    '<div class="chips ask-chips">' + STARTERS.slice(0, 3).map((q, i) => '<button type="button" class="chip" data-ask="' + i + '">' +
    esc(q) + '</button>').join('') + '</div></section>';
  $('#page').innerHTML = '<h1 class="sr-only">Overview</h1>' + hero + quick + walletsBlock(wallets) + ask +
    '<p class="home-note muted small">' + daysLine + '</p>' + owedCard(owed) +
    '<div class="grid two">' + spendingCard(sum) + insightsCard(sum) + '</div>' +
    '<div class="grid two even mt"><section class="card"><h2><span>Daily spending</span><span class="muted small">point at a bar to see the amount</span></h2>' +
    dailyBars(sum.daily, month) + '</section><section class="card"><h2><span>Last 6 months</span><span class="key">' +
    '<span><i class="dot" style="background:var(--in)"></i>In</span><span><i class="dot" style="background:var(--out)"></i>Out</span></span></h2>' +
    trendBars(sum.trend) + '</section></div>' +
    '<div class="grid three mt">' + splitCard(sum) + comingCard(boot) + payeesCard(sum) + '</div>' + feesCard(fees) +
    (boot.has_transactions ? '' : emptyState('plus', 'Start with one transaction',
      'Your first transaction will bring this page to life. To add one, ' + addHint() + '.', '', 'home-empty'));

  const page = $('#page');
  $('#qaIn', page).onclick = () => openTx(null, 'income');
  $('#qaOut', page).onclick = () => openTx(null, 'expense');
  const setup = $('#setupMoney', page);
  if (setup) setup.onclick = () => Tindo.welcome.openWelcome(3);
  $$('[data-ask]', page).forEach((b) => {
    b.onclick = () => {
      state.askFirst = STARTERS[Number(b.dataset.ask)];
      goShow('ask');
    };
  });
  $$('.legend-row[data-cat]', page).forEach((b) => {
    b.onclick = () => {
      resetFilter();
      state.filter.category_id = b.dataset.cat;
      goShow('transactions');
    };
  });
}

PAGES.overview = { label: 'Overview', icon: 'home', draw: drawOverview };
