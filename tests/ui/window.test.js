// The real desktop window under a virtual display: the page loads from the program, its
// bridge answers commands, the policy holds, leaving the page is refused, local storage
// survives a restart, and the window carries Tindo's icons in every size.
'use strict';

const { test, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFile } = require('node:child_process');
const fs = require('node:fs');
const h = require('./harness');

const dirs = h.tempFolders();

after(() => fs.rmSync(dirs.root, { recursive: true, force: true }));

function openWindow() {
  return new Promise((resolve, reject) => {
    execFile('xvfb-run', ['-a', h.BINARY], {
      env: h.programEnv(dirs, { TINDO_SMOKE: '1' }),
      timeout: 90000,
    }, (error, stdout, stderr) => {
      if (error) {
        reject(new Error(String(error) + '\n' + stderr));
        return;
      }
      const line = stdout.split('\n').find((l) => l.startsWith('{'));
      if (!line) {
        reject(new Error('no answer from the window\n' + stdout + stderr));
        return;
      }
      // The window writes the page's console messages to the same output.
      const pageErrors = stdout.split('\n').filter((l) => l.startsWith('CONSOLE'));
      resolve({ ...JSON.parse(line), pageErrors });
    });
  });
}

test('the window serves the page, answers the bridge and keeps local storage', async () => {
  const first = await openWindow();
  assert.deepEqual(first, {
    runs: 1,
    title: 'Tindo',
    origin: 'tindo://app',
    today: '2026-03-15',
    currency: 'UGX',
    unknownCommand: 'Command no_such_command not found',
    evalBlocked: true,
    screen: 'Overview',
    stayed: true,
    icons: 7,
    pageErrors: [],
  });
  const second = await openWindow();
  assert.equal(second.runs, 2, 'local storage survives a restart');
  assert.ok(fs.existsSync(dirs.data + '/com.velmorasoftware.tindo/webview'), 'web data lives in the data folder');
});
