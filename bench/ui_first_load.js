#!/usr/bin/env node
// How long the first screen takes to show on empty books, from the moment the page is asked
// for, in headless Chromium against `tindo --serve`.
//
//   node bench/ui_first_load.js [--runs N] [BINARY ...]
//
// Each load is timed in the page: from the start of the navigation until the first screen is
// drawn and a frame has been painted. A cold load uses a fresh browser context (empty cache);
// a warm one reloads the same context, as the owner reopening the page. With several
// programs given, their loads are taken in turn, so a busy moment hits them alike, and each
// is also compared with the first round by round (the median of its differences). Motion is
// as the browser has it by default (not reduced), as most owners do.
// The budget is 300 ms for a cold load.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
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
    const drawn = typeof state === 'object' && state && state.shown === true &&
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
  return page.evaluate(() => ({
    screen: window.__firstScreen,
    ready: performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd,
    fetched: performance.getEntriesByType('resource').filter((r) => r.transferSize > 0).length,
  }));
}

function median(list) {
  const sorted = [...list].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function main() {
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
    browser = await chromium.launch({
      executablePath: CHROMIUM, headless: true,
      args: ['--no-sandbox', '--disable-gpu', '--disable-features=WebUIOmniboxPopup,WebUIOmniboxFullPopup'],
    });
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
