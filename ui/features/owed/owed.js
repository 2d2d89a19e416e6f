// Money owed: expected payments, invoices, the send window, the credit book and the reminders
// card of Settings. Every client name, description and message is outside text: it goes
// through `esc`, and into markup only inside elements the language layer leaves alone.
'use strict';

// Outside text in its own element, so a client called "Paid" is never translated.
function own(text, cls) {
  return '<span' + (cls ? ' class="' + cls + '"' : '') + ' data-no-translate>' + esc(text) + '</span>';
}

function dueText(daysLeft) {
  if (daysLeft < 0) return daysLate(-daysLeft);
  if (daysLeft === 0) return 'Due today';
  return inDays(daysLeft);
}

function accountOptions() {
  return ((state.boot && state.boot.accounts) || []).map((a) => [a.id, own(a.name)]);
}

function firstAccountOf(kind) {
  const accounts = (state.boot && state.boot.accounts) || [];
  const hit = accounts.find((a) => a.kind === kind) || accounts[0];
  return hit ? hit.id : '';
}

function clientList(id, names) {
  return '<datalist id="' + id + '">' + names.map((n) => '<option value="' + esc(n) + '">').join('') + '</datalist>';
}

function personRow(c) {
  const line = (c.phone ? own(c.phone) + ' · ' : '') +
    (c.oldest_days > 0 ? '<span>oldest debt ' + esc(daysAgo(c.oldest_days)) + '</span>' : '<span>from today</span>');
  return '<div class="person"><span class="avatar">' + esc(initials(c.name)) + '</span><div><div class="name">' + own(c.name) +
    '</div><div class="muted small">' + line + '</div></div><b class="person-amt' + (c.oldest_days > 30 ? ' late' : '') + '">' +
    esc(fmt(c.balance)) + '</b><div class="row-actions always"><button type="button" class="btn small primary" data-cpay="' + esc(c.client_id) +
    '">Record payment</button><button type="button" class="btn small" data-cgive="' + esc(c.client_id) + '">+ Credit</button>' +
    '<button type="button" class="btn small quiet" data-cstate="' + esc(c.client_id) + '">Statement</button></div></div>';
}

function owedRow(r) {
  const pill = r.overdue ? 'bad' : r.days_left <= 7 ? 'warn' : '';
  const send = r.overdue ? ['reminder', 'Remind'] : ['invoice', 'Send'];
  return '<tr><td data-label="Client"><b>' + own(r.client) + '</b>' + (r.phone ? '<div class="muted small">' + own(r.phone) + '</div>' : '') + '</td>' +
    '<td data-label="For">' + (r.description ? own(r.description) : '<span class="muted c-hide">—</span>') + '</td>' +
    '<td data-label="Due">' + esc(niceDate(r.due_date)) + ' <span class="pill' + (pill ? ' ' + pill : '') + '">' + dueText(r.days_left) + '</span>' +
    (r.received ? '<div class="muted small owed-phone"><span>Received </span>' + esc(plain(r.received)) + '<span> of </span>' +
      esc(plain(r.amount)) + '</div>' : '') + '</td>' +
    '<td class="num c-hide" data-label="Amount">' + esc(plain(r.amount)) + '</td><td class="num c-hide" data-label="Received">' + esc(plain(r.received)) + '</td>' +
    '<td class="num' + (r.overdue ? ' late' : '') + '" data-label="Still owed">' + esc(plain(r.outstanding)) + '</td>' +
    '<td class="c-act"><span class="row-actions always"><button type="button" class="btn small primary" data-rpay="' + esc(r.id) + '">Record payment</button>' +
    '<button type="button" class="btn small" data-rsend="' + esc(r.id) + '" data-what="' + send[0] + '">' + send[1] + '</button>' +
    '<button type="button" class="btn small quiet" data-redit="' + esc(r.id) + '">Edit</button></span></td></tr>';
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
  const bar = total > 0 ? '<div class="split" title="Overdue and not yet due"><i style="background:var(--danger);width:' +
    (owed.overdue_total / total) * 100 + '%"></i><i style="background:var(--brand);width:' + (notDue / total) * 100 + '%"></i></div>' : '';
  const head = pageHead('Money owed', 'Payments you are waiting for from clients',
    '<button type="button" class="btn primary" id="creditGive">+ Gave on credit</button><button type="button" class="btn" id="newOwed">+ Expected payment</button>' +
    '<button type="button" class="btn" id="newInvoice">+ Invoice</button>', true);
  const sum = summary({
    label: 'Owed to you', value: esc(fmt(total)),
    sub: owed.open_count ? owed.open_count + '<span> still to come in</span>' : 'Nobody owes you money right now', extra: bar,
  }, [
    { dot: 'var(--danger)', label: 'Overdue', value: esc(fmt(owed.overdue_total)), cls: owed.overdue_total ? 'late' : '',
      sub: owed.overdue_count ? owed.overdue_count + '<span> late</span>' : 'Nothing is late' },
    { dot: 'var(--brand)', label: 'Not yet due', value: esc(fmt(notDue)), sub: 'Expected on time' },
  ]);
  const credit = '<section class="card"><h2>Credit book</h2><p class="muted small">What each customer owes in total</p>' +
    (owing.length ? '<div class="people">' + owing.map(personRow).join('') + '</div>'
      : '<p class="muted">When a customer takes something and will pay later, press <b>+ Gave on credit</b>, ' +
        'pick the customer and type the amount. Tindo keeps the total each customer owes.</p>') + '</section>';
  const table = open.length ? '<div class="sec"><h2>Expected payments</h2><span class="muted">' + open.length + '<span> open</span></span></div>' +
    '<div class="table-wrap cards"><table><thead><tr><th>Client</th><th>For</th><th>Due</th><th class="num">Amount</th><th class="num">Received</th>' +
    '<th class="num">Still owed</th><th></th></tr></thead><tbody>' + open.map(owedRow).join('') + '</tbody></table></div>'
    : emptyState('users', 'No payments expected yet', 'When you finish work for a client, add the payment you expect here.');
  const done = paid.length ? '<section class="card paid-card"><h2>Fully paid</h2>' + paid.map((r) => '<div class="paid-row"><div><b>' +
    own(r.client) + '</b><div class="muted small">' + own(r.description) + '</div></div><b class="num">' + esc(fmt(r.amount)) +
    '</b><span class="pill ok">Paid</span><button type="button" class="btn small quiet" data-rsend="' + esc(r.id) +
    '" data-what="receipt">Receipt</button></div>').join('') + '</section>' : '';
  const page = $('#page');
  page.innerHTML = head + sum + credit + table + done +
    note('<b>Record payment</b> saves the money as business income under Client Payments and lowers what the client still owes. ' +
      'A client can pay in parts. <b>Send</b> and <b>Remind</b> open WhatsApp or SMS with the invoice or a polite reminder already ' +
      'written. Nothing is sent until you press send there.');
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
  openModal('<h3>' + (item ? 'Edit expected payment' : 'New expected payment') + '</h3><form class="form" id="rf" autocomplete="off">' +
    '<div class="row2"><label class="field"><span>Client</span><input id="rClient" autofocus list="clientList" placeholder="e.g. Kato Hardware" value="' +
    esc(r.client) + '"></label><label class="field"><span>Client phone</span><input id="rPhone" type="tel" placeholder="Optional" value="' +
    esc(r.phone) + '"></label></div>' + clientList('clientList', clients.map((c) => c.name)) +
    '<label class="field"><span>What is it for?</span><input id="rDesc" placeholder="e.g. Website, first half" value="' + esc(r.description) + '"></label>' +
    '<div class="row2"><label class="field"><span>Amount (UGX)</span><input id="rAmt" type="text" data-money value="' +
    (r.amount ? esc(plain(r.amount)) : '') + '"></label><label class="field"><span>Due date</span><input id="rDue" type="date" value="' +
    esc(r.due_date) + '"></label></div>' +
    (item && r.received ? '<p class="muted small">' + esc(fmt(r.received)) + '<span> has already been received.</span></p>' : '') +
    '<div class="modal-actions">' + (item ? '<button type="button" class="btn danger" id="rDel">Stop expecting this</button>' : '<span></span>') +
    '<div class="right"><button type="button" class="btn" id="rNo">Cancel</button><button type="submit" class="btn primary">Save</button></div></div></form>',
  (card) => {
    $('#rNo', card).onclick = closeModal;
    if (item) $('#rDel', card).onclick = () => saveAndRedraw(() => api('cancel_receivable', { id: r.id }), 'Removed');
    $('#rf', card).onsubmit = async (e) => {
      e.preventDefault();
      const receivable = {
        id: item ? r.id : null, client: $('#rClient', card).value, phone: $('#rPhone', card).value,
        description: $('#rDesc', card).value, amount: toInt($('#rAmt', card).value), due_date: $('#rDue', card).value,
      };
      if (await saveAndRedraw(() => api('save_receivable', { receivable }), 'Saved')) quietly('reminders_tick');
    };
  });
}

function openReceivePayment(item) {
  if (!item) return;
  openModal('<h3>Payment from ' + own(item.client) + '</h3><form class="form" id="rpf" autocomplete="off">' +
    '<p class="muted small">' + (item.description ? own(item.description) : 'Expected payment') + ' · ' + esc(fmt(item.outstanding)) +
    '<span> still owed</span></p>' +
    '<div class="row2"><label class="field"><span>Amount received</span><input id="rpAmt" type="text" data-money autofocus value="' +
    esc(plain(item.outstanding)) + '"></label><label class="field"><span>Into account</span>' +
    filterSelect('rpAcc', firstAccountOf('mobile_money'), accountOptions()) + '</label></div>' +
    '<label class="field"><span>Date</span><input id="rpDate" type="date" value="' + esc(todayText()) + '"></label>' +
    '<p class="muted small">This saves the money as business income (Client Payments). If the client paid only part, change the amount.</p>' +
    '<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn" id="rpNo">Cancel</button>' +
    '<button type="submit" class="btn primary">Record payment</button></div></div></form>',
  (card) => {
    $('#rpNo', card).onclick = closeModal;
    $('#rpf', card).onsubmit = (e) => {
      e.preventDefault();
      const args = { id: item.id, accountId: Number($('#rpAcc', card).value), amount: toInt($('#rpAmt', card).value), date: $('#rpDate', card).value };
      saveAndRedraw(() => api('record_receivable_payment', args), 'Payment recorded');
    };
  });
}

function lineRow() {
  return '<div class="inv-line"><input class="l-desc" placeholder="What, e.g. Logo design"><input class="l-qty" type="text" data-money value="1" title="Quantity">' +
    '<input class="l-price" type="text" data-money placeholder="Price"><span class="l-total num">0</span>' +
    '<button type="button" class="btn small quiet l-del" title="Remove line">×</button></div>';
}

function openInvoice(clients) {
  const due = new Date(localDate(todayText()));
  due.setDate(due.getDate() + 7);
  const payTo = (state.boot && state.boot.business && state.boot.business.pay_to) || '';
  openModal('<h3>New invoice</h3><form class="form" id="invf" autocomplete="off">' +
    '<div class="row2"><label class="field"><span>Client</span><input id="iClient" autofocus list="clientList" placeholder="e.g. Sarah Namubiru"></label>' +
    '<label class="field"><span>Client phone (for WhatsApp)</span><input id="iPhone" type="tel" inputmode="tel" placeholder="e.g. ' + esc(ownerCountry().phone) + '"></label></div>' +
    clientList('clientList', clients.map((c) => c.name)) +
    '<div class="inv-head muted small"><span>What</span><span>Qty</span><span>Price (UGX)</span><span>Amount</span><span></span></div>' +
    '<div id="iLines">' + lineRow() + '</div><button type="button" class="btn small" id="iAdd">+ Line</button>' +
    '<div class="row2"><label class="field"><span>Please pay by</span><input id="iDue" type="date" value="' + esc(iso(due)) + '"></label>' +
    '<label class="field"><span>Note on the invoice</span><input id="iNote" placeholder="Optional"></label></div>' +
    '<div class="callout"><span>Total: </span><b id="iTotal">' + esc(fmt(0)) + '</b>' +
    (payTo ? '<span> · Customers are told to pay to </span>' + own(payTo)
      : '<span> · Add </span>"<span>How customers pay you</span>"<span> in Settings to print it on invoices</span>') + '</div>' +
    '<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn" id="iNo">Cancel</button>' +
    '<button type="submit" class="btn primary">Save and send</button></div></div></form>',
  (card) => {
    const lines = $('#iLines', card);
    const qtyOf = (l) => Math.max(1, toInt($('.l-qty', l).value));
    const recount = () => {
      let sum = 0;
      $$('.inv-line', lines).forEach((l) => {
        const amt = qtyOf(l) * toInt($('.l-price', l).value);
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

const SEND_FOOT = '<p class="muted small">WhatsApp or your SMS app opens with this message. Check it and press send there.</p>';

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
  const title = (kind === 'invoice' ? 'Invoice ' + own(inv.number) : kind === 'receipt' ? 'Receipt for ' + own(inv.number) : 'Payment reminder') +
    ' · ' + own(inv.client);
  const kinds = [['invoice', 'Invoice'], ['reminder', 'Reminder']].concat(inv.received ? [['receipt', 'Receipt']] : []);
  openModal('<h3>' + title + '</h3><div class="seg' + (kinds.length === 2 ? ' two-way' : '') + '">' + kinds.map(([k, label]) =>
    '<button type="button" data-tab-send="' + k + '"' + (k === kind ? ' class="on"' : '') + '>' + label + '</button>').join('') + '</div>' +
    (kind === 'reminder' ? '<div class="chips">' + [['en', 'English'], ['lg', 'Luganda']].map(([l, label]) => '<button type="button" class="chip' +
      (l === language ? ' on' : '') + '" data-lang="' + l + '">' + label + '</button>').join('') + '</div>' : '') +
    '<textarea id="sendText" class="send-text" rows="10" data-no-translate>' + esc(msg.text) + '</textarea>' +
    (inv.phone ? '' : '<div class="callout warn"><span>No phone number for </span>' + own(inv.client) +
      '<span>. WhatsApp will ask who to send it to. Add the number with Edit on Money owed.</span></div>') +
    '<div class="send-actions"><button type="button" class="btn primary" id="sendWa">WhatsApp</button>' +
    (msg.sms ? '<button type="button" class="btn" id="sendSms">SMS</button>' : '') + '<button type="button" class="btn" id="sendCopy">Copy</button>' +
    (kind === 'invoice' ? '<button type="button" class="btn" id="sendPdf">Save PDF</button>' : '') + '</div>' + SEND_FOOT +
    '<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn" id="sendNo">Close</button></div></div>',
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
          toast(ANDROID ? 'PDF saved' : 'PDF saved to ' + path);
        } catch (e) {
          // the error toast has said why
        }
      };
    }
    $('#sendNo', card).onclick = closeModal;
  });
}

function openCredit(book, chosen) {
  const customers = book.customers || [];
  const quick = customers.slice(0, 12);
  openModal('<h3>Gave on credit</h3><form class="form" id="cgf" autocomplete="off">' +
    (quick.length ? '<div class="chips" id="cgChips">' + quick.map((c, i) => '<button type="button" class="chip' +
      (chosen && chosen.client_id === c.client_id ? ' on' : '') + '" data-quick="' + i + '">' + own(c.name) +
      (c.balance ? ' <span class="muted small">' + esc(compact(c.balance)) + '</span>' : '') + '</button>').join('') + '</div>' : '') +
    '<div class="row2"><label class="field"><span>Customer</span><input id="cgName" list="cgList" placeholder="Tap a name above or type a new one" value="' +
    esc(chosen ? chosen.name : '') + '"' + (chosen ? '' : ' autofocus') + '></label><label class="field"><span>Amount (UGX)</span><input id="cgAmt" type="text" data-money' +
    (chosen ? ' autofocus' : '') + '></label></div>' +
    clientList('cgList', customers.map((c) => c.name)) +
    '<div class="row2"><label class="field"><span>What they took</span><input id="cgWhat" placeholder="Optional, e.g. Sugar and soap"></label>' +
    '<label class="field"><span>Phone</span><input id="cgPhone" type="tel" placeholder="Optional, for WhatsApp" value="' + esc(chosen ? chosen.phone : '') + '"></label></div>' +
    '<p class="muted small">The customer has 30 days to pay. Nothing is saved as income until they pay.</p>' +
    '<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn" id="cgNo">Cancel</button>' +
    '<button type="submit" class="btn primary">Save</button></div></div></form>',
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
      const amount = toInt($('#cgAmt', card).value);
      const args = { client, phone: $('#cgPhone', card).value, amount, what: $('#cgWhat', card).value };
      if (await saveAndRedraw(() => api('credit_give', args), client + ' took ' + fmt(amount) + ' on credit')) quietly('reminders_tick');
    };
  });
}

function openCreditPay(c) {
  if (!c) return;
  openModal('<h3>' + own(c.name) + '<span> paid</span></h3><form class="form" id="cpf" autocomplete="off">' +
    '<p class="muted small">' + own(c.name) + '<span> owes </span>' + esc(fmt(c.balance)) + '<span> in total.</span></p>' +
    '<div class="row2"><label class="field"><span>Amount paid</span><input id="cpAmt" type="text" data-money autofocus value="' + esc(plain(c.balance)) + '"></label>' +
    '<label class="field"><span>Into account</span>' + filterSelect('cpAcc', firstAccountOf('cash'), accountOptions()) + '</label></div>' +
    '<label class="field"><span>Date</span><input id="cpDate" type="date" value="' + esc(todayText()) + '"></label>' +
    '<p class="muted small">The money is saved as business income and pays the oldest debt first.</p>' +
    '<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn" id="cpNo">Cancel</button>' +
    '<button type="submit" class="btn primary">Save payment</button></div></div></form>',
  (card) => {
    $('#cpNo', card).onclick = closeModal;
    $('#cpf', card).onsubmit = async (e) => {
      e.preventDefault();
      const args = { clientId: c.client_id, accountId: Number($('#cpAcc', card).value), amount: toInt($('#cpAmt', card).value), date: $('#cpDate', card).value };
      if (await saveAndRedraw(() => api('credit_pay', args), 'Payment saved')) quietly('reminders_tick');
    };
  });
}

async function openStatement(clientId) {
  let s;
  try {
    s = await run(() => api('credit_statement', { clientId }));
  } catch (e) {
    return;
  }
  const rows = (s.lines || []).slice(-8).map((l) => '<div class="st-line"><div><span class="muted small">' + esc(niceDate(l.date)) + '</span> ' +
    (l.kind === 'took' ? 'Took' : 'Paid') + (l.what && l.what !== 'On credit' ? ' ' + own(l.what, 'muted small') : '') + '</div>' +
    '<div class="num">' + (l.kind === 'took' ? '' : '\u2212') + esc(plain(l.amount)) + ' <span class="muted small"><span>owes </span>' +
    esc(plain(l.balance)) + '</span></div></div>').join('');
  const msg = s.message;
  openModal('<h3><span>Statement · </span>' + own(s.name) + '</h3><div class="st-lines">' + rows +
    '<div class="st-line"><b>Owes now</b><b class="num">' + esc(fmt(s.balance)) + '</b></div></div>' +
    '<textarea id="stText" class="send-text" rows="8" data-no-translate>' + esc(msg.text) + '</textarea>' +
    (s.phone ? '' : '<div class="callout warn"><span>No phone number for </span>' + own(s.name) + '<span>. WhatsApp will ask who to send it to.</span></div>') +
    '<div class="send-actions"><button type="button" class="btn primary" id="stWa">WhatsApp</button>' +
    (msg.sms ? '<button type="button" class="btn" id="stSms">SMS</button>' : '') + '<button type="button" class="btn" id="stCopy">Copy</button></div>' +
    SEND_FOOT + '<div class="modal-actions"><span></span><div class="right"><button type="button" class="btn" id="stNo">Close</button></div></div>',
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
  return filterSelect(id, current, hours);
}

function remindersCard(rem, upcoming) {
  const device = ANDROID ? 'phone' : 'computer';
  // A large bill has two notices, the day before and the day itself; the list names it once.
  const all = upcoming || [];
  const dueDay = new Set(all.map((i) => String(i.title)).filter((t) => t.endsWith(' is due today')));
  const kept = all.filter((i) => !(String(i.title).endsWith(' is due tomorrow') &&
    dueDay.has(String(i.title).slice(0, -' is due tomorrow'.length) + ' is due today'))).slice(0, 4);
  return Tindo.settings.setCard('set-rem', 'bell', 'Reminders', '',
    '<p class="muted small"><span>Tindo reminds you on this</span> <span>' + device + '</span> <span>when a bill is due and when a customer should pay.</span> ' +
    '<span>' + (ANDROID ? 'Reminders arrive even when Tindo is closed.' : 'On a computer they show while Tindo is open.') + '</span> <span>Nothing is sent anywhere.</span></p>' +
    '<div class="set-row"><label class="switch"><input type="checkbox" id="remOn"' + (rem.enabled ? ' checked' : '') + '><span></span></label>' +
    '<span>Remind me</span><label class="field inline"><span>At</span>' + hourSelect('remHour', 6, 21, rem.hour) + '</label></div>' +
    '<div class="set-row"><label class="switch"><input type="checkbox" id="closeOn"' + (rem.close_enabled ? ' checked' : '') + '><span></span></label>' +
    '<span>End-of-day summary</span><label class="field inline"><span>At</span>' + hourSelect('closeHour', 17, 22, rem.close_hour) + '</label></div>' +
    '<p class="muted small">Each evening: money in, money out and who still owes you.</p>' +
    (kept.length ? '<div class="rem-list">' + kept.map((i) => '<div class="rem-row">' + own(i.title) + '<span class="muted small">' +
      esc(niceDate(i.date)) + '</span></div>').join('') + '</div>' : '<p class="muted small">Nothing due in the next 30 days.</p>'));
}

function wireRemindersCard() {
  const controls = ['#remOn', '#remHour', '#closeOn', '#closeHour'].map((s) => $(s));
  if (controls.some((c) => !c)) return;
  const [on, hour, closeOn, closeHour] = controls;
  const save = () => {
    const settings = { enabled: on.checked, hour: Number(hour.value), close_enabled: closeOn.checked, close_hour: Number(closeHour.value) };
    run(() => api('save_reminder_settings', { settings })).then((s) => {
      toast('Reminders ' + (s.enabled ? 'on' : 'off') + ', end-of-day summary ' + (s.close_enabled ? 'on' : 'off'));
    }, () => {});
  };
  controls.forEach((c) => { c.onchange = save; });
}
