// The real window driven through WebKit's own WebDriver (WebKitWebDriver, W3C protocol over
// plain HTTP on 127.0.0.1) under a virtual display: the program is started by the driver with
// `--automation`, on the temporary folders of the browser tests.
'use strict';

const { execFile, execFileSync, spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const path = require('node:path');
const h = require('../ui/harness');

const DRIVER = process.env.TINDO_WEBDRIVER || 'WebKitWebDriver';

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Resolves once the driver answers on `port`. The driver says nothing when it starts to
// listen, so it runs under strace, which reports its listen calls on standard error: each
// successful one is the moment to ask; the driver's end stops the wait.
function driverListening(child, ready) {
  return new Promise((resolve, reject) => {
    let seen = '';
    let asking = Promise.resolve();
    function onData(d) {
      seen += String(d);
      const lines = seen.split('\n');
      seen = lines.pop();
      for (const line of lines) {
        if (!/^listen\(\d+, \d+\)\s+= 0$/.test(line.trim())) continue;
        asking = asking.then(async () => {
          if (await ready()) finish(resolve);
        });
      }
    }
    function onExit() {
      finish(() => reject(new Error('WebKitWebDriver ended before it answered')));
    }
    function finish(settle) {
      child.stderr.off('data', onData);
      child.off('exit', onExit);
      settle();
    }
    child.stderr.on('data', onData);
    child.once('exit', onExit);
  });
}

// Runs in the page: resolves once `probe(...args)` holds, looking again whenever the page
// changes, draws a frame or is resized, so the wait follows the page's own events.
function pageWhen(probe, args) {
  return new Promise((resolve) => {
    const observer = new MutationObserver(look);
    let frame = 0;
    function look() {
      if (!probe(...args)) return;
      observer.disconnect();
      removeEventListener('resize', look);
      cancelAnimationFrame(frame);
      resolve(true);
    }
    function everyFrame() {
      look();
      frame = requestAnimationFrame(everyFrame);
    }
    observer.observe(document, { childList: true, subtree: true, attributes: true, characterData: true });
    addEventListener('resize', look);
    everyFrame();
  });
}

// Opens the window on a virtual screen of `screen` ("1366x768") and a driver session on it.
async function openWindow(screen, dirs) {
  const port = await freePort();
  const output = [];
  // Its own process group, so the display, the driver and the program end together.
  const child = spawn('xvfb-run', ['-a', '-s', '-screen 0 ' + screen + 'x24',
    'strace', '-qq', '-e', 'trace=listen', '-e', 'signal=none', DRIVER, '--port=' + port], {
    // The virtual display has no GPU: WebKit's GPU painting then runs on Mesa's software GL,
    // whose worker crashed the page now and then on a loaded machine. Paint on the CPU instead.
    env: h.programEnv(dirs, { WEBKIT_SKIA_ENABLE_CPU_RENDERING: '1' }),
    stdio: ['ignore', 'pipe', 'pipe'], detached: true,
  });
  child.stdout.on('data', (d) => output.push(String(d)));
  child.stderr.on('data', (d) => output.push(String(d)));
  const base = 'http://127.0.0.1:' + port;

  async function call(method, route, body) {
    const res = await fetch(base + route, {
      method,
      headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const reply = await res.json();
    if (res.status !== 200) {
      throw new Error(method + ' ' + route + ': ' + JSON.stringify(reply.value) + '\n' + output.join(''));
    }
    return reply.value;
  }

  await driverListening(child, async () => {
    try {
      return (await call('GET', '/status')).ready === true;
    } catch {
      return false;
    }
  });

  // Scripts may wait on the page for as long as a busy machine needs; the suite's own time
  // limit stops a hung run.
  const created = await call('POST', '/session', {
    capabilities: {
      alwaysMatch: {
        timeouts: { script: 600000 },
        'webkitgtk:browserOptions': { binary: h.BINARY, args: ['--automation'] },
      },
    },
  });
  const s = '/session/' + created.sessionId;

  const window = {
    output,
    // Runs `fn` (a function, or its source) in the page with `args`; awaits a promise it answers.
    run(fn, ...args) {
      const script = 'const done = arguments[arguments.length - 1];' +
        'Promise.resolve((' + String(fn) + ').apply(null, Array.from(arguments).slice(0, -1)))' +
        '.then((value) => done({ value }), (error) => done({ error: String(error && error.stack || error) }));';
      return call('POST', s + '/execute/async', { script, args }).then((reply) => {
        if (reply && reply.error !== undefined) throw new Error('in the window: ' + reply.error);
        return reply ? reply.value : undefined;
      });
    },
    // Resolves once `probe(...args)` holds in the page (see pageWhen).
    when(probe, ...args) {
      return window.run('function (...args) { return (' + String(pageWhen) + ')(' + String(probe) + ', args); }', ...args);
    },
    rect: () => call('GET', s + '/window/rect'),
    // Resolves once a top-level window named `name` is on the virtual display, for what the
    // driver cannot see: the program's own native dialogs. xdotool's --sync waits for it.
    windowNamed(name) {
      const driver = execFileSync('ps', ['-o', 'pid=', '--ppid', String(child.pid)], { encoding: 'utf8' })
        .split('\n').map((l) => l.trim()).filter(Boolean)
        .find((pid) => fs.readFileSync('/proc/' + pid + '/cmdline', 'utf8').includes(path.basename(DRIVER)));
      const env = Object.fromEntries(fs.readFileSync('/proc/' + driver + '/environ', 'utf8').split('\0')
        .filter((e) => /^(DISPLAY|XAUTHORITY)=/.test(e)).map((e) => [e.slice(0, e.indexOf('=')), e.slice(e.indexOf('=') + 1)]));
      const pattern = '^' + name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&') + '$';
      return new Promise((resolve, reject) => {
        execFile('xdotool', ['search', '--sync', '--name', pattern], { env: { PATH: process.env.PATH, ...env } },
          (error) => (error ? reject(error) : resolve()));
      });
    },
    // Sizes the window and waits until the page has its new viewport.
    async size(width, height) {
      await call('POST', s + '/window/rect', { width, height });
      await window.when((w, hh) => innerWidth === w && innerHeight === hh, width, height);
    },
    async screenshot(file) {
      const png = await call('GET', s + '/screenshot');
      fs.mkdirSync(path.dirname(file), { recursive: true });
      fs.writeFileSync(file, Buffer.from(png, 'base64'));
    },
    async close() {
      try {
        await call('DELETE', s);
      } catch {
        // The display and the program end below all the same.
      } finally {
        if (child.exitCode === null) {
          const gone = new Promise((resolve) => child.once('exit', resolve));
          process.kill(-child.pid, 'SIGTERM');
          await gone;
        }
      }
    },
  };
  return window;
}

module.exports = { openWindow };
