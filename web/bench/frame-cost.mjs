// The frame cost of the WebAssembly build against the native one: the same level, the same
// input tape and fixed frame time through `skein sim`, natively and under Node. The level is the
// dense one of the native benchmarks (bench/support/DenseLevel.cpp: level 3's road segments
// repeated, trigger boxes along them), written into a copy of the assets. A frame's cost is the
// slope between a short and a long run (start-up and loading cancel out); each run is repeated
// and the medians are taken. Also prints the download size of build/web, as is, gzipped and
// brotli-compressed.
//   node web/bench/frame-cost.mjs NATIVE_SKEIN WASM_SKEIN_JS [--repeats N] [--runs N] [--short FRAMES] [--long FRAMES]
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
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
const long = option('--long', 12000);  // the hero is still on the road of 30 repeats
const counts = [repeats, runs, short, long];
if (!native || !wasm || !counts.every((n) => Number.isInteger(n) && n >= 1) || long <= short) {
  console.error('usage: node web/bench/frame-cost.mjs NATIVE_SKEIN WASM_SKEIN_JS [--repeats N] [--runs N] [--short FRAMES] [--long FRAMES]');
  process.exit(2);
}
const triggersPerRepeat = 20;
const roadSegment = 'templates/road_segment.json';

// The shipped assets plus the dense level as the last scene; returns the folder and its index.
function denseLevelAssets() {
  const folder = mkdtempSync(path.join(tmpdir(), 'skein-frame-cost-'));
  cpSync(path.join(repo, 'assets'), folder, { recursive: true });
  const level = JSON.parse(readFileSync(path.join(folder, 'scenes/level3.json'), 'utf8'));
  // The road segments (gaps between them included) and the span they cover along z.
  const pieces = level.objects.filter((o) => o.template === roadSegment);
  if (pieces.length === 0) throw new Error(`level 3 has no ${roadSegment} to repeat`);
  const start = Math.min(...pieces.map((o) => o.position[2] - o.scale[2] / 2));
  const length = Math.max(...pieces.map((o) => o.position[2] + o.scale[2] / 2)) - start;
  const lanes = [-1.6, 0, 1.6];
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
  return { folder, scene: build.scenes.length - 1 };
}
const assets = denseLevelAssets();

function seconds(command, args) {
  const start = process.hrtime.bigint();
  execFileSync(command, args, { stdio: ['ignore', 'ignore', 'inherit'] });
  return Number(process.hrtime.bigint() - start) / 1e9;
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function frameCost(command, prefix) {
  const run = (frames) => seconds(command, [...prefix, 'sim', '--assets', assets.folder, '--scene', String(assets.scene),
    '--input', path.join(here, 'steer.tape'), '--frames', String(frames), '--quiet']);
  const shortRuns = [];
  const longRuns = [];
  for (let i = 0; i < runs; ++i) {
    shortRuns.push(run(short));
    longRuns.push(run(long));
  }
  return (median(longRuns) - median(shortRuns)) / (long - short);
}

const nativeCost = frameCost(native, []);
const wasmCost = frameCost(process.execPath, [wasm]);
rmSync(assets.folder, { recursive: true, force: true });
console.log(`level 3 x${repeats} with ${triggersPerRepeat} triggers each, ${long - short} frames, median of ${runs} runs:`);
console.log(`  native      ${(nativeCost * 1e3).toFixed(4)} ms a frame`);
console.log(`  WebAssembly ${(wasmCost * 1e3).toFixed(4)} ms a frame (Node ${process.version})`);
console.log(`  ratio       ${(wasmCost / nativeCost).toFixed(2)}x`);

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
