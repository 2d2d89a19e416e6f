// The forecast: the total balance over the coming days, its chart, what is counted, and a cost
// tried before the owner commits to it (never saved).
(function () {
  'use strict';

  const MINUS = '\u2212';

  // A number written with one decimal for the chart's coordinates.
  function at1(v) {
    return (Math.round(v * 10) / 10).toFixed(1);
  }

  // The SVG text of the balance chart for one forecast reply.
  function forecastChart(f) {
    const narrow = !!(window.matchMedia && window.matchMedia('(max-width: 759px)').matches);
    const W = narrow ? 420 : 820;
    const H = narrow ? 260 : 300;
    const L = narrow ? 50 : 62;
    const R = narrow ? 10 : 18;
    const T = 26;
    const B = 34;
    const points = f.points || [];
    const n = points.length;
    const values = points.map((p) => Number(p.balance) || 0);
    let lo = Math.min(0, ...values);
    let hi = Math.max(0, ...values);
    if (hi === lo) hi = lo + 1;
    const span = hi - lo;
    hi += span * 0.08;
    if (lo < 0) lo -= span * 0.08;
    const x = (i) => L + (n > 1 ? i / (n - 1) : 0) * (W - L - R);
    const y = (v) => T + (1 - (v - lo) / (hi - lo)) * (H - T - B);
    const indexOf = (date) => points.findIndex((p) => p.date === date);

    const grid = [0, 1, 2, 3, 4].map((k) => {
      const v = lo + ((hi - lo) * k) / 4;
      const gy = y(v);
      return html`<line class="fc-grid" x1="${at1(L)}" y1="${at1(gy)}" x2="${at1(W - R)}" y2="${at1(gy)}"/>${
        html`<text class="fc-label" x="${at1(L - 8)}" y="${at1(gy + 4)}" text-anchor="end">${compact(v)}</text>`}`;
    });
    const zero = lo < 0 && html`<line class="fc-zero" x1="${at1(L)}" y1="${at1(y(0))}" x2="${at1(W - R)}" y2="${at1(y(0))}"/>`;
    const line = values.map((v, i) => (i ? 'L' : 'M') + at1(x(i)) + ' ' + at1(y(v))).join(' ');
    const area = n > 0 && html`<path class="fc-area" d="${line} L${at1(x(n - 1))} ${at1(y(lo))} L${at1(x(0))} ${at1(y(lo))} Z"/>`;
    const today = html`<line class="fc-today" x1="${at1(x(0))}" y1="${T}" x2="${at1(x(0))}" y2="${H - B}"/>`;
    const marks = (f.events || []).map((e) => {
      const i = indexOf(e.date);
      if (i < 0) return '';
      const kind = e.kind === 'owed' ? 'owed' : 'bill';
      const tip = backSentence({ key: '{date}: {name} {amount}. Balance after: {balance}', values: {
        date: { date: e.date }, name: eventTitle(e), amount: (kind === 'bill' ? MINUS : '+') + plain(e.amount), balance: fmt(e.balance_after),
      } });
      return html`<line class="fc-mark ${kind}" x1="${at1(x(i))}" y1="${T}" x2="${at1(x(i))}" y2="${H - B}"/>${
        html`<circle class="fc-dot ${kind}" cx="${at1(x(i))}" cy="${at1(y(Number(e.balance_after) || 0))}" r="4.5"><title>${tip}</title></circle>`}`;
    });
    const drawn = n > 0 && html`<path class="fc-line" pathLength="1" d="${line}"/>${
      html`<circle class="fc-dot today" cx="${at1(x(0))}" cy="${at1(y(values[0]))}" r="4.5">`}${
      html`<title>${backSentence({ key: 'Today: {balance}', values: { balance: fmt(values[0]) } })}</title></circle>`}`;
    let low = '';
    const li = f.lowest ? indexOf(f.lowest.date) : -1;
    if (li >= 0) {
      const ly = y(Number(f.lowest.balance) || 0);
      const anchor = li > n * 0.75 ? 'end' : li < n * 0.15 ? 'start' : 'middle';
      // Nothing of the line lies below its lowest point: the label goes there when it fits above
      // the axis, else above the point.
      const labelY = ly + 20 <= H - B - 2 ? ly + 20 : Math.max(T - 8, ly - 14);
      const label = backSentence({ key: 'Lowest: {amount} on {date}', values: { amount: compact(f.lowest.balance), date: { date: f.lowest.date } } });
      low = html`${[
        html`<circle class="fc-low" cx="${at1(x(li))}" cy="${at1(ly)}" r="7"/>`,
        html`<circle class="fc-low-in" cx="${at1(x(li))}" cy="${at1(ly)}" r="3"/>`,
        html`<text class="fc-low-label" x="${at1(x(li))}" y="${at1(labelY)}" text-anchor="${anchor}">${label}</text>`,
      ]}`;
    }
    const dates = [];
    for (let i = 0; i < n; i += 10) {
      dates.push(html`<text class="fc-label" x="${at1(x(i))}" y="${H - 12}" text-anchor="middle">${i === 0 ? 'Today' : niceDate(points[i].date)}</text>`);
    }
    return html`<svg class="fc" viewBox="0 0 ${W} ${H}" role="img" aria-label="${sentenceText('Balance for the next {n} days', { n: f.days })}">${
      [grid, zero, area, today, marks, drawn, low, dates]}</svg>`;
  }

  // A bill's or client's name as the sentences above name it; the cost being tried out is named
  // by the program around the owner's name, so those words follow the owner's language.
  function eventTitle(e) {
    const label = state.whatIf ? String(state.whatIf.name || '').trim() : null;
    if (label && e.name === 'What if: ' + label) return backSentence({ key: 'What if: {label}', values: { label } });
    return lineValue({ name: e.name });
  }

  function forecastEvent(e) {
    const bill = e.kind !== 'owed';
    return html`${[
      html`<div class="list-row fc-event"><div class="fc-event-main"><span class="title" data-no-translate>${eventTitle(e)}</span>`,
      e.late ? html` <span class="pill bad">Late</span>` : '',
      html`<div class="muted small"><span>${niceDate(e.date)}</span> · <span>${bill ? 'Bill' : 'Money owed to you'}</span></div></div>`,
      html`<div class="fc-event-amt"><b class="num ${bill ? 'out' : 'in'}">${bill ? MINUS : '+'}${plain(e.amount)}</b>`,
      html`<div class="muted small">${sentence('then {balance}', { balance: fmt(e.balance_after) })}</div></div></div>`,
    ]}`;
  }

  // Reads the forecast, with the held cost when there is one. A refused cost is dropped.
  async function readForecast(screen) {
    if (state.forecastOwed === undefined) state.forecastOwed = true;
    if (state.whatIf) {
      try {
        const r = await run(() => screen.api('forecast_what_if', { includeOwed: state.forecastOwed, whatIf: state.whatIf }));
        return { f: r.forecast, whatIfText: (r.sentence_lines || []).map(backSentence).join(' ') };
      } catch (e) {
        state.whatIf = null;
      }
    }
    return { f: await screen.api('forecast', { includeOwed: state.forecastOwed }), whatIfText: null };
  }

  async function drawForecast(screen = IN_PLACE) {
    const { f, whatIfText } = await readForecast(screen);
    if (!stillOn('forecast')) return; // the owner moved on while it was read
    const wi = state.whatIf;
    const last = (f.points || [])[(f.points || []).length - 1];
    const neg = (v) => (Number(v) < 0 ? 'neg' : '');
    const events = f.events || [];
    const page = $('#page');
    const owedSwitch = html`<label class="fc-owed"><span class="switch"><input type="checkbox" id="fcOwed"${state.forecastOwed ? html` checked` : ''}>${
      html`<span></span></span><span>Count money owed to me</span></label>`}`;
    const often = wi && wi.monthly === false;
    page.innerHTML = html`${[
      pageHead('Forecast', sentence('What your total balance will look like over the next {days} days', { days: f.days }), owedSwitch, true),
      f.runs_out ? html`<div class="banner warn">${icon('alert')}<span><b>Heads up:</b> ${
        sentence('at this pace your money runs out around {date}.', { date: niceDate(f.runs_out) })}</span></div>` : '',
      whatIfText !== null ? html`<div class="banner fc-whatif">${icon('info')}<span><b>What if:</b> <span data-no-translate>${whatIfText}</span>${
        html` <a href="#" id="wiClear">Remove it</a></span></div>`}` : '',
      summary({
        label: 'Lowest point', value: esc(fmt(f.lowest && f.lowest.balance)), cls: neg(f.lowest && f.lowest.balance),
        sub: sentence('on {date}', { date: niceDate(f.lowest && f.lowest.date) }),
      }, [
        { label: 'Today', value: esc(fmt(f.start_balance)), sub: 'All accounts' },
        { label: sentence('In {days} days', { days: f.days }), value: esc(fmt(f.end_balance)), cls: neg(f.end_balance),
          sub: esc(niceDate(last && last.date)) },
        { label: 'Everyday spending', value: esc(fmt(f.daily_spend)), sub: 'a day, from your last 30 days' },
      ]),
      html`<section class="card"><h2><span>Balance, day by day</span><span class="key">`,
      html`<span><i class="dot" style="background:var(--out)"></i>Bill</span>`,
      html`<span><i class="dot" style="background:var(--in)"></i>Money owed to you</span>`,
      html`<span><i class="dot" style="background:var(--danger)"></i>Lowest point</span></span></h2>`,
      html`<div class="fc-wrap">${forecastChart(f)}</div></section>`,
      html`<div class="grid two even mt"><section class="card"><h2>In plain words</h2><ul class="insights">`,
      html`${(f.sentence_lines || []).map((l) => html`<li>${backSentence(l)}</li>`)}</ul></section>`,
      html`<section class="card"><h2>What is counted</h2>${events.length ? events.map(forecastEvent)
        : html`<p class="muted">${sentence('No bills or expected payments in the next {days} days.', { days: f.days })}</p>`}`,
      note('The forecast starts from your balance today, takes away bills on their due dates and your usual everyday spending, ' +
        'and adds money owed to you on its due date. It is an estimate, not a promise.'),
      html`</section></div>`,
      html`<section class="card mt"><h2>What if\u2026</h2><p class="muted">Try a cost before you commit to it, for example hiring someone or `,
      html`buying a machine. Nothing is saved.</p><form id="wiForm" class="whatif" autocomplete="off">`,
      html`<label class="field"><span>What</span><input id="wiName" placeholder="e.g. a shop helper" value="${wi ? wi.name : ''}"></label>`,
      html`<label class="field"><span>Cost (UGX)</span><input id="wiAmt" type="text" data-money placeholder="${sentenceText('e.g. {example}', { example: plain(ownerCountry().wage) })}" value="${
        wi ? plain(wi.amount) : ''}"></label>`,
      html`<label class="field"><span>How often</span><select id="wiOften"><option value="1"${often ? '' : html` selected`}>Every month</option>`,
      html`<option value="0"${often ? html` selected` : ''}>Once</option></select></label>`,
      html`<label class="field"><span>Starting</span><input id="wiStart" type="date" value="${wi ? wi.start : todayText()}"></label>`,
      html`<button type="submit" class="btn primary">Try it</button></form></section>`,
    ]}`;

    const redraw = () => drawForecast().catch((e) => toast(String(e), true));
    $('#fcOwed', page).onchange = (e) => {
      state.forecastOwed = e.target.checked;
      redraw();
    };
    if (whatIfText !== null) {
      $('#wiClear', page).onclick = (e) => {
        e.preventDefault();
        state.whatIf = null;
        redraw();
      };
    }
    $('#wiForm', page).onsubmit = (e) => {
      e.preventDefault();
      const amount = toInt($('#wiAmt', page).value);
      if (!amount) {
        toast('Enter what it would cost', true);
        return;
      }
      state.whatIf = {
        name: $('#wiName', page).value,
        amount,
        monthly: $('#wiOften', page).value === '1',
        start: $('#wiStart', page).value || todayText(),
      };
      redraw();
    };
  }

  PAGES.forecast = { label: 'Forecast', icon: 'trend', draw: drawForecast };
})();
