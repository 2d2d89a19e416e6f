// The Mobile Money check table as a new owner meets it: the first item brought into the window
// after Read messages, the pasted messages that gave nothing counted and shown, an unsure item
// held until the owner says which way the money went, the country's own providers and currency,
// and the paste and statement texts whole in Luganda and Kiswahili.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

const { ACC, CAT } = m;

const PHONE_UA = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130 Mobile Safari/537.36';

const RECEIVED = "Y'ello. You have received UGX 30,000 from KATO FURNITURE (256772111222) on 2026-03-10. " +
  'Your new balance is UGX 95,000. Financial Transaction Id: 5000000001.';
const PAID = 'You have paid UGX 12,000 to SHELL KAMPALA on 2026-03-11. Fee UGX 500. Balance UGX 83,000. MTN Transaction ID: 5000000002';
const SENT = 'You have sent UGX 25,000 to JOHN OKELLO 0772123456 on 12/03/2026 14:05. Fee UGX 500. ' +
  'Your new balance is UGX 140,300. Transaction ID: 5000000003.';
// Two messages pasted one per line, with no empty line between them: one block, two items.
const TWO_LINES = 'You have paid UGX 3,000 to BODA TOWN on 2026-03-12. MTN Transaction ID: 5000000004\n' +
  'You have paid UGX 4,000 to BODA TOWN on 2026-03-12. MTN Transaction ID: 5000000005';
const ADVERT = 'Dial *165# now to get a <b>bonus</b> on your next bundle';
const NOTICE = 'Your PIN will expire soon.\nChange it from the menu.';
// The bank's copy of the movement SENT reported: the reader folds it into that item.
const COPY = 'Bank: UGX 25,000 sent from your account to MTN 0772123456 on 12/03/2026. Ref 5000000003.';

let browser;
let server;
before(async () => {
  browser = await h.launchBrowser();
  server = await m.startBooks();
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

async function openSms(page) {
  await page.evaluate(() => goShow('sms'));
  await page.waitForSelector('#readSms');
  await m.readsDone(page);
}

// Answers parse_sms with the back end's own reading, changed by `change(items)`: the reader's
// word on what it is unsure of or folded together is the test's to set.
async function stubParse(page, change) {
  await page.route('**/invoke/parse_sms', async (route) => {
    const reply = await (await route.fetch()).json();
    if (reply.ok) reply.ok = change(reply.ok.map((it) => ({ copies: [], ...it })));
    await route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify(reply) });
  });
}

// The items the page sent with import_parsed, as they went.
function importsSent(page) {
  const sent = [];
  page.on('request', (r) => {
    if (r.url().endsWith('/invoke/import_parsed')) sent.push(JSON.parse(r.postData()).items);
  });
  return sent;
}

async function read(page, text) {
  await page.fill('#smsText', text);
  await page.evaluate(() => { document.querySelector('#smsCount').textContent = ''; });
  await page.click('#readSms');
  await page.waitForFunction(() => document.querySelector('#smsCount').textContent !== '');
  await m.rendered(page);
}

for (const [width, height, label] of [[1366, 768, 'a laptop'], [390, 844, 'a phone']]) {
  test('after Read messages the first proposed item is inside the window on ' + label, async () => {
    const view = await h.openPage(browser, server, { width, height, hasTouch: width < 760 });
    const { page } = view;
    try {
      await openSms(page);
      // Read from the top of the screen, where the button sits far above the check table.
      await page.evaluate(() => { document.querySelector('#page').scrollTop = 0; window.scrollTo(0, 0); });
      await read(page, [RECEIVED, ADVERT, PAID, SENT].join('\n\n'));
      const at = await page.locator('.sms-table tr[data-i="0"]').evaluate((tr) => {
        const r = tr.getBoundingClientRect();
        const what = tr.querySelector('td[data-l="What"]').getBoundingClientRect();
        // Nothing of the frame (the top bar, the tab bar) lies over it.
        const hit = document.elementFromPoint(what.left + 4, what.top + 4);
        return { top: Math.round(r.top), left: Math.round(r.left), whatBottom: Math.round(what.bottom), seen: !!hit && hit.closest('tr') === tr,
          height: window.innerHeight, width: window.innerWidth };
      });
      assert.equal(at.height, height);
      assert.ok(at.top >= 0 && at.left >= 0, 'the first item starts at ' + at.top + ' px');
      assert.ok(at.whatBottom <= at.height, 'what the first item is ends at ' + at.whatBottom + ' px of ' + at.height);
      assert.equal(at.seen, true, 'the first item is covered');
      assert.equal(await page.locator('#smsCount').textContent(), '3 items read · 1 message gave nothing');
      m.noErrors(view);
    } finally {
      await view.close();
    }
  });
}

test('each proposed item shows the wallet it came from', async () => {
  const view = await h.openPage(browser, server);
  const { page } = view;
  try {
    await openSms(page);
    // The reader's provider of each item, as the back end gives it; a statement row without one shows none.
    await stubParse(page, (items) => items.map((it, i) => ({ ...it, provider: ['MTN', 'Airtel', ''][i] })));
    await read(page, [RECEIVED, PAID, SENT].join('\n\n'));
    const shown = await page.locator('.sms-table tr[data-i]').evaluateAll((rows) => rows.map((tr) => {
      const from = tr.querySelector('.p-from');
      return from ? [from.lastChild.textContent, !!from.querySelector('.wbadge')] : null;
    }));
    assert.deepEqual(shown, [['MTN', true], ['Airtel', true], null]);
    m.noErrors(view);
  } finally {
    await view.close();
  }
});

test('pasted messages that gave nothing are counted, and shown as pasted under the count', async () => {
  const view = await h.openPage(browser, server);
  const { page } = view;
  try {
    await stubParse(page, (items) => {
      // The bank's copy is folded into the item of the movement it reports.
      const movement = items.find((it) => it.raw === SENT || it.raw === COPY);
      movement.raw = SENT;
      movement.copies = [COPY];
      return items.filter((it) => it === movement || (it.raw !== SENT && it.raw !== COPY));
    });
    await openSms(page);
    await read(page, [RECEIVED, ADVERT, TWO_LINES, COPY, NOTICE, SENT].join('\n\n'));
    assert.equal(await page.locator('.sms-table tr[data-i]').count(), 4);
    assert.equal(await page.locator('#smsCount').textContent(), '4 items read · 2 messages gave nothing');
    const shown = page.locator('#smsResult details.sms-nothing');
    assert.equal(await shown.locator('summary').textContent(), '2 messages gave nothing');
    assert.equal(await shown.evaluate((d) => d.open), false, 'folded until the owner opens it');
    await shown.locator('summary').click();
    assert.deepEqual(await shown.locator('li').allTextContents(), [ADVERT, NOTICE]);
    assert.equal(await shown.locator('li b').count(), 0, 'a message is shown as text');
    assert.equal(await shown.locator('li').nth(1).innerText(), NOTICE, 'its own lines kept');

    // Nothing given: the empty state names the owner's currency, and the messages are there to see.
    await page.unroute('**/invoke/parse_sms');
    await read(page, ADVERT + '\n\n' + NOTICE);
    assert.deepEqual(await m.texts(page, '#smsResult .empty p'), ['Check that each message includes the amount with UGX.']);
    assert.equal(await page.locator('#smsResult .sms-nothing summary').textContent(), '2 messages gave nothing');
    assert.equal(await page.locator('#smsCount').textContent(), '0 items read · 2 messages gave nothing');

    // Every message read: nothing to count or show.
    await read(page, RECEIVED + '\n\n' + PAID);
    assert.equal(await page.locator('#smsResult .sms-nothing').count(), 0);
    m.noErrors(view);
  } finally {
    await view.close();
  }
});

test('an unsure item asks which way the money went, and is saved only once the owner says', async () => {
  const view = await h.openPage(browser, server);
  const { page } = view;
  try {
    const unsure = PAID.replace('5000000002', '6000000002');
    await stubParse(page, (items) => items.map((it) => ({ ...it, confident: it.raw === unsure ? false : it.confident })));
    const sent = importsSent(page);
    await openSms(page);
    await read(page, RECEIVED.replace('5000000001', '6000000001') + '\n\n' + unsure);
    const row = page.locator('.sms-table tr[data-i="1"]');
    assert.deepEqual(await m.texts(page, '.sms-table tr[data-i="1"] td[data-l="What"] .pill'), ['Check']);
    assert.equal(await row.locator('.p-kind').inputValue(), '', 'neither way is chosen for the owner');
    assert.deepEqual(await row.locator('.p-kind option').allTextContents(), ['In or out?', 'Money in', 'Money out']);
    assert.equal(await page.locator('.sms-table tr[data-i="0"] .p-kind').count(), 0, 'a sure item says its kind');

    // Ticked but not chosen: nothing goes out.
    assert.equal(await m.toastAfter(page, () => page.click('#importSms'), 'Choose money in or money out on each ticked row marked "Check"'), true);
    assert.equal(sent.length, 0);
    assert.equal(await row.locator('.p-kind.wrong').count(), 1);

    // Money in: the category list is the income one.
    await row.locator('.p-kind').selectOption('income');
    const incomeIds = await page.evaluate(() => cats('income').map((c) => String(c.id)));
    assert.deepEqual(await row.locator('.p-cat option').evaluateAll((os) => os.slice(1).map((o) => o.value)), incomeIds);
    assert.equal(await row.locator('.p-kind.wrong').count(), 0);
    // Then money out after all: the expense list.
    await row.locator('.p-kind').selectOption('expense');
    const expenseIds = await page.evaluate(() => cats('expense').map((c) => String(c.id)));
    assert.deepEqual(await row.locator('.p-cat option').evaluateAll((os) => os.slice(1).map((o) => o.value)), expenseIds);
    await row.locator('.p-cat').selectOption(String(CAT.transport));
    await m.redrawn(page, () => page.click('#importSms'), 'Mobile Money SMS');
    assert.equal(sent.length, 1);
    assert.deepEqual(sent[0].map((it) => it.kind), ['income', 'expense']);
    assert.equal(sent[0][1].category_id, CAT.transport);
    const list = await server.call('list_transactions', { filter: { from: '2026-03-01', to: '2026-03-31' } });
    const saved = (list.items || list).find((t) => t.reference === '6000000002');
    assert.equal(saved.kind, 'expense');
    assert.equal(saved.amount, 12000);
    m.noErrors(view);
  } finally {
    await view.close();
  }
});

test('an unsure cash transfer turned the other way swaps its two accounts; an unticked unsure item holds nothing back', async () => {
  const view = await h.openPage(browser, server);
  const { page } = view;
  try {
    // The reader took it for a withdrawal from the MTN wallet, unsure.
    await stubParse(page, (items) => items.map((it, i) => (i === 0 ? { ...it, kind: 'transfer_out', confident: false,
      account_id: ACC.mtn, to_account_id: ACC.cash, category_id: null } : it)));
    const sent = importsSent(page);
    await openSms(page);
    await read(page, SENT.replace('5000000003', '7000000001') + '\n\n' + PAID.replace('5000000002', '7000000002'));
    const row = page.locator('.sms-table tr[data-i="0"]');
    assert.deepEqual(await row.locator('.p-kind option').allTextContents(), ['In or out?', 'Deposited from cash', 'Withdrew to cash']);
    assert.equal((await row.locator('td[data-l="Category"]').textContent()).trim(), 'to Cash');
    await row.locator('.p-kind').selectOption('transfer_in');
    assert.equal(await row.locator('.p-acc').inputValue(), String(ACC.cash));
    assert.equal((await row.locator('td[data-l="Category"]').textContent()).trim(), 'to MTN MoMo');
    // Back again puts each account where it was.
    await row.locator('.p-kind').selectOption('transfer_out');
    assert.equal(await row.locator('.p-acc').inputValue(), String(ACC.mtn));
    await row.locator('.p-kind').selectOption('transfer_in');

    // Unticked, an unsure row holds back no other.
    await row.locator('.pick').uncheck();
    await row.locator('.p-kind').selectOption('');
    await m.redrawn(page, () => page.click('#importSms'), 'Mobile Money SMS');
    assert.deepEqual(sent.map((items) => items.map((it) => it.reference)), [['7000000002']]);

    await read(page, SENT.replace('5000000003', '7000000003'));
    await page.locator('.sms-table tr[data-i="0"] .p-kind').selectOption('transfer_in');
    await m.redrawn(page, () => page.click('#importSms'), 'Mobile Money SMS');
    assert.deepEqual(sent[1].map((it) => [it.kind, it.account_id, it.to_account_id]), [['transfer_in', ACC.cash, ACC.mtn]]);
    m.noErrors(view);
  } finally {
    await view.close();
  }
});

// The article before a provider's name as English says it, and the currency the owner's messages carry.
const COUNTRY = {
  UGX: { step: 'a MoMo or Airtel message.', none: 'Check that each message includes the amount with UGX.', example: 'UGX 25,000' },
  KES: { step: 'an M-PESA or Airtel message.', none: 'Check that each message includes the amount with Ksh or KES.', example: 'Ksh1,500.00' },
  TZS: { step: 'an M-Pesa, Mixx or Airtel message.', none: 'Check that each message includes the amount with Tsh or TZS.', example: 'Tsh25,000.00' },
  RWF: { step: 'a MoMo or Airtel message.', none: 'Check that each message includes the amount with RWF.', example: 'RWF 25,000' },
};

test('each country\'s providers with the right article, its example and its currency', async () => {
  const books = await m.startBooks();
  try {
    for (const [currency, want] of Object.entries(COUNTRY)) {
      await books.call('save_locale', { currency, language: 'en' });
      for (const phone of [false, true]) {
        const view = await h.openPage(browser, books, phone ? { width: 390, height: 844, hasTouch: true, userAgent: PHONE_UA } : undefined);
        const { page } = view;
        try {
          await openSms(page);
          const step = (await page.locator('.steps li').first().textContent()).trim();
          assert.ok(step.endsWith('long-press ' + want.step), currency + (phone ? ' phone' : '') + ': ' + step);
          assert.ok((await page.locator('#smsText').getAttribute('placeholder')).includes(want.example), currency);
          await read(page, NOTICE);
          assert.deepEqual(await m.texts(page, '#smsResult .empty p'), [want.none], currency);
          m.noErrors(view);
        } finally {
          await view.close();
        }
      }
    }
  } finally {
    await books.stop();
  }
});

// Every visible text piece and shown hint of the screen, in document order; the owner's and
// the messages' own texts left out.
function pieces(page) {
  return page.evaluate(() => {
    const out = [];
    const shown = (el) => el && el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
    const mine = (el) => el.closest('[data-no-translate], textarea, option:not(:checked)');
    // The example message is a real one, as the owner's provider writes it.
    const examples = COUNTRIES.map((c) => c.sms);
    const said = (t) => examples.reduce((left, e) => left.split(e).join(' '), t).replace(/\s+/g, ' ').trim();
    const root = document.querySelector('#page');
    const walk = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let n = walk.nextNode(); n; n = walk.nextNode()) {
      const t = n.nodeValue.replace(/\s+/g, ' ').trim();
      if (t && !mine(n.parentElement) && (shown(n.parentElement) || n.parentElement.closest('select'))) out.push(t);
    }
    for (const el of root.querySelectorAll('[placeholder], [title], [aria-label], [data-l]')) {
      if (el.closest('[data-no-translate]') || !shown(el)) continue;
      for (const name of ['placeholder', 'title', 'aria-label', 'data-l']) {
        const v = said(el.getAttribute(name) || '');
        if (v) out.push(v);
      }
    }
    return out;
  });
}

// The screen after a paste with an unsure item and a message that gave nothing, and after a
// statement without a header row (its columns named by number) and one that gave no rows.
async function screenTexts(language) {
  const view = await h.openPage(browser, server);
  const { page } = view;
  try {
    await stubParse(page, (items) => items.map((it) => ({ ...it, confident: false })));
    await openSms(page);
    await read(page, PAID.replace('5000000002', '8000000001') + '\n\n' + NOTICE);
    await page.locator('#smsResult .sms-nothing summary').click();
    await page.click('#importSms');
    await page.waitForSelector('#toast:not(.hidden)');
    const out = { paste: await pieces(page), toast: await page.locator('#toast').textContent() };
    await page.fill('#stText', '07/03/2026;Shop rent;-30000\n08/03/2026;Sale;45000\n');
    await page.click('#readSt');
    await page.waitForSelector('#stMap .st-grid');
    await page.waitForFunction(() => !document.querySelector('#stCount').classList.contains('hidden'));
    out.statement = await pieces(page);
    out.columns = await page.locator('#stMap select[data-role="date"] option').allTextContents();
    await page.fill('#stText', 'nothing here\nat all\n');
    await page.click('#readSt');
    await page.waitForSelector('#smsResult .empty');
    out.noRows = await pieces(page);
    m.noErrors(view);
    return out;
  } finally {
    await view.close();
  }
}

// Words no Luganda or Kiswahili text holds.
const ENGLISH = /\b(the|and|your|you|of|to|is|are|for|with|this|that|not|or|from|in|out|gave|nothing|read|column|message|messages|rows?|choose|check|money)\b/i;
const SAME = /^(MTN|MoMo|Airtel|Mobile Money|Tindo|SMS|CSV|PDF|Excel|WhatsApp|Messages|PC|UGX|\(Date, Details, Amount \.\.\.\)|[\d\s,.:/·+-]+)$/;

test('the paste and statement texts are whole in Luganda and Kiswahili', async () => {
  const english = await screenTexts('en');
  assert.deepEqual(english.columns, ['None', 'Column 1', 'Column 2', 'Column 3']);
  for (const language of ['lg', 'sw']) {
    const other = await m.inLanguage(server, { language }, () => screenTexts(language));
    const left = [];
    for (const part of ['paste', 'statement', 'noRows']) {
      const en = new Set(english[part]);
      for (const t of other[part]) {
        const rest = t.replace(/MTN MoMo|Airtel Money|Mobile Money|MTN|MoMo|Airtel|Tindo|SMS|CSV|Excel|WhatsApp|Messages|UGX|PC/g, ' ');
        if (SAME.test(t) || !/[A-Za-z]{2,}/.test(rest)) continue;
        if (en.has(t) || ENGLISH.test(rest)) left.push(part + ': ' + t);
      }
    }
    assert.deepEqual(left, [], language + ': still English:\n' + left.join('\n'));
    assert.notEqual(other.toast, english.toast, language + ' toast');
    assert.ok(!ENGLISH.test(other.toast.replace(/"[^"]*"/g, '')), language + ' toast: ' + other.toast);
    assert.deepEqual(other.columns.slice(1), language === 'lg' ? ['Empagi 1', 'Empagi 2', 'Empagi 3'] : ['Safu 1', 'Safu 2', 'Safu 3']);
  }
});

test('an unsure item\'s choice and the messages that gave nothing fit a phone and a laptop in Luganda and Kiswahili', async () => {
  const misfits = [];
  for (const language of ['lg', 'sw']) {
    await m.inLanguage(server, { language }, async () => {
      for (const [width, height] of [[390, 844], [1366, 768]]) {
        const view = await h.openPage(browser, server, { width, height, hasTouch: width < 760 });
        const { page } = view;
        try {
          await stubParse(page, (items) => items.map((it) => ({ ...it, confident: false })));
          await openSms(page);
          await read(page, PAID.replace('5000000002', '8000000002') + '\n\n' + NOTICE.repeat(6) + 'x'.repeat(120));
          await page.locator('#smsResult .sms-nothing summary').click();
          for (const kind of ['', 'income', 'expense']) {
            if (kind) await page.locator('.p-kind').selectOption(kind);
            const found = await page.evaluate(() => {
              const out = [];
              const el = document.querySelector('.p-kind');
              const cs = getComputedStyle(el);
              const pen = document.createElement('canvas').getContext('2d');
              pen.font = cs.fontWeight + ' ' + cs.fontSize + ' ' + cs.fontFamily;
              const room = el.clientWidth - parseFloat(cs.paddingLeft) - parseFloat(cs.paddingRight);
              const text = el.options[el.selectedIndex].text;
              if (pen.measureText(text).width > room) out.push('"' + text + '" is cut');
              const wrap = document.querySelector('.sms-wrap');
              if (wrap.scrollWidth > wrap.clientWidth + 1) out.push('the table is ' + (wrap.scrollWidth - wrap.clientWidth) + ' px too wide');
              if (document.documentElement.scrollWidth > window.innerWidth) out.push('the page scrolls sideways');
              for (const li of document.querySelectorAll('.sms-nothing li')) {
                if (li.getBoundingClientRect().right > window.innerWidth) out.push('a message runs past the window');
              }
              return out;
            });
            misfits.push(...found.map((f) => language + ' ' + width + ' ' + (kind || 'unchosen') + ': ' + f));
          }
          m.noErrors(view);
        } finally {
          await view.close();
        }
      }
    });
  }
  assert.deepEqual(misfits, []);
});

test('the names Tindo gave the accounts are said in Luganda and Kiswahili in the check table and the account choices', async () => {
  const said = {
    lg: { cash: 'Ensimbi enkalu', bank: 'Bbanka', to: 'eri Ensimbi enkalu' },
    sw: { cash: 'Taslimu', bank: 'Benki', to: 'kwenda Taslimu' },
  };
  for (const language of ['lg', 'sw']) {
    await m.inLanguage(server, { language }, async () => {
      const view = await h.openPage(browser, server);
      const { page } = view;
      try {
        await stubParse(page, (items) => items.map((it) => ({ ...it, kind: 'transfer_out', confident: true, account_id: ACC.mtn,
          to_account_id: ACC.cash, category_id: null })));
        await openSms(page);
        const { cash, bank, to } = said[language];
        // The wallets first, then the others, each as the start data lists them.
        assert.deepEqual(await page.locator('#smsAcc option').allTextContents(), ['MTN MoMo', 'Airtel Money', cash, bank]);
        assert.deepEqual(await page.locator('#stAcc option').allTextContents(), ['MTN MoMo', 'Airtel Money', cash, bank]);
        await read(page, SENT.replace('5000000003', '9000000001'));
        const row = page.locator('.sms-table tr[data-i="0"]');
        assert.deepEqual(await row.locator('.p-acc option').allTextContents(), [cash, 'MTN MoMo', 'Airtel Money', bank]);
        assert.equal((await row.locator('td > span.muted').textContent()).trim(), to);
        m.noErrors(view);
      } finally {
        await view.close();
      }
    });
  }
});
