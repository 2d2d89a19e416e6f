// The overview: balance, wallets and the month's cards.
(function () {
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
    const full = fmt(n);
    return html`<b title="${full}"><span class="full">${full}</span><span class="short">${compact(n)}</span></b>`;
  }

  // The pill of a bill on the overview: late, today, soon or later.
  function comingPill(d) {
    if (d < 0) return html`<span class="pill bad">${daysLate(-d)}</span>`;
    if (d === 0) return html`<span class="pill warn">Today</span>`;
    return html`<span class="pill${d <= 7 ? ' warn' : ''}">${inDays(d)}</span>`;
  }

  function walletLine(w) {
    if (w.sms_balance !== null && w.sms_balance !== undefined) {
      const said = w.sms_balance === w.balance
        ? html`<span>Same as your last SMS</span>`
        : sentence('SMS says {amount}', { amount: html`<b>${fmt(w.sms_balance)}</b>` });
      return html`${said}${w.sms_date ? ' · ' + shortDate(w.sms_date) : ''}`;
    }
    return w.kind === 'cash' ? html`Cash in hand` : html`Counted by Tindo`;
  }

  // The invitation to add money on empty books, in the word of the owner's money.
  const SETUP_MONEY = {
    shilling: 'Add Cash, Mobile Money and Bank with what is in each today. Tindo then counts every shilling for you.',
    franc: 'Add Cash, Mobile Money and Bank with what is in each today. Tindo then counts every franc for you.',
  };

  function walletsBlock(wallets) {
    if (!wallets || !wallets.length) {
      const words = html`<b>Where do you keep your money?</b><p>${SETUP_MONEY[ownerCountry().unit]}</p>`;
      return html`<div class="setup-money"><div>${words}</div><button type="button" class="btn primary" id="setupMoney">Add my money</button></div>`;
    }
    const tiles = wallets.map((w) => {
      const p = PROVIDERS[w.provider];
      const head = html`<span class="wallet-head">${walletBadge(w.name, w.kind)}<span class="wallet-name">${w.name}</span></span>`;
      return html`<button type="button" class="wallet" data-go="accounts"${p ? html` style="--wb:${p.bg}"` : ''}>${head}${
        html`<b class="wallet-bal">${fmt(w.balance)}</b><span class="wallet-sub">${walletLine(w)}</span>`}</button>`;
    });
    return html`<div class="sec sec-head"><span>Your money</span><a href="#" class="small" data-go="accounts">Manage</a></div>${
      html`<div class="wallets">${tiles}</div>`}`;
  }

  function owedCard(owed) {
    const open = owed.open_count || 0;
    const late = owed.overdue_count || 0;
    const coming = open > 0 ? counted(open, '{n} payment still to come in', '{n} payments still to come in') : 'Nobody owes you money right now';
    const lateText = late > 0 ? counted(late, '{n} payment is late', '{n} payments are late') : 'Nothing is late';
    return html`<section class="card kpi owed-card">${[
      html`<div><span class="label">Owed to you</span><b class="value">${fmt(owed.total_outstanding)}</b><span class="sub">${coming}</span></div>`,
      html`<div><span class="label">Overdue</span><b class="value${owed.overdue_total ? ' late' : ''}">${fmt(owed.overdue_total)}</b>${
        html`<span class="sub">${lateText}</span></div>`}`,
      html`<button type="button" class="btn" data-go="owed">See who owes you</button>`,
    ]}</section>`;
  }

  function spendingCard(sum) {
    const spent = (sum.expense_by_category || []).filter((r) => r.amount > 0);
    const row = (r) => {
      const share = sum.expense ? Math.round((r.amount / sum.expense) * 100) : 0;
      const inner = html`<i class="dot" style="background:${safeColor(r.color)}"></i><span class="name">${r.name}</span>${
        html`<span class="amt">${plain(r.amount)}</span><span class="pct">${share}%</span>`}`;
      return r.id === null || r.id === undefined
        ? html`<div class="legend-row">${inner}</div>`
        : html`<button type="button" class="legend-row" data-cat="${r.id}">${inner}</button>`;
    };
    const legend = spent.length ? spent.map(row) : html`<p class="muted">Nothing spent yet this month.</p>`;
    const chart = donut(spent.map((r) => ({ name: r.name, amount: r.amount, color: safeColor(r.color) })), sum.expense);
    return html`<section class="card"><h2>Where the money went</h2><div class="donut-wrap">${chart}<div class="legend">${legend}</div></div></section>`;
  }

  function insightsCard(sum) {
    const list = sum.insight_lines || [];
    return html`<section class="card"><h2>What Tindo noticed</h2>${list.length
      ? html`<ul class="insights">${list.map((l) => html`<li>${backSentence(l)}</li>`)}</ul>`
      : html`<p class="muted">Add a few transactions and insights will appear here.</p>`}</section>`;
  }

  function splitCard(sum) {
    const biz = sum.business_expense || 0;
    const own = sum.personal_expense || 0;
    const whole = biz + own || 1;
    const pct = (v) => ((v / whole) * 100).toFixed(2) + '%';
    const bar = html`<div class="split"><i style="width:${pct(biz)};background:#3b82f6"></i><i style="width:${pct(own)};background:#ec4899"></i></div>`;
    const lines = [
      html`<div class="list-row"><span><i class="dot" style="background:#3b82f6"></i> Business spending</span><b>${fmt(biz)}</b></div>`,
      html`<div class="list-row"><span><i class="dot" style="background:#ec4899"></i> Personal spending</span><b>${fmt(own)}</b></div>`,
      html`<div class="list-row"><span>Business income</span><b class="in">${fmt(sum.business_income)}</b></div>`,
    ];
    return html`<section class="card"><h2>Business vs personal</h2>${bar}<div class="split-lines">${lines}</div></section>`;
  }

  function comingCard(boot) {
    const soon = (boot.bills || []).filter((b) => daysUntil(b.next_due) <= 45);
    const bill = (b) => html`<div class="list-row coming"><span class="coming-name"><span class="title">${b.name}</span>${
      html`<span class="muted small">${niceDate(b.next_due)}</span></span><b class="num">${fmt(b.amount)}</b>`}${comingPill(daysUntil(b.next_due))}</div>`;
    const bills = soon.length ? soon.map(bill) : html`<p class="muted">No bills in the next 45 days.</p>`;
    const goals = (boot.goals || []).map((g) => {
      const p = g.target > 0 ? Math.min(100, (g.saved / g.target) * 100) : 0;
      const top = html`<div class="home-goal-top"><span>${g.name}</span><span class="muted small">${compact(g.saved)} / ${compact(g.target)}</span></div>`;
      return html`<div class="home-goal">${top}<div class="progress"><i style="width:${p.toFixed(2)}%"></i></div></div>`;
    });
    return html`<section class="card"><h2><span>Coming up</span><a href="#" class="small" data-go="plans">All bills</a></h2>${bills}${
      goals.length ? html`<div class="home-goals">${goals}</div>` : ''}</section>`;
  }

  function payeesCard(sum) {
    const pairs = sum.top_payees || [];
    const untracked = sum.untracked ?
      html`<div class="callout warn small mt">${sentence('{amount} is marked untracked this month.', { amount: fmt(sum.untracked) })}</div>` : '';
    return html`<section class="card"><h2>Who you paid most</h2>${pairs.length
      ? pairs.map((p) => html`<div class="list-row"><span class="title">${p[0]}</span><b class="num">${fmt(p[1])}</b></div>`)
      : html`<p class="muted">Add a payee when you record spending to see this.</p>`}${untracked}</section>`;
  }

  function feesCard(fees) {
    if (!fees || !fees.total) return '';
    const kinds = (fees.by_kind || []).map((k) => html`<div class="list-row"><span><span class="title">${k.name}</span><br>${
      html`<span class="muted small">${counted(k.count, '{n} time', '{n} times')}</span></span><b class="num out">${fmt(k.total)}</b></div>`}`);
    const lines = (fees.sentence_lines || []).map((l) => html`<li>${backSentence(l)}</li>`);
    return html`<section class="card fees-card"><h2><span>Mobile Money fees</span><span class="out">${fmt(fees.total)}</span></h2>${
      html`<div class="grid two even"><ul class="insights">${lines}</ul><div>${kinds}</div></div></section>`}`;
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
    const days = sum.days_passed > 0
      ? counted(sum.days_in_month, '{d} of {n} day of {month}', '{d} of {n} days of {month}',
        { d: sum.days_passed, month: monthName(month) })
      : monthName(month);
    const daysLine = html`<span>${days}</span> · <span>Fees</span> ${compact(sum.fees)} · <span>Business income</span> ${compact(sum.business_income)}`;
    const hello = html`<p class="hero-hi"><span>${greeting()}</span>${name ? html`, <b>${name}</b>` : ''}</p>`;
    const total = html`<span class="hero-label">Total balance</span><div class="hero-total num">${fmt(sum.total_balance)}</div>`;
    const stats = [
      html`<div><span>Money in</span>${twoWays(sum.income)}</div>`,
      html`<div><span>Money out</span>${twoWays(sum.expense)}<small class="fees-note">(fees included)</small></div>`,
      html`<div><span>${short ? 'Short by' : 'Left'}</span>${twoWays(Math.abs(sum.net || 0))}</div>`,
    ];
    const hero = html`<section class="hero"><div class="hero-top"><div>${hello}${total}</div>${
      html`<span class="hero-month">${thisMonth ? 'This month' : monthName(month)}</span></div><div class="hero-stats">${stats}</div></section>`}`;
    const quick = html`<div class="quick-actions">${[
      html`<button type="button" id="qaIn"><span class="qa-ic in">${icon('plus')}</span><span>Money in</span></button>`,
      html`<button type="button" id="qaOut"><span class="qa-ic out">${icon('minus')}</span><span>Money out</span></button>`,
      html`<button type="button" data-go="sell"><span class="qa-ic">${icon('tag')}</span><span>Quick sale</span></button>`,
      html`<button type="button" data-go="ask"><span class="qa-ic ai">${icon('spark')}</span><span>Ask Tindo</span></button>`,
    ]}</div>`;
    const askTop = html`<div class="ask-top"><span class="ask-badge">${icon('spark')}</span><div><b>Ask Tindo</b>${
      html`<p class="muted small">Your money helper. Ask in English, Luganda or Swahili.</p></div></div>`}`;
    const askBox = html`<button type="button" class="ask-box" data-go="ask"><span>Ask about your money…</span><b>Ask</b></button>`;
    const starters = STARTERS.slice(0, 3).map((q, i) => html`<button type="button" class="chip" data-ask="${i}">${q}</button>`);
    const ask = html`<section class="card ask-home">${askTop}${askBox}<div class="chips ask-chips">${starters}</div></section>`;
    const daily = html`<section class="card"><h2><span>Daily spending</span><span class="muted small">point at a bar to see the amount</span></h2>${
      dailyBars(sum.daily, month)}</section>`;
    const key = html`<span class="key"><span><i class="dot" style="background:var(--in)"></i>In</span>${
      html`<span><i class="dot" style="background:var(--out)"></i>Out</span></span>`}`;
    const trend = html`<section class="card"><h2><span>Last 6 months</span>${key}</h2>${trendBars(sum.trend)}</section>`;
    const start = !boot.has_transactions && emptyState('plus', 'Start with one transaction',
      addSentence('Your first transaction will bring this page to life. To add one, press {add}.',
        'Your first transaction will bring this page to life. To add one, tap {add}.'), '', 'home-empty');
    $('#page').innerHTML = html`<h1 class="sr-only">Overview</h1>${[hero, quick, walletsBlock(wallets), ask]}${
      html`<p class="home-note muted small">${daysLine}</p>`}${owedCard(owed)}${
      html`<div class="grid two">${spendingCard(sum)}${insightsCard(sum)}</div><div class="grid two even mt">${daily}${trend}</div>`}${
      html`<div class="grid three mt">${splitCard(sum)}${comingCard(boot)}${payeesCard(sum)}</div>`}${feesCard(fees)}${start}`;

    const page = $('#page');
    $('#qaIn', page).onclick = () => Tindo.transactions.openTx(null, 'income');
    $('#qaOut', page).onclick = () => Tindo.transactions.openTx(null, 'expense');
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

  Tindo.overview = { STARTERS };
})();
