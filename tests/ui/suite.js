// Runs the browser suite: Node's test runner over tests/ui, two test files at a time, with one
// Chromium started here for every file (each test still opens contexts of its own). Starting
// Chromium takes seconds of processor time on a busy machine; once per file, that was a
// large part of the suite. Arguments, when given, replace tests/ui as what the runner runs.
'use strict';

const { spawn } = require('node:child_process');
const h = require('./harness');

async function main() {
  const browser = await h.launchBrowserServer();
  const targets = process.argv.length > 2 ? process.argv.slice(2) : [__dirname];
  const runner = spawn(process.execPath, ['--test', '--test-concurrency=2', ...targets], {
    stdio: 'inherit',
    env: { ...process.env, TINDO_BROWSER_WS: browser.wsEndpoint() },
  });
  const code = await new Promise((resolve) => {
    runner.once('exit', (status, signal) => resolve(signal ? 1 : status));
  });
  await browser.close();
  return code;
}

main().then((code) => process.exit(code), (error) => {
  console.error(error);
  process.exit(1);
});
