// The page as built: ui/index.html names each script and style sheet, and the build joins
// them so a browser asks for three files, not eighty, and two more once the first screen is
// drawn; what it keeps it does not ask again. The head's scripts are written into the index.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const { startServer, launchBrowser, openPage, started } = require('./harness');

const UI = path.join(__dirname, '..', '..', 'ui');

function tags(html, re) {
  return Array.from(html.matchAll(re), (m) => m[1]);
}
const scriptsOf = (html) => tags(html, /<script\s+(?:defer\s+blocking="render"\s+)?src="([^"]+)"><\/script>/g);
const sheetsOf = (html) => tags(html, /<link rel="stylesheet" href="([^"]+)"(?: data-later)?>/g);
const laterSheetsOf = (html) => tags(html, /<link rel="stylesheet" href="([^"]+)" data-later>/g);
const laterSheetNamesOf = (html) => tags(html, /<link id="laterSheet" data-href="([^"]+)">/g);
// The source's scripts that the first screen does not need, and the page's one tag naming them.
const laterOf = (html) => tags(html, /<script src="([^"]+)" data-later><\/script>/g);
const laterNamesOf = (html) => tags(html, /<script type="text\/plain" id="laterScript" data-src="([^"]+)"><\/script>/g);
// The text of each script written into the page itself.
const inlineScriptsOf = (html) => tags(html, /<script>([\s\S]*?)<\/script>/g);

function compiles(source) {
  try {
    new vm.Script(source);
    return null;
  } catch (e) {
    return e;
  }
}

// Strict code refuses `with`: V8 itself says whether `body` (a script, or a function body
// given as `function f() {…}`) is strict.
function strict(wrap, body) {
  const plain = compiles(wrap(body + '\n'));
  if (plain) throw plain;
  const e = compiles(wrap(body + '\n;with ({}) {}\n'));
  return e !== null && /strict mode/i.test(e.message);
}
const asScript = (body) => body;
const asFunction = (body) => 'function f() {' + body + '}';

// A file that is strict at its top, or whose whole top is one strict function called at once,
// keeps its meaning inside a script that opens with 'use strict'.
function strictOnItsOwn(source) {
  if (strict(asScript, source)) return true;
  const code = source.replace(/^(?:\s*(?:\/\/[^\n]*|\/\*[\s\S]*?\*\/))*\s*/, '');
  const m = /^\(function\s*\(\)\s*\{([\s\S]*)\}\)\(\);\s*$/.exec(code);
  // The middle must be one function body: were the top two functions, `function f() {…}`
  // would not compile.
  return m !== null && compiles(asFunction(m[1])) === null && strict(asFunction, m[1]);
}

test('the strictness reader tells strict files from the others', () => {
  const cases = [
    ["// note\n'use strict';\nconst a = 1;\n", true],
    ['(function () {\n  \'use strict\';\n  const a = 1;\n})();\n', true],
    ['// note\n(function () {\n  // why\n  "use strict";\n  var a = 1;\n})();', true],
    ['const a = 1;\n', false],
    ['(function () {\n  const a = 1;\n})();\n', false],
    ["(function () {\n  'use strict';\n})();\nvar loose = 1;\n(function () {\n  'use strict';\n})();\n", false],
    ["(function () {\n  'use strict';\n})(), (function () {\n  'use strict';\n})();\n", false],
  ];
  for (const [source, expected] of cases) assert.equal(strictOnItsOwn(source), expected, source);
});

test('every joined script is strict on its own, so the joined script opening strict keeps each as it was', () => {
  const html = fs.readFileSync(path.join(UI, 'index.html'), 'utf8');
  const body = html.slice(html.indexOf('<body'));
  const loose = scriptsOf(body).concat(laterOf(body)).filter((file) => !strictOnItsOwn(fs.readFileSync(path.join(UI, file), 'utf8')));
  assert.deepEqual(loose, [], 'scripts that are not strict, at their top or in the one function that is their body');
});

async function get(server, file, headers) {
  const res = await fetch(server.origin + '/' + file, { headers: headers || {} });
  return { status: res.status, headers: res.headers, text: await res.text() };
}

// `joined` holds each of `files` whole, in order, with only comments, semicolons and blanks
// between them.
function assertJoined(joined, files) {
  let at = 0;
  for (const file of files) {
    const content = fs.readFileSync(path.join(UI, file), 'utf8');
    const found = joined.indexOf(content, at);
    assert.ok(found >= 0, file + ' is in the joined file, after the one before it');
    assert.match(joined.slice(at, found), /^(?:\s|;|\/\*[^*]*\*\/|'use strict';)*$/, 'nothing but a separator before ' + file);
    at = found + content.length;
  }
  assert.match(joined.slice(at), /^[\s;]*$/, 'nothing after the last file');
}

test('the page as served holds the head script and asks for one style sheet, one deferred script, and a later script and sheet, which carry every source in order', async () => {
  const server = await startServer();
  try {
    const source = fs.readFileSync(path.join(UI, 'index.html'), 'utf8');
    const bodyAt = source.indexOf('<body');
    const index = await get(server, '');
    assert.equal(index.status, 200);
    const html = index.text;
    const [script, ...others] = scriptsOf(html);
    assert.deepEqual(others, []);
    assert.match(script, /^page-[0-9a-f]{16}\.js$/);
    const [head, ...otherInline] = inlineScriptsOf(html);
    assert.deepEqual(otherInline, []);
    const sheets = sheetsOf(html);
    assert.equal(sheets.length, 1);
    assert.match(sheets[0], /^page-[0-9a-f]{16}\.css$/);
    // The theme runs before any style applies; the script is asked for with the sheet and runs
    // after every element, before anything is drawn.
    const headAt = html.indexOf('<script>');
    assert.ok(headAt < html.indexOf(sheets[0]) && html.indexOf(sheets[0]) < html.indexOf(script) &&
      html.indexOf(script) < html.indexOf('</head>'));
    // The policy lets that one script run by its hash, and no other written into a page.
    const hash = 'sha256-' + crypto.createHash('sha256').update(head, 'utf8').digest('base64');
    const scriptSources = /(?:^|; )script-src ([^;]*)/.exec(index.headers.get('content-security-policy'))[1];
    assert.deepEqual(scriptSources.split(' '), ["'self'", `'${hash}'`]);
    assert.ok(html.includes(`<script defer blocking="render" src="${script}"></script>`),
      'the joined script is deferred and holds rendering until it has run');
    const [later, ...otherNames] = laterNamesOf(html);
    assert.deepEqual(otherNames, []);
    assert.match(later, /^page-[0-9a-f]{16}\.js$/);
    assert.ok(![head, script].includes(later));
    assert.ok(html.indexOf(later) > html.indexOf(script), 'the later script is named after the first');
    // Apart from those tags and the day, the page is the source as it is.
    const [laterSheet, ...otherSheetNames] = laterSheetNamesOf(html);
    assert.deepEqual(otherSheetNames, []);
    assert.match(laterSheet, /^page-[0-9a-f]{16}\.css$/);
    assert.notEqual(laterSheet, sheets[0]);
    assert.ok(html.indexOf(laterSheet) > html.indexOf(sheets[0]) && html.indexOf(laterSheet) < html.indexOf('<body'),
      'the later sheet is named after the first, in the head');
    // The root element carries the books' today, for the first screen's reads.
    assert.match(html, /^<!doctype html>\n<html data-today="2026-03-15" lang="en">\n/);
    const rest = (page) => page.replace(/<html data-today="[0-9-]+" /, '<html ').replace(/<script>[\s\S]*?<\/script>/, '<script src="frame/early.js"></script>').replace(/\n[ \t]*<link (?:rel="stylesheet" href="[^"]+"(?: data-later)?|id="laterSheet" data-href="[^"]+")>/g, '')
      .replace(/\n[ \t]*<script (?:defer blocking="render" |type="text\/plain" id="laterScript" data-)?src="[^"]+"(?: data-later)?><\/script>/g, '');
    assert.equal(rest(html), rest(source));

    assert.ok(strict(asScript, head), 'the head script opens strict');
    assertJoined(head, scriptsOf(source.slice(0, bodyAt)));
    assert.deepEqual(scriptsOf(source.slice(0, bodyAt)), ['frame/early.js', 'frame/theme.js']);

    const js = await get(server, script);
    assert.equal(js.status, 200);
    assert.match(js.headers.get('content-type'), /^text\/javascript/);
    assert.ok(strict(asScript, js.text), 'the joined script opens strict');
    const firstFiles = scriptsOf(source.slice(bodyAt));
    assertJoined(js.text, firstFiles);
    assert.equal(firstFiles[firstFiles.length - 1], 'frame/start.js', 'the start-up comes last of the first part');

    const laterJs = await get(server, later);
    assert.equal(laterJs.status, 200);
    assert.match(laterJs.headers.get('content-type'), /^text\/javascript/);
    assert.ok(strict(asScript, laterJs.text), 'the later script opens strict');
    const laterFiles = laterOf(source.slice(bodyAt));
    assert.ok(laterFiles.length > 0);
    assertJoined(laterJs.text, laterFiles);
    assert.deepEqual(firstFiles.filter((f) => laterFiles.includes(f)), [], 'no file in both parts');

    const css = await get(server, sheets[0]);
    assert.equal(css.status, 200);
    assert.match(css.headers.get('content-type'), /^text\/css/);
    // The first sheet holds the first screen's sheets; the later one every sheet from the first
    // later one on, so each rule's last copy stands where the source puts it.
    const allSheets = sheetsOf(source);
    const laterSheets = laterSheetsOf(source);
    assert.ok(laterSheets.length > 0);
    assertJoined(css.text, allSheets.filter((f) => !laterSheets.includes(f)));
    const laterCss = await get(server, laterSheet);
    assert.equal(laterCss.status, 200);
    assert.match(laterCss.headers.get('content-type'), /^text\/css/);
    const fromFirstLater = allSheets.slice(allSheets.indexOf(laterSheets[0]));
    assert.deepEqual(allSheets.slice(-2), ['frame/phone.css', 'frame/motion.css'], 'the phone and motion sheets come last');
    assertJoined(laterCss.text, fromFirstLater);

    // Joined files are named by their content and kept; the index is asked again each time,
    // answered "not modified" while unchanged, and never kept stale.
    for (const [file, reply, kept] of [['', index, false], [script, js, true], [later, laterJs, true],
      [sheets[0], css, true], [laterSheet, laterCss, true]]) {
      const first = reply || await get(server, file);
      const cache = first.headers.get('cache-control');
      if (kept) assert.match(cache, /max-age=31536000.*immutable/, file);
      else assert.equal(cache, 'no-cache', file || 'index');
      assert.match(first.headers.get('content-security-policy'), /script-src 'self'/, file);
      assert.equal(first.headers.get('x-content-type-options'), 'nosniff', file);
      const etag = first.headers.get('etag');
      assert.match(etag, /^"[0-9a-f]+"$/, file);
      const again = await get(server, file, { 'If-None-Match': etag });
      assert.equal(again.status, 304, file || 'index');
      assert.equal(again.text, '');
      const other = await get(server, file, { 'If-None-Match': '"0"' });
      assert.equal(other.status, 200, file || 'index');
      assert.equal(other.text, first.text);
    }
  } finally {
    await server.stop();
  }
});

test('the index carries the books\' today, and a copy from another day is sent again in full', async () => {
  const today = await startServer();
  const tomorrow = await startServer({ TINDO_NOW: '2026-03-16 00:00:05' });
  try {
    const first = await get(today, '');
    const etag = first.headers.get('etag');
    const next = await get(tomorrow, '', { 'If-None-Match': etag });
    assert.equal(next.status, 200);
    assert.notEqual(next.headers.get('etag'), etag);
    assert.match(next.text, /<html data-today="2026-03-16" /);
    assert.equal(next.text.replace('2026-03-16', '2026-03-15'), first.text, 'only the day differs');
    assert.equal((await get(tomorrow, '', { 'If-None-Match': next.headers.get('etag') })).status, 304);
  } finally {
    await today.stop();
    await tomorrow.stop();
  }
});

test('a second load takes every page file from the browser\'s copy, asking at most whether it changed', async () => {
  const server = await startServer();
  const browser = await launchBrowser();
  try {
    const { page, errors } = await openPage(browser, server);
    await page.reload();
    await started(page);
    const files = await page.evaluate(() => [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
      .filter((e) => !e.name.includes('/invoke/'))
      .map((e) => ({ name: e.name, sent: e.transferSize })));
    assert.equal(files.length, 5, JSON.stringify(files));
    // A copy used as it is crosses nothing; a "not modified" only its headers, fewer bytes
    // than the file itself.
    const fetchedAgain = [];
    for (const file of files) {
      const bytes = Buffer.byteLength(await (await fetch(file.name)).text());
      if (file.sent >= bytes) fetchedAgain.push(file);
    }
    assert.deepEqual(fetchedAgain, []);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
});
