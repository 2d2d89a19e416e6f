// Installing puts the desktop entry and the icon it names, in every size the desktop may ask
// for, where the desktop looks for them.
'use strict';

const { test, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('../ui/harness');

const prefix = fs.mkdtempSync(path.join(os.tmpdir(), 'tindo-install-'));
after(() => fs.rmSync(prefix, { recursive: true, force: true }));

// A PNG's width and height, from its header.
function pngSize(file) {
  const bytes = fs.readFileSync(file);
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG', file);
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

test('the installed desktop entry names an installed icon in each size', () => {
  execFileSync('cmake', ['--install', path.dirname(h.BINARY), '--prefix', prefix], { stdio: 'pipe' });
  const entry = fs.readFileSync(path.join(prefix, 'share/applications/com.velmorasoftware.tindo.desktop'), 'utf8');
  const icon = /^Icon=(.+)$/m.exec(entry)[1];
  assert.equal(icon, 'com.velmorasoftware.tindo');
  assert.equal(/^Exec=(.+)$/m.exec(entry)[1], 'tindo');
  assert.ok(fs.existsSync(path.join(prefix, 'bin/tindo')));
  const sizes = [[16, '16x16'], [24, '24x24'], [32, '32x32'], [48, '48x48'], [64, '64x64'], [128, '128x128'],
    [256, '256x256'], [256, '128x128@2'], [512, '512x512']];
  for (const [pixels, folder] of sizes) {
    const file = path.join(prefix, 'share/icons/hicolor', folder, 'apps', icon + '.png');
    assert.deepEqual(pngSize(file), [pixels, pixels], folder);
  }
});
