// The page's classic scripts share one global scope, where a second `function` or `var` of the
// same name silently replaces the first. Every top-level name must be defined by one script only.
// No browser: V8 itself tells which names a script declares at its top level, so the test
// needs no parser of its own.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const UI = path.join(__dirname, '..', '..', 'ui');

// The scripts index.html loads, in its order.
function pageScripts() {
  const html = fs.readFileSync(path.join(UI, 'index.html'), 'utf8');
  return Array.from(html.matchAll(/<script\s+src="([^"]+)"/g), (m) => m[1]);
}

function compiles(source, file) {
  try {
    new vm.Script(source, { filename: file });
    return null;
  } catch (e) {
    return e;
  }
}

// Every name `source` declares at its top level (function, class, const, let, var). A `let`
// appended after the script clashes with exactly those names, and V8 names one clash per try.
function topLevelNames(source, file) {
  const broken = compiles(source, file);
  if (broken) throw new Error(file + ' does not compile: ' + broken.message);
  const strict = /^\s*(?:\/\/[^\n]*\n\s*)*'use strict'/.test(source) ? "'use strict';" : '';
  let candidates = Array.from(new Set(source.match(/[A-Za-z_$][\w$]*/g) || []))
    .filter((word) => compiles(strict + 'let ' + word + ';', 'word') === null);
  const names = [];
  for (;;) {
    if (!candidates.length) return names;
    const e = compiles(source + '\n;let ' + candidates.join(', ') + ';', file);
    if (!e) return names;
    const clash = /Identifier '([^']+)' has already been declared/.exec(e.message);
    if (!clash || !candidates.includes(clash[1])) throw new Error(file + ': ' + e.message);
    names.push(clash[1]);
    candidates = candidates.filter((word) => word !== clash[1]);
  }
}

test('the name reader finds every kind of top-level declaration and nothing nested', () => {
  const source = "'use strict';\n// function inComment() {}\nconst a = 1, b = { c: 2 };\nlet d;\nvar e = '} function inText() {';\n" +
    'function f(g) { const h = g; return h; }\nasync function i() {}\nclass J { k() {} }\n/* let inBlock; */\n';
  assert.deepEqual(topLevelNames(source, 'sample.js').sort(), ['J', 'a', 'b', 'd', 'e', 'f', 'i']);
});

test('no top-level name is defined by two of the page\'s scripts', () => {
  const scripts = pageScripts();
  assert.ok(scripts.includes('frame/frame.js') && scripts.includes('frame/start.js'), 'index.html lists the page\'s scripts');
  const owner = new Map();
  const twice = [];
  for (const file of scripts) {
    const source = fs.readFileSync(path.join(UI, file), 'utf8');
    for (const name of topLevelNames(source, file)) {
      if (owner.has(name)) twice.push(name + ' in ' + owner.get(name) + ' and ' + file);
      else owner.set(name, file);
    }
  }
  assert.ok(owner.has('go') && owner.has('PAGES') && owner.has('state'), 'the frame\'s own names are read');
  assert.deepEqual(twice, []);
});
