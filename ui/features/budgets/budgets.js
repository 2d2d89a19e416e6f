// Budgets: a monthly limit per spending category.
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
        ? '<span class="late">Over by ' + esc(fmt(spent - budget)) + '</span>'
        : esc(fmt(spent)) + ' spent · ' + esc(fmt(budget - spent)) + ' left';
      bar = '<div class="progress' + barClass(share) + '"><i style="width:' + Math.min(100, share).toFixed(2) + '%"></i></div>';
    } else {
      line = spent ? esc(fmt(spent)) + ' spent · no limit' : 'No limit';
    }
    return '<div class="budget-row"><div class="budget-cat"><span class="chip"><i class="dot" style="background:' + safeColor(c.color) +
      '"></i>' + esc(c.name) + '</span><span class="muted small">' + line + '</span></div>' +
      '<input type="text" data-money data-budget="' + esc(c.id) + '" placeholder="0" aria-label="Monthly budget for ' + esc(c.name) +
      '" value="' + (budget ? esc(plain(budget)) : '') + '">' + bar + '</div>';
  }).join('');
  let head = '';
  if (totalBudget > 0) {
    const over = totalSpent > totalBudget;
    const share = (totalSpent / totalBudget) * 100;
    head = summary({
      label: 'Spent of your budgets',
      value: esc(fmt(totalSpent)),
      cls: over ? 'neg' : '',
      sub: over
        ? esc(fmt(totalSpent - totalBudget)) + ' over the ' + esc(fmt(totalBudget)) + ' set for ' + monthName(state.month)
        : esc(fmt(totalBudget - totalSpent)) + ' left of ' + esc(fmt(totalBudget)) + ' for ' + monthName(state.month),
      extra: '<div class="progress' + (over ? ' over' : share > 85 ? ' near' : '') + '"><i style="width:' +
        Math.min(100, share).toFixed(2) + '%"></i></div>',
    }, []);
  }
  const page = $('#page');
  page.innerHTML = pageHead('Budgets', 'Set a monthly limit for each kind of spending. Leave 0 for no limit.') + head +
    '<section class="card budget-list"><div class="budget-head"><span>Category</span><span>Monthly budget</span></div>' + rows + '</section>';
  $$('[data-budget]', page).forEach((input) => {
    input.addEventListener('change', async () => {
      const c = catById(Number(input.dataset.budget));
      if (!c) return;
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
