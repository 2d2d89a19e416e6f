// Page-side checks of a drawn screen, run the same way in the window's engine and in Chromium.
// Each function is sent to the page as its source, so it uses nothing from outside itself.
'use strict';

// Draws screen `name` with `go` and waits until its entrance has played out (the page drops
// the class `enter` when it ends) and no animation that ends is still running.
async function showScreen(name) {
  await go(name);
  const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
  const page = document.querySelector('#page');
  while (!state.shown || page.classList.contains('enter') ||
    document.getAnimations().some((a) => a.playState === 'running' && a.effect &&
      a.effect.getTiming().iterations !== Infinity)) {
    await frame();
  }
  await frame();
  const h1 = document.querySelector('#page h1');
  return h1 ? h1.textContent.trim() : '';
}

// What can be measured of the screen now on show:
// - `outside`: elements that leave the window, or the page area sideways, where no container
//   between them and the page area scrolls or clips them (the outermost of them only);
// - `overlaps`: pairs of in-flow sibling boxes that cover each other;
// - `layout`: for each selector of `selectors`, each match's children as [column, row] places
//   (ranks of their left and top edges), and the match's own display.
function measure(selectors) {
  const page = document.querySelector('#page');
  const pr = page.getBoundingClientRect();
  const slack = 1;
  const name = (el) => {
    const path = [];
    for (let e = el; e && e !== page && path.length < 4; e = e.parentElement) {
      path.unshift(e.tagName.toLowerCase() + (e.id ? '#' + e.id : '') +
        (typeof e.className === 'string' && e.className.trim() ? '.' + e.className.trim().split(/\s+/).join('.') : ''));
    }
    return path.join(' > ');
  };
  const shown = (el) => {
    const r = el.getBoundingClientRect();
    if (r.width < 1 || r.height < 1) return false;
    const cs = getComputedStyle(el);
    return cs.visibility !== 'hidden' && Number(cs.opacity) > 0;
  };
  const clipped = (el) => {
    for (let a = el.parentElement; a && a !== page; a = a.parentElement) {
      if (getComputedStyle(a).overflowX !== 'visible') return true;
    }
    return false;
  };

  const outside = [];
  const doc = document.documentElement;
  if (doc.scrollWidth > innerWidth + slack) outside.push('the document is ' + doc.scrollWidth + ' px wide');
  if (pr.right > innerWidth + slack || pr.left < -slack) outside.push('#page');
  if (page.scrollWidth > page.clientWidth + slack) outside.push('#page scrolls sideways');
  const out = [];
  for (const el of page.querySelectorAll('*')) {
    if (el.closest('svg') !== null && el.tagName.toLowerCase() !== 'svg') continue;
    if (!shown(el)) continue;
    const r = el.getBoundingClientRect();
    if (r.left >= pr.left - slack && r.right <= pr.right + slack) continue;
    if (clipped(el)) continue;
    if (!out.some((o) => o.contains(el))) out.push(el);
  }

  outside.push(...out.map(name));

  const overlaps = [];
  const inFlow = (el) => {
    const cs = getComputedStyle(el);
    return !['absolute', 'fixed', 'sticky'].includes(cs.position) && cs.display !== 'inline' &&
      cs.display !== 'none' && cs.float === 'none' && el.tagName.toLowerCase() !== 'br';
  };
  for (const parent of [page, ...page.querySelectorAll('*')]) {
    if (parent.closest('svg') !== null) continue;
    const kids = Array.from(parent.children).filter((k) => shown(k) && inFlow(k));
    for (let i = 0; i < kids.length; i++) {
      const a = kids[i].getBoundingClientRect();
      for (let j = i + 1; j < kids.length; j++) {
        const b = kids[j].getBoundingClientRect();
        const w = Math.min(a.right, b.right) - Math.max(a.left, b.left);
        const hh = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
        if (w > slack && hh > slack) overlaps.push(name(kids[i]) + ' | ' + name(kids[j]));
      }
    }
  }

  // Ranks of the values, those within 4 px of the one before counted as the same.
  const rank = (values) => {
    const order = values.map((v, i) => [v, i]).sort((x, y) => x[0] - y[0]);
    const ranks = new Array(values.length);
    let at = -1;
    let last = -Infinity;
    for (const [v, i] of order) {
      if (v - last > 4) at++;
      last = v;
      ranks[i] = at;
    }
    return ranks;
  };
  const layout = {};
  for (const selector of selectors) {
    layout[selector] = Array.from(page.querySelectorAll(selector)).filter(shown).map((el) => {
      const kids = Array.from(el.children).filter(shown);
      const rects = kids.map((k) => k.getBoundingClientRect());
      const cols = rank(rects.map((r) => r.left));
      const rows = rank(rects.map((r) => r.top));
      return { display: getComputedStyle(el).display, places: kids.map((k, i) => [k.id || k.tagName.toLowerCase(), cols[i], rows[i]]) };
    });
  }
  return { outside, overlaps, layout };
}

// The Settings cards: for each group, its cards' ids, left edges and widths, in reading order.
function settingsCards() {
  return Array.from(document.querySelectorAll('#page .set-cards')).map((group) =>
    Array.from(group.children).map((card) => {
      const r = card.getBoundingClientRect();
      return { id: card.id, left: Math.round(r.left), top: Math.round(r.top), width: Math.round(r.width) };
    }));
}

module.exports = { showScreen, measure, settingsCards };
