// Every screen fits the window on a phone (390×844) and a laptop (1366×768): nothing is wider
// than the window, no figure is cut inside its box, and cards and buttons never touch.
'use strict';

const { test, before, after, describe } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const m = require('./money_support');

const { ACC, CAT } = m;

let browser;
before(async () => {
  browser = await h.launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
});

const SCREENS = ['overview', 'transactions', 'sell', 'sms', 'owed', 'forecast', 'report', 'orders', 'ask', 'budgets', 'plans',
  'accounts', 'history', 'help', 'settings'];

// Gives the page `fitTextWidth(el, text)`: the width of `text` set in the font of box `el`.
// The page's numbers are tabular, which leaves the computed `font` shorthand empty (a canvas
// told that font measures in its own 10 px default), so a probe takes the font piece by piece.
function textWidthProbe(page) {
  return page.evaluate(() => {
    window.fitTextWidth = (el, text) => {
      const cs = getComputedStyle(el);
      const probe = document.createElement('span');
      probe.setAttribute('data-no-translate', '');
      probe.style.cssText = 'position:fixed;left:0;top:0;visibility:hidden;white-space:pre;padding:0;border:0';
      for (const p of ['fontFamily', 'fontSize', 'fontWeight', 'fontStyle', 'fontStretch', 'letterSpacing', 'wordSpacing',
        'fontVariantNumeric', 'fontFeatureSettings', 'textTransform']) probe.style[p] = cs[p];
      probe.textContent = text;
      document.body.append(probe);
      const wide = probe.getBoundingClientRect().width;
      probe.remove();
      return wide;
    };
  });
}

// What does not fit on the screen on show, as sentences naming the element.
async function misfits(page) {
  await textWidthProbe(page);
  return page.evaluate(() => {
    const out = [];
    const name = (el) => el.tagName.toLowerCase() + (el.id ? '#' + el.id : '') +
      (el.className && typeof el.className === 'string' ? '.' + el.className.trim().split(/\s+/).join('.') : '') +
      ' "' + el.textContent.replace(/\s+/g, ' ').trim().slice(0, 40) + '"';
    const shown = (el) => {
      const r = el.getBoundingClientRect();
      return r.width > 0 && r.height > 0 && getComputedStyle(el).visibility !== 'hidden';
    };
    const root = document.querySelector('#page');
    if (document.documentElement.scrollWidth > window.innerWidth) out.push('the document is wider than the window');
    if (root.scrollWidth > root.clientWidth + 1) out.push('the screen scrolls sideways by ' + (root.scrollWidth - root.clientWidth) + ' px');
    // Content that reaches past the right edge of the window.
    for (const el of root.querySelectorAll('*')) {
      if (!shown(el)) continue;
      const r = el.getBoundingClientRect();
      let clipped = false;
      for (let p = el.parentElement; p && p !== root; p = p.parentElement) {
        const o = getComputedStyle(p).overflowX;
        if (o !== 'visible') { clipped = true; break; }
      }
      if (!clipped && r.right > window.innerWidth + 1 && !el.closest('svg')) out.push(name(el) + ' runs past the window');
    }
    // Figures cut inside their box.
    for (const el of root.querySelectorAll('input.num, .amt, .num, .value, .figure, .wallet-bal, .hero-total, .hero-stats .full, .hero-stats .short, .bal')) {
      if (!shown(el)) continue;
      if (el.scrollWidth > el.clientWidth + 1 && getComputedStyle(el).display !== 'inline') out.push(name(el) + ' is cut');
    }
    // Text clamped to a few lines shows all of them.
    for (const el of root.querySelectorAll('*')) {
      if (!shown(el) || getComputedStyle(el).webkitLineClamp === 'none' || !getComputedStyle(el).webkitLineClamp) continue;
      if (el.matches('.raw')) continue; // a message's own text, whole in its tooltip
      if (el.scrollHeight > el.clientHeight + 1) out.push(name(el) + ' is cut after its lines');
    }
    // An amount keeps "UGX" and its figure on one line.
    for (const el of document.querySelectorAll('#page b, #page .num, #page .amt, .side-amount')) {
      if (!shown(el) || !/^\u2212?UGX [\d,]+$/.test(el.textContent.trim())) continue;
      const range = document.createRange();
      range.selectNodeContents(el);
      const tops = new Set(Array.from(range.getClientRects()).filter((r) => r.width > 0).map((r) => Math.round(r.top)));
      if (tops.size > 1) out.push(name(el) + ' wraps');
    }
    // Every figure, wherever it stands: on one line, and whole inside its box and every box that
    // clips it (never cut, never spilling over its neighbour).
    const FIGURE = /^[\u2212-]?(?:(?:UGX|KES|TZS|RWF|Ksh|TSh) )?\d{1,3}(?:,\d{3})+$/;
    for (const el of root.querySelectorAll('*')) {
      if (!shown(el) || el.children.length || !FIGURE.test(el.textContent.trim()) || el.closest('svg, select, .raw')) continue;
      const range = document.createRange();
      range.selectNodeContents(el);
      const rects = Array.from(range.getClientRects()).filter((r) => r.width > 0);
      if (new Set(rects.map((r) => Math.round(r.top))).size > 1) { out.push(name(el) + ' breaks across lines'); continue; }
      const text = range.getBoundingClientRect();
      for (let p = el.parentElement; p && p !== root; p = p.parentElement) {
        // A row that scrolls sideways on purpose (the phone's wallet cards) holds what it scrolls to.
        const overflow = getComputedStyle(p).overflowX;
        if (/auto|scroll/.test(overflow)) continue;
        const clips = p === el.parentElement || overflow !== 'visible' || p.matches('td, th');
        if (!clips) continue;
        const box = p.getBoundingClientRect();
        if (text.right > box.right + 1 || text.left < box.left - 1) { out.push(name(el) + ' is cut or spills out of ' + name(p)); break; }
      }
      if (el.scrollWidth > el.clientWidth + 1 && getComputedStyle(el).display !== 'inline') out.push(name(el) + ' is cut');
    }
    // A box's chosen entry or hint shows whole: the text in the box's own font against its room
    // (a select keeps room for its arrow in its padding). The page's numbers are tabular, which
    // leaves the computed `font` shorthand empty, so the text is set in a probe that takes the
    // box's font piece by piece.
    for (const el of root.querySelectorAll('select, input:not([type]), input[type="text"], input[type="search"]')) {
      if (!shown(el)) continue;
      const text = el.tagName === 'SELECT' ? (el.options[el.selectedIndex] || {}).text : el.value ? '' : el.placeholder;
      if (!text) continue;
      const cs = getComputedStyle(el);
      const room = el.clientWidth - parseFloat(cs.paddingLeft) - parseFloat(cs.paddingRight);
      const wide = window.fitTextWidth(el, text);
      if (wide > room + 1) out.push(name(el) + ' cuts "' + text + '" (' + Math.round(wide) + ' px in ' + Math.round(room) + ')');
    }
    // A name in a header shows whole.
    for (const el of root.querySelectorAll('.set-hero .name')) {
      if (shown(el) && el.scrollWidth > el.clientWidth + 1) out.push(name(el) + ' is cut');
    }
    // The screen's blocks one under the other never touch.
    const blocks = Array.from(root.children).filter((el) => shown(el) && getComputedStyle(el).position !== 'absolute' &&
      getComputedStyle(el).position !== 'fixed');
    for (let i = 1; i < blocks.length; i++) {
      const gap = blocks[i].getBoundingClientRect().top - blocks[i - 1].getBoundingClientRect().bottom;
      if (gap < 8 && blocks[i].getBoundingClientRect().top >= blocks[i - 1].getBoundingClientRect().bottom - 1) {
        out.push(name(blocks[i - 1]) + ' and ' + name(blocks[i]) + ' are ' + Math.round(gap) + ' px apart');
      }
    }
    // Cards side by side or one under the other, and buttons in a row, keep a gap.
    const apart = (a, b) => {
      const ra = a.getBoundingClientRect();
      const rb = b.getBoundingClientRect();
      const dx = Math.max(rb.left - ra.right, ra.left - rb.right);
      const dy = Math.max(rb.top - ra.bottom, ra.top - rb.bottom);
      return Math.max(dx, dy);
    };
    const pairs = (selector, least) => {
      for (const el of root.querySelectorAll(selector)) {
        if (!shown(el)) continue;
        for (let next = el.nextElementSibling; next; next = next.nextElementSibling) {
          if (!next.matches(selector) || !shown(next)) continue;
          const gap = apart(el, next);
          if (gap < least) out.push(name(el) + ' and ' + name(next) + ' are ' + Math.round(gap) + ' px apart');
          break;
        }
      }
    };
    // A table or chart that scrolls sideways inside its box hides columns or points; a box that
    // scrolls up and down inside the screen hides rows.
    for (const el of root.querySelectorAll('*')) {
      // The phone's wallet cards are a row swiped sideways on purpose, and Ask Tindo's
      // conversation is a log that scrolls by design.
      // Settings' jump chips are a row swiped sideways on a phone on purpose too.
      if (!shown(el) || el.matches('textarea, select, input, .wallets, .ask-log, .set-jump')) continue;
      const cs = getComputedStyle(el);
      if (/auto|scroll/.test(cs.overflowX) && el.scrollWidth > el.clientWidth + 1) {
        out.push(name(el) + ' scrolls sideways by ' + (el.scrollWidth - el.clientWidth) + ' px');
      }
      if (/auto|scroll/.test(cs.overflowY) && el.scrollHeight > el.clientHeight + 1) {
        out.push(name(el) + ' hides ' + (el.scrollHeight - el.clientHeight) + ' px in its own scroll box');
      }
    }
    pairs('.card, .wallet, .kpi', 8);
    pairs('.btn', 6);
    return out;
  });
}

async function seed(server) {
  await m.addTx(server, { date: '2026-03-03', kind: 'income', amount: 123456789, category_id: CAT.sales, scope: 'business', payee: 'Kato Traders' });
  await m.addTx(server, { date: '2026-03-05', amount: 10000, fee: 500, category_id: CAT.transport, payee: 'Shell Ntinda' });
  await m.addTx(server, { date: '2026-03-07', kind: 'transfer', amount: 50000, fee: 1000, to_account_id: ACC.cash, category_id: null });
  for (const [i, cat] of [CAT.rent, CAT.internet, CAT.airtime, CAT.software, CAT.equipment, CAT.repairs, CAT.utilities, CAT.giving,
    CAT.family, CAT.health].entries()) {
    await m.addTx(server, { date: '2026-02-0' + (1 + (i % 9)), amount: 1000 * (i + 1), category_id: cat });
    await m.addTx(server, { date: '2026-03-0' + (1 + (i % 9)), amount: 1000 * (i + 1), category_id: cat, scope: 'business' });
  }
  // Ten digits: a month's figure in the report, and the forecast's lowest point below zero.
  await m.addTx(server, { date: '2026-02-15', amount: 1234567890, category_id: CAT.stock, scope: 'business', payee: 'Big stock' });
  await server.call('credit_give', { client: 'Okello Wholesale', phone: null, amount: 123456789, what: null });
  await server.call('save_product', { product: { id: null, name: 'Sugar 1kg', price: 5000, stock: 12 } });
  await server.call('save_order', { order: { id: null, date: '2026-03-10', customer: 'Nakato', product: 'Rice 25kg', qty: 1,
    sale_total: 120000, supplier_cost: 90000, delivery_cost: 0, status: 'paid', note: '' } });
  await server.call('save_order', { order: { id: null, date: '2026-03-11', customer: 'Kato', product: 'Sugar', qty: 2,
    sale_total: 50000, supplier_cost: 30000, delivery_cost: 0, status: 'pending', note: '' } });
  await server.call('save_receivable', {
    receivable: { id: null, client: 'Nakato Jane', phone: '0772 111 222', description: 'Dresses', amount: 250000000, due_date: '2026-03-01' },
  });
}

const SIZES = [[390, 844, 'a phone'], [1366, 768, 'a laptop']];
const LANGUAGES = [['en', 'English'], ['lg', 'Luganda'], ['sw', 'Kiswahili']];
for (const [language, tongue] of LANGUAGES) for (const [width, height, label] of SIZES) {
  describe('every screen fits ' + label + ' (' + width + '×' + height + ') in ' + tongue, () => {
    let server;
    let view;
    before(async () => {
      server = await m.startBooks();
      await seed(server);
      await server.call('save_locale', { currency: 'UGX', language });
      view = await h.openPage(browser, server, { width, height, hasTouch: width < 760 });
    });
    after(async () => {
      if (view) await view.close();
      if (server) await server.stop();
    });

    test('Mobile Money: the messages read, and the statement card', async () => {
      const { page } = view;
      await page.evaluate(() => goShow('sms'));
      await page.waitForSelector('#smsText');
      await page.fill('#smsText', "Y'ello. You have received UGX 150,000 from KATO FURNITURE (256772111222) on 2026-03-10. " +
        'Your new balance is UGX 195,000. Financial Transaction Id: 1000000001.\n\n' +
        'You have paid UGX 120,000 to SHELL KAMPALA on 2026-03-11. Fee UGX 1,000. Balance UGX 74,000. MTN Transaction ID: 1000000002');
      // Read from the top of the screen, where the button sits far above the check table.
      await page.evaluate(() => { document.querySelector('#page').scrollTop = 0; window.scrollTo(0, 0); });
      await page.click('#readSms');
      await page.waitForSelector('.sms-table tbody tr');
      await m.rendered(page);
      // The first proposed item is brought into the window at once, not left a screen or two below.
      const first = await page.locator('.sms-table tbody tr').first().evaluate((tr) => {
        const r = tr.getBoundingClientRect();
        const hit = document.elementFromPoint(r.left + 12, Math.min(r.top + 12, r.bottom - 1));
        return { top: Math.round(r.top), inside: r.top >= 0 && r.top + 12 < window.innerHeight && !!hit && !!hit.closest('tr') };
      });
      assert.equal(first.inside, true, 'the first item is at ' + first.top + ' px');
      assert.deepEqual(await misfits(page), []);
      // The statement card's button row stays in the card, never over the file picker.
      await page.locator('#stPick').evaluate((el) => el.scrollIntoView({ block: 'end' }));
      await m.rendered(page);
      const over = await page.evaluate(() => {
        const a = document.querySelector('#readSt').parentElement.getBoundingClientRect();
        const b = document.querySelector('#stPick').getBoundingClientRect();
        return a.top < b.bottom && b.top < a.bottom;
      });
      assert.equal(over, false, 'the Read statement bar covers the file picker');
      // The picker's hint stands whole under the file name, never run into it or past the edge.
      const hint = await page.evaluate(() => {
        const name = document.querySelector('#stName').getBoundingClientRect();
        const small = document.querySelector('#stPick small');
        const r = small.getBoundingClientRect();
        return { under: r.top >= name.bottom - 1, whole: small.scrollWidth <= small.clientWidth + 1 && r.right <= window.innerWidth };
      });
      assert.deepEqual(hint, { under: true, whole: true });
      m.noErrors(view);
    });

    test('Quick sale after a sale: the banner, the How many row and the tiles keep their gaps', async () => {
      const { page } = view;
      await page.evaluate(() => goShow('sell'));
      await page.locator('.sell-btn').first().click();
      await page.waitForSelector('#undoSale');
      await m.rendered(page);
      assert.deepEqual(await misfits(page), []);
      // Whichever place the money goes into shows whole in its box, in the owner's language.
      const places = await page.locator('#sellAcc option').allTextContents();
      assert.ok(places.length >= 4, 'the seeded accounts: ' + places.join(', '));
      for (const [i, place] of places.entries()) {
        await page.locator('#sellAcc').selectOption({ index: i });
        assert.deepEqual(await misfits(page), [], place);
      }
      await page.locator('#undoSale').click();
      await page.waitForSelector('#undoSale', { state: 'detached' });
      await page.waitForSelector('#toast.hidden', { state: 'attached' }); // its toast covers nothing after
      m.noErrors(view);
    });

    test('an invoice line gives its description the room for an ordinary one', async () => {
      const { page } = view;
      await page.evaluate(() => goShow('owed'));
      await page.locator('#newInvoice').click();
      await page.waitForSelector('#modal:not(.hidden) .inv-line .l-desc');
      await m.rendered(page);
      // Each text's width in its box's own font against the room inside the box's padding.
      await textWidthProbe(page);
      const fits = (sel, text) => page.locator(sel).first().evaluate((el, t) => {
        const cs = getComputedStyle(el);
        const inside = el.clientWidth - parseFloat(cs.paddingLeft) - parseFloat(cs.paddingRight);
        return window.fitTextWidth(el, t) <= inside ? 'fits' : 'cut in ' + Math.round(el.clientWidth) + ' px';
      }, text);
      assert.equal(await fits('.inv-line .l-desc', 'School uniforms for Primary Three, term 1'), 'fits');
      assert.equal(await fits('.inv-line .l-price', '1,234,567,890'), 'fits');
      await m.escape(page);
    });

    test('the Send window keeps its buttons apart', async () => {
      const { page } = view;
      await page.evaluate(() => goShow('owed'));
      await page.locator('[data-rsend]').first().click();
      await page.waitForSelector('#modal:not(.hidden) .send-actions');
      await m.rendered(page);
      const gaps = await page.locator('.send-actions .btn').evaluateAll((bs) => bs.slice(1).map((b, i) => {
        const a = bs[i].getBoundingClientRect();
        const r = b.getBoundingClientRect();
        return Math.round(Math.max(r.left - a.right, r.top - a.bottom));
      }));
      assert.ok(gaps.length >= 2, 'WhatsApp, SMS and Copy');
      assert.deepEqual(gaps.filter((g) => g < 6), [], 'gaps between the buttons: ' + gaps.join(', '));
      await m.escape(page);
    });

    test('the welcome money step shows its button without scrolling', async () => {
      const { page } = view;
      await page.evaluate(() => Tindo.welcome.openWelcome(3));
      await page.waitForSelector('#welcome .wl-card-wrap.step-3 .wl-go');
      await m.rendered(page);
      const inSight = await page.evaluate(() => {
        const b = document.querySelector('#welcome .wl-go').getBoundingClientRect();
        const hit = document.elementFromPoint(b.left + b.width / 2, b.top + b.height / 2);
        return b.top >= 0 && b.bottom <= window.innerHeight && !!hit && !!hit.closest('.wl-go');
      });
      assert.equal(inSight, true);
      await page.evaluate(() => Tindo.welcome.closeWelcome());
      await page.waitForFunction(() => !document.getElementById('welcome'));
    });

    for (const screen of SCREENS) {
      test(screen, async () => {
        const { page } = view;
        await page.evaluate((s) => goShow(s), screen);
        await page.waitForFunction((s) => state.page === s && document.querySelector('#page').children.length > 0, screen);
        await m.readsDone(page);
        await m.rendered(page);
        assert.deepEqual(await misfits(page), []);
        m.noErrors(view);
      });
    }
  });
}

describe('in Luganda and Kiswahili the side menu and the filters fit a laptop', () => {
  let server;
  let view;
  before(async () => {
    server = await m.startBooks();
    await seed(server);
  });
  after(async () => {
    if (server) await server.stop();
  });

  for (const language of ['lg', 'sw']) {
    test(language, () => m.inLanguage(server, { language }, async () => {
      view = await h.openPage(browser, server, { width: 1366, height: 768 });
      try {
        const { page } = view;
        // Every menu entry is in sight above the balance, the last (Settings) too, without scrolling.
        const menu = await page.evaluate(() => {
          const nav = document.querySelector('#nav');
          const last = nav.lastElementChild.getBoundingClientRect();
          const box = nav.getBoundingClientRect();
          const balance = document.querySelector('.side-balance').getBoundingClientRect();
          return { inSight: last.bottom <= box.bottom + 1, aboveBalance: box.bottom <= balance.top + 1,
            inWindow: balance.bottom <= window.innerHeight + 1,
            amountCut: document.querySelector('.side-amount').scrollWidth > document.querySelector('.side-amount').clientWidth + 1 };
        });
        assert.deepEqual(menu, { inSight: true, aboveBalance: true, inWindow: true, amountCut: false });
        await m.menu(page, language === 'lg' ? "Entambula y'ensimbi" : 'Miamala', language === 'lg' ? "Entambula y'ensimbi" : 'Miamala');
        await textWidthProbe(page);
        const cut = await page.locator('.filters select').evaluateAll((els) => els.filter((el) => {
          // The chosen entry's text against the select's room for it (arrow and padding kept).
          const cs = getComputedStyle(el);
          return window.fitTextWidth(el, el.options[el.selectedIndex].text) >
            el.clientWidth - parseFloat(cs.paddingLeft) - parseFloat(cs.paddingRight) + 1;
        }).map((el) => el.id));
        assert.deepEqual(cut, []);
        m.noErrors(view);
      } finally {
        await view.close();
      }
    }));
  }
});
