#!/usr/bin/env node
// How long the first screen takes to show on empty books, from the moment the page is asked
// for, in headless Chromium against `tindo --serve`.
//
//   node bench/ui_first_load.js [--runs N] [--beside | --where] [BINARY ...]
//
// Each load is timed in the page: from the start of the navigation until the first screen is
// drawn and a frame has been painted. A cold load uses a fresh browser context (empty cache);
// a warm one reloads the same context, as the owner reopening the page. With several
// programs given, their loads are taken in turn, so a busy moment hits them alike, and each
// is also compared with the first round by round (the median of its differences). Motion is
// as the browser has it by default (not reduced), as most owners do.
// The budget is 300 ms for a cold load.
//
// With --beside, each cold load is also set against a trivial page served from 127.0.0.1 beside
// the program: the same amount of text as the first screen shows, with nothing else, loaded in
// a fresh context of the same browser in the same round and timed the same way (its text in the
// document and a frame painted). Absolute times move with the machine's load; the ratio between
// the two, round by round, does not. It reports where the program's extra time goes: the page's
// files before the first paint, the start's calls, and what the page's script takes.
//
// With --where, each cold load (the trivial page's and each program's, in turn) is traced, and
// the time the page's main thread spent until the first screen is told by kind: the page's
// script run, the document's parsing (which runs the head's script written in it), style,
// layout and the font look-ups within it, and paint; each as time on the thread (what a busy
// machine stretches) and as processor time (what it does not). Tracing slows each load: the
// times are for telling the kinds apart, not for comparing with the other modes.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '..');
const CHROMIUM = process.env.TINDO_CHROMIUM || '/usr/bin/chromium';
const NOW = '2026-03-15 10:00:00';
const BUDGET_MS = 300;

function option(name, fallback) {
  const at = process.argv.indexOf('--' + name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
}

function binaries() {
  const list = [];
  for (let i = 2; i < process.argv.length; i++) {
    if (process.argv[i] === '--beside' || process.argv[i] === '--where') continue;
    if (process.argv[i].startsWith('--')) i++;
    else list.push(process.argv[i]);
  }
  return list.length ? list : [process.env.TINDO_BINARY || path.join(ROOT, 'build', 'tindo')];
}

async function startProgram(binary) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'tindo-bench-'));
  const env = {
    PATH: process.env.PATH, HOME: root, TZ: 'Africa/Kampala', TINDO_NOW: NOW,
    XDG_DATA_HOME: path.join(root, 'data'), XDG_CACHE_HOME: path.join(root, 'cache'), XDG_DOWNLOAD_DIR: path.join(root, 'downloads'),
  };
  for (const dir of [env.XDG_DATA_HOME, env.XDG_CACHE_HOME, env.XDG_DOWNLOAD_DIR]) fs.mkdirSync(dir);
  const child = spawn(binary, ['--serve', '--port', '0'], { env, stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    readline.createInterface({ input: child.stdout }).once('line', (line) => resolve(line.trim()));
    child.once('exit', (code) => reject(new Error(binary + ' exited with ' + code)));
  });
  async function stop() {
    const gone = new Promise((resolve) => child.once('exit', resolve));
    child.kill('SIGTERM');
    await gone;
    fs.rmSync(root, { recursive: true, force: true });
  }
  return { url, stop };
}

// Runs in the page before its own scripts: notes the first painted frame with a screen drawn,
// and says so on the console. The bench waits for that line rather than asking the page
// meanwhile: a question evaluated in the page while it starts takes its main thread too.
function watchFirstScreen() {
  const look = () => {
    const trivial = document.querySelector('#trivial');
    const drawn = trivial ? trivial.textContent.length > 0 : typeof state === 'object' && state && state.shown === true &&
      document.querySelector('#page') && document.querySelector('#page').children.length > 0;
    if (drawn) {
      requestAnimationFrame(() => {
        window.__firstScreen = performance.now();
        console.debug('tindo-first-screen');
      });
    } else {
      requestAnimationFrame(look);
    }
  };
  requestAnimationFrame(look);
}

const shownLine = (m) => m.text() === 'tindo-first-screen';

async function firstScreen(page, shown) {
  await shown;
  return page.evaluate(() => {
    const nav = performance.getEntriesByType('navigation')[0];
    const resources = performance.getEntriesByType('resource');
    const files = resources.filter((r) => !r.name.includes('/invoke/') && r.startTime < window.__firstScreen);
    const calls = resources.filter((r) => r.name.includes('/invoke/') && r.startTime < window.__firstScreen);
    const last = (list) => list.reduce((m, r) => Math.max(m, r.responseEnd), 0);
    return {
      screen: window.__firstScreen,
      ready: nav.domContentLoadedEventEnd,
      fetched: resources.filter((r) => r.transferSize > 0).length,
      text: document.body.innerText.length,
      // Where the time went: the document, the page's files before the first screen, the
      // start's calls (the first sent, the last answered), the first script's run.
      document: nav.responseEnd,
      files: last(files),
      filesCount: files.length,
      callsFirst: calls.length ? Math.min(...calls.map((r) => r.startTime)) : 0,
      calls: last(calls),
      callsCount: calls.length,
      scriptStart: window.__scriptStart || 0,
    };
  });
}

// The trivial page: `text` in paragraphs, served from 127.0.0.1 with no other file.
function trivialPage(text) {
  const esc = (t) => t.replace(/&/g, '&amp;').replace(/</g, '&lt;');
  const paragraphs = text.split(/\n+/).filter(Boolean).map((line) => '<p>' + esc(line) + '</p>').join('\n');
  return '<!doctype html>\n<html lang="en"><head><meta charset="utf-8"><title>Trivial</title>' +
    '<link rel="icon" href="data:,"></head>\n<body><main id="trivial">\n' + paragraphs + '\n</main></body></html>\n';
}

function startTrivialServer() {
  let body = trivialPage('Tindo');
  const server = http.createServer((req, res) => {
    res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-cache' });
    res.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: 'http://127.0.0.1:' + server.address().port + '/',
    setText(text) { body = trivialPage(text); },
    stop: () => new Promise((done) => server.close(done)),
  })));
}

// One cold load of `url` in a fresh context, timed in the page.
async function coldLoad(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1240, height: 820 } });
  try {
    await context.addInitScript(watchFirstScreen);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    const shown = page.waitForEvent('console', { predicate: shownLine, timeout: 60000 });
    await page.goto(url, { waitUntil: 'commit' });
    const load = await firstScreen(page, shown);
    if (errors.length) throw new Error('page errors: ' + errors.join('\n'));
    load.shownText = await page.evaluate(() => document.body.innerText);
    return load;
  } finally {
    await context.close();
  }
}

// The page's main thread in a trace of one load, from the navigation to the first screen.
const TRACED = ['devtools.timeline', 'toplevel', 'blink.user_timing', 'loading', 'fonts', 'disabled-by-default-fonts'];
const KINDS = [['script', 'EvaluateScript'], ['microtasks', 'BlinkScheduler_PerformMicrotaskCheckpoint'],
  ['parse', 'ParseHTML'], ['style', 'UpdateLayoutTree'], ['layout', 'Layout'], ['fonts', 'FontCache::GetFontPlatformData'],
  ['paint', 'Paint']];

function mainThreadKinds(traceFile) {
  const events = JSON.parse(fs.readFileSync(traceFile, 'utf8')).traceEvents;
  const mark = events.find((e) => e.name === 'tindo-first-screen');
  const nav = events.find((e) => e.name === 'navigationStart' && e.args && e.args.data &&
    String(e.args.data.documentLoaderURL || '').startsWith('http'));
  if (!mark || !nav) throw new Error('the trace holds no navigation or no first screen');
  const threads = events.filter((e) => e.name === 'thread_name' && e.pid === mark.pid && e.args.name === 'CrRendererMain');
  const tids = new Set(threads.map((e) => e.tid));
  const own = events.filter((e) => e.pid === mark.pid && tids.has(e.tid) && e.ph === 'X' && e.ts >= nav.ts && e.ts < mark.ts);
  // Nested events of one kind (a parse within a parse) count once: only the outermost.
  const total = (name, key) => {
    let end = 0;
    let sum = 0;
    for (const e of own.filter((x) => x.name === name).sort((a, b) => a.ts - b.ts)) {
      if (e.ts < end) continue;
      end = e.ts + e.dur;
      sum += (key === 'tdur' ? e.tdur || 0 : e.dur) / 1000;
    }
    return sum;
  };
  const result = { screen: (mark.ts - nav.ts) / 1000, busy: total('ThreadControllerImpl::RunTask', 'dur'),
    cpu: total('ThreadControllerImpl::RunTask', 'tdur') };
  for (const [kind, name] of KINDS) {
    result[kind] = total(name, 'dur');
    result[kind + 'Cpu'] = total(name, 'tdur');
  }
  return result;
}

async function tracedLoad(browser, url, traceFile) {
  const context = await browser.newContext({ viewport: { width: 1240, height: 820 } });
  try {
    await context.addInitScript(watchFirstScreen);
    await context.addInitScript(() => {
      // The first screen's moment, as a mark the trace carries.
      const noted = console.debug;
      console.debug = function (...args) {
        if (args[0] === 'tindo-first-screen') performance.mark('tindo-first-screen');
        return noted.apply(this, args);
      };
    });
    const page = await context.newPage();
    await browser.startTracing(page, { path: traceFile, categories: TRACED });
    const shown = page.waitForEvent('console', { predicate: shownLine, timeout: 60000 });
    await page.goto(url, { waitUntil: 'commit' });
    await shown;
    await browser.stopTracing();
    return mainThreadKinds(traceFile);
  } finally {
    await context.close();
  }
}

// Each program's traced cold loads beside the trivial page's, in turn, round by round.
async function where(runs) {
  const trivial = await startTrivialServer();
  const programs = [];
  let browser = null;
  const traceFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'tindo-trace-')), 'load.json');
  try {
    for (const binary of binaries()) programs.push({ binary, ...(await startProgram(binary)), loads: [] });
    browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: LAUNCH_ARGS });
    const bases = [];
    for (let i = 0; i <= runs; i++) {
      if (i === 0) {
        trivial.setText((await coldLoad(browser, programs[0].url)).shownText);
        continue;
      }
      bases.push(await tracedLoad(browser, trivial.url, traceFile));
      for (const program of programs) program.loads.push(await tracedLoad(browser, program.url, traceFile));
    }
    console.log(`the main thread until the first screen on empty books, traced, median of ${runs} cold loads ` +
      '(ms on the thread / ms of processor)');
    const line = (name, loads) => {
      const m = (key) => median(loads.map((r) => r[key])).toFixed(0);
      console.log(name.slice(-32).padEnd(32) + ` screen ${m('screen')}  tasks ${m('busy')}/${m('cpu')}  ` +
        KINDS.map(([kind]) => `${kind} ${m(kind)}/${m(kind + 'Cpu')}`).join('  '));
    };
    line('trivial page', bases);
    for (const p of programs) line(p.binary, p.loads);
  } finally {
    if (browser) await browser.close();
    for (const program of programs) await program.stop();
    await trivial.stop();
    fs.rmSync(path.dirname(traceFile), { recursive: true, force: true });
  }
}

function median(list) {
  const sorted = [...list].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const LAUNCH_ARGS = ['--no-sandbox', '--disable-gpu', '--disable-features=WebUIOmniboxPopup,WebUIOmniboxFullPopup'];

// Each program's cold loads beside the trivial page, in turn, round by round.
async function beside(runs) {
  const trivial = await startTrivialServer();
  const programs = [];
  let browser = null;
  try {
    for (const binary of binaries()) programs.push({ binary, ...(await startProgram(binary)), loads: [], ratios: [] });
    browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: LAUNCH_ARGS });
    const bases = [];
    for (let i = 0; i <= runs; i++) {
      // The trivial page carries the text the program's first screen shows, read in the first
      // round, which warms the browser and the programs and is left out.
      // Every other round the trivial page goes first, so that neither side always follows the
      // other's closing context.
      const round = [];
      let base = null;
      if (i % 2 === 0) base = await coldLoad(browser, trivial.url);
      for (const program of programs) round.push([program, await coldLoad(browser, program.url)]);
      if (i === 0) trivial.setText(round[0][1].shownText);
      if (i % 2 === 1) base = await coldLoad(browser, trivial.url);
      if (i === 0) continue;
      bases.push(base);
      for (const [program, load] of round) {
        program.loads.push(load);
        program.ratios.push(load.screen / base.screen);
      }
    }
    const m = (list, key) => median(list.map((r) => r[key]));
    console.log(`first screen on empty books beside a trivial page of the same text, median of ${runs} interleaved rounds`);
    console.log(`trivial page (${bases[0].text} characters): ${m(bases, 'screen').toFixed(0)} ms to its text painted, ` +
      `document ${m(bases, 'document').toFixed(0)} ms`);
    for (const p of programs) {
      console.log(`${p.binary.slice(-40)} (${p.loads[0].text} characters): ${m(p.loads, 'screen').toFixed(0)} ms, ` +
        `ratio ${median(p.ratios).toFixed(2)} (rounds: ${p.ratios.map((r) => r.toFixed(2)).join(' ')})`);
      console.log(`  document ${m(p.loads, 'document').toFixed(0)} ms; ${m(p.loads, 'filesCount')} files in by ` +
        `${m(p.loads, 'files').toFixed(0)} ms; DOM ready ${m(p.loads, 'ready').toFixed(0)} ms; ` +
        `${m(p.loads, 'callsCount')} calls from ${m(p.loads, 'callsFirst').toFixed(0)} to ${m(p.loads, 'calls').toFixed(0)} ms`);
    }
  } finally {
    if (browser) await browser.close();
    for (const program of programs) await program.stop();
    await trivial.stop();
  }
}

async function main() {
  if (process.argv.includes('--where')) {
    await where(option('runs', 7));
    return;
  }
  if (process.argv.includes('--beside')) {
    await beside(option('runs', 7));
    return;
  }
  const runs = option('runs', 11);
  const programs = [];
  let browser = null;
  try {
    for (const binary of binaries()) programs.push({ binary, ...(await startProgram(binary)), cold: [], warm: [] });
    // Each fresh context opens a browser window, and each window loads Chromium's own address-bar
    // popup page (over a hundred files, a second of processor time) while the page loads. The
    // owner's browser loaded it when its window opened, not with the page, so it is left out.
    // Chromium has named the switch two ways: WebUIOmniboxPopup since version 156 or so (the other
    // name alone no longer stops it), WebUIOmniboxFullPopup before.
    browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: LAUNCH_ARGS });
    for (let i = 0; i <= runs; i++) {
      for (const program of programs) {
        const context = await browser.newContext({ viewport: { width: 1240, height: 820 } });
        await context.addInitScript(watchFirstScreen);
        const page = await context.newPage();
        const errors = [];
        page.on('pageerror', (e) => errors.push(String(e)));
        const coldShown = page.waitForEvent('console', { predicate: shownLine, timeout: 60000 });
        await page.goto(program.url, { waitUntil: 'commit' });
        const cold = await firstScreen(page, coldShown);
        const warmShown = page.waitForEvent('console', { predicate: shownLine, timeout: 60000 });
        await page.reload({ waitUntil: 'commit' });
        const warm = await firstScreen(page, warmShown);
        await context.close();
        if (errors.length) throw new Error('page errors: ' + errors.join('\n'));
        if (i === 0) continue; // the first round warms the browser and the program
        program.cold.push(cold);
        program.warm.push(warm);
      }
    }
    console.log(`first screen on empty books, median of ${runs} loads (ms; budget ${BUDGET_MS} cold)`);
    console.log('program                          cold screen  cold DOM ready  files  warm screen  files');
    let over = false;
    for (const p of programs) {
      const cold = median(p.cold.map((r) => r.screen));
      over = over || cold > BUDGET_MS;
      console.log(p.binary.slice(-32).padEnd(32) +
        [cold, median(p.cold.map((r) => r.ready))].map((v) => v.toFixed(0).padStart(13)).join('') +
        String(median(p.cold.map((r) => r.fetched))).padStart(9) +
        median(p.warm.map((r) => r.screen)).toFixed(0).padStart(13) +
        String(median(p.warm.map((r) => r.fetched))).padStart(7));
    }
    // A busy machine moves every load by more than most changes do: each program's loads are
    // also set against the first program's load of the same round, which the same moment hit.
    for (const p of programs.slice(1)) {
      const cold = p.cold.map((r, k) => r.screen - programs[0].cold[k].screen);
      const warm = p.warm.map((r, k) => r.screen - programs[0].warm[k].screen);
      const sooner = cold.filter((d) => d < 0).length;
      console.log(`${p.binary.slice(-32)} against ${programs[0].binary.slice(-32)}, round by round: ` +
        `median ${median(cold).toFixed(0)} ms cold (sooner in ${sooner} of ${cold.length}), ${median(warm).toFixed(0)} ms warm`);
    }
    process.exitCode = over ? 1 : 0;
  } finally {
    if (browser) await browser.close();
    for (const program of programs) await program.stop();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(2);
});
