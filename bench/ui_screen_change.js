#!/usr/bin/env node
// How long a change of screen takes on big books: 100,000 transactions over three years,
// written by tindo_make_books, served by `tindo --serve`, drawn by headless Chromium.
//
//   node bench/ui_screen_change.js [--runs N] [--transactions N]
//
// A change is timed in the page from the press on the side menu until the screen is drawn
// and the next frame has been painted; it includes the start data and the screen's own reads.
// The budget is 300 ms per change.
//
// Two passes: replies carried as the desktop window carries them (no HTTP compression), and
// as Chromium asks for them by default (the serve mode then compresses each reply).
'use strict';

const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '..');
const BINARY = process.env.TINDO_BINARY || path.join(ROOT, 'build', 'tindo');
const MAKE_BOOKS = process.env.TINDO_MAKE_BOOKS || path.join(ROOT, 'build', 'tindo_make_books');
const CHROMIUM = process.env.TINDO_CHROMIUM || '/usr/bin/chromium';
const NOW = '2026-12-13 12:00:00'; // the generated books end on this day
const BUDGET_MS = 300;
const SCREENS = [
  ['overview', 'Overview'], ['transactions', 'Transactions'], ['accounts', 'Accounts'], ['budgets', 'Budgets'],
  ['history', 'History'], ['plans', 'Bills & Goals'], ['ask', 'Ask Tindo'],
];

function option(name, fallback) {
  const at = process.argv.indexOf('--' + name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
}

async function startProgram(root) {
  const env = {
    PATH: process.env.PATH, HOME: root, TZ: 'Africa/Kampala', TINDO_NOW: NOW,
    XDG_DATA_HOME: path.join(root, 'data'), XDG_CACHE_HOME: path.join(root, 'cache'), XDG_DOWNLOAD_DIR: path.join(root, 'downloads'),
  };
  const child = spawn(BINARY, ['--serve', '--port', '0'], { env, stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    readline.createInterface({ input: child.stdout }).once('line', (line) => resolve(line.trim()));
    child.once('exit', (code) => reject(new Error('tindo exited with ' + code)));
  });
  return { child, url };
}

// Opens the page in a fresh context and times `runs` rounds of changes through every screen.
async function measure(browser, url, headers, runs) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 860 }, extraHTTPHeaders: headers });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url);
  await page.waitForFunction(() => typeof state === 'object' && state.shown === true, null, { timeout: 60000 });

  // One change: press the menu entry, wait until that screen is drawn, then for a painted frame.
  const change = (label) => page.evaluate(async (l) => {
    const button = Array.from(document.querySelectorAll('#nav button')).find((b) => b.textContent.trim() === l);
    const old = document.querySelector('#page').firstElementChild;
    const started = performance.now();
    button.click();
    await new Promise((resolve) => {
      const look = () => {
        const first = document.querySelector('#page').firstElementChild;
        const h1 = document.querySelector('#page h1');
        if (first && first !== old && h1 && h1.textContent === l) resolve();
        else requestAnimationFrame(look);
      };
      look();
    });
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    return performance.now() - started;
  }, label);

  for (const [, label] of SCREENS) await change(label); // warm up
  const times = Object.fromEntries(SCREENS.map(([name]) => [name, []]));
  for (let i = 0; i < runs; i++) {
    for (const [name, label] of SCREENS) times[name].push(await change(label));
  }
  // The Transactions screen draws its first rows and adds the rest as the list is scrolled.
  const listed = await page.evaluate(async () => {
    await go('transactions');
    const count = () => document.querySelectorAll('.tx-table tbody tr').length;
    const first = count();
    for (let before = -1; before !== count();) {
      before = count();
      document.querySelector('#page').scrollTop = 1e9;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    return first + ' first, ' + count() + ' in all';
  });
  await context.close();
  if (errors.length) throw new Error('page errors: ' + errors.join('\n'));
  return { times, listed };
}

function stats(list) {
  const sorted = [...list].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { median: at(0.5), p95: at(0.95), max: sorted[sorted.length - 1] };
}

async function main() {
  const runs = option('runs', 15);
  const transactions = option('transactions', 100000);
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'tindo-bench-'));
  const books = path.join(root, 'data', 'com.velmorasoftware.tindo', 'tindo.db');
  fs.mkdirSync(path.dirname(books), { recursive: true });
  let program = null;
  let browser = null;
  try {
    const made = Date.now();
    execFileSync(MAKE_BOOKS, [books, String(transactions)], { stdio: ['ignore', 'ignore', 'inherit'] });
    console.log(`books: ${transactions} transactions written in ${Date.now() - made} ms (${(fs.statSync(books).size / 1048576).toFixed(1)} MiB)`);

    program = await startProgram(root);
    browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: ['--no-sandbox', '--disable-gpu'] });
    let over = false;
    for (const [pass, headers] of [['replies not compressed', { 'Accept-Encoding': 'identity' }], ['replies as Chromium asks', {}]]) {
      const { times, listed } = await measure(browser, program.url, headers, runs);
      console.log(`\nscreen change on ${transactions} transactions, ${pass}, ${runs} runs each (ms; budget ${BUDGET_MS});` +
        ` this month's rows: ${listed}`);
      console.log('screen         median    p95    max');
      for (const [name] of SCREENS) {
        const s = stats(times[name]);
        if (headers['Accept-Encoding']) over = over || s.median > BUDGET_MS;
        console.log(name.padEnd(14) + [s.median, s.p95, s.max].map((v) => v.toFixed(0).padStart(7)).join('') + (s.median > BUDGET_MS ? '  OVER' : ''));
      }
    }
    process.exitCode = over ? 1 : 0;
  } finally {
    if (browser) await browser.close();
    if (program) {
      const gone = new Promise((resolve) => program.child.once('exit', resolve));
      program.child.kill('SIGTERM');
      await gone;
    }
    fs.rmSync(root, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(2);
});
