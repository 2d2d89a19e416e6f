// The business report: six full months of business money in, out and profit, saved as a PDF to
// show a lender, and under it the tax guide's estimate.
'use strict';

function saveBusinessReport() {
  return saveFile('save_business_report', 'Tindo-business-report-' + fileStamp() + '.pdf', 'Report saved');
}

// Money coloured by its sign: a loss late, a gain money-in, nothing muted.
function signClass(v) {
  return v < 0 ? 'late' : v > 0 ? 'in' : 'muted';
}

function reportMonthRow(m) {
  const p = splitMonth(m.month);
  return '<tr><td class="num">' + esc(shortMonth(m.month) + (p ? ' ' + p[0] : '')) + '</td>' +
    '<td class="amt">' + esc(plain(m.business_in)) + '</td><td class="amt">' + esc(plain(m.business_out)) + '</td>' +
    '<td class="amt ' + signClass(m.profit) + '">' + esc(plain(m.profit)) + '</td></tr>';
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
    ? '<span>from</span> ' + esc(fmt(y.turnover)) + ' <span>in</span> ' + esc(span) + ', <span>about</span> ' +
      esc(compact(y.projected)) + ' <span>for the year</span>'
    : '<span>from</span> ' + esc(fmt(y.turnover)) + ' <span>for the year</span>';
  return '<div class="tax-year"><span class="over"><span>' + name + '</span> ' + esc(y.label) + '</span>' +
    '<b class="value">' + (y.with_records === null || y.with_records === undefined ? 'Normal tax' : esc(fmt(y.with_records))) + '</b>' +
    '<span class="muted small">' + tail + '. <span>Return due</span> ' + esc(niceDate(y.due)) + '.</span></div>';
}

async function drawTaxGuide(page) {
  let g;
  try {
    g = await api('tax_guide');
  } catch (e) {
    const card = $('#taxCard', page);
    if (card) card.remove();
    return;
  }
  const card = $('#taxCard', page);
  if (!card || !stillOn('report')) return;
  const years = [taxYearBox('This year', g.this_year)];
  if (g.last_year && Number(g.last_year.turnover) !== 0) years.push(taxYearBox('Last year', g.last_year));
  card.innerHTML = '<h2><span>Tax guide</span><span class="pill">Estimate</span></h2>' +
    '<div class="tax-years">' + years.join('') + '</div>' +
    '<ul class="insights mt">' + (g.sentence_lines || []).map((l) => '<li>' + esc(backSentence(l)) + '</li>').join('') + '</ul>' +
    note('<span>This is a guide to plan with, not tax advice or a URA return. It uses the presumptive tax table from July 2020 and ' +
      'the URA rules as Tindo last checked them (</span>' + esc(longDateLabel(g.rules_checked)) + '<span>). Rules change, so confirm with URA or an ' +
      'accountant before you pay or file.</span>');
}

PAGES.report = async function () {
  const r = await api('business_report');
  const months = r.months || [];
  const empty = !Number(r.total_in) && !Number(r.total_out);
  const business = (state.boot && state.boot.business) || {};
  const bars = trendBars(months.map((m) => ({ month: m.month, income: m.business_in, expense: m.business_out })));
  const page = $('#page');
  page.innerHTML =
    pageHead('Business report', '<span>Six full months,</span> ' + esc(niceDate(r.from)) + ' <span>to</span> ' + esc(niceDate(r.to)) +
      '<span>, ready to show a bank, SACCO or lender</span>',
    '<button type="button" class="btn primary" id="saveReport"' + (empty ? ' disabled' : '') + '>' + icon('download') +
      '<span>Save as PDF</span></button>') +
    summary({
      label: 'Profit', value: esc(fmt(r.total_profit)), cls: Number(r.total_profit) < 0 ? 'neg' : '',
      sub: esc(r.profit_months) + ' <span>of 6 months in profit</span>',
    }, [
      { label: 'Money in', dot: 'var(--in)', value: esc(fmt(r.total_in)), sub: '<span>Business,</span> ' + esc(monthSpan(r.from, r.to)) },
      { label: 'Money out', dot: 'var(--out)', value: esc(fmt(r.total_out)), sub: 'Business, fees included' },
      { label: 'Average a month', value: esc(fmt(r.average_profit)),
        sub: '<span>profit, from</span> ' + esc(compact(r.average_in)) + ' <span>in</span>' },
    ]) +
    '<div class="grid two even"><section class="card"><h2><span>Each month</span><span class="key">' +
    '<span><i class="dot" style="background:var(--in)"></i>In</span><span><i class="dot" style="background:var(--out)"></i>Out</span>' +
    '</span></h2>' + bars +
    '<div class="table-wrap flat"><table class="report-months"><thead><tr><th>Month</th><th class="amt">In</th><th class="amt">Out</th>' +
    '<th class="amt">Profit</th></tr></thead><tbody>' + months.map(reportMonthRow).join('') + '</tbody></table></div></section>' +
    '<section class="card"><h2>In plain words</h2><ul class="insights">' + (r.sentence_lines || []).map((l) => '<li>' + esc(backSentence(l)) + '</li>').join('') +
    '</ul>' + (business.setup_done ? '' : '<p class="callout warn small"><span>Add your business name in</span> ' +
      '<a href="#" data-go="settings">Settings</a> <span>so it is printed on the report.</span></p>') +
    note('<span>The report counts money tagged</span> <b>Business</b> <span>only. Money with a Mobile Money transaction ID can be ' +
      'checked against your MTN or Airtel statement, which is what makes the report believable to a lender. Saving your Mobile ' +
      'Money SMS in Tindo raises that share.</span>') + '</section></div>' +
    '<section class="card mt" id="taxCard"><h2><span>Tax guide</span><span class="pill">Estimate</span></h2>' +
    '<p class="muted">Working it out...</p></section>';
  $('#saveReport', page).onclick = () => saveBusinessReport().catch(() => {});
  // The tax card fills in when its guide is worked out; the report does not wait for it.
  drawTaxGuide(page);
};
