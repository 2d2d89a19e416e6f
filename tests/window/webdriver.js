// The real window driven through WebKit's own WebDriver (WebKitWebDriver, W3C protocol over
// plain HTTP on 127.0.0.1) under a virtual display: the program is started by the driver with
// `--automation`, on the temporary folders of the browser tests.
'use strict';

const { execFileSync, spawn } = require('node:child_process');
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

// Resolves once `probe` answers true; `probe` runs again each time a short pause ends.
async function until(probe, what, exited) {
  for (;;) {
    if (exited && exited()) throw new Error(what + ': the driver ended first');
    if (await probe()) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Opens the window on a virtual screen of `screen` ("1366x768") and a driver session on it.
async function openWindow(screen, dirs) {
  const port = await freePort();
  const output = [];
  // Its own process group, so the display, the driver and the program end together.
  const child = spawn('xvfb-run', ['-a', '-s', '-screen 0 ' + screen + 'x24', DRIVER, '--port=' + port], {
    env: h.programEnv(dirs), stdio: ['ignore', 'pipe', 'pipe'], detached: true,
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

  await until(async () => {
    try {
      return (await call('GET', '/status')).ready === true;
    } catch {
      return false;
    }
  }, 'WebKitWebDriver on port ' + port, () => child.exitCode !== null);

  const created = await call('POST', '/session', {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: h.BINARY, args: ['--automation'] } } },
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
    rect: () => call('GET', s + '/window/rect'),
    // The names of the top-level windows on the virtual display (xwininfo from x11-utils),
    // for what the driver cannot see: the program's own native dialogs.
    windowNames() {
      const driver = execFileSync('ps', ['-o', 'pid=', '--ppid', String(child.pid)], { encoding: 'utf8' })
        .split('\n').map((l) => l.trim()).filter(Boolean)
        .find((pid) => fs.readFileSync('/proc/' + pid + '/cmdline', 'utf8').includes(path.basename(DRIVER)));
      const env = Object.fromEntries(fs.readFileSync('/proc/' + driver + '/environ', 'utf8').split('\0')
        .filter((e) => /^(DISPLAY|XAUTHORITY)=/.test(e)).map((e) => [e.slice(0, e.indexOf('=')), e.slice(e.indexOf('=') + 1)]));
      const tree = execFileSync('xwininfo', ['-root', '-children'], { encoding: 'utf8', env: { PATH: process.env.PATH, ...env } });
      return [...tree.matchAll(/^\s+0x[0-9a-f]+ "([^"]*)"/gm)].map((match) => match[1]);
    },
    // Sizes the window and waits until the page has its new viewport.
    async size(width, height) {
      await call('POST', s + '/window/rect', { width, height });
      await until(() => window.run(() => [innerWidth, innerHeight]).then(([w, hh]) => w === width && hh === height),
        'the page at ' + width + '×' + height);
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

module.exports = { openWindow, until };
