// Tables of the page's display helpers and charts, run against the real page script in the
// browser: the functions are the page's own, never copies.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

let server;
let browser;
let view;

before(async () => {
  server = await h.startServer();
  browser = await h.launchBrowser();
  view = await h.openPage(browser, server);
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

// Runs `fn(input)` in the page for each row and compares with the literal expectation.
async function table(fnName, rows) {
  const got = await view.page.evaluate(([name, inputs]) => inputs.map((args) => {
    try {
      return window[name](...args);
    } catch (e) {
      return 'threw: ' + e;
    }
  }), [fnName, rows.map((r) => r[0])]);
  rows.forEach((row, i) => assert.deepEqual(got[i], row[1], fnName + '(' + JSON.stringify(row[0]) + ')'));
}

test('fmt writes money with the currency code and groups of three', async () => {
  await table('fmt', [
    [[1950000], 'UGX 1,950,000'],
    [[-2500], '\u2212UGX 2,500'],
    [[0], 'UGX 0'],
    [[undefined], 'UGX 0'],
    [[null], 'UGX 0'],
    [[-0.4], '\u2212UGX 0'],
    [[999], 'UGX 999'],
    [[1000], 'UGX 1,000'],
    [[12.5], 'UGX 13'],
    [[123456789012], 'UGX 123,456,789,012'],
  ]);
});

test('plain keeps the sign and drops the code', async () => {
  await table('plain', [
    [[-2500], '\u22122,500'],
    [[1950000], '1,950,000'],
    [[undefined], '0'],
  ]);
});

test('compact shortens large figures', async () => {
  await table('compact', [
    [[1950000], '1.95M'],
    [[1500000], '1.5M'],
    [[2000000], '2M'],
    [[12345678], '12M'],
    [[20000000], '20M'],
    [[-1950000], '\u22121.95M'],
    [[1500], '2k'],
    [[25400], '25k'],
    [[999600], '1000k'],
    [[-1500], '\u22121k'],
    [[-400], '\u2212400'],
    [[-0.4], '0'],
    [[950], '950'],
    [[10000000], '10M'],
    [[9999999], '10M'],
    [[0], '0'],
  ]);
});

test('toInt keeps only the digits', async () => {
  await table('toInt', [
    [['1,950,000'], 1950000],
    [['-2,500'], 2500],
    [['12.50'], 1250],
    [[''], 0],
    [[undefined], 0],
    [['abc'], 0],
    [[42], 42],
    // Read as digits, so the largest figure the page holds comes back to the unit; one more is refused.
    [['9,007,199,254,740,991'], 9007199254740991],
    [['00012'], 12],
    [['9007199254740992'], 'threw: That amount is too large'],
    [['123456789012345678901234'], 'threw: That amount is too large'],
  ]);
});

test('small text helpers', async () => {
  await table('days', [[[1], '1 day'], [[0], '0 days'], [[3], '3 days'], [[-2], '-2 days']]);
  await table('pad', [[[3], '03'], [[12], '12']]);
  await table('initials', [
    [['Nakato Sarah'], 'NS'],
    [['  mukasa  john  peter '], 'MJ'],
    [['Ali'], 'A'],
    [[''], '?'],
    [[null], '?'],
  ]);
  await table('esc', [
    [['<b>"Tom" & \'Jerry\'</b>'], '&lt;b&gt;&quot;Tom&quot; &amp; &#39;Jerry&#39;&lt;/b&gt;'],
    [[null], ''],
    [[undefined], ''],
    [[0], '0'],
  ]);
});

test('html escapes every value unless it is markup, and sentence fills whole translated texts', async () => {
  const got = await view.page.evaluate(() => {
    const name = '<img src=x onerror=alert(1)> & "Co"';
    const rows = [
      String(html`<b title="${name}">${name}</b>`),
      String(html`<ul>${['a<', 'b'].map((x) => html`<li>${x}</li>`)}</ul>`),
      String(html`<p>${raw('<i>icon</i>')}${null}${undefined}${false}${0}</p>`),
      String(html`${html`<b>${'<'}</b>`}`),
      String(raw([html`<p>a</p>`, html`<p>b</p>`])),
      String(sentence('Paid {amount} to {name}', { amount: raw('<b>UGX 5</b>'), name: '<Tom>' })),
      String(sentence('Hello {name}, {missing}', { name: '{missing}' })),
    ];
    // A language that turns the sentence round: the slots follow the words, not the English order.
    const saved = window.TindoI18n;
    window.TindoI18n = Object.assign({}, saved, {
      word: (key) => (key === 'Paid {amount} to {name}' ? '{name} yasasulwa {amount}' : null),
    });
    try {
      rows.push(String(sentence('Paid {amount} to {name}', { amount: 'UGX 5', name: 'Ali & Co' })));
    } finally {
      window.TindoI18n = saved;
    }
    return rows;
  });
  assert.deepEqual(got, [
    '<b title="&lt;img src=x onerror=alert(1)&gt; &amp; &quot;Co&quot;">&lt;img src=x onerror=alert(1)&gt; &amp; &quot;Co&quot;</b>',
    '<ul><li>a&lt;</li><li>b</li></ul>',
    '<p><i>icon</i>0</p>',
    '<b>&lt;</b>',
    '<p>a</p><p>b</p>',
    'Paid <b>UGX 5</b> to &lt;Tom&gt;',
    'Hello {missing}, {missing}',
    'Ali &amp; Co yasasulwa UGX 5',
  ]);
});

// The frame's markup pieces go into a template as they are: a badge, a chart, a select or a
// page head is never escaped a second time, while the outside text inside each still is.
test('English says "an" before a name said with a vowel sound first, in every sentence the page fills', async () => {
  await table('articleFor', [
    [['M-PESA'], 'an'], [['M-Pesa'], 'an'], [['MTN MoMo'], 'an'], [['Airtel Money'], 'an'], [['SMS'], 'an'],
    [['MoMo'], 'a'], [['Mixx by Yas'], 'a'], [['Tindo'], 'a'], [['USSD'], 'a'], [['bank'], 'a'], [[''], 'a'],
  ]);
  // The page's sentence, the back end's line and a plain-text sentence each fill the article.
  const said = await view.page.evaluate(() => [
    sentence('Open Messages and long-press a {apps} message.', { apps: 'M-PESA or Airtel' }).text,
    sentence('Open Messages and long-press a {apps} message.', { apps: 'MoMo or Airtel' }).text,
    sentence('A {name} wallet and a {other} one.', { name: html`<b>Airtel Money</b>`, other: 'Mixx' }).text,
    backSentence({ key: 'Checked against a {provider} statement.', values: { provider: 'MTN' } }),
    sentenceText('Paid from a {wallet}.', { wallet: 'M-Pesa' }),
    sentence('Keep a {n} in a {missing} box.', { n: 'copy' }).text,
  ]);
  assert.deepEqual(said, [
    'Open Messages and long-press an M-PESA or Airtel message.',
    'Open Messages and long-press a MoMo or Airtel message.',
    'An <b>Airtel Money</b> wallet and a Mixx one.',
    'Checked against an MTN statement.',
    'Paid from an M-Pesa.',
    'Keep a copy in a {missing} box.',
  ]);
});

test('the frame\'s markup pieces go into html as they are', async () => {
  const got = await view.page.evaluate(() => {
    const pieces = {
      badge: walletBadge('MTN MoMo', 'mobile_money', 'sm'),
      bars: dailyBars([5], '2026-03'),
      select: filterSelect('probe', 2, [[1, 'One'], [2, html`${'Two & <three>'}`]]),
      head: pageHead('Probe', html`${'<i>line</i>'}`),
    };
    const out = {};
    for (const [name, piece] of Object.entries(pieces)) {
      const box = document.createElement('div');
      box.innerHTML = html`<div>${piece}</div>`;
      out[name] = [box.firstElementChild.firstElementChild.tagName, box.textContent];
    }
    return out;
  });
  assert.deepEqual(got, {
    badge: ['SPAN', 'MTN'],
    bars: ['DIV', '111'],
    select: ['SELECT', 'OneTwo & <three>'],
    head: ['HEADER', 'Probe<i>line</i>'],
  });
});

test('months come from one English table', async () => {
  await table('monthName', [
    [['2026-03'], 'March 2026'],
    [['2025-09'], 'September 2025'],
    [['2026-12'], 'December 2026'],
    [[null], ''],
  ]);
  await table('shortMonth', [
    [['2026-03'], 'Mar'],
    [['2025-09'], 'Sep'],
    [['2026-06'], 'Jun'],
  ]);
  await table('niceDate', [
    [['2026-03-07'], '7 Mar'],
    [['2025-09-30'], '30 Sep'],
  ]);
  await table('shiftMonth', [
    [['2026-01', -1], '2025-12'],
    [['2025-12', 1], '2026-01'],
    [['2026-03', -14], '2025-01'],
    [['2026-03', 0], '2026-03'],
    [['2026-03', 22], '2028-01'],
  ]);
  await table('monthRange', [
    [['2024-02'], { from: '2024-02-01', to: '2024-02-29' }],
    [['2026-02'], { from: '2026-02-01', to: '2026-02-28' }],
    [['2026-04'], { from: '2026-04-01', to: '2026-04-30' }],
    [['2026-12'], { from: '2026-12-01', to: '2026-12-31' }],
  ]);
});

test('dates count from the books\' today', async () => {
  // The program runs with TINDO_NOW 2026-03-15; the page takes today from the start data.
  await table('daysUntil', [
    [['2026-03-15'], 0],
    [['2026-03-14'], -1],
    [['2026-03-16'], 1],
    [['2026-04-15'], 31],
    [['2025-03-15'], -365],
  ]);
  const stamp = await view.page.evaluate(() => fileStamp());
  assert.match(stamp, /^\d{8}-\d{4}$/);
  const isoToday = await view.page.evaluate(() => iso(new Date(2026, 0, 5)));
  assert.equal(isoToday, '2026-01-05');
});

test('icons draw only from the set, and an unknown name draws nothing', async () => {
  const out = await view.page.evaluate(() => ({
    home: String(icon('home')),
    extra: String(icon('chevR', 'chev')),
    unknown: String(icon('no-such-icon')),
    names: Object.keys(ICONS),
  }));
  assert.match(out.home, /^<svg class="i" viewBox="0 0 24 24" aria-hidden="true"><path /);
  assert.match(out.extra, /^<svg class="i chev" /);
  assert.equal(out.unknown, '<svg class="i" viewBox="0 0 24 24" aria-hidden="true"></svg>');
  assert.deepEqual(out.names, ['home', 'list', 'tag', 'message', 'book', 'trend', 'report', 'box', 'spark', 'pie',
    'calendar', 'wallet', 'history', 'help', 'settings', 'more', 'plus', 'minus', 'chevL', 'chevR', 'chevD',
    'arrowR', 'close', 'finger', 'backspace', 'check', 'camera', 'info', 'alert', 'download', 'upload', 'phone',
    'users', 'globe', 'grid', 'cloud', 'swap', 'lock', 'bell', 'sun', 'mic', 'refresh', 'keyboard', 'receipt']);
});

// Draws chart markup into the page and reads it back the way the eye would.
async function drawn(markup) {
  return view.page.evaluate((html) => {
    const box = document.createElement('div');
    box.id = 'chartProbe';
    box.innerHTML = html;
    document.body.appendChild(box);
    const paths = Array.from(box.querySelectorAll('path')).map((p) => ({
      d: p.getAttribute('d'), fill: p.getAttribute('fill'), title: p.querySelector('title') && p.querySelector('title').textContent,
    }));
    const texts = Array.from(box.querySelectorAll('text')).map((t) => t.textContent);
    const circles = box.querySelectorAll('circle').length;
    const bars = Array.from(box.querySelectorAll('.bar')).map((b) => ({
      height: b.style.height, today: b.classList.contains('today'), title: b.title,
    }));
    const axis = Array.from(box.querySelectorAll('.axis span')).map((s) => s.textContent);
    const months = Array.from(box.querySelectorAll('.trend .m')).map((m) => ({
      label: m.querySelector('.lbl').textContent,
      income: m.querySelector('.b.i').style.height, incomeTitle: m.querySelector('.b.i').title,
      expense: m.querySelector('.b.e').style.height, expenseTitle: m.querySelector('.b.e').title,
    }));
    const injected = box.querySelectorAll('img, script').length;
    box.remove();
    return { paths, texts, circles, bars, axis, months, injected };
  }, markup);
}

// The two arc flags of a slice: [outer large-arc, inner large-arc].
function arcFlags(d) {
  const arcs = [...d.matchAll(/A(\d+) \1 0 (\d) (\d)/g)];
  return arcs.map((a) => Number(a[2]));
}

test('the donut shows an empty ring when nothing was spent', async () => {
  for (const total of [0, undefined]) {
    const out = await drawn(await view.page.evaluate((t) => String(donut([], t)), total));
    assert.equal(out.paths.length, 0);
    assert.equal(out.circles, 1);
    assert.deepEqual(out.texts, ['No spending']);
  }
});

test('the donut draws one slice per amount, clockwise from the top', async () => {
  const out = await drawn(await view.page.evaluate(() => String(donut([
    { name: 'Rent', amount: 600000, color: '#ff0000' },
    { name: 'Nothing', amount: 0, color: '#00ff00' },
    { name: 'Food & "drink"', amount: 300000, color: '#0000ff' },
    { name: 'Airtime', amount: 100000, color: '#123456' },
  ], 1000000))));
  assert.equal(out.paths.length, 3, 'the slice of 0 is skipped');
  assert.deepEqual(out.paths.map((p) => p.fill), ['#ff0000', '#0000ff', '#123456']);
  assert.deepEqual(out.paths.map((p) => p.title), ['Rent: UGX 600,000', 'Food & "drink": UGX 300,000', 'Airtime: UGX 100,000']);
  assert.deepEqual(arcFlags(out.paths[0].d), [1, 1], 'more than half uses the large arcs');
  assert.deepEqual(arcFlags(out.paths[1].d), [0, 0]);
  // The first slice starts at the top of the outer ring; the next starts where it ended.
  assert.match(out.paths[0].d, /^M90\.000 20\.000 /);
  const end = /A70 70 0 1 1 ([\d.]+ [\d.]+)/.exec(out.paths[0].d)[1].split(' ').map(Number);
  const next = /^M([\d.]+) ([\d.]+)/.exec(out.paths[1].d).slice(1).map(Number);
  assert.ok(Math.abs(end[0] - next[0]) < 0.02 && Math.abs(end[1] - next[1]) < 0.02);
  assert.deepEqual(out.texts, ['Spent', '1M']);
});

test('one category holding all spending draws a whole ring', async () => {
  const out = await drawn(await view.page.evaluate(() => String(donut([{ name: 'Stock', amount: 5000, color: '#0f7a4f' }], 5000))));
  assert.equal(out.paths.length, 1);
  assert.deepEqual(arcFlags(out.paths[0].d), [1, 1]);
  assert.deepEqual(out.texts, ['Spent', '5k']);
});

test('outside text in charts stays text', async () => {
  const out = await drawn(await view.page.evaluate(() => String(donut([
    { name: '<img src=x onerror="window.hit=1">', amount: 10, color: '"><script>window.hit=1</script>' },
  ], 10))));
  assert.equal(out.injected, 0);
  assert.equal(out.paths[0].title, '<img src=x onerror="window.hit=1">: UGX 10');
  assert.equal(await view.page.evaluate(() => window.hit), undefined);
});

test('daily bars scale to the largest day and mark today only in this month', async () => {
  const march = Array.from({ length: 31 }, (_, i) => (i === 6 ? 12000 : i === 14 ? 24000 : 0));
  let out = await drawn(await view.page.evaluate((d) => String(dailyBars(d, '2026-03')), march));
  assert.equal(out.bars.length, 31);
  assert.equal(out.bars[6].height, '50%');
  assert.equal(out.bars[14].height, '100%');
  assert.equal(out.bars[0].height, '0%');
  assert.equal(out.bars[6].title, '7 Mar: UGX 12,000');
  assert.deepEqual(out.bars.map((b, i) => (b.today ? i + 1 : 0)).filter(Boolean), [15]);
  assert.deepEqual(out.axis, ['1', '16', '31']);

  out = await drawn(await view.page.evaluate(() => String(dailyBars(new Array(28).fill(0), '2026-02'))));
  assert.equal(out.bars.filter((b) => b.today).length, 0, 'a past month has no today');
  assert.ok(out.bars.every((b) => b.height === '0%'));
  assert.deepEqual(out.axis, ['1', '14', '28']);

  out = await drawn(await view.page.evaluate(() => String(dailyBars(new Array(30).fill(5), '2026-09'))));
  assert.deepEqual(out.axis, ['1', '15', '30']);
  assert.equal(out.bars[0].title, '1 Sep: UGX 5');

  out = await drawn(await view.page.evaluate(() => String(dailyBars([], '2026-03'))));
  assert.equal(out.bars.length, 0);
  assert.deepEqual(out.axis, ['1', '0', '0']);
});

test('six-month bars pair money in and out per month', async () => {
  const out = await drawn(await view.page.evaluate(() => String(trendBars([
    { month: '2025-09', income: 500000, expense: 250000 },
    { month: '2025-10', income: 0, expense: 1000000 },
    { month: '2026-03', income: 0, expense: 0 },
  ]))));
  assert.deepEqual(out.months.map((m) => m.label), ['Sep', 'Oct', 'Mar']);
  assert.deepEqual(out.months.map((m) => [m.income, m.expense]), [['50%', '25%'], ['0%', '100%'], ['0%', '0%']]);
  assert.equal(out.months[0].incomeTitle, 'In: UGX 500,000');
  assert.equal(out.months[0].expenseTitle, 'Out: UGX 250,000');

  const empty = await drawn(await view.page.evaluate(() => String(trendBars([{ month: '2026-01', income: 0, expense: 0 }]))));
  assert.deepEqual([empty.months[0].income, empty.months[0].expense], ['0%', '0%']);
});

test('no page error', () => {
  assert.deepEqual(view.errors, []);
});
