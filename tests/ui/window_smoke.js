// The smoke check: the bridge answers, local storage survives a restart (the count of runs
// goes up), the policy forbids evaluating text as code, the first screen draws, and leaving
// the page is refused. The window runs this as the body of an async function
// (webkit_web_view_call_async_javascript_function): it may await, and what it returns is the
// answer the window prints. Test hook: window.test.js starts the window with TINDO_SMOKE=1; the
// build puts this file into the program (assets/window.gresource.xml), whose window runs it.
const runs = Number(localStorage.getItem('tindo_smoke_runs') || '0') + 1;
localStorage.setItem('tindo_smoke_runs', String(runs));
const out = { runs, title: document.title, origin: location.origin };
try {
  const boot = await window.__TINDO__.invoke('bootstrap', {});
  out.today = boot.today;
  out.currency = boot.locale.currency;
} catch (e) {
  out.bootstrapError = String(e);
}
try { await window.__TINDO__.invoke('no_such_command', {}); } catch (e) { out.unknownCommand = String(e); }
try { (0, eval)('1'); out.evalBlocked = false; } catch (e) { out.evalBlocked = true; }
for (let i = 0; i < 100 && !(typeof state === 'object' && state.shown); i++) {
  await new Promise((resolve) => setTimeout(resolve, 50));
}
const heading = document.querySelector('#page h1');
out.screen = heading ? heading.textContent : document.querySelector('#page').textContent;
// A bridge call made after each attempt is answered only once the window has ruled on the
// navigation asked before it (both reach the window in order); one let through would unload
// this page, and its answer would never come.
location.href = 'tindo://app/elsewhere.html';
await window.__TINDO__.invoke('lock_status', {});
location.href = 'http://127.0.0.1:9/';
await window.__TINDO__.invoke('lock_status', {});
out.stayed = location.href.startsWith('tindo://app/');
return JSON.stringify(out);
