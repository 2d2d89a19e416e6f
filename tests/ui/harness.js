// Shared pieces of the browser tests: the real program in serve mode on temporary folders,
// Debian's Chromium driven by playwright-core, and a page that fails the test on any error.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '..', '..');
const BINARY = process.env.TINDO_BINARY || path.join(ROOT, 'build', 'tindo');
const CHROMIUM = process.env.TINDO_CHROMIUM || '/usr/bin/chromium';
const NOW = '2026-03-15 10:00:00';

// Folders for one program run, as the program's XDG folders.
function tempFolders() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'tindo-ui-'));
  const dirs = { root, data: path.join(root, 'data'), cache: path.join(root, 'cache'), downloads: path.join(root, 'downloads') };
  for (const d of [dirs.data, dirs.cache, dirs.downloads]) fs.mkdirSync(d);
  return dirs;
}

function programEnv(dirs, extra) {
  return {
    PATH: process.env.PATH,
    HOME: dirs.root,
    XDG_DATA_HOME: dirs.data,
    XDG_CACHE_HOME: dirs.cache,
    XDG_DOWNLOAD_DIR: dirs.downloads,
    TZ: 'Africa/Kampala',
    TINDO_NOW: NOW,
    NO_PROXY: '127.0.0.1,localhost',
    ...extra,
  };
}

// Starts `tindo --serve --port 0`; resolves once it prints its address.
async function startServer(extraEnv) {
  const dirs = tempFolders();
  const child = spawn(BINARY, ['--serve', '--port', '0'], {
    env: programEnv(dirs, extraEnv),
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const stderr = [];
  readline.createInterface({ input: child.stderr }).on('line', (line) => stderr.push(line));
  const first = await new Promise((resolve, reject) => {
    const lines = readline.createInterface({ input: child.stdout });
    lines.once('line', resolve);
    child.once('exit', (code) => reject(new Error('tindo exited with ' + code + ': ' + stderr.join('\n'))));
    // A program that could not be started at all (missing, or being rebuilt) sends no exit.
    child.once('error', (e) => reject(new Error('tindo could not be started: ' + e.message)));
  });
  const url = new URL(first.trim());
  const key = /#key=(.+)$/.exec(first.trim())[1];
  const origin = url.origin;

  async function invoke(cmd, args) {
    const res = await fetch(origin + '/invoke/' + cmd, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Tindo-Key': key },
      body: JSON.stringify(args || {}),
    });
    if (res.status !== 200) throw new Error('HTTP ' + res.status);
    return res.json();
  }

  async function stop() {
    if (child.exitCode === null) {
      const gone = new Promise((resolve) => child.once('exit', resolve));
      child.kill('SIGTERM');
      await gone;
    }
    fs.rmSync(dirs.root, { recursive: true, force: true });
  }

  return { url: first.trim(), origin, key, invoke, stop, stderr, dirs };
}

const LAUNCH = {
  executablePath: CHROMIUM,
  headless: true,
  args: [
    '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
  ],
};

// The browser of a test file: the suite's shared Chromium when the runner started one
// (tests/ui/suite.js), else one of the file's own. Each test makes its own contexts in it;
// close() ends the file's contexts and, for the file's own browser, the browser.
async function launchBrowser() {
  const shared = process.env.TINDO_BROWSER_WS;
  return shared ? chromium.connect(shared) : chromium.launch(LAUNCH);
}

// A Chromium that test files in other processes reach through its address (wsEndpoint()).
function launchBrowserServer() {
  return chromium.launchServer(LAUNCH);
}

// Tabs kept between the tests of a file, one per shape of context, for openPage. A new context
// costs a new renderer process and a cold cache, about three seconds of processor time; the
// program's page loaded afresh in a kept tab costs half a second.
const kept = new Map();

// The program's page loaded afresh on the program's address, in a tab of its own until
// `close()`; every page error is kept in `errors`. The tab is kept for the next openPage of the
// same shape: close() takes away what the test gave it (listeners, routes, the page's stored
// values) and leaves it blank, so no test sees another's. A test that changes its context in
// ways close() cannot undo (permissions, a clock) closes `context` itself instead.
async function openPage(browser, server, options) {
  const opts = options || {};
  const shape = {
    viewport: { width: opts.width || 1240, height: opts.height || 820 },
    colorScheme: opts.colorScheme || 'light',
    reducedMotion: opts.reducedMotion || 'reduce',
    hasTouch: !!opts.hasTouch,
    userAgent: opts.userAgent,
  };
  const key = JSON.stringify(shape);
  let tab = kept.get(key);
  if (!tab || tab.browser !== browser || tab.busy) {
    const context = await browser.newContext(shape);
    tab = { browser, context, page: await context.newPage(), busy: false };
    if (!kept.has(key) || kept.get(key).busy) kept.set(key, tab);
    context.once('close', () => { if (kept.get(key) === tab) kept.delete(key); });
  }
  tab.busy = true;
  const { context, page } = tab;
  const own = new Map(page.eventNames().map((name) => [name, page.listeners(name)]));
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e && e.stack ? e.stack : e)));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push('console: ' + m.text());
  });
  async function close() {
    try {
      for (const name of page.eventNames()) {
        for (const f of page.listeners(name)) if (!(own.get(name) || []).includes(f)) page.removeListener(name, f);
      }
      await page.unrouteAll({ behavior: 'wait' });
      await page.evaluate(() => { window.localStorage.clear(); window.sessionStorage.clear(); });
      await page.goto('about:blank');
      tab.busy = false;
      if (kept.get(key) !== tab) await context.close();
    } catch (e) {
      kept.delete(key);
      await context.close().catch(() => {});
    }
  }
  await page.goto(server.url);
  await started(page, opts.welcome);
  return { context, page, errors, close };
}

// The start-up has drawn its first screen, and the features it loads after it have run, so a
// test may call any of them. New books open the welcome flow over it; unless the test asks for
// it (`keepWelcome`), it is put away so the screens underneath can be used.
async function started(page, keepWelcome) {
  await page.waitForFunction(() => typeof state === 'object' && state.shown === true &&
    document.querySelector('#page').children.length > 0);
  await page.evaluate(() => whenAllLoaded());
  if (!keepWelcome) {
    await page.evaluate(() => {
      if (typeof Tindo === 'object' && Tindo.welcome && document.getElementById('welcome')) Tindo.welcome.closeWelcome();
    });
  }
}

module.exports = { startServer, launchBrowser, launchBrowserServer, openPage, started, NOW, BINARY, ROOT, tempFolders, programEnv };
