// Mobile Money messages and statements: the screen that reads pasted messages, a statement or the
// phone's own messages into one list to check and save, and the card that rises on a phone when
// new messages have arrived. Every message and statement text goes into markup through `html`,
// which escapes it.
(function () {
  'use strict';

  const SMS_DAY_MS = 86400000;
  const ST_ROLES = [
    ['date', 'Date'], ['details', 'Details'], ['amount', 'Amount (+ in, - out)'], ['money_in', 'Money in'],
    ['money_out', 'Money out'], ['direction', 'In or out (CR/DR)'], ['fee', 'Fee'], ['reference', 'Transaction ID'],
  ];
  // The kinds of what was read, under the texts the back end sends and takes back: which way the
  // money went, whether it moved to or from cash, the categories it takes, whether a match to money
  // owed or an order can be shown for it, and its words in the list (`word`), on the arrival card
  // (`arrival`) and in an unsure item's choice (`choice`). Money in comes first in each pair.
  const KINDS = {
    income: { inward: true, cash: false, categories: 'income', canMatch: true, word: 'Received', arrival: 'Money received', choice: 'Money in' },
    expense: { inward: false, cash: false, categories: 'expense', canMatch: false, word: 'Spent', arrival: 'Money sent', choice: 'Money out' },
    transfer_in: {
      inward: true, cash: true, categories: 'expense', canMatch: false, word: 'Deposited from cash', arrival: 'Cash deposited', choice: 'Deposited from cash',
    },
    transfer_out: {
      inward: false, cash: true, categories: 'expense', canMatch: false, word: 'Withdrew to cash', arrival: 'Cash withdrawn', choice: 'Withdrew to cash',
    },
  };
  const MONEY_WORDS_RE = /\b(sent|received|paid|payment|withdrawn|withdrew|withdrawal|deposited|deposit|credited|debited|bought|transferred|cash out|cashout)\b/i;
  const ADVERT_WORDS_RE = /\b(renew|offer|bonus|free|subscribe|promo|credit score|win|dial now|reply with)\b/i;
  // How each country's messages write its currency, the most usual first.
  const MESSAGE_CURRENCY = { UGX: ['UGX'], KES: ['Ksh', 'KES'], TZS: ['Tsh', 'TZS'], RWF: ['RWF'] };

  // The row of KINDS a kind text names; nothing for any other text.
  const kindOf = (kind) => (Object.prototype.hasOwnProperty.call(KINDS, kind) ? KINDS[kind] : null);
  const isTransfer = (kind) => Boolean(kindOf(kind) && kindOf(kind).cash);
  const isIn = (kind) => Boolean(kindOf(kind) && kindOf(kind).inward);
  // A kind the table does not know takes the money-out categories.
  const categoryKind = (kind) => (kindOf(kind) || KINDS.expense).categories;

  // Mobile Money accounts first, then the others, each in the start data's order.
  function momoAccountOptions() {
    const accounts = state.boot.accounts || [];
    const ordered = accounts.filter((a) => a.kind === 'mobile_money').concat(accounts.filter((a) => a.kind !== 'mobile_money'));
    return ordered.map((a, i) => html`<option value="${a.id}"${i === 0 && html` selected`} data-no-translate>${lineValue(a.name)}</option>`);
  }

  // A sentence of its own, which the language layer swaps whole; numbers and names stay outside it.
  function momoWord(text) {
    return html`<span>${text}</span>`;
  }

  // A button that shows its long read or save is under way, and cannot be pressed twice meanwhile.
  async function whileBusy(button, label, work) {
    if (!button) return work();
    const before = button.innerHTML;
    button.disabled = true;
    button.setAttribute('aria-busy', 'true');
    button.textContent = label;
    try {
      return await work();
    } finally {
      button.disabled = false;
      button.removeAttribute('aria-busy');
      button.innerHTML = before;
    }
  }

  // Long lists are drawn a slice at a time so the page keeps answering while thousands of rows go in.
  const PARSED_SLICE = 200;
  let parsedDrawing = 0;
  // The pasted messages that gave no item, shown only with the list they were read with: any
  // other read or a save replaces that list.
  let gaveNothing = { list: null, texts: [] };

  async function drawSms() {
    const page = $('#page');
    // The owner's own providers and an example in their own currency.
    const country = ownerCountry();
    const phoneCard = window.TindoPhone ? html`<section class="card action-card"><span class="badge">${icon('phone')}</span>${[
      html`<div><b>Read from this phone</b><p class="muted">${sentence('Tindo can read your {brands} Mobile Money messages itself, ' +
        'so you don\'t have to copy them. It reads only those messages, and nothing leaves this phone.', { brands: namesJoined(country.brands, true) })}</p></div>`,
      html`<button type="button" class="btn primary" id="phoneSms">Read new messages</button>`,
    ]}</section>` : '';
    // Said here as a whole: the layer swaps only a hint that is one of its texts.
    const example = inOwnersLanguage('Paste one or many messages here. Leave an empty line between messages.') + '\n\n' +
      inOwnersLanguage('Example:') + '\n' + country.sms;
    const apps = { apps: namesJoined(country.apps) };
    const an = articleFor(country.apps[0]) === 'an';
    const copyStep = html`<li>${sentence('Tap {copy} (or select several and copy).', { copy: html`<b>Copy</b>` })}</li>`;
    const steps = ANDROID
      ? html`<h2>How to copy your SMS</h2><ol class="steps">${[
        html`<li>${sentence(an ? 'Open Messages and long-press an {apps} message.' : 'Open Messages and long-press a {apps} message.', apps)}</li>`,
        copyStep,
        html`<li>${sentence('Come back to Tindo, long-press in the box and tap {paste}.', { paste: html`<b>Paste</b>` })}</li>`,
      ]}</ol>`
      : html`<h2>How to get your SMS onto the PC</h2><ol class="steps">${[
        html`<li>${sentence(an ? 'On your phone, open Messages and long-press an {apps} message.'
          : 'On your phone, open Messages and long-press a {apps} message.', apps)}</li>`, copyStep,
        html`<li>${sentence('Send it to yourself on {app} ("Message yourself")', { app: html`<b>WhatsApp</b>` })}</li>`,
        html`<li>Open WhatsApp on the PC, copy the text and paste it here.</li>`,
      ]}</ol>`;
    const remembers = [momoWord('Tindo remembers your choices.'),
      momoWord('Put a payee such as "Church" under the category "Giving" once, and their next message is filed there too.'),
      momoWord('Messages already saved are skipped using their transaction ID.')];
    page.innerHTML = html`${pageHead('Mobile Money SMS', sentence('Paste your {wallets} messages. Tindo reads the amount, fee, person, ' +
      'date and transaction ID.', { wallets: namesJoined(country.wallets) }))}${phoneCard}${[
      html`<div class="grid two even"><section class="card"><h2>Paste messages</h2>`,
      html`<textarea id="smsText" class="sms-box" placeholder="${example}"></textarea>`,
      html`<label class="field"><span>${sentence('If the message doesn\'t say {brands}, use', { brands: namesJoined(country.brands) })}</span>${
        html`<select id="smsAcc">${momoAccountOptions()}</select></label>`}`,
      html`<button type="button" class="btn primary wide" id="readSms">Read messages</button>`,
      html`<p class="muted small hidden" id="smsCount" role="status"></p></section>`,
      html`<section class="card">${steps}${note(html`${remembers[0]} ${remembers[1]} ${remembers[2]}`)}</section></div>`,
      html`<section class="card"><h2>Import a statement</h2><p class="muted">Have a Mobile Money or bank statement saved as a CSV `,
      html`file (or open in Excel)? Choose the file, or copy the rows from the spreadsheet and paste them here. Rows already saved are skipped.</p>`,
      html`<label class="file-pick" id="stPick"><input type="file" id="stFile" accept=".csv,.txt,text/csv,text/plain">${icon('upload')}`,
      html`<span class="name"><b id="stName">Choose a file</b><small class="muted">CSV or text, from Mobile Money or your bank</small></span></label>`,
      html`<label class="field"><span>This statement is for</span><select id="stAcc">${momoAccountOptions()}</select></label>`,
      html`<textarea id="stText" class="sms-box" placeholder="Or paste the rows here, with the header row (Date, Details, Amount ...)"></textarea>`,
      html`<div class="modal-actions"><p class="muted small hidden" id="stCount" role="status"></p>`,
      html`<button type="button" class="btn" id="readSt">Read statement</button></div>`,
      html`<div id="stMap"></div></section><div id="smsResult"></div>`,
    ]}`;

    $('#readSms', page).onclick = readPastedSms;
    $('#readSt', page).onclick = () => readStatement(null);
    $('#stFile', page).onchange = pickStatementFile;
    const phone = $('#phoneSms', page);
    if (phone) {
      phone.onclick = async () => {
        if (await readPhoneSms(false)) renderParsed();
      };
    }
    if (state.parsed.length) renderParsed();
  }

  PAGES.sms = { label: 'Mobile Money SMS', icon: 'message', draw: drawSms };

  async function readPastedSms() {
    const text = $('#smsText').value;
    if (!text.trim()) {
      toast('Paste at least one message first', true);
      return;
    }
    let items;
    try {
      items = await whileBusy($('#readSms'), 'Reading…',
        () => run(() => api('parse_sms', { text, defaultAccount: Number($('#smsAcc').value) })));
    } catch (e) {
      return;
    }
    // A pasted list is not the phone's: saving it must not move the phone's read position.
    state.smsUpTo = 0;
    state.parsed = items || [];
    const nothing = pastedGivingNothing(text, state.parsed);
    gaveNothing = { list: state.parsed, texts: nothing };
    readCount('#smsCount', state.parsed.length, counted(nothing.length, '{n} message gave nothing', '{n} messages gave nothing'),
      nothing.length > 0);
    renderParsed();
    showResult();
  }

  // The pasted messages that gave no item, in the order pasted. The reader cuts the text as this
  // does (at empty lines), and may cut a block further into its lines; a block is read when an
  // item's message, or a copy folded into an item, lies within it. White space is compared loosely,
  // since the reader trims each line.
  function pastedGivingNothing(text, items) {
    const loose = (t) => String(t).replace(/\s+/g, ' ').trim();
    const blocks = text.replace(/\r\n/g, '\n').split('\n\n').map((b) => b.trim()).filter((b) => b);
    const whole = new Set();
    const byFirstLine = new Map();
    for (const item of items) {
      for (const said of [item.raw].concat(Array.isArray(item.copies) ? item.copies : [])) {
        const t = loose(said || '');
        if (!t) continue;
        whole.add(t);
        // Every message cut out of a block begins at one of its lines: look a block's texts up by it.
        const first = loose(String(said).split('\n')[0]);
        if (!byFirstLine.has(first)) byFirstLine.set(first, []);
        byFirstLine.get(first).push(t);
      }
    }
    const read = (block) => {
      const b = loose(block);
      if (whole.has(b)) return true;
      return block.split('\n').some((line) => (byFirstLine.get(loose(line)) || []).some((t) => b.includes(t)));
    };
    return blocks.filter((block) => !read(block));
  }

  // The check table is drawn far below the Read buttons (a screen or two down): bring it into view
  // at once, or the owner sees nothing happen.
  function showResult() {
    const box = $('#smsResult');
    if (box && box.firstElementChild) box.scrollIntoView({ block: 'start', behavior: 'auto' });
  }

  async function pickStatementFile(e) {
    const file = e.target.files && e.target.files[0];
    if (!file) return;
    if (/\.pdf$/i.test(file.name)) {
      toast('PDF statements can\'t be read yet. Open it in Excel or ask for the CSV version.', true);
      e.target.value = '';
      return;
    }
    $('#stText').value = await file.text();
    $('#stName').textContent = file.name;
    $('#stPick').classList.add('has');
  }

  async function readStatement(mapping) {
    const text = $('#stText').value;
    if (!text.trim()) {
      toast('Choose a statement file or paste the rows first', true);
      return;
    }
    let answer;
    try {
      answer = await whileBusy($(mapping ? '#reMap' : '#readSt'), 'Reading…',
        () => run(() => api('parse_statement', { text, accountId: Number($('#stAcc').value), mapping })));
    } catch (e) {
      return;
    }
    if (!stillOn('sms')) return;
    renderStatementMap(answer);
    state.smsUpTo = 0;
    state.parsed = answer.items || [];
    const skipped = Number(answer.skipped) || 0;
    readCount('#stCount', state.parsed.length, counted(skipped, '{n} row gave nothing', '{n} rows gave nothing'), skipped > 0);
    if (state.parsed.length) renderParsed();
    else $('#smsResult').innerHTML = emptyState('report', 'No rows could be read', 'Tell Tindo which column is the date and which is the amount, above.');
    showResult();
  }

  // The line by a Read button: how many items were read and, when some gave nothing, how many.
  function readCount(where, read, nothing, anyNothing) {
    const line = $(where);
    if (!line) return;
    line.textContent = counted(read, '{n} item read', '{n} items read') + (anyNothing ? ' · ' + nothing : '');
    line.classList.remove('hidden');
  }

  function renderStatementMap(answer) {
    const headers = answer.headers || [];
    const used = answer.mapping || {};
    const skipped = Number(answer.skipped) || 0;
    const line = skipped > 0
      ? sentence('Columns Tindo found ({skipped}). Change any that are wrong.',
        { skipped: counted(skipped, '{n} row without a date or amount left out', '{n} rows without a date or amount left out') })
      : sentence('Columns Tindo found. Change any that are wrong.');
    const choices = ST_ROLES.map(([role, label]) => {
      const chosen = used[role];
      // A column without a name, or named by its number because the file has no header row, is
      // said in the owner's language; a header the file has stays as written.
      const opts = [html`<option value=""${(chosen === null || chosen === undefined) && html` selected`}>None</option>`,
        ...headers.map((h, i) => (h && h !== 'Column ' + (i + 1)
          ? html`<option value="${i}"${chosen === i && html` selected`} data-no-translate>${h}</option>`
          : html`<option value="${i}"${chosen === i && html` selected`}>${sentence('Column {n}', { n: i + 1 })}</option>`))];
      return html`<label class="field"><span>${label}</span><select data-role="${role}">${opts}</select></label>`;
    });
    $('#stMap').innerHTML = html`<p class="st-found">${line}</p><div class="st-grid">${choices}</div>${
      html`<div class="modal-actions"><button type="button" class="btn" id="reMap">Read again with these columns</button></div>`}`;
    $('#reMap').onclick = () => {
      const mapping = {};
      $$('#stMap select[data-role]').forEach((s) => { mapping[s.dataset.role] = s.value === '' ? null : Number(s.value); });
      readStatement(mapping);
    };
  }

  // The line that proposes a link of an income to money owed or an order.
  function matchLine(item) {
    const m = item.matched;
    const named = html`<span data-no-translate>${m.what}</span>`;
    const what = m.kind === 'order' ? sentence('order {what}', { what: named }) : m.what ? named : sentence('money owed');
    const left = Number(m.due) - Number(item.amount);
    const how = m.exact ? sentence('pays it in full') : sentence('part payment, {left} still owed after this', { left: plain(left) });
    const payment = html`<b>${sentence('{name}\'s payment', { name: html`<span data-no-translate>${m.name}</span>` })}</b>`;
    return html`<label class="match${m.by_name ? '' : ' weak'}"><input type="checkbox" class="p-match" checked><span>${
      sentence('Looks like {payment} for {what} ({how}).', { payment, what, how })}${
      !m.by_name && html` ${momoWord('Only the amount matches, so check the name.')}`}</span></label>`;
  }

  // The other side of a transfer, as its row says it.
  function transferTo(id) {
    const other = accById(id);
    return html`<span class="muted">${sentence('to {account}', { account: other ? html`<span data-no-translate>${lineValue(other.name)}</span>` : sentence('Cash') })}</span>`;
  }

  function categoryChoice(kind, chosen) {
    const list = cats(categoryKind(kind));
    return html`<select class="p-cat"><option value="">— Category —</option>${
      list.map((c) => html`<option value="${c.id}"${c.id === chosen && html` selected`}>${c.name}</option>`)}</select>`;
  }

  // An item the reader is unsure of says neither way until the owner chooses, so it is never saved unseen.
  // It may turn only within its own pair: in or out of the wallet, or to or from cash.
  function directionChoice(item) {
    const pairs = Object.entries(KINDS).filter(([, k]) => k.cash === isTransfer(item.kind));
    return html`<select class="p-kind" aria-label="In or out?"><option value="" selected>In or out?</option>${
      pairs.map(([kind, k]) => html`<option value="${kind}">${k.choice}</option>`)}</select>`;
  }

  function parsedRow(item, i) {
    const accounts = state.boot.accounts || [];
    const accOpts = accounts.map((a) => html`<option value="${a.id}"${a.id === item.account_id && html` selected`} data-no-translate>${lineValue(a.name)}</option>`);
    const cat = isTransfer(item.kind) ? transferTo(item.to_account_id) : categoryChoice(item.kind, item.category_id);
    const pill = item.duplicate ? html` <span class="pill warn">Already saved</span>` : !item.confident ? html` <span class="pill warn">Check</span>` : '';
    const business = item.scope === 'business';
    // On a phone an unsure item's choice takes the card's whole width, so its words show whole;
    // Who does too, so the boxes below keep their columns.
    const full = !item.confident && html` class="c-full"`;
    return html`<tr data-i="${i}" data-kind="${item.kind}"${isTransfer(item.kind) && html` data-to="${item.to_account_id}"`}>${[
      html`<td data-l="Save this one"><input type="checkbox" class="pick" aria-label="Save this one"${!item.duplicate && html` checked`}></td>`,
      html`<td data-l="Date"><input type="date" class="p-date" value="${item.date}"></td>`,
      html`<td data-l="What"${full}>${item.confident ? momoWord(kindOf(item.kind) ? kindOf(item.kind).word : item.kind) : directionChoice(item)}${pill}`,
      // Where the item came from: the wallet whose message or statement it was read from.
      item.provider ? html`<div class="p-from muted small" data-no-translate>${walletBadge(item.provider, 'mobile_money', 'sm')}${item.provider}</div>` : '',
      html`<div class="raw" title="${item.raw}" data-no-translate>${item.raw}</div>${item.matched ? matchLine(item) : ''}</td>`,
      html`<td data-l="Who"${full}><input type="text" class="p-payee payee" value="${lineValue(item.payee)}"></td>`,
      html`<td data-l="Amount"><input type="text" class="p-amount num" data-money value="${plain(item.amount)}"></td>`,
      html`<td data-l="Fee"><input type="text" class="p-fee num" data-money placeholder="0" value="${item.fee ? plain(item.fee) : ''}"></td>`,
      // Personal or business sits under the account, so the table keeps to a laptop's width in
      // Luganda and Kiswahili beside an unsure item's question.
      html`<td data-l="Account"><select class="p-acc">${accOpts}</select>`,
      html`<select class="p-scope" aria-label="Type"><option value="personal"${!business && html` selected`}>Personal</option>`,
      html`<option value="business"${business && html` selected`}>Business</option></select></td>`,
      html`<td data-l="Category" class="cat-cell">${cat}</td>`,
    ]}</tr>`;
  }

  function renderParsed() {
    parsedDrawing++;
    const box = $('#smsResult');
    if (!box) return;
    const items = state.parsed;
    const nothing = gaveNothing.list === items ? gaveNothing.texts : [];
    if (!items.length) {
      const marks = MESSAGE_CURRENCY[cur()] || [cur()];
      box.innerHTML = html`${emptyState('message', 'No amounts found', sentence('Check that each message includes the amount with {currency}.',
        { currency: namesJoined(marks) }))}${nothingShown(nothing)}`;
      return;
    }
    const n = items.length;
    const matched = items.filter((it) => it.matched).length;
    const read = items[0].source
      ? counted(n, '{n} row read. Fix anything that looks wrong.', '{n} rows read. Fix anything that looks wrong.')
      : counted(n, '{n} message read. Fix anything that looks wrong.', '{n} messages read. Fix anything that looks wrong.');
    const line = html`${momoWord(read)}${matched ? html` ${momoWord(counted(matched,
      '{n} looks like payment you were waiting for.', '{n} look like payments you were waiting for.'))}` : ''}`;
    const heads = ['', 'Date', 'What', 'Who', 'Amount', 'Fee', 'Account', 'Category'];
    const first = Math.min(n, PARSED_SLICE);
    box.innerHTML = html`<div class="sec"><div><h2>Check before saving</h2><p class="muted parsed-count">${line}</p>${
      n > first && html`<p class="muted parsed-progress" role="status"></p>`}</div>${[
      html`<button type="button" class="btn primary" id="importSms">Save selected</button></div>`, nothingShown(nothing),
      html`<div class="table-wrap sms-wrap cards form-rows"><table class="sms-table"><thead><tr>${heads.map((h) => html`<th>${h}</th>`)}</tr></thead>`,
      html`<tbody>${items.slice(0, first).map((item, i) => parsedRow(item, i))}</tbody></table></div>`,
    ]}`;
    $('#importSms').onclick = saveParsed;
    box.onchange = (e) => {
      if (e.target.matches('.p-kind')) chooseDirection(e.target);
    };
    if (n > first) drawRestOfParsed(items, first);
  }

  // The pasted messages that gave nothing, folded away under their count; each shown as pasted.
  function nothingShown(texts) {
    if (!texts.length) return '';
    return html`<details class="sms-nothing"><summary>${counted(texts.length, '{n} message gave nothing', '{n} messages gave nothing')}</summary>${[
      html`<p class="muted small">${momoWord('Tindo found no money moved in these. If one did move money, add it by hand.')}</p>`,
      html`<ol>${texts.map((t) => html`<li data-no-translate>${t}</li>`)}</ol></details>`,
    ]}`;
  }

  // The owner said which way an unsure item went: its category list follows, and a cash
  // transfer turned the other way swaps its two accounts.
  function chooseDirection(choice) {
    const tr = choice.closest('tr');
    const kind = choice.value;
    choice.classList.remove('wrong');
    if (!kind) return;
    if (isTransfer(kind)) {
      // Books without the other account keep the one they have.
      if (kind !== tr.dataset.kind && tr.dataset.to) {
        const acc = $('.p-acc', tr);
        const from = tr.dataset.to;
        tr.dataset.to = acc.value;
        acc.value = from;
        $('.cat-cell', tr).innerHTML = transferTo(Number(tr.dataset.to));
      }
    } else {
      const was = $('.p-cat', tr);
      const chosen = was && was.value ? Number(was.value) : null;
      $('.cat-cell', tr).innerHTML = categoryChoice(kind, cats(categoryKind(kind)).some((c) => c.id === chosen) ? chosen : null);
    }
    tr.dataset.kind = kind;
  }

  // The rows after the first slice, one slice per turn of the page's event loop; the save waits for the
  // last, since it reads the rows on the page.
  function drawRestOfParsed(items, from) {
    const drawing = parsedDrawing;
    const save = $('#importSms');
    const progress = $('#smsResult .parsed-progress');
    save.disabled = true;
    let next = from;
    const step = () => {
      const body = $('#smsResult tbody');
      if (drawing !== parsedDrawing || !body || state.parsed !== items) return;
      const end = Math.min(items.length, next + PARSED_SLICE);
      body.insertAdjacentHTML('beforeend', html`${items.slice(next, end).map((item, k) => parsedRow(item, next + k))}`);
      next = end;
      if (next < items.length) {
        progress.innerHTML = html`${momoWord('Preparing the list…')} ${next} / ${items.length}`;
        setTimeout(step, 0);
        return;
      }
      progress.remove();
      save.disabled = false;
    };
    progress.innerHTML = html`${momoWord('Preparing the list…')} ${next} / ${items.length}`;
    setTimeout(step, 0);
  }

  // The ticked rows as the owner corrected them; a match goes back only while its box is ticked.
  function pickedItems() {
    return $$('#smsResult tr[data-i]').filter((tr) => $('.pick', tr).checked).map((tr) => {
      const item = state.parsed[Number(tr.dataset.i)];
      const catBox = $('.p-cat', tr);
      const matchBox = $('.p-match', tr);
      const direction = $('.p-kind', tr);
      return {
        ...item,
        kind: direction ? direction.value : item.kind,
        to_account_id: direction && tr.dataset.to ? Number(tr.dataset.to) : item.to_account_id,
        date: $('.p-date', tr).value,
        payee: $('.p-payee', tr).value,
        amount: toInt($('.p-amount', tr).value),
        fee: toInt($('.p-fee', tr).value),
        account_id: Number($('.p-acc', tr).value),
        category_id: catBox ? (catBox.value ? Number(catBox.value) : null) : item.category_id,
        scope: $('.p-scope', tr).value,
        duplicate: false,
        matched: matchBox && matchBox.checked ? item.matched : null,
      };
    });
  }

  async function saveParsed() {
    if ($$('#smsResult tr[data-i]').some((tr) => $('.pick', tr).checked && refuseTooLarge(tr))) return;
    const items = pickedItems();
    if (!items.length) {
      toast('Tick at least one row', true);
      return;
    }
    const unsaid = $$('#smsResult tr[data-i]').filter((tr) => $('.pick', tr).checked && $('.p-kind', tr) && !$('.p-kind', tr).value)
      .map((tr) => $('.p-kind', tr));
    if (unsaid.length) {
      unsaid.forEach((choice) => choice.classList.add('wrong'));
      unsaid[0].scrollIntoView({ block: 'center', behavior: 'auto' });
      unsaid[0].focus();
      toast('Choose money in or money out on each ticked row marked "Check"', true);
      return;
    }
    let answer;
    try {
      answer = await whileBusy($('#importSms'), 'Saving…', () => run(() => api('import_parsed', { items })));
    } catch (e) {
      return;
    }
    const saved = Number(answer.saved) || 0;
    const matched = Number(answer.matched) || 0;
    toast(counted(saved, 'Saved {n} transaction', 'Saved {n} transactions') + (matched > 0 ? '. ' +
      counted(matched, '{n} counted as payment you were waiting for', '{n} counted as payments you were waiting for') : ''));
    markSmsDealt();
    state.parsed = [];
    await go('sms');
  }

  // After a save of a list read from the phone, its messages are not offered again.
  function markSmsDealt() {
    if (state.smsUpTo) {
      storeSmsSince(state.smsUpTo);
      state.smsUpTo = 0;
    }
  }

  function storeSmsSince(ms) {
    try {
      window.localStorage.setItem('smsSince', String(ms));
    } catch (e) {
      // Without local storage the same messages are offered again next time.
    }
  }

  function smsSince() {
    let n = NaN;
    try {
      n = Number(window.localStorage.getItem('smsSince'));
    } catch (e) {
      n = NaN;
    }
    return Number.isFinite(n) && n > 0 ? n : Date.now() - 30 * SMS_DAY_MS;
  }

  function hostCall(fn, fallback) {
    try {
      return fn();
    } catch (e) {
      return fallback;
    }
  }

  async function smsPermission(phone, quiet) {
    if (hostCall(() => phone.smsAllowed(), false)) return true;
    if (quiet) return false;
    hostCall(() => phone.askSms(), null);
    for (let i = 0; i < 120; i++) {
      await new Promise((resolve) => setTimeout(resolve, 500));
      if (hostCall(() => phone.smsAllowed(), false)) return true;
    }
    toast('Tindo is not allowed to read SMS. You can still paste messages.', true);
    return false;
  }

  function localDay(ms) {
    const d = new Date(ms);
    return d.getFullYear() + '-' + pad(d.getMonth() + 1) + '-' + pad(d.getDate());
  }

  // Reads new Mobile Money messages from the phone host into the list to check.
  async function readPhoneSms(quiet) {
    const phone = window.TindoPhone;
    if (!phone) return false;
    if (!(await smsPermission(phone, quiet))) return false;
    let messages = [];
    try {
      messages = JSON.parse(phone.readSms(String(smsSince()))) || [];
    } catch (e) {
      messages = [];
    }
    const money = (Array.isArray(messages) ? messages : []).filter((m) => m && typeof m.body === 'string' &&
      MONEY_WORDS_RE.test(m.body) && !ADVERT_WORDS_RE.test(m.body));
    const text = money.map((m) => m.body.replace(/\s*[\r\n]+\s*/g, ' ') + ' (' + localDay(Number(m.date)) + ')').join('\n\n');
    const accounts = state.boot.accounts || [];
    const account = accounts.find((a) => a.kind === 'mobile_money') || accounts[0];
    let items = [];
    if (text) {
      try {
        items = await run(() => api('parse_sms', { text, defaultAccount: account ? account.id : null }));
      } catch (e) {
        return false;
      }
    }
    items = (items || []).filter((it) => it.reference && !it.duplicate);
    const newest = money.length ? Number(money[money.length - 1].date) : 0;
    if (!items.length) {
      if (newest) storeSmsSince(newest);
      if (!quiet) toast('No new Mobile Money messages');
      return false;
    }
    state.parsed = items;
    state.smsUpTo = newest;
    return true;
  }

  /* The new-message card (phone host only) */

  let arrivalTimer = null;
  let lastSmsLook = 0;

  async function lookForSms() {
    if (!window.TindoPhone || !state.boot) return;
    if (Date.now() - lastSmsLook < 20000) return;
    const lock = $('#lock');
    if (lock && !lock.classList.contains('hidden')) return;
    if (state.page === 'sms') return;
    lastSmsLook = Date.now();
    let found = false;
    try {
      found = await readPhoneSms(true);
    } catch (e) {
      found = false;
    }
    if (found) showArrival();
  }

  function arrivalDir(item) {
    const inward = isIn(item.kind);
    return html`<span class="arr-dir ${inward ? 'in' : 'out'}">${icon(inward ? 'download' : 'upload')}</span>`;
  }

  function signed(item) {
    return (isIn(item.kind) ? '+' : '\u2212') + plain(item.amount);
  }

  // The match the card proposes, shown in full: who and what the payment is for.
  function arrivalMatch(item) {
    const m = item.matched;
    const name = html`<b data-no-translate>${m.name}</b>`;
    const said = m.what ? sentence('Looks like {name}\'s payment for {what}', { name, what: html`<span data-no-translate>${m.what}</span>` })
      : sentence('Looks like {name}\'s payment', { name });
    return html`<p class="arr-match">${icon('check')}<span>${said}</span></p>`;
  }

  // Only an income's match can be shown, and only a shown match may be applied.
  function shownMatch(item) {
    return kindOf(item.kind) && kindOf(item.kind).canMatch && item.matched ? item.matched : null;
  }

  function showArrival() {
    const host = $('#arrival');
    const items = state.parsed.filter((it) => !it.duplicate);
    if (!items.length) {
      host.className = 'arrival hidden';
      return;
    }
    clearTimeout(arrivalTimer);
    const rows = items.slice(0, 3);
    // Items beyond the three rows shown carry no visible match, so such a set is checked first.
    const hiddenMatch = items.slice(3).some((it) => shownMatch(it));
    const canSave = items.every((it) => it.confident) && !hiddenMatch;
    const close = html`<button type="button" class="arr-x" aria-label="Close">${icon('close')}</button>`;
    let body;
    if (items.length === 1) {
      const it = items[0];
      const acc = accById(it.account_id);
      const inward = isIn(it.kind);
      const who = it.payee || (acc ? lineValue(acc.name) : null);
      body = html`<div class="arr-head">${arrivalDir(it)}<div><span class="arr-kind">${kindOf(it.kind) ? kindOf(it.kind).arrival : 'New payment'}</span>${
        html`<b class="arr-who">${who === null ? 'Mobile Money' : html`<span data-no-translate>${who}</span>`}</b></div>${close}</div>`}${[
        html`<div class="arr-amount ${inward ? 'in' : 'out'}">${inward ? '+' : '\u2212'}<span class="arr-cur" data-no-translate>${cur()}</span> `,
        html`<span class="arr-num">0</span></div>`,
        html`<p class="arr-meta">${acc && html`${raw(walletBadge(acc.name, acc.kind, 'sm'))} <span data-no-translate>${lineValue(acc.name)}</span> · `}${
          it.date === state.boot.today ? momoWord('Today') : shortDate(it.date)}${it.fee ? html` · ${momoWord('Fee')} ${plain(it.fee)}` : ''}</p>`,
        shownMatch(it) && arrivalMatch(it),
        !it.confident && html`<p class="arr-note">Tindo is not sure about this one. Check it before saving.</p>`,
      ]}`;
    } else {
      const inSum = items.filter((it) => isIn(it.kind)).reduce((s, it) => s + Number(it.amount), 0);
      const outSum = items.filter((it) => !isIn(it.kind)).reduce((s, it) => s + Number(it.amount), 0);
      body = html`<div class="arr-head"><span class="arr-dir many">${items.length}</span><div><span class="arr-kind">New Mobile Money</span>${
        html`<b class="arr-who">${counted(items.length, '{n} message to save', '{n} messages to save')}</b></div>${close}</div>`}${[
        html`<div class="arr-totals">${inSum ? html`<div class="arr-box in"><span>In</span><b>+${fmt(inSum)}</b></div>` : ''}${
          outSum ? html`<div class="arr-box out"><span>Out</span><b>\u2212${fmt(outSum)}</b></div>` : ''}</div>`,
        rows.map((it, i) => html`<div class="arr-row" style="--i:${i}">${arrivalDir(it)}<span class="arr-row-who">${
          it.payee ? html`<span data-no-translate>${lineValue(it.payee)}</span>` : kindOf(it.kind) ? kindOf(it.kind).arrival : 'Payment'}</span>${
          html`<b class="arr-row-amt ${isIn(it.kind) ? 'in' : 'out'}">${signed(it)}</b>`}${shownMatch(it) && arrivalMatch(it)}</div>`),
        items.length > 3 && html`<p class="arr-more">${counted(items.length - 3, 'and {n} more', 'and {n} more')}</p>`,
      ]}`;
    }
    const actions = canSave
      ? html`<button type="button" class="btn" id="arrCheck">Check</button><button type="button" class="btn primary" id="arrSave">${
        items.length === 1 ? 'Save' : 'Save all'}</button>`
      : html`<button type="button" class="btn primary" id="arrCheck">Check and save</button>`;
    host.innerHTML = html`<div class="arr-card">${body}<div class="arr-actions">${actions}</div>${
      html`<div class="arr-done"><span class="arr-tick">${icon('check')}</span><b class="arr-done-word">Saved</b></div>`}</div>`;
    host.className = 'arrival';
    void host.offsetWidth;
    host.classList.add('in');
    $('.arr-x', host).onclick = () => closeArrival(false);
    $('#arrCheck').onclick = () => {
      closeArrival(true);
      go('sms').catch((e) => toast(String(e), true));
    };
    const save = $('#arrSave');
    if (save) save.onclick = () => saveArrival(save, items);
    if (items.length === 1) {
      const num = $('.arr-num', host);
      arrivalTimer = setTimeout(() => tillUp(num, Number(items[0].amount)), 160);
    }
  }

  async function saveArrival(button, items) {
    button.disabled = true;
    const sent = items.map((it) => ({ ...it, matched: shownMatch(it) }));
    let answer;
    try {
      answer = await run(() => api('import_parsed', { items: sent }));
    } catch (e) {
      button.disabled = false;
      return;
    }
    markSmsDealt();
    state.parsed = [];
    const host = $('#arrival');
    host.classList.add('saved');
    const matched = Number(answer.matched) || 0;
    if (matched > 0) $('.arr-done-word', host).innerHTML = html`${momoWord('Saved.')} ${momoWord(counted(matched, '{n} counted as paid', '{n} counted as paid'))}`;
    clearTimeout(arrivalTimer);
    arrivalTimer = setTimeout(() => closeArrival(false), 1300);
    if (!modalOpen()) go(state.page).catch((e) => toast(String(e), true));
  }

  function closeArrival(now) {
    const host = $('#arrival');
    if (!host || host.classList.contains('hidden')) return;
    clearTimeout(arrivalTimer);
    if (now || reducedMotion()) {
      host.className = 'arrival hidden';
      return;
    }
    host.classList.add('leaving');
    arrivalTimer = setTimeout(() => { host.className = 'arrival hidden'; }, 260);
  }

  // Counts an amount up like a till; at once when the device asks for less motion.
  function tillUp(el, amount) {
    if (!el) return;
    if (reducedMotion()) {
      el.textContent = plain(amount);
      return;
    }
    const start = performance.now();
    const step = (now) => {
      if (!el.isConnected) return;
      const k = Math.min(1, (now - start) / 700);
      el.textContent = plain(Math.round(amount * (1 - Math.pow(1 - k, 3))));
      if (k < 1) requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  }

  Tindo.momo = { lookForSms };
})();
