// The frame cost of the WebAssembly build against the native one: the same scene, the same input
// tape and fixed frame time through `skein sim`, natively and under Node, on two runs:
// - the dense level of the native benchmarks (bench/support/DenseLevel.cpp: level 3's road
//   segments repeated, trigger boxes along them), without its finish gates and with a thread
//   feeder, so that the hero runs and steers over the whole of the long run;
// - a shipped level (the last of the build list) on its winning tape, before the win.
// A frame's cost is the time the frames from the short run's end to the long run's took, timed
// inside the process (`skein sim --time-from`: no start-up, load or exit in it); each run is
// repeated and the median is taken. Node compiles the whole module optimised before it starts
// (`--no-liftoff --no-wasm-lazy-compilation`): the frames timed run the code a long play runs, not
// the baseline compiler's of its first seconds. Both long runs are checked first: the hero is
// still running at their end, and the WebAssembly summary is the native one, so the two sides
// simulate the same frames. Also prints the download size of build/web, as is, gzipped and
// brotli-compressed.
//   node web/bench/frame-cost.mjs NATIVE_SKEIN WASM_SKEIN_JS [--repeats N] [--runs N] [--short FRAMES] [--long FRAMES]
import { execFileSync, spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const [native, wasm, ...rest] = process.argv.slice(2);
const option = (name, fallback) => {
  const at = rest.indexOf(name);
  return at >= 0 ? Number(rest[at + 1]) : fallback;
};
const repeats = option('--repeats', 30);
const runs = option('--runs', 5);
const short = option('--short', 1200);
const long = option('--long', 12000);
const counts = [repeats, runs, short, long];
if (!native || !wasm || !counts.every((n) => Number.isInteger(n) && n >= 1) || long <= short) {
  console.error('usage: node web/bench/frame-cost.mjs NATIVE_SKEIN WASM_SKEIN_JS [--repeats N] [--runs N] [--short FRAMES] [--long FRAMES]');
  process.exit(2);
}
const triggersPerRepeat = 20;
const roadSegment = 'templates/road_segment.json';
const finishGate = 'templates/finish_gate.json';
// The shipped level's window: from when its hero runs to before its winning tape wins.
const levelShort = 300;
const levelLong = Math.min(2400, levelShort + long - short);

// The runs' files (the assets, the preview stores) live in memory where the machine allows, so that
// no run waits for the disk: a store's creation and saves would swamp the frames' cost.
const scratch = existsSync('/dev/shm') ? '/dev/shm' : tmpdir();
const env = { ...process.env, TMPDIR: scratch };

// The shipped assets plus the dense level as the last scene; returns the folder and its index.
function denseLevelAssets() {
  const folder = mkdtempSync(path.join(scratch, 'skein-frame-cost-'));
  cpSync(path.join(repo, 'assets'), folder, { recursive: true });
  const level = JSON.parse(readFileSync(path.join(folder, 'scenes/level3.json'), 'utf8'));
  // The road segments (gaps between them included) and the span they cover along z.
  const pieces = level.objects.filter((o) => o.template === roadSegment);
  if (pieces.length === 0) throw new Error(`level 3 has no ${roadSegment} to repeat`);
  if (!level.objects.some((o) => o.template === finishGate)) throw new Error(`level 3 has no ${finishGate}`);
  const start = Math.min(...pieces.map((o) => o.position[2] - o.scale[2] / 2));
  const length = Math.max(...pieces.map((o) => o.position[2] + o.scale[2] / 2)) - start;
  const lanes = [-1.6, 0, 1.6];
  // No finish: the run goes on over every repeat. Threads keep coming, for the gaps.
  level.objects = level.objects.filter((o) => o.template !== finishGate);
  level.objects.push({ name: 'Feeder', components: [{ type: 'ThreadFeeder', threadsPerFeed: 20, interval: 2 }] });
  for (let r = 0; r < repeats; ++r) {
    const offset = length * r;
    if (r > 0) {
      for (const piece of pieces) {
        level.objects.push({ ...piece, name: `${piece.name} ${r}`, position: [piece.position[0], piece.position[1], piece.position[2] + offset] });
      }
    }
    const spacing = length / triggersPerRepeat;
    for (let i = 0; i < triggersPerRepeat; ++i) {
      level.objects.push({
        name: `Trigger ${r}.${i}`, layer: 'Default', position: [lanes[i % lanes.length], 0.5, start + offset + spacing * (i + 0.5)],
        scale: [0.8, 0.8, 0.8],
        components: [{ type: 'MeshFilter', mesh: 'Box' }, { type: 'MeshRenderer', material: 'materials/obstacle.json' },
          { type: 'BoxCollider', isTrigger: true }],
      });
    }
  }
  writeFileSync(path.join(folder, 'scenes/bench.json'), JSON.stringify(level));
  const build = JSON.parse(readFileSync(path.join(folder, 'build.json'), 'utf8'));
  build.scenes.push('scenes/bench.json');
  writeFileSync(path.join(folder, 'build.json'), JSON.stringify(build));
  return { folder, scene: build.scenes.length - 1, levels: build.levels ?? build.scenes.length - 2 };
}
const assets = denseLevelAssets();
const lastLevel = assets.levels;
const levelTape = path.join(repo, `tests/levels/level${lastLevel}.win.tape`);
if (!existsSync(levelTape)) throw new Error(`no winning tape ${levelTape}`);

const scenes = [
  { name: `level 3 x${repeats} with ${triggersPerRepeat} triggers each`, scene: assets.scene,
    tape: path.join(here, 'steer.tape'), short, long },
  { name: `level ${lastLevel} on its winning tape`, scene: lastLevel, tape: levelTape, short: levelShort, long: levelLong },
];

// The milliseconds `skein sim --time-from` reports.
function timedMs(command, args) {
  const result = spawnSync(command, args, { encoding: 'utf8', stdio: ['ignore', 'ignore', 'pipe'], env });
  const match = /time: \d+ frames from frame \d+ in ([\d.]+) ms/.exec(result.stderr);
  if (result.status !== 0 || !match) throw new Error(`${command} ${args.join(' ')}: ${result.stderr}`);
  return Number(match[1]);
}
const wasmPrefix = ['--no-liftoff', '--no-wasm-lazy-compilation', wasm];
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const simArgs = (s, frames) => ['sim', '--assets', assets.folder, '--scene', String(s.scene), '--input', s.tape, '--frames', String(frames)];

// The summary of the long run on both sides: the hero runs at its end, and the two sides agree.
function checkLongRun(s) {
  const summary = (command, prefix) => JSON.parse(execFileSync(command, [...prefix, ...simArgs(s, s.long)],
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], env }).trim().split('\n').pop());
  const nativeSummary = summary(native, []);
  const wasmSummary = summary(process.execPath, wasmPrefix);
  const hero = nativeSummary.hero;
  if (nativeSummary.result !== 'none' || !hero || !(hero.HeroCurrentSpeed > 0)) {
    throw new Error(`${s.name}: the run ended or stood still before frame ${s.long}: ${JSON.stringify(nativeSummary)}`);
  }
  if (JSON.stringify(nativeSummary) !== JSON.stringify(wasmSummary)) {
    throw new Error(`${s.name}: the WebAssembly run differs from the native one:\n  ${JSON.stringify(nativeSummary)}\n  ${JSON.stringify(wasmSummary)}`);
  }
}

function frameCost(s, command, prefix) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    times.push(timedMs(command, [...prefix, ...simArgs(s, s.long), '--quiet', '--time-from', String(s.short)]));
  }
  return median(times) / 1e3 / (s.long - s.short);
}

for (const s of scenes) {
  checkLongRun(s);
  const nativeCost = frameCost(s, native, []);
  const wasmCost = frameCost(s, process.execPath, wasmPrefix);
  console.log(`${s.name}, frames ${s.short} to ${s.long}, median of ${runs} runs:`);
  console.log(`  native      ${(nativeCost * 1e3).toFixed(4)} ms a frame`);
  console.log(`  WebAssembly ${(wasmCost * 1e3).toFixed(4)} ms a frame (Node ${process.version})`);
  console.log(`  ratio       ${(wasmCost / nativeCost).toFixed(2)}x`);
}
rmSync(assets.folder, { recursive: true, force: true });

const site = path.join(repo, 'build/web');
let raw = 0;
let gzipped = 0;
let brotli = 0;
for (const name of readdirSync(site)) {
  const file = path.join(site, name);
  if (!statSync(file).isFile()) continue;
  const bytes = readFileSync(file);
  raw += bytes.length;
  gzipped += gzipSync(bytes, { level: 9 }).length;
  brotli += brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
}
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
console.log(`build/web: ${mb(raw)}, ${mb(gzipped)} gzipped, ${mb(brotli)} brotli`);
