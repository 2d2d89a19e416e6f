// Budgets: a monthly limit per spending category.
(function () {
  'use strict';

  function barClass(share) {
    if (share > 100) return ' over';
    return share > 85 ? ' near' : '';
  }

  async function drawBudgets(screen = IN_PLACE) {
    const sum = await screen.api('summary', { month: state.month });
    if (!stillOn('budgets')) return;
    const spentBy = new Map();
    (sum.expense_by_category || []).forEach((r) => {
      if (r.id !== null && r.id !== undefined) spentBy.set(r.id, r.amount);
    });
    const list = cats('expense');
    let totalBudget = 0;
    let totalSpent = 0;
    const rows = list.map((c) => {
      const spent = spentBy.get(c.id) || 0;
      const budget = c.monthly_budget || 0;
      let line;
      let bar = '';
      if (budget > 0) {
        totalBudget += budget;
        totalSpent += spent;
        const share = (spent / budget) * 100;
        line = share > 100
          ? html`<span class="late">${sentence('Over by {amount}', { amount: fmt(spent - budget) })}</span>`
          : sentence('{spent} spent · {left} left', { spent: fmt(spent), left: fmt(budget - spent) });
        bar = html`<div class="progress${barClass(share)}"><i style="width:${Math.min(100, share).toFixed(2)}%"></i></div>`;
      } else {
        line = spent ? sentence('{spent} spent · no limit', { spent: fmt(spent) }) : html`No limit`;
      }
      const chip = html`<span class="chip"><i class="dot" style="background:${safeColor(c.color)}"></i>${c.name}</span>`;
      const box = html`<input type="text" data-money data-budget="${c.id}" placeholder="0" aria-label="${sentenceText('Monthly budget for {category}', { category: { name: c.name } })}" value="${
        budget ? plain(budget) : ''}">`;
      return html`<div class="budget-row"><div class="budget-cat">${chip}<span class="muted small">${line}</span></div>${box}${bar}</div>`;
    });
    let head = '';
    if (totalBudget > 0) {
      const over = totalSpent > totalBudget;
      const share = (totalSpent / totalBudget) * 100;
      const month = monthName(state.month);
      head = summary({
        label: 'Spent of your budgets',
        value: html`${fmt(totalSpent)}`,
        cls: over ? 'neg' : '',
        sub: over
          ? sentence('{over} over the {budget} set for {month}', { over: fmt(totalSpent - totalBudget), budget: fmt(totalBudget), month })
          : sentence('{left} left of {budget} for {month}', { left: fmt(totalBudget - totalSpent), budget: fmt(totalBudget), month }),
        extra: html`<div class="progress${over ? ' over' : share > 85 ? ' near' : ''}"><i style="width:${Math.min(100, share).toFixed(2)}%"></i></div>`,
      }, []);
    }
    const page = $('#page');
    const table = html`<section class="card budget-list"><div class="budget-head"><span>Category</span><span>Monthly budget</span></div>${rows}</section>`;
    page.innerHTML = html`${pageHead('Budgets', 'Set a monthly limit for each kind of spending. Leave 0 for no limit.')}${head}${table}`;
    $$('[data-budget]', page).forEach((input) => {
      input.addEventListener('change', async () => {
        const c = catById(Number(input.dataset.budget));
        if (!c || refuseTooLarge(input)) return;
        const category = { id: c.id, name: c.name, kind: c.kind, color: c.color, monthly_budget: toInt(input.value) };
        try {
          await run(() => api('save_category', { category }), 'Budget saved');
        } catch (e) {
          return;
        }
        // Redrawn through the frame, so a month press made meanwhile is never drawn over.
        if (!stillOn('budgets')) return;
        try {
          await go('budgets');
        } catch (e) {
          toast(String(e), true);
        }
      });
    });
  }

  PAGES.budgets = { label: 'Budgets', icon: 'pie', draw: drawBudgets };

  Tindo.budgets = {};
})();
