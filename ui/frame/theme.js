// The appearance: light, dark, or the same as the device. Loaded in the head, before
// the style sheets, so the page never shows the wrong colours for a moment.
(function () {
  'use strict';
  const KEY = 'theme';
  const DARK_BG = '#0d120f';
  const LIGHT_BG = '#f5f5f0';
  const darkQuery = window.matchMedia ? window.matchMedia('(prefers-color-scheme: dark)') : null;

  function currentTheme() {
    try {
      const saved = window.localStorage.getItem(KEY);
      return saved || 'system';
    } catch (e) {
      return 'system';
    }
  }

  function applyTheme(p) {
    const root = document.documentElement;
    if (p === 'light' || p === 'dark') root.setAttribute('data-theme', p);
    else root.removeAttribute('data-theme');
    const dark = p === 'dark' || (p !== 'light' && !!darkQuery && darkQuery.matches);
    let meta = document.head && document.head.querySelector('meta[name="theme-color"]');
    if (!meta && document.head) {
      meta = document.createElement('meta');
      meta.setAttribute('name', 'theme-color');
      document.head.appendChild(meta);
    }
    if (meta) meta.setAttribute('content', dark ? DARK_BG : LIGHT_BG);
  }

  function setTheme(p) {
    try {
      window.localStorage.setItem(KEY, p);
    } catch (e) {
      // Not remembered, but shown for as long as the page stays open.
    }
    applyTheme(p);
  }

  window.applyTheme = applyTheme;
  window.setTheme = setTheme;
  window.currentTheme = currentTheme;

  applyTheme(currentTheme());
  if (darkQuery) {
    const follow = () => applyTheme(currentTheme());
    if (darkQuery.addEventListener) darkQuery.addEventListener('change', follow);
    else if (darkQuery.addListener) darkQuery.addListener(follow);
  }
})();
