// The frame-cost benchmark (web/bench/frame-cost.mjs) still runs on the shipped levels: a short
// run of it prints the WebAssembly/native ratio and the download size.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const wasm = path.join(repo, 'build/web-cmake/app/skein.js');
const native = [process.env.SKEIN_NATIVE, path.join(repo, 'build/test/app/skein'), path.join(repo, 'build/release/app/skein')]
  .find((file) => file && existsSync(file));

test('bench: the frame cost runs on the template levels', { skip: !native && 'no native skein built', timeout: 240_000 }, () => {
  const result = spawnSync(process.execPath, [path.join(repo, 'web/bench/frame-cost.mjs'), native, wasm,
    '--repeats', '2', '--runs', '1', '--short', '20', '--long', '60'], { encoding: 'utf8', timeout: 230_000 });
  assert.equal(result.status, 0, result.stderr);
  assert.match(result.stdout, /ratio\s+-?\d+\.\d+x/);
  assert.match(result.stdout, /build\/web: [\d.]+ MB, [\d.]+ MB gzipped, [\d.]+ MB brotli/);
});
