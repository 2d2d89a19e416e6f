// The business report: six full months of business money in, out and profit, saved as a PDF to
// show a lender, and under it the tax guide's estimate.
(function () {
  'use strict';

  function saveBusinessReport() {
    return saveFile('save_business_report', 'Tindo-business-report-' + fileStamp() + '.pdf', 'Report saved', 'Report saved to {path}');
  }

  // Money coloured by its sign: a loss late, a gain money-in, nothing muted.
  function signClass(v) {
    return v < 0 ? 'late' : v > 0 ? 'in' : 'muted';
  }

  function reportMonthRow(m) {
    const p = splitMonth(m.month);
    return html`${[
      html`<tr><td class="month">${shortMonth(m.month) + (p ? ' ' + p[0] : '')}</td>`,
      html`<td class="amt">${plain(m.business_in)}</td><td class="amt">${plain(m.business_out)}</td>`,
      html`<td class="amt ${signClass(m.profit)}">${plain(m.profit)}</td></tr>`,
    ]}`;
  }

  // The months from one "YYYY-MM…" to another, named: "Jun – Nov 2026", "Dec 2025 – May 2026".
  function monthSpan(from, to) {
    const a = splitMonth(from);
    const b = splitMonth(to);
    if (!a || !b) return '';
    const first = shortMonth(from) + (a[0] === b[0] ? '' : ' ' + a[0]);
    return a[0] === b[0] && a[1] === b[1] ? shortMonth(to) + ' ' + b[0] : first + ' \u2013 ' + shortMonth(to) + ' ' + b[0];
  }

  function taxYearBox(name, y) {
    // The tax year counts from its first month to the month of today, this month included.
    const span = monthSpan(y.from, shiftMonth(String(y.from).slice(0, 7), Math.max(0, (y.months || 1) - 1)));
    const tail = y.months < 12
      ? sentence('from {turnover} in {span}, about {projected} for the year', { turnover: fmt(y.turnover), span, projected: compact(y.projected) })
      : sentence('from {turnover} for the year', { turnover: fmt(y.turnover) });
    const due = y.with_records === null || y.with_records === undefined ? 'Normal tax' : fmt(y.with_records);
    return html`${[
      html`<div class="tax-year"><span class="over"><span>${name}</span> ${y.label}</span><b class="value">${due}</b>`,
      html`<span class="muted small">${tail}. ${sentence('Return due {date}.', { date: niceDate(y.due) })}</span></div>`,
    ]}`;
  }

  async function drawTaxGuide(page, screen) {
    let g;
    try {
      g = await screen.api('tax_guide');
    } catch (e) {
      const card = $('#taxCard', page);
      if (card) card.remove();
      return;
    }
    const card = $('#taxCard', page);
    if (!card || !stillOn('report')) return;
    const years = [taxYearBox('This year', g.this_year)];
    if (g.last_year && Number(g.last_year.turnover) !== 0) years.push(taxYearBox('Last year', g.last_year));
    card.innerHTML = html`${[
      html`<h2><span>Tax guide</span><span class="pill">Estimate</span></h2><div class="tax-years">${years}</div>`,
      html`<ul class="insights mt">${(g.sentence_lines || []).map((l) => html`<li>${backSentence(l)}</li>`)}</ul>`,
      note(sentence('This is a guide to plan with, not tax advice or a URA return. It uses the presumptive tax table from July 2020 and ' +
        'the URA rules as Tindo last checked them ({checked}). Rules change, so confirm with URA or an accountant before you pay or file.',
      { checked: html`<span>${longDateLabel(g.rules_checked)}</span>` })),
    ]}`;
  }

  // An empty report is most often a new owner's first month, whose business money the six full
  // months before this one cannot hold yet: say when it will show rather than ask them to tag it.
  function notYet(to) {
    const month = String(to || '').slice(0, 7);
    const ready = splitMonth(month) ? shiftMonth(month, 2) + '-01' : '';
    return sentence('The report covers the six full months before this one, so it begins once your first full month is over: ' +
      'business money you record this month shows here from {date}.', { date: html`<span>${niceDate(ready)}</span>` });
  }

  async function drawReport(screen = IN_PLACE) {
    const r = await screen.api('business_report');
    const months = r.months || [];
    const empty = !Number(r.total_in) && !Number(r.total_out);
    const business = (state.boot && state.boot.business) || {};
    // The tax guide is Uganda's presumptive tax and its URA rules: an owner elsewhere is not shown it.
    const ugandan = cur() === 'UGX';
    const bars = trendBars(months.map((m) => ({ month: m.month, income: m.business_in, expense: m.business_out })));
    const page = $('#page');
    const saveButton = html`<button type="button" class="btn primary" id="saveReport"${empty ? html` disabled` : ''}>${icon('download')}${
      html`<span>Save as PDF</span></button>`}`;
    page.innerHTML = html`${[
      pageHead('Business report', sentence('Six full months, {from} to {to}, ready to show a bank, SACCO or lender',
        { from: html`<span>${niceDate(r.from)}</span>`, to: html`<span>${niceDate(r.to)}</span>` }), saveButton),
      summary({
        label: 'Profit', value: esc(fmt(r.total_profit)), cls: Number(r.total_profit) < 0 ? 'neg' : '',
        sub: sentence('{count} of 6 months in profit', { count: r.profit_months }),
      }, [
        { label: 'Money in', dot: 'var(--in)', value: esc(fmt(r.total_in)), sub: sentence('Business, {months}', { months: monthSpan(r.from, r.to) }) },
        { label: 'Money out', dot: 'var(--out)', value: esc(fmt(r.total_out)), sub: 'Business, fees included' },
        { label: 'Average a month', value: esc(fmt(r.average_profit)), sub: sentence('profit, from {amount} in', { amount: compact(r.average_in) }) },
      ]),
      html`<div class="grid two even"><section class="card"><h2><span>Each month</span><span class="key">`,
      html`<span><i class="dot" style="background:var(--in)"></i>In</span><span><i class="dot" style="background:var(--out)"></i>Out</span>`,
      html`</span></h2>${raw(bars)}<div class="table-wrap flat"><table class="report-months"><thead><tr><th>Month</th><th class="amt">In</th>`,
      html`<th class="amt">Out</th><th class="amt">Profit</th></tr></thead><tbody>${months.map(reportMonthRow)}</tbody></table></div></section>`,
      html`<section class="card"><h2>In plain words</h2><ul class="insights">${empty ? html`<li>${notYet(r.to)}</li>`
        : (r.sentence_lines || []).map((l) => html`<li>${backSentence(l)}</li>`)}</ul>`,
      business.setup_done ? '' : html`<p class="callout warn small">${sentence('Add your business name in {settings} so it is printed on the report.',
        { settings: html`<a href="#" data-go="settings">Settings</a>` })}</p>`,
      note(sentence('The report counts money tagged {business} only. Money with a Mobile Money transaction ID can be checked against ' +
        'your {brands} statement, which is what makes the report believable to a lender. Saving your Mobile Money SMS in Tindo ' +
        'raises that share.', { business: html`<b>Business</b>`, brands: namesJoined(ownerCountry().brands) })),
      html`</section></div>`,
      ugandan && html`<section class="card mt" id="taxCard"><h2><span>Tax guide</span><span class="pill">Estimate</span></h2>`,
      ugandan && html`<p class="muted">Working it out...</p></section>`,
    ]}`;
    $('#saveReport', page).onclick = () => saveBusinessReport().catch(() => {});
    // The tax card fills in when its guide is worked out; the report does not wait for it.
    if (ugandan) drawTaxGuide(page, screen);
  }

  PAGES.report = { label: 'Business report', icon: 'report', draw: drawReport };
})();
