// The WebAssembly build runs the game as the native one does: `skein sim` under Node gives the
// same summary and the same trace for a tape with every kind of number (parsed through the
// browser build's standard library), and the same errors and exit codes for bad input.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const wasm = path.join(repo, 'build/web-cmake/app/skein.js');
// The native skein: SKEIN_NATIVE, else the test build's, else the release build's.
const native = [process.env.SKEIN_NATIVE, path.join(repo, 'build/test/app/skein'), path.join(repo, 'build/release/app/skein')]
  .find((file) => file && existsSync(file));

function skein(build, args) {
  const [command, prefix] = build === 'wasm' ? [process.execPath, [wasm]] : [native, []];
  return spawnSync(command, [...prefix, ...args], { encoding: 'utf8', timeout: 120_000 });
}

test('sim: the same summary and trace natively and as WebAssembly', { skip: !native && 'no native skein built' }, () => {
  assert.ok(existsSync(wasm), `no ${wasm}: run scripts/web.sh build`);
  const folder = mkdtempSync(path.join(tmpdir(), 'skein-sim-parity-'));
  try {
    const run = (build) => {
      const trace = path.join(folder, `${build}.trace`);
      const result = skein(build, ['sim', '--assets', path.join(repo, 'assets'), '--input', path.join(here, 'fixtures/timed.tape'),
        '--seconds', '4', '--quiet', '--trace', trace]);
      assert.equal(result.status, 0, `${build}: ${result.stderr}`);
      return { summary: JSON.parse(result.stdout), trace: readFileSync(trace, 'utf8') };
    };
    const expected = run('native');
    const actual = run('wasm');
    assert.ok(expected.summary.hero.HeroCurrentSpeed > 0 && expected.summary.hero.slideX !== 0, 'the tape runs and steers');
    assert.deepEqual(actual.summary, expected.summary);
    assert.equal(actual.trace, expected.trace);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test('sim: bad input is refused the same way natively and as WebAssembly', { skip: !native && 'no native skein built' }, () => {
  for (const args of [['sim', '--frames', '-5'], ['sim', '--assets', path.join(repo, 'no-such-folder')], ['sim', '--dt', 'x']]) {
    const expected = skein('native', args);
    const actual = skein('wasm', args);
    assert.equal(actual.status, 2, `${args.join(' ')}: ${actual.stderr}`);
    assert.equal(actual.status, expected.status);
    assert.equal(actual.stderr.trim(), expected.stderr.trim());
  }
});
