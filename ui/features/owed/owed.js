// Money owed: expected payments, invoices, the send window, the credit book and the reminders
// card of Settings. Every client name, description and message is outside text: `html` escapes
// it, and it goes into markup only inside elements the language layer leaves alone.
(function () {
  'use strict';

  // Outside text in its own element, so a client called "Paid" is never translated.
  function own(text, cls) {
    return html`<span${cls ? html` class="${cls}"` : ''} data-no-translate>${text}</span>`;
  }

  function dueText(daysLeft) {
    if (daysLeft < 0) return daysLate(-daysLeft);
    if (daysLeft === 0) return 'Due today';
    return inDays(daysLeft);
  }

  // A text the program may have given (an account called "Cash", a credit's "On credit") in the
  // owner's language; any other is shown as typed.
  function ownOrGiven(text, cls) {
    return own(lineValue(text), cls);
  }

  function accountOptions() {
    return ((state.boot && state.boot.accounts) || []).map((a) => [a.id, ownOrGiven(a.name)]);
  }

  function firstAccountOf(kind) {
    const accounts = (state.boot && state.boot.accounts) || [];
    const hit = accounts.find((a) => a.kind === kind) || accounts[0];
    return hit ? hit.id : '';
  }

  function clientList(id, names) {
    return html`<datalist id="${id}">${names.map((n) => html`<option value="${n}">`)}</datalist>`;
  }

  function personRow(c) {
    const since = c.oldest_days > 0 ? html`<span>oldest debt ${daysAgo(c.oldest_days)}</span>` : html`<span>from today</span>`;
    return html`${[
      html`<div class="person"><span class="avatar">${initials(c.name)}</span><div><div class="name">${own(c.name)}</div>`,
      html`<div class="muted small">${c.phone ? html`${own(c.phone)} · ` : ''}${since}</div></div>`,
      html`<b class="person-amt${c.oldest_days > 30 ? ' late' : ''}">${fmt(c.balance)}</b><div class="row-actions always">`,
      html`<button type="button" class="btn small primary" data-cpay="${c.client_id}">Record payment</button>`,
      html`<button type="button" class="btn small" data-cgive="${c.client_id}">+ Credit</button>`,
      html`<button type="button" class="btn small quiet" data-cstate="${c.client_id}">Statement</button></div></div>`,
    ]}`;
  }

  function owedRow(r) {
    const pill = r.overdue ? 'bad' : r.days_left <= 7 ? 'warn' : '';
    const send = r.overdue ? ['reminder', 'Remind'] : ['invoice', 'Send'];
    return html`${[
      html`<tr><td data-label="Client"><b>${own(r.client)}</b>${r.phone ? html`<div class="muted small">${own(r.phone)}</div>` : ''}</td>`,
      html`<td data-label="For">${r.description ? ownOrGiven(r.description) : html`<span class="muted c-hide">—</span>`}</td>`,
      html`<td data-label="Due">${niceDate(r.due_date)} <span class="pill${pill && ' ' + pill}">${dueText(r.days_left)}</span>`,
      r.received ? html`<div class="muted small owed-phone">${sentence('Received {received} of {amount}',
        { received: plain(r.received), amount: plain(r.amount) })}</div>` : '',
      html`</td><td class="num c-hide" data-label="Amount">${plain(r.amount)}</td>`,
      html`<td class="num c-hide" data-label="Received">${plain(r.received)}</td>`,
      html`<td class="num${r.overdue ? ' late' : ''}" data-label="Still owed">${plain(r.outstanding)}</td>`,
      html`<td class="c-act"><span class="row-actions always"><button type="button" class="btn small primary" data-rpay="${r.id}">Record payment</button>`,
      html`<button type="button" class="btn small" data-rsend="${r.id}" data-what="${send[0]}">${send[1]}</button>`,
      html`<button type="button" class="btn small quiet" data-redit="${r.id}">Edit</button></span></td></tr>`,
    ]}`;
  }

  function paidRow(r) {
    return html`${[
      html`<div class="paid-row"><div><b>${own(r.client)}</b><div class="muted small">${ownOrGiven(r.description)}</div></div>`,
      html`<b class="num">${fmt(r.amount)}</b><span class="pill ok">Paid</span>`,
      html`<button type="button" class="btn small quiet" data-rsend="${r.id}" data-what="receipt">Receipt</button></div>`,
    ]}`;
  }

  async function drawOwed(screen = IN_PLACE) {
    const owed = await screen.api('owed');
    const book = await screen.api('credit_book');
    const items = owed.items || [];
    const open = items.filter((r) => r.outstanding > 0);
    const paid = items.filter((r) => r.outstanding === 0);
    const owing = (book.customers || []).filter((c) => c.balance > 0);
    const total = owed.total_outstanding;
    const notDue = total - owed.overdue_total;
    const bar = total > 0 && html`<div class="split" title="Overdue and not yet due"><i style="background:var(--danger);width:${
      (owed.overdue_total / total) * 100}%"></i><i style="background:var(--brand);width:${(notDue / total) * 100}%"></i></div>`;
    const head = pageHead('Money owed', 'Payments you are waiting for from clients', html`${[
      html`<button type="button" class="btn primary" id="creditGive">+ Gave on credit</button>`,
      html`<button type="button" class="btn" id="newOwed">+ Expected payment</button>`,
      html`<button type="button" class="btn" id="newInvoice">+ Invoice</button>`,
    ]}`, true);
    const sum = summary({
      label: 'Owed to you', value: esc(fmt(total)),
      sub: owed.open_count ? sentence('{count} still to come in', { count: owed.open_count }) : 'Nobody owes you money right now', extra: bar,
    }, [
      { dot: 'var(--danger)', label: 'Overdue', value: esc(fmt(owed.overdue_total)), cls: owed.overdue_total ? 'late' : '',
        sub: owed.overdue_count ? sentence('{count} late', { count: owed.overdue_count }) : 'Nothing is late' },
      { dot: 'var(--brand)', label: 'Not yet due', value: esc(fmt(notDue)), sub: 'Expected on time' },
    ]);
    const credit = html`<section class="card"><h2>Credit book</h2><p class="muted small">What each customer owes in total</p>${
      owing.length ? html`<div class="people">${owing.map(personRow)}</div>`
        : html`<p class="muted">${sentence('When a customer takes something and will pay later, press {button}, pick the customer and ' +
          'type the amount. Tindo keeps the total each customer owes.', { button: html`<b>+ Gave on credit</b>` })}</p>`}</section>`;
    const table = open.length ? html`${[
      html`<div class="sec"><h2>Expected payments</h2><span class="muted">${sentence('{count} open', { count: open.length })}</span></div>`,
      html`<div class="table-wrap cards"><table><thead><tr><th>Client</th><th>For</th><th>Due</th><th class="num">Amount</th>`,
      html`<th class="num">Received</th><th class="num">Still owed</th><th></th></tr></thead><tbody>${open.map(owedRow)}</tbody></table></div>`,
    ]}` : emptyState('users', 'No payments expected yet', 'When you finish work for a client, add the payment you expect here.');
    const done = paid.length > 0 && html`<section class="card paid-card"><h2>Fully paid</h2>${paid.map(paidRow)}</section>`;
    const page = $('#page');
    page.innerHTML = html`${head}${sum}${credit}${table}${done}${note(sentence('{record} saves the money as business income under ' +
      '{category} and lowers what the client still owes. A client can pay in parts. {send} and {remind} open WhatsApp or SMS ' +
      'with the invoice or a polite reminder already written. Nothing is sent until you press send there.',
    { record: html`<b>Record payment</b>`, send: html`<b>Send</b>`, remind: html`<b>Remind</b>`, category: inOwnersLanguage('Client Payments') }))}`;
    const itemOf = (id) => items.find((r) => r.id === Number(id));
    const customerOf = (id) => (book.customers || []).find((c) => c.client_id === Number(id));
    $('#newOwed', page).onclick = () => openReceivable(null, owed.clients || []);
    $('#creditGive', page).onclick = () => openCredit(book, null);
    $('#newInvoice', page).onclick = () => openInvoice(owed.clients || []);
    page.onclick = (e) => {
      const t = e.target.closest('[data-cpay], [data-cgive], [data-cstate], [data-rpay], [data-rsend], [data-redit]');
      if (!t) return;
      const d = t.dataset;
      if (d.cpay) openCreditPay(customerOf(d.cpay));
      else if (d.cgive) openCredit(book, customerOf(d.cgive));
      else if (d.cstate) openStatement(Number(d.cstate));
      else if (d.rpay) openReceivePayment(itemOf(d.rpay));
      else if (d.rsend) openSend(Number(d.rsend), d.what);
      else if (d.redit) openReceivable(itemOf(d.redit), owed.clients || []);
    };
  }

  PAGES.owed = { label: 'Money owed', icon: 'book', draw: drawOwed };

  function openReceivable(item, clients) {
    const r = item || { id: null, client: '', phone: '', description: '', amount: 0, due_date: todayText(), received: 0 };
    openModal(html`${[
      html`<h3>${item ? 'Edit expected payment' : 'New expected payment'}</h3><form class="form" id="rf" autocomplete="off">`,
      html`<div class="row2"><label class="field"><span>Client</span>`,
      html`<input id="rClient" autofocus list="clientList" placeholder="${sentenceText('e.g. {example}', { example: ownerCountry().person })}" value="${r.client}"></label>`,
      html`<label class="field"><span>Client phone</span><input id="rPhone" type="tel" placeholder="Optional" value="${r.phone}"></label></div>`,
      clientList('clientList', clients.map((c) => c.name)),
      html`<label class="field"><span>What is it for?</span><input id="rDesc" placeholder="e.g. Website, first half" value="${r.description}"></label>`,
      html`<div class="row2"><label class="field"><span>Amount (UGX)</span><input id="rAmt" type="text" data-money value="${r.amount ? plain(r.amount) : ''}"></label>`,
      html`<label class="field"><span>Due date</span><input id="rDue" type="date" value="${r.due_date}"></label></div>`,
      item && r.received ? html`<p class="muted small">${sentence('{amount} has already been received.', { amount: fmt(r.received) })}</p>` : '',
      html`<div class="modal-actions">${item ? html`<button type="button" class="btn danger" id="rDel">Stop expecting this</button>` : html`<span></span>`}`,
      html`<div class="right"><button type="button" class="btn" id="rNo">Cancel</button><button type="submit" class="btn primary">Save</button></div></div></form>`,
    ]}`,
    (card) => {
      $('#rNo', card).onclick = closeModal;
      if (item) $('#rDel', card).onclick = () => Tindo.plans.saveAndRedraw(() => api('cancel_receivable', { id: r.id }), 'Removed');
      $('#rf', card).onsubmit = async (e) => {
        e.preventDefault();
        // The name is asked for first: with no name and no amount, the back end speaks of the amount.
        if (!$('#rClient', card).value.trim()) {
          toast("Enter the client's name", true);
          return;
        }
        const receivable = {
          id: item ? r.id : null, client: $('#rClient', card).value, phone: $('#rPhone', card).value,
          description: $('#rDesc', card).value, amount: toInt($('#rAmt', card).value), due_date: $('#rDue', card).value,
        };
        if (await Tindo.plans.saveAndRedraw(() => api('save_receivable', { receivable }), 'Saved')) quietly('reminders_tick');
      };
    });
  }

  function openReceivePayment(item) {
    if (!item) return;
    openModal(html`${[
      html`<h3>${sentence('Payment from {client}', { client: own(item.client) })}</h3><form class="form" id="rpf" autocomplete="off">`,
      html`<p class="muted small">${item.description ? ownOrGiven(item.description) : html`<span>Expected payment</span>`} · `,
      html`${sentence('{amount} still owed', { amount: fmt(item.outstanding) })}</p>`,
      html`<div class="row2"><label class="field"><span>Amount received</span>`,
      html`<input id="rpAmt" type="text" data-money autofocus value="${plain(item.outstanding)}"></label>`,
      html`<label class="field"><span>Into account</span>${raw(filterSelect('rpAcc', firstAccountOf('mobile_money'), accountOptions()))}</label></div>`,
      html`<label class="field"><span>Date</span><input id="rpDate" type="date" value="${todayText()}"></label>`,
      html`<p class="muted small">${sentence('This saves the money as business income ({category}). If the client paid only part, change the amount.',
        { category: inOwnersLanguage('Client Payments') })}</p>`,
      html`<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn" id="rpNo">Cancel</button>`,
      html`<button type="submit" class="btn primary">Record payment</button></div></div></form>`,
    ]}`,
    (card) => {
      $('#rpNo', card).onclick = closeModal;
      $('#rpf', card).onsubmit = (e) => {
        e.preventDefault();
        const args = { id: item.id, accountId: Number($('#rpAcc', card).value), amount: toInt($('#rpAmt', card).value), date: $('#rpDate', card).value };
        Tindo.plans.saveAndRedraw(() => api('record_receivable_payment', args), 'Payment recorded');
      };
    });
  }

  function lineRow() {
    return html`${[
      html`<div class="inv-line"><input class="l-desc" placeholder="What, e.g. Logo design">`,
      html`<input class="l-qty" type="text" data-money value="1" title="Quantity"><input class="l-price" type="text" data-money placeholder="Price">`,
      html`<span class="l-total num">0</span><button type="button" class="btn small quiet l-del" title="Remove line">×</button></div>`,
    ]}`;
  }

  function openInvoice(clients) {
    const due = new Date(localDate(todayText()));
    due.setDate(due.getDate() + 7);
    const payTo = (state.boot && state.boot.business && state.boot.business.pay_to) || '';
    const payLine = payTo ? sentence('Customers are told to pay to {pay_to}', { pay_to: own(payTo) })
      : sentence('Add "How customers pay you" in Settings to print it on invoices');
    openModal(html`${[
      html`<h3>New invoice</h3><form class="form" id="invf" autocomplete="off">`,
      html`<div class="row2"><label class="field"><span>Client</span><input id="iClient" autofocus list="clientList" placeholder="${sentenceText('e.g. {example}', { example: ownerCountry().person })}"></label>`,
      html`<label class="field"><span>Client phone (for WhatsApp)</span>`,
      html`<input id="iPhone" type="tel" inputmode="tel" placeholder="${sentenceText('e.g. {example}', { example: ownerCountry().phone })}"></label></div>`,
      clientList('clientList', clients.map((c) => c.name)),
      html`<div class="inv-head muted small"><span>What</span><span>Qty</span><span>Price (UGX)</span><span>Amount</span><span></span></div>`,
      html`<div id="iLines">${lineRow()}</div><button type="button" class="btn small" id="iAdd">+ Line</button>`,
      html`<div class="row2"><label class="field"><span>Please pay by</span><input id="iDue" type="date" value="${iso(due)}"></label>`,
      html`<label class="field"><span>Note on the invoice</span><input id="iNote" placeholder="Optional"></label></div>`,
      html`<div class="callout">${sentence('Total: {total}', { total: html`<b id="iTotal">${fmt(0)}</b>` })} · ${payLine}</div>`,
      html`<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn" id="iNo">Cancel</button>`,
      html`<button type="submit" class="btn primary">Save and send</button></div></div></form>`,
    ]}`,
    (card) => {
      const lines = $('#iLines', card);
      const qtyOf = (l) => Math.max(1, toInt($('.l-qty', l).value));
      // The running totals show 0 for a figure too large; saving refuses it.
      const shown = (l) => Math.max(1, figureOf($('.l-qty', l).value) || 0) * (figureOf($('.l-price', l).value) || 0);
      const recount = () => {
        let sum = 0;
        $$('.inv-line', lines).forEach((l) => {
          const amt = shown(l);
          $('.l-total', l).textContent = plain(amt);
          sum += amt;
        });
        $('#iTotal', card).textContent = fmt(sum);
      };
      lines.addEventListener('input', recount);
      lines.onclick = (e) => {
        const del = e.target.closest('.l-del');
        if (!del || $$('.inv-line', lines).length === 1) return;
        del.closest('.inv-line').remove();
        recount();
      };
      $('#iAdd', card).onclick = () => {
        lines.insertAdjacentHTML('beforeend', lineRow());
        $$('.l-desc', lines).pop().focus();
      };
      $('#iClient', card).onchange = () => {
        const typed = $('#iClient', card).value.trim().toLowerCase();
        const hit = clients.find((c) => String(c.name).toLowerCase() === typed);
        if (hit && hit.phone && !$('#iPhone', card).value) $('#iPhone', card).value = hit.phone;
      };
      $('#iNo', card).onclick = closeModal;
      $('#invf', card).onsubmit = async (e) => {
        e.preventDefault();
        const rows = $$('.inv-line', lines).map((l) => ({ description: $('.l-desc', l).value, qty: qtyOf(l), unit_price: toInt($('.l-price', l).value) }))
          .filter((l) => l.description.trim() !== '' || l.unit_price !== 0);
        const invoice = { client: $('#iClient', card).value, phone: $('#iPhone', card).value, due_date: $('#iDue', card).value, lines: rows, note: $('#iNote', card).value };
        let id;
        try {
          id = await run(() => api('create_invoice', { invoice }), 'Invoice saved. It is now in Money owed.');
        } catch (x) {
          return;
        }
        closeModal();
        await goShow('owed');
        openSend(id, 'invoice');
      };
    });
  }

  // A message link with the owner's edited text after its text key.
  function withText(link, key, text) {
    const at = link.indexOf(key);
    return (at < 0 ? link : link.slice(0, at)) + key + encodeURIComponent(text);
  }

  function openLink(url) {
    run(() => openMessageLink(url)).catch(() => {});
  }

  async function copyArea(area) {
    try {
      await copyText(area.value);
      toast('Copied. Paste it into any chat.');
    } catch (e) {
      area.select();
      document.execCommand('copy');
      toast('Copied');
    }
  }

  const SEND_FOOT = html`<p class="muted small">WhatsApp or your SMS app opens with this message. Check it and press send there.</p>`;

  // The window's title names the message and the client, as one sentence in the owner's language.
  function sendTitle(kind, inv) {
    const names = { number: own(inv.number), client: own(inv.client) };
    if (kind === 'invoice') return sentence('Invoice {number} · {client}', names);
    return sentence(kind === 'receipt' ? 'Receipt for {number} · {client}' : 'Payment reminder · {client}', names);
  }

  async function openSend(id, kind, lang) {
    const language = lang || 'en';
    let m;
    try {
      m = await run(() => api('invoice_messages', { id, lang: language }));
    } catch (e) {
      return;
    }
    const inv = m.invoice;
    const msg = kind === 'invoice' ? m.send_invoice : kind === 'receipt' ? m.receipt : m.reminder;
    const kinds = [['invoice', 'Invoice'], ['reminder', 'Reminder']].concat(inv.received ? [['receipt', 'Receipt']] : []);
    const tabs = kinds.map(([k, label]) => html`<button type="button" data-tab-send="${k}"${k === kind ? html` class="on"` : ''}>${label}</button>`);
    const languages = kind === 'reminder' && html`<div class="chips">${[['en', 'English'], ['lg', 'Luganda']].map(([l, label]) =>
      html`<button type="button" class="chip${l === language ? ' on' : ''}" data-lang="${l}">${label}</button>`)}</div>`;
    openModal(html`${[
      html`<h3>${sendTitle(kind, inv)}</h3><div class="seg${kinds.length === 2 ? ' two-way' : ''}">${tabs}</div>${languages}`,
      html`<textarea id="sendText" class="send-text" rows="10" data-no-translate>${msg.text}</textarea>`,
      inv.phone ? '' : html`<div class="callout warn">${sentence('No phone number for {client}. WhatsApp will ask who to send it to. ' +
        'Add the number with Edit on Money owed.', { client: own(inv.client) })}</div>`,
      html`<div class="send-actions"><button type="button" class="btn primary" id="sendWa">WhatsApp</button>`,
      msg.sms ? html`<button type="button" class="btn" id="sendSms">SMS</button>` : '',
      html`<button type="button" class="btn" id="sendCopy">Copy</button>`,
      kind === 'invoice' ? html`<button type="button" class="btn" id="sendPdf">Save PDF</button>` : '',
      html`</div>${SEND_FOOT}<div class="modal-actions"><span></span><div class="right">`,
      html`<button type="button" class="btn" id="sendNo">Close</button></div></div>`,
    ]}`,
    (card) => {
      const area = $('#sendText', card);
      $$('[data-tab-send]', card).forEach((b) => { b.onclick = () => openSend(id, b.dataset.tabSend, language); });
      $$('[data-lang]', card).forEach((b) => { b.onclick = () => openSend(id, kind, b.dataset.lang); });
      $('#sendWa', card).onclick = () => openLink(withText(msg.whatsapp, 'text=', area.value));
      if (msg.sms) $('#sendSms', card).onclick = () => openLink(withText(msg.sms, 'body=', area.value));
      $('#sendCopy', card).onclick = () => copyArea(area);
      if (kind === 'invoice') {
        $('#sendPdf', card).onclick = async () => {
          let dest = null;
          if (ANDROID) {
            dest = await nativeSave(inv.number + '.pdf');
            if (!dest) return;
          }
          try {
            const path = await run(() => api('save_invoice_pdf', { id, dest }));
            toast(ANDROID ? 'PDF saved' : sentenceText('PDF saved to {path}', { path }));
          } catch (e) {
            // the error toast has said why
          }
        };
      }
      $('#sendNo', card).onclick = closeModal;
    });
  }

  function creditChip(c, i, chosen) {
    return html`<button type="button" class="chip${chosen && chosen.client_id === c.client_id ? ' on' : ''}" data-quick="${i}">${own(c.name)}${
      c.balance ? html` <span class="muted small">${compact(c.balance)}</span>` : ''}</button>`;
  }

  function openCredit(book, chosen) {
    const customers = book.customers || [];
    const quick = customers.slice(0, 12);
    openModal(html`${[
      html`<h3>Gave on credit</h3><form class="form" id="cgf" autocomplete="off">`,
      quick.length ? html`<div class="chips" id="cgChips">${quick.map((c, i) => creditChip(c, i, chosen))}</div>` : '',
      html`<div class="row2"><label class="field"><span>Customer</span><input id="cgName" list="cgList" `,
      html`placeholder="Tap a name above or type a new one" value="${chosen ? chosen.name : ''}"${chosen ? '' : html` autofocus`}></label>`,
      html`<label class="field"><span>Amount (UGX)</span><input id="cgAmt" type="text" data-money${chosen ? html` autofocus` : ''}></label></div>`,
      clientList('cgList', customers.map((c) => c.name)),
      html`<div class="row2"><label class="field"><span>What they took</span><input id="cgWhat" placeholder="Optional, e.g. Sugar and soap"></label>`,
      html`<label class="field"><span>Phone</span><input id="cgPhone" type="tel" placeholder="Optional, for WhatsApp" value="${chosen ? chosen.phone : ''}"></label></div>`,
      html`<p class="muted small">The customer has 30 days to pay. Nothing is saved as income until they pay.</p>`,
      html`<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn" id="cgNo">Cancel</button>`,
      html`<button type="submit" class="btn primary">Save</button></div></div></form>`,
    ]}`,
    (card) => {
      // The window puts the cursor in the field marked autofocus: the amount when the customer is known.
      $$('[data-quick]', card).forEach((b) => {
        b.onclick = () => {
          const c = quick[Number(b.dataset.quick)];
          $('#cgName', card).value = c.name;
          $('#cgPhone', card).value = c.phone || '';
          $$('[data-quick]', card).forEach((x) => x.classList.toggle('on', x === b));
          $('#cgAmt', card).focus();
        };
      });
      $('#cgNo', card).onclick = closeModal;
      $('#cgf', card).onsubmit = async (e) => {
        e.preventDefault();
        const client = $('#cgName', card).value.trim();
        if (!client) {
          toast("Enter the customer's name", true);
          return;
        }
        const amount = toInt($('#cgAmt', card).value);
        const args = { client, phone: $('#cgPhone', card).value, amount, what: $('#cgWhat', card).value };
        if (await Tindo.plans.saveAndRedraw(() => api('credit_give', args), sentenceText('{client} took {amount} on credit', { client, amount: fmt(amount) }))) quietly('reminders_tick');
      };
    });
  }

  function openCreditPay(c) {
    if (!c) return;
    openModal(html`${[
      html`<h3>${sentence('{name} paid', { name: own(c.name) })}</h3><form class="form" id="cpf" autocomplete="off">`,
      html`<p class="muted small">${sentence('{name} owes {amount} in total.', { name: own(c.name), amount: fmt(c.balance) })}</p>`,
      html`<div class="row2"><label class="field"><span>Amount paid</span>`,
      html`<input id="cpAmt" type="text" data-money autofocus value="${plain(c.balance)}"></label>`,
      html`<label class="field"><span>Into account</span>${raw(filterSelect('cpAcc', firstAccountOf('cash'), accountOptions()))}</label></div>`,
      html`<label class="field"><span>Date</span><input id="cpDate" type="date" value="${todayText()}"></label>`,
      html`<p class="muted small">The money is saved as business income and pays the oldest debt first.</p>`,
      html`<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn" id="cpNo">Cancel</button>`,
      html`<button type="submit" class="btn primary">Save payment</button></div></div></form>`,
    ]}`,
    (card) => {
      $('#cpNo', card).onclick = closeModal;
      $('#cpf', card).onsubmit = async (e) => {
        e.preventDefault();
        const args = { clientId: c.client_id, accountId: Number($('#cpAcc', card).value), amount: toInt($('#cpAmt', card).value), date: $('#cpDate', card).value };
        if (await Tindo.plans.saveAndRedraw(() => api('credit_pay', args), 'Payment saved')) quietly('reminders_tick');
      };
    });
  }

  function statementLine(l) {
    const took = l.kind === 'took';
    return html`${[
      html`<div class="st-line"><div><span class="muted small">${niceDate(l.date)}</span> ${took ? 'Took' : 'Paid'}`,
      l.what && l.what !== 'On credit' ? html` ${own(l.what, 'muted small')}` : '',
      html`</div><div class="num">${took ? '' : '\u2212'}${plain(l.amount)} `,
      html`<span class="muted small">${sentence('owes {balance}', { balance: plain(l.balance) })}</span></div></div>`,
    ]}`;
  }

  async function openStatement(clientId) {
    let s;
    try {
      s = await run(() => api('credit_statement', { clientId }));
    } catch (e) {
      return;
    }
    const msg = s.message;
    openModal(html`${[
      html`<h3>${sentence('Statement · {name}', { name: own(s.name) })}</h3><div class="st-lines">${(s.lines || []).slice(-8).map(statementLine)}`,
      html`<div class="st-line"><b>Owes now</b><b class="num">${fmt(s.balance)}</b></div></div>`,
      html`<textarea id="stText" class="send-text" rows="8" data-no-translate>${msg.text}</textarea>`,
      s.phone ? '' : html`<div class="callout warn">${sentence('No phone number for {name}. WhatsApp will ask who to send it to.',
        { name: own(s.name) })}</div>`,
      html`<div class="send-actions"><button type="button" class="btn primary" id="stWa">WhatsApp</button>`,
      msg.sms ? html`<button type="button" class="btn" id="stSms">SMS</button>` : '',
      html`<button type="button" class="btn" id="stCopy">Copy</button></div>${SEND_FOOT}`,
      html`<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn" id="stNo">Close</button></div></div>`,
    ]}`,
    (card) => {
      const area = $('#stText', card);
      $('#stWa', card).onclick = () => openLink(withText(msg.whatsapp, 'text=', area.value));
      if (msg.sms) $('#stSms', card).onclick = () => openLink(withText(msg.sms, 'body=', area.value));
      $('#stCopy', card).onclick = () => copyArea(area);
      $('#stNo', card).onclick = closeModal;
    });
  }

  /* The reminders card of Settings */

  function hourLabel(h) {
    if (h < 12) return h + ':00 am';
    if (h === 12) return '12:00 noon';
    return (h - 12) + ':00 pm';
  }

  function hourSelect(id, from, to, current) {
    const hours = [];
    for (let h = from; h <= to; h++) hours.push([h, hourLabel(h)]);
    return raw(filterSelect(id, current, hours));
  }

  function remindersCard(rem, upcoming) {
    // A large bill has two notices, the day before and the day itself; the list names it once.
    const all = upcoming || [];
    const dueDay = new Set(all.map((i) => String(i.title)).filter((t) => t.endsWith(' is due today')));
    const kept = all.filter((i) => !(String(i.title).endsWith(' is due tomorrow') &&
      dueDay.has(String(i.title).slice(0, -' is due tomorrow'.length) + ' is due today'))).slice(0, 4);
    const list = kept.length
      ? html`<div class="rem-list">${kept.map((i) => html`<div class="rem-row">${own(i.title)}<span class="muted small">${niceDate(i.date)}</span></div>`)}</div>`
      : html`<p class="muted small">Nothing due in the next 30 days.</p>`;
    return raw(Tindo.settings.setCard('set-rem', 'bell', 'Reminders', '', html`${[
      html`<p class="muted small">${sentence('Tindo reminds you on this {device} when a bill is due and when a customer should pay.',
        { device: sentence(deviceWord()) })} `,
      html`<span>${ANDROID ? 'Reminders arrive even when Tindo is closed.' : 'On a computer they show while Tindo is open.'}</span> `,
      html`<span>Nothing is sent anywhere.</span></p>`,
      html`<div class="set-row"><label class="switch"><input type="checkbox" id="remOn"${rem.enabled ? html` checked` : ''}><span></span></label>`,
      html`<span>Remind me</span><label class="field inline"><span>At</span>${hourSelect('remHour', 6, 21, rem.hour)}</label></div>`,
      html`<div class="set-row"><label class="switch"><input type="checkbox" id="closeOn"${rem.close_enabled ? html` checked` : ''}><span></span></label>`,
      html`<span>End-of-day summary</span><label class="field inline"><span>At</span>${hourSelect('closeHour', 17, 22, rem.close_hour)}</label></div>`,
      html`<p class="muted small">Each evening: money in, money out and who still owes you.</p>${list}`,
    ]}`));
  }

  // What was saved, by [reminders][end-of-day summary], each a whole sentence to translate.
  const REMINDERS_SAVED = [
    ['Reminders off, end-of-day summary off', 'Reminders off, end-of-day summary on'],
    ['Reminders on, end-of-day summary off', 'Reminders on, end-of-day summary on'],
  ];

  function wireRemindersCard() {
    const controls = ['#remOn', '#remHour', '#closeOn', '#closeHour'].map((s) => $(s));
    if (controls.some((c) => !c)) return;
    const [on, hour, closeOn, closeHour] = controls;
    const save = () => {
      const settings = { enabled: on.checked, hour: Number(hour.value), close_enabled: closeOn.checked, close_hour: Number(closeHour.value) };
      run(() => api('save_reminder_settings', { settings })).then((s) => {
        toast(REMINDERS_SAVED[s.enabled ? 1 : 0][s.close_enabled ? 1 : 0]);
      }, () => {});
    };
    controls.forEach((c) => { c.onchange = save; });
  }

  Tindo.owed = { remindersCard, wireRemindersCard };
})();
