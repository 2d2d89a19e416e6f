// Orders: the month's customer orders with their profit, the order window and posting to the books.
'use strict';

const ORDER_STATUS = { pending: ['Pending', 'warn'], paid: ['Paid', 'ok'], delivered: ['Delivered', 'ok'] };

function profitCls(n) {
  return Number(n) >= 0 ? 'in' : 'late';
}

function statusPills(o) {
  const s = ORDER_STATUS[o.status] || [o.status, 'warn'];
  return '<span class="pill ' + s[1] + '">' + esc(s[0]) + '</span>' + (o.posted ? ' <span class="pill biz">In books</span>' : '');
}

function orderActions(o) {
  const id = esc(o.id);
  let out = '';
  if (o.status === 'pending') out += '<button type="button" class="btn small primary" data-opaid="' + id + '">Mark paid</button>';
  if (o.status !== 'pending' && !o.posted) out += '<button type="button" class="btn small primary" data-opost="' + id + '">Post to books</button>';
  if (o.status === 'paid') out += '<button type="button" class="btn small" data-odeliv="' + id + '">Delivered</button>';
  return out + '<button type="button" class="btn small quiet" data-oedit="' + id + '">Edit</button>';
}

function orderRow(o) {
  const costs = (Number(o.supplier_cost) || 0) + (Number(o.delivery_cost) || 0);
  const phone = (o.customer ? ' · ' + esc(o.customer) : '') + ' · sale ' + plain(o.sale_total) + ', costs ' + plain(costs);
  return '<tr><td class="c-meta">' + niceDate(o.date) + '<span class="only-phone-i">' + phone + '</span></td>' +
    '<td class="c-hide">' + (o.customer ? esc(o.customer) : '<span class="muted">—</span>') + '</td>' +
    '<td class="c-main">' + plain(o.qty) + ' × ' + esc(o.product) +
    (o.note ? '<div class="muted small">' + esc(o.note) + '</div>' : '') + '</td>' +
    '<td class="amt c-hide">' + plain(o.sale_total) + '</td><td class="amt c-hide">' + plain(costs) + '</td>' +
    '<td class="amt c-amt ' + profitCls(o.profit) + '">' + plain(o.profit) + '</td>' +
    '<td class="c-meta">' + statusPills(o) + '</td>' +
    '<td class="c-act"><div class="row-actions always">' + orderActions(o) + '</div></td></tr>';
}

function productRow(p) {
  return '<div class="list-row"><div style="flex:1;min-width:0"><div class="title">' + esc(p.product) + '</div>' +
    '<div class="muted small">' + esc(counted(p.orders, '{n} order', '{n} orders')) + ' · ' +
    esc(counted(p.qty, '{n} sold', '{n} sold', plain(p.qty))) + ' · <span>sales</span> ' + plain(p.sale) +
    ' · <span>costs</span> ' + plain(p.cost) + '</div></div><b class="num ' + profitCls(p.profit) + '">' + esc(fmt(p.profit)) + '</b></div>';
}

// Percentages round halves upward, also below zero.
function percentOf(part, whole) {
  return Math.floor((part * 100) / whole + 0.5);
}

async function drawOrders(screen = IN_PLACE) {
  const month = state.month;
  const data = await screen.api('orders_page', { month });
  const orders = data.orders || [];
  const byProduct = data.by_product || [];
  const when = esc(monthName(month));
  const head = pageHead('Orders', '<span>' + esc(counted(orders.length, '{n} order in {month}.', '{n} orders in {month}.')
      .split('{month}').join(monthName(month))) + '</span> <span>Profit is the sale price less supplier and delivery costs.</span>',
  '<button type="button" class="btn primary" id="newOrder">+ Order</button>');
  const lead = {
    label: 'Profit',
    value: esc(fmt(data.profit)),
    cls: data.profit < 0 ? 'late' : '',
    sub: data.sale ? percentOf(data.profit, data.sale) + '% of sales' : 'No sales yet',
  };
  const sums = summary(lead, [
    { label: 'Sales', dot: 'var(--in)', value: esc(fmt(data.sale)), sub: 'Paid and delivered orders' },
    { label: 'Costs', dot: 'var(--out)', value: esc(fmt(data.cost)), sub: 'Supplier + delivery' },
    { label: 'Not paid yet', value: esc(fmt(data.pending_sale)),
      sub: esc(counted(data.pending_count, '{n} pending order, not counted in profit', '{n} pending orders, not counted in profit')) },
  ]);
  const body = orders.length
    ? '<div class="table-wrap cards"><table><thead><tr><th>Date</th><th>Customer</th><th>Product</th><th class="amt">Sale</th>' +
      '<th class="amt">Costs</th><th class="amt">Profit</th><th>Status</th><th></th></tr></thead><tbody>' +
      orders.map(orderRow).join('') + '</tbody></table></div>' +
      '<section class="card"><h2>Profit by product<span class="muted small">' + when + '</span></h2>' +
      (byProduct.length ? byProduct.map(productRow).join('')
        : '<p class="muted">Profit appears here once an order is paid.</p>') + '</section>'
    : emptyState('box', 'No orders in ' + when, 'Add an order to see the profit on each sale.',
      '<button type="button" class="btn primary" data-press="newOrder">+ Order</button>');
  const page = $('#page');
  page.innerHTML = head + sums + body +
    note('When an order is paid, <b>Post to books</b> saves two transactions: the sale as business income (Sales) ' +
      'and the supplier and delivery costs as a business expense (Stock &amp; Supplies). ' +
      'An order can be posted once only, so the money is never counted twice.');
  const orderOf = (id) => orders.find((o) => o.id === Number(id));
  $('#newOrder', page).onclick = () => openOrder(null, data);
  const table = $('.table-wrap', page);
  if (!table) return;
  table.onclick = async (e) => {
    const t = e.target.closest('[data-opaid], [data-opost], [data-odeliv], [data-oedit]');
    if (!t) return;
    if (t.dataset.oedit) openOrder(orderOf(t.dataset.oedit), data);
    else if (t.dataset.opaid) openOrderPost(orderOf(t.dataset.opaid), true);
    else if (t.dataset.opost) openOrderPost(orderOf(t.dataset.opost), false);
    else {
      try {
        await run(() => api('set_order_status', { id: Number(t.dataset.odeliv), status: 'delivered' }), 'Marked delivered');
      } catch (x) {
        return;
      }
      goShow('orders');
    }
  };
}

PAGES.orders = { label: 'Orders', icon: 'box', draw: drawOrders };

function orderOptions(id, names) {
  return '<datalist id="' + id + '">' + (names || []).map((n) => '<option value="' + esc(n) + '">').join('') + '</datalist>';
}

function openOrder(order, data) {
  const o = order || {
    id: null, date: todayText(), customer: '', product: '', qty: 1, sale_total: 0, supplier_cost: 0, delivery_cost: 0,
    status: 'pending', note: '',
  };
  const locked = !!(order && order.posted);
  const money = (id, v, hint) => '<input id="' + id + '" type="text" data-money' + (hint ? ' placeholder="' + hint + '"' : '') +
    ' value="' + (v ? esc(plain(v)) : '') + '"' + (locked ? ' disabled' : '') + '>';
  const statuses = [['pending', 'Pending'], ['paid', 'Paid'], ['delivered', 'Delivered']].filter(([v]) => !locked || v !== 'pending');
  openModal('<h3>' + (order ? 'Edit order' : 'New order') + '</h3><form class="form" id="of" autocomplete="off">' +
    '<div class="row2"><label class="field"><span>Customer</span><input id="oCust" autofocus list="custList" placeholder="e.g. Nakato Grace" value="' +
    esc(o.customer) + '">' + orderOptions('custList', data && data.customers) + '</label>' +
    '<label class="field"><span>Date</span><input id="oDate" type="date" value="' + esc(o.date) + '"></label></div>' +
    '<div class="row2"><label class="field"><span>Product</span><input id="oProd" list="prodList" placeholder="e.g. Rice 25kg, Logo design" value="' +
    esc(o.product) + '">' + orderOptions('prodList', data && data.products) + '</label>' +
    '<label class="field"><span>Quantity</span><input id="oQty" type="text" data-money value="' + esc(plain(o.qty)) + '"></label></div>' +
    '<div class="row2"><label class="field"><span>Sale price, total (UGX)</span>' + money('oSale', o.sale_total) + '</label>' +
    '<label class="field"><span>Supplier cost (UGX)</span>' + money('oSup', o.supplier_cost, '0') + '</label></div>' +
    '<div class="row2"><label class="field"><span>Delivery and other costs (UGX)</span>' + money('oDel', o.delivery_cost, '0') + '</label>' +
    '<label class="field"><span>Status</span>' + filterSelect('oStatus', o.status, statuses) + '</label></div>' +
    '<label class="field"><span>Note</span><input id="oNote" placeholder="Optional" value="' + esc(o.note) + '"></label>' +
    '<p class="callout"><span>Profit on this order: </span><b id="oProfit"></b></p>' +
    (locked ? '<p class="muted small">This order is already in your books, so its amounts can\'t change here.</p>' : '') +
    '<div class="modal-actions">' + (order ? '<button type="button" class="btn danger" id="oDelBtn">Delete order</button>' : '<span></span>') +
    '<div class="right"><button type="button" class="btn" id="oNo">Cancel</button><button type="submit" class="btn primary">Save</button></div></div></form>',
  (card) => {
    const profit = () => {
      const p = toInt($('#oSale', card).value) - toInt($('#oSup', card).value) - toInt($('#oDel', card).value);
      const el = $('#oProfit', card);
      el.textContent = fmt(p);
      el.className = profitCls(p);
    };
    profit();
    ['#oSale', '#oSup', '#oDel'].forEach((id) => $(id, card).addEventListener('input', profit));
    $('#oNo', card).onclick = closeModal;
    $('#of', card).onsubmit = (e) => {
      e.preventDefault();
      const next = {
        id: order ? order.id : null,
        date: $('#oDate', card).value,
        customer: $('#oCust', card).value,
        product: $('#oProd', card).value,
        qty: toInt($('#oQty', card).value),
        sale_total: toInt($('#oSale', card).value),
        supplier_cost: toInt($('#oSup', card).value),
        delivery_cost: toInt($('#oDel', card).value),
        status: $('#oStatus', card).value,
        note: $('#oNote', card).value,
      };
      saveAndRedraw(() => api('save_order', { order: next }), 'Order saved');
    };
    if (order) {
      $('#oDelBtn', card).onclick = async () => {
        const question = order.posted ? 'Delete this order? The two transactions already in your books stay there.' : 'Delete this order?';
        if (!(await confirmBox(question, 'Delete'))) return;
        try {
          await run(() => api('delete_order', { id: order.id }), 'Order deleted');
        } catch (x) {
          return;
        }
        goShow('orders');
      };
    }
  });
}

function openOrderPost(order, markPaid) {
  if (!order) return;
  const accounts = (state.boot && state.boot.accounts) || [];
  const momo = accounts.find((a) => a.kind === 'mobile_money');
  const chosen = momo ? momo.id : accounts.length ? accounts[0].id : '';
  const costs = (Number(order.supplier_cost) || 0) + (Number(order.delivery_cost) || 0);
  const primary = markPaid ? 'Mark paid and post to books' : 'Post to books';
  openModal('<h3>' + (markPaid ? 'Order paid' : 'Post to books') + '</h3><form class="form" id="opf" autocomplete="off">' +
    '<p class="muted">' + plain(order.qty) + ' × ' + esc(order.product) + (order.customer ? ' for ' + esc(order.customer) : '') + '</p>' +
    '<div class="list-row"><span style="flex:1">Money in · Sales</span><b class="in">+' + plain(order.sale_total) + '</b></div>' +
    (costs ? '<div class="list-row"><span style="flex:1">Money out · Stock &amp; Supplies</span><b class="out">\u2212' + plain(costs) + '</b></div>' : '') +
    '<div class="list-row"><span style="flex:1">Profit</span><b class="' + profitCls(order.profit) + '">' + esc(fmt(order.profit)) + '</b></div>' +
    '<div class="row2"><label class="field"><span>Account</span>' +
    filterSelect('opAcc', chosen, accounts.map((a) => [a.id, esc(a.name)])) + '</label>' +
    '<label class="field"><span>Date</span><input id="opDate" type="date" value="' + esc(todayText()) + '"></label></div>' +
    '<p class="muted small">Posting saves these as business transactions. It can be done once only for each order.</p>' +
    '<div class="modal-actions">' + (markPaid ? '<button type="button" class="btn" id="opOnly">Mark paid only</button>' : '<span></span>') +
    '<div class="right"><button type="button" class="btn" id="opNo">Cancel</button><button type="submit" class="btn primary" id="opGo">' +
    primary + '</button></div></div></form>',
  (card) => {
    $('#opNo', card).onclick = closeModal;
    if (markPaid) {
      $('#opOnly', card).onclick = () => saveAndRedraw(() => api('set_order_status', { id: order.id, status: 'paid' }), 'Marked paid', 'orders');
    }
    $('#opf', card).onsubmit = async (e) => {
      e.preventDefault();
      const button = $('#opGo', card);
      if (button.disabled) return;
      button.disabled = true;
      const args = { id: order.id, accountId: Number($('#opAcc', card).value), date: $('#opDate', card).value };
      try {
        if (markPaid) await run(() => api('set_order_status', { id: order.id, status: 'paid' }));
        await run(() => api('post_order', args), 'Posted to your books');
      } catch (x) {
        // A refused step keeps the window with what the owner chose, so it can be put right;
        // a status already marked paid shows once the screen is drawn again.
        button.disabled = false;
        return;
      }
      closeModal();
      goShow('orders');
    };
  });
}
