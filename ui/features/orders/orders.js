// Orders: the month's customer orders with their profit, the order window and posting to the books.
(function () {
  'use strict';

  const ORDER_STATUS = { pending: ['Pending', 'warn'], paid: ['Paid', 'ok'], delivered: ['Delivered', 'ok'] };

  function profitCls(n) {
    return Number(n) >= 0 ? 'in' : 'late';
  }

  function statusPills(o) {
    const s = ORDER_STATUS[o.status] || [o.status, 'warn'];
    return html`<span class="pill ${s[1]}">${s[0]}</span>${o.posted ? html` <span class="pill biz">In books</span>` : ''}`;
  }

  function orderActions(o) {
    return html`${[
      o.status === 'pending' ? html`<button type="button" class="btn small primary" data-opaid="${o.id}">Mark paid</button>` : '',
      o.status !== 'pending' && !o.posted ? html`<button type="button" class="btn small primary" data-opost="${o.id}">Post to books</button>` : '',
      o.status === 'paid' ? html`<button type="button" class="btn small" data-odeliv="${o.id}">Delivered</button>` : '',
      html`<button type="button" class="btn small quiet" data-oedit="${o.id}">Edit</button>`,
    ]}`;
  }

  function orderRow(o) {
    const costs = (Number(o.supplier_cost) || 0) + (Number(o.delivery_cost) || 0);
    const phone = html`${o.customer ? ' · ' + o.customer : ''} · ${sentence('sale {sale}, costs {costs}', { sale: plain(o.sale_total), costs: plain(costs) })}`;
    return html`${[
      html`<tr><td class="c-meta">${niceDate(o.date)}<span class="only-phone-i">${phone}</span></td>`,
      html`<td class="c-hide">${o.customer || html`<span class="muted">—</span>`}</td>`,
      html`<td class="c-main">${plain(o.qty)} × ${o.product}${o.note ? html`<div class="muted small">${o.note}</div>` : ''}</td>`,
      html`<td class="amt c-hide">${plain(o.sale_total)}</td><td class="amt c-hide">${plain(costs)}</td>`,
      html`<td class="amt c-amt ${profitCls(o.profit)}">${plain(o.profit)}</td>`,
      html`<td class="c-meta">${statusPills(o)}</td>`,
      html`<td class="c-act"><div class="row-actions always">${orderActions(o)}</div></td></tr>`,
    ]}`;
  }

  function productRow(p) {
    return html`${[
      html`<div class="list-row"><div style="flex:1;min-width:0"><div class="title">${p.product}</div>`,
      html`<div class="muted small">${counted(p.orders, '{n} order', '{n} orders')} · ${counted(p.qty, '{n} sold', '{n} sold', { n: plain(p.qty) })}`,
      html` · <span>sales</span> ${plain(p.sale)} · <span>costs</span> ${plain(p.cost)}</div></div>`,
      html`<b class="num ${profitCls(p.profit)}">${fmt(p.profit)}</b></div>`,
    ]}`;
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
    const when = monthName(month);
    const count = counted(orders.length, '{n} order in {month}.', '{n} orders in {month}.', { month: when });
    const head = pageHead('Orders', html`<span>${count}</span> <span>Profit is the sale price less supplier and delivery costs.</span>`,
    html`<button type="button" class="btn primary" id="newOrder">+ Order</button>`);
    const lead = {
      label: 'Profit',
      value: esc(fmt(data.profit)),
      cls: data.profit < 0 ? 'late' : '',
      sub: data.sale ? sentenceText('{percent}% of sales', { percent: percentOf(data.profit, data.sale) }) : 'No sales yet',
    };
    const sums = summary(lead, [
      { label: 'Sales', dot: 'var(--in)', value: esc(fmt(data.sale)), sub: 'Paid and delivered orders' },
      { label: 'Costs', dot: 'var(--out)', value: esc(fmt(data.cost)), sub: 'Supplier + delivery' },
      { label: 'Not paid yet', value: esc(fmt(data.pending_sale)),
        sub: esc(counted(data.pending_count, '{n} pending order, not counted in profit', '{n} pending orders, not counted in profit')) },
    ]);
    const body = orders.length ? html`${[
      html`<div class="table-wrap cards"><table><thead><tr><th>Date</th><th>Customer</th><th>Product</th><th class="amt">Sale</th>`,
      html`<th class="amt">Costs</th><th class="amt">Profit</th><th>Status</th><th></th></tr></thead><tbody>${orders.map(orderRow)}</tbody></table></div>`,
      html`<section class="card"><h2>Profit by product<span class="muted small">${when}</span></h2>`,
      byProduct.length ? byProduct.map(productRow) : html`<p class="muted">Profit appears here once an order is paid.</p>`,
      html`</section>`,
    ]}` : emptyState('box', sentence('No orders in {month}', { month: when }), 'Add an order to see the profit on each sale.',
      html`<button type="button" class="btn primary" data-press="newOrder">+ Order</button>`);
    const page = $('#page');
    page.innerHTML = html`${head}${sums}${body}${note(sentence('When an order is paid, {button} saves two transactions: the sale as ' +
      'business income (Sales) and the supplier and delivery costs as a business expense (Stock & Supplies). An order can be posted ' +
      'once only, so the money is never counted twice.', { button: html`<b>Post to books</b>` }))}`;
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
    return html`<datalist id="${id}">${(names || []).map((n) => html`<option value="${n}">`)}</datalist>`;
  }

  function openOrder(order, data) {
    const o = order || {
      id: null, date: todayText(), customer: '', product: '', qty: 1, sale_total: 0, supplier_cost: 0, delivery_cost: 0,
      status: 'pending', note: '',
    };
    const locked = !!(order && order.posted);
    const money = (id, v, hint) => html`<input id="${id}" type="text" data-money${hint ? html` placeholder="${hint}"` : ''} value="${
      v ? plain(v) : ''}"${locked ? html` disabled` : ''}>`;
    const statuses = [['pending', 'Pending'], ['paid', 'Paid'], ['delivered', 'Delivered']].filter(([v]) => !locked || v !== 'pending');
    openModal(html`${[
      html`<h3>${order ? 'Edit order' : 'New order'}</h3><form class="form" id="of" autocomplete="off">`,
      html`<div class="row2"><label class="field"><span>Customer</span>`,
      html`<input id="oCust" autofocus list="custList" placeholder="${sentenceText('e.g. {example}', { example: ownerCountry().person })}" value="${o.customer}">`,
      html`${orderOptions('custList', data && data.customers)}</label>`,
      html`<label class="field"><span>Date</span><input id="oDate" type="date" value="${o.date}"></label></div>`,
      html`<div class="row2"><label class="field"><span>Product</span>`,
      html`<input id="oProd" list="prodList" placeholder="e.g. Rice 25kg, Logo design" value="${o.product}">`,
      html`${orderOptions('prodList', data && data.products)}</label>`,
      html`<label class="field"><span>Quantity</span><input id="oQty" type="text" data-money value="${plain(o.qty)}"></label></div>`,
      html`<div class="row2"><label class="field"><span>Sale price, total (UGX)</span>${money('oSale', o.sale_total)}</label>`,
      html`<label class="field"><span>Supplier cost (UGX)</span>${money('oSup', o.supplier_cost, '0')}</label></div>`,
      html`<div class="row2"><label class="field"><span>Delivery and other costs (UGX)</span>${money('oDel', o.delivery_cost, '0')}</label>`,
      html`<label class="field"><span>Status</span>${raw(filterSelect('oStatus', o.status, statuses))}</label></div>`,
      html`<label class="field"><span>Note</span><input id="oNote" placeholder="Optional" value="${o.note}"></label>`,
      html`<p class="callout">${sentence('Profit on this order: {profit}', { profit: html`<b id="oProfit"></b>` })}</p>`,
      locked ? html`<p class="muted small">This order is already in your books, so its amounts can't change here.</p>` : '',
      html`<div class="modal-actions">${order ? html`<button type="button" class="btn danger" id="oDelBtn">Delete order</button>` : html`<span></span>`}`,
      html`<div class="right"><button type="button" class="btn" id="oNo">Cancel</button><button type="submit" class="btn primary">Save</button></div></div></form>`,
    ]}`,
    (card) => {
      const profit = () => {
        // A figure too large counts as 0 here; saving refuses it.
        const shown = (id) => figureOf($(id, card).value) || 0;
        const p = shown('#oSale') - shown('#oSup') - shown('#oDel');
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
        Tindo.plans.saveAndRedraw(() => api('save_order', { order: next }), 'Order saved');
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
    openModal(html`${[
      html`<h3>${markPaid ? 'Order paid' : 'Post to books'}</h3><form class="form" id="opf" autocomplete="off">`,
      html`<p class="muted">${order.customer ? sentence('{qty} × {product} for {customer}', { qty: plain(order.qty), product: order.product, customer: order.customer })
        : html`${plain(order.qty)} × ${order.product}`}</p>`,
      html`<div class="list-row"><span style="flex:1">Money in · Sales</span><b class="in">+${plain(order.sale_total)}</b></div>`,
      costs ? html`<div class="list-row"><span style="flex:1">Money out · Stock &amp; Supplies</span><b class="out">\u2212${plain(costs)}</b></div>` : '',
      html`<div class="list-row"><span style="flex:1">Profit</span><b class="${profitCls(order.profit)}">${fmt(order.profit)}</b></div>`,
      html`<div class="row2"><label class="field"><span>Account</span>`,
      html`${raw(filterSelect('opAcc', chosen, accounts.map((a) => [a.id, esc(a.name)])))}</label>`,
      html`<label class="field"><span>Date</span><input id="opDate" type="date" value="${todayText()}"></label></div>`,
      html`<p class="muted small">Posting saves these as business transactions. It can be done once only for each order.</p>`,
      html`<div class="modal-actions">${markPaid ? html`<button type="button" class="btn" id="opOnly">Mark paid only</button>` : html`<span></span>`}`,
      html`<div class="right"><button type="button" class="btn" id="opNo">Cancel</button>`,
      html`<button type="submit" class="btn primary" id="opGo">${primary}</button></div></div></form>`,
    ]}`,
    (card) => {
      $('#opNo', card).onclick = closeModal;
      if (markPaid) {
        $('#opOnly', card).onclick = () => Tindo.plans.saveAndRedraw(() => api('set_order_status', { id: order.id, status: 'paid' }), 'Marked paid', 'orders');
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
})();
