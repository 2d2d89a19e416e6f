// Quick sale: one tap per sale, the list of what the shop sells, and stock coming in.
(function () {
  'use strict';

  const SELL_QTYS = [1, 2, 3, 5, 10];

  function sellQty() {
    return state.sellQty || 1;
  }

  function countPill(p) {
    if (p.stock === null || p.stock === undefined) return '';
    if (p.stock <= 0) return html`<span class="pill bad">None left</span>`;
    return html`<span class="pill${p.stock <= p.low_at ? ' warn' : ''}">${sentence('{n} left', { n: plain(p.stock) })}</span>`;
  }

  function sellButton(p) {
    return html`${[
      html`<button type="button" class="sell-btn" data-sell="${p.id}"><span class="sell-name">${p.name}</span>`,
      html`<span class="sell-price">${fmt(p.price)}</span><span class="sell-meta">${countPill(p)}`,
      p.sold_today ? html`<span class="muted small">${sentence('{n} sold today', { n: plain(p.sold_today) })}</span>` : '',
      html`</span></button>`,
    ]}`;
  }

  function productLine(p) {
    const line = p.stock === null || p.stock === undefined ? sentence('{price} each · not counted', { price: fmt(p.price) })
      : sentence('{price} each · {n} left', { price: fmt(p.price), n: plain(p.stock) });
    return html`${[
      html`<div class="list-row"><div style="flex:1;min-width:0"><div class="title">${p.name}</div>`,
      html`<div class="muted small">${line}</div></div>`,
      html`<button type="button" class="btn small" data-restock="${p.id}">Stock came in</button>`,
      html`<button type="button" class="btn small quiet" data-eprod="${p.id}">Edit</button></div>`,
    ]}`;
  }

  // What a sale did, in the owner's language: the back end's own line is English, so the page
  // says it from the sale's figures.
  function saleLine(sale) {
    const values = { qty: sale.qty, product: sale.name, amount: fmt(sale.amount), n: plain(sale.left) };
    if (sale.left === null || sale.left === undefined) return sentenceText('Sold {qty} \u00d7 {product} for {amount}.', values);
    if (sale.left <= 0) return sentenceText('Sold {qty} \u00d7 {product} for {amount}. None left on the count.', values);
    return sentenceText('Sold {qty} \u00d7 {product} for {amount}. {n} left.', values);
  }

  async function drawSell(screen = IN_PLACE) {
    const data = await screen.api('shop');
    const products = data.products || [];
    const accounts = (state.boot && state.boot.accounts) || [];
    // The owner's pick for this session, else the account of the last quick sale.
    const chosen = accounts.some((a) => a.id === state.sellAccount) ? state.sellAccount
      : data.account_id || (accounts.length ? accounts[0].id : '');
    const qty = sellQty();
    const parts = [pageHead('Quick sale', 'Tap what you sold. Tindo saves the money and counts the stock.',
      html`<button type="button" class="btn primary" id="newProduct">+ Add what you sell</button>`)];
    if (state.lastSale) {
      parts.push(html`<div class="banner">${icon('check')}<span style="flex:1">${saleLine(state.lastSale)}</span>${
        html`<button type="button" class="btn small" id="undoSale">Undo</button>`}</div>`);
    }
    if ((data.low || []).length) {
      parts.push(html`<div class="banner warn">${icon('alert')}<span><b>Running low:</b> ${data.low.join(', ')}</span></div>`);
    }
    if (products.length) {
      const other = SELL_QTYS.includes(qty) ? 'Other' : plain(qty);
      parts.push(html`<div class="sell-qty"><span class="muted">How many:</span><div class="chips">${
        SELL_QTYS.map((n) => html`<button type="button" class="chip${n === qty ? ' on' : ''}" data-qty="${n}">${n}</button>`)}${
        html`<button type="button" class="chip${SELL_QTYS.includes(qty) ? '' : ' on'}" id="qtyOther">${other}</button>`}</div></div>`);
      parts.push(html`<div class="sell-grid">${products.map(sellButton)}</div>`);
      parts.push(html`${[
        html`<section class="card duo"><div><span class="muted">Sold today</span><b class="in">${fmt(data.sold_today)}</b>`,
        html`<span class="muted small">${counted(data.sales_today, '{n} sale', '{n} sales')}</span></div>`,
        html`<div><label class="field"><span>Money goes into</span>`,
        html`${raw(filterSelect('sellAcc', chosen, accounts.map((a) => [a.id, esc(a.name)])))}</label>`,
        html`<span class="muted small">Change it when a customer pays by Mobile Money</span></div></section>`,
      ]}`);
      parts.push(html`<section class="card"><h2>Your list</h2>${products.map(productLine)}</section>`);
    } else {
      parts.push(emptyState('tag', 'Nothing to sell yet', 'Add the things you sell most, with the price of one. Then each sale is one tap.',
        html`<button type="button" class="btn primary" data-press="newProduct">+ Add what you sell</button>`));
    }
    parts.push(note(sentence('Each tap saves business income under Sales. If you tapped by mistake, press {undo}, ' +
      'or delete the sale in Transactions and the pieces go back on the count.', { undo: html`<b>Undo</b>` })));
    const page = $('#page');
    page.innerHTML = html`${parts}`;

    const productOf = (id) => products.find((p) => p.id === Number(id));
    $('#newProduct', page).onclick = () => openProduct();
    const undo = $('#undoSale', page);
    if (undo) undo.onclick = () => undoSale(undo);
    if (!products.length) return;
    $('#sellAcc', page).onchange = (e) => { state.sellAccount = Number(e.target.value); };
    $('.chips', page).onclick = async (e) => {
      const chip = e.target.closest('.chip');
      if (!chip) return;
      if (chip.dataset.qty) {
        state.sellQty = Number(chip.dataset.qty);
      } else {
        const n = await promptBox('How many?', 'Number sold', true);
        if (!(n > 0)) return;
        state.sellQty = n;
      }
      goShow('sell');
    };
    $('.sell-grid', page).onclick = (e) => {
      const b = e.target.closest('[data-sell]');
      if (b && !b.disabled) sell(b, productOf(b.dataset.sell));
    };
    $$('[data-restock], [data-eprod]', page).forEach((b) => {
      b.onclick = () => (b.dataset.restock ? openRestock(productOf(b.dataset.restock)) : openProduct(productOf(b.dataset.eprod)));
    });
  }

  PAGES.sell = { label: 'Quick sale', icon: 'tag', draw: drawSell };

  async function sell(button, product) {
    button.disabled = true; // a double tap sells once
    const qty = sellQty();
    const args = { productId: product.id, qty, accountId: Number($('#sellAcc').value) };
    const date = todayText();
    try {
      const sale = await run(() => api('sell_product', args));
      // The sale's note, in the owner's language of the day, lets Undo tell the sale from anything else.
      state.lastSale = Object.assign({}, sale, { date, name: product.name, qty });
      state.sellQty = 1;
      toast(saleLine(state.lastSale));
      quietly('reminders_tick');
    } catch (e) {
      // the back end's text is shown; the last sale and the quantity stay
    }
    goShow('sell');
  }

  // Undo deletes the sale it made and nothing else: when that transaction has been deleted or
  // changed since (its number may even belong to another transaction now), nothing is deleted.
  async function undoSale(button) {
    const sale = state.lastSale;
    if (!sale) return;
    button.disabled = true;
    let same = false;
    try {
      const rows = await run(() => api('list_transactions', {
        filter: { from: sale.date, kind: 'income', search: sale.note, limit: -1 },
      }));
      same = rows.some((t) => t.id === sale.transaction_id && t.kind === 'income' && t.amount === sale.amount && t.note === sale.note);
    } catch (e) {
      button.disabled = false;
      return;
    }
    if (!same) {
      state.lastSale = null;
      toast('That sale is no longer in your books as it was, so nothing was deleted.', true);
      goShow('sell');
      return;
    }
    try {
      await run(() => api('delete_transaction', { id: sale.transaction_id }), 'Sale removed');
    } catch (e) {
      button.disabled = false;
      return;
    }
    state.lastSale = null;
    goShow('sell');
  }

  function openProduct(product) {
    const p = product || { id: null, name: '', price: 0, stock: null, low_at: 0 };
    const counted = p.stock !== null && p.stock !== undefined;
    openModal(html`${[
      html`<h3>${product ? 'Edit item' : 'Add what you sell'}</h3><form class="form" id="pdf" autocomplete="off">`,
      html`<div class="row2"><label class="field"><span>Name</span><input id="pdName" autofocus placeholder="${sentenceText('e.g. {example}', { example: inOwnersLanguage('Sugar 1kg') })}" value="${p.name}"></label>`,
      html`<label class="field"><span>Price of one (UGX)</span><input id="pdPrice" type="text" data-money value="${p.price ? plain(p.price) : ''}"></label></div>`,
      html`<label class="check-row"><input type="checkbox" id="pdCount"${counted ? html` checked` : ''}><span>Count how many are left</span></label>`,
      html`<div class="row2${counted ? '' : ' hidden'}" id="pdStockRow"><label class="field"><span>How many you have now</span>`,
      html`<input id="pdStock" type="text" inputmode="numeric" placeholder="e.g. 24" value="${counted ? p.stock : ''}"></label>`,
      html`<label class="field"><span>Warn me when this few are left</span>`,
      html`<input id="pdLow" type="text" inputmode="numeric" placeholder="e.g. 5" value="${p.low_at ? p.low_at : ''}"></label></div>`,
      html`<div class="modal-actions">${product ? html`<button type="button" class="btn danger" id="pdDel">Remove from list</button>` : html`<span></span>`}`,
      html`<div class="right"><button type="button" class="btn" id="pdNo">Cancel</button><button type="submit" class="btn primary">Save</button></div></div></form>`,
    ]}`,
    (card) => {
      const box = $('#pdCount', card);
      box.onchange = () => $('#pdStockRow', card).classList.toggle('hidden', !box.checked);
      $('#pdNo', card).onclick = closeModal;
      if (product) {
        $('#pdDel', card).onclick = () => Tindo.plans.saveAndRedraw(() => api('archive_product', { id: p.id }), 'Removed. Past sales stay in your books.', 'sell');
      }
      $('#pdf', card).onsubmit = (e) => {
        e.preventDefault();
        const next = {
          id: p.id,
          name: $('#pdName', card).value,
          price: toInt($('#pdPrice', card).value),
          stock: box.checked ? toInt($('#pdStock', card).value) : null,
          low_at: box.checked ? toInt($('#pdLow', card).value) : 0,
        };
        Tindo.plans.saveAndRedraw(() => api('save_product', { product: next }), 'Saved', 'sell');
      };
    });
  }

  function openRestock(product) {
    if (!product) return;
    const accounts = (state.boot && state.boot.accounts) || [];
    const counted = product.stock !== null && product.stock !== undefined;
    openModal(html`${[
      html`<h3>${sentence('Stock came in · {product}', { product: product.name })}</h3><form class="form" id="rsf" autocomplete="off">`,
      html`<p class="muted">${counted ? sentence('{n} left now.', { n: plain(product.stock) }) : 'Not counted yet. Tindo starts counting from this number.'}</p>`,
      html`<div class="row2"><label class="field"><span>How many came in</span><input id="rsQty" type="text" inputmode="numeric" autofocus></label>`,
      html`<label class="field"><span>What you paid for them (UGX)</span>`,
      html`<input id="rsCost" type="text" data-money placeholder="Leave empty if already written down"></label></div>`,
      html`<label class="field"><span>Paid from</span>`,
      html`${raw(filterSelect('rsAcc', accounts.length ? accounts[0].id : '', accounts.map((a) => [a.id, esc(a.name)])))}</label>`,
      html`<p class="muted small">If you type what you paid, it is saved as a business expense under Stock &amp; Supplies.</p>`,
      html`<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn" id="rsNo">Cancel</button>`,
      html`<button type="submit" class="btn primary">Save</button></div></div></form>`,
    ]}`,
    (card) => {
      $('#rsNo', card).onclick = closeModal;
      $('#rsf', card).onsubmit = async (e) => {
        e.preventDefault();
        const args = {
          productId: product.id,
          qty: toInt($('#rsQty', card).value),
          cost: toInt($('#rsCost', card).value),
          accountId: Number($('#rsAcc', card).value),
        };
        let left;
        try {
          left = await run(() => api('restock_product', args));
        } catch (x) {
          return;
        }
        toast(sentenceText('{product}: {left} left now', { product: product.name, left: plain(left) }));
        closeModal();
        goShow('sell');
      };
    });
  }
})();
