// Writes the site of the browser build (build/web) from the emscripten output and web/shell: the
// game's files and the page's under names with a hash of their content (served with long-lived
// caching: a new build has new names), the icons, the web app manifest, the page (with the built
// names and sizes) and the service worker (with the list of files it keeps).
//   node web/pack.mjs EMSCRIPTEN_OUTPUT_FOLDER OUT_FOLDER
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { drawIcon } from './icons.mjs';

const shell = path.join(path.dirname(fileURLToPath(import.meta.url)), 'shell');
const [built, out] = process.argv.slice(2);
if (!built || !out) {
  console.error('usage: node web/pack.mjs EMSCRIPTEN_OUTPUT_FOLDER OUT_FOLDER');
  process.exit(2);
}
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);
const files = {};  // name -> {url, bytes}
function writeHashed(name, bytes) {
  const ext = path.extname(name);
  const url = `${path.basename(name, ext)}.${hashOf(bytes)}${ext}`;
  writeFileSync(path.join(out, url), bytes);
  files[name] = { url, bytes: bytes.length };
}

for (const name of ['skein.js', 'skein.wasm', 'skein.data']) writeHashed(name, readFileSync(path.join(built, name)));
for (const name of ['page.js', 'page.css']) writeHashed(name, readFileSync(path.join(shell, name)));
for (const size of [192, 512]) writeHashed(`icon-${size}.png`, drawIcon(size));

const manifest = {
  name: 'Skein Runner',
  short_name: 'Skein Runner',
  description: 'Steer a running skein of thread along the track.',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  orientation: 'portrait',
  background_color: '#000000',
  theme_color: '#000000',
  icons: [192, 512].map((size) => ({ src: files[`icon-${size}.png`].url, sizes: `${size}x${size}`, type: 'image/png', purpose: 'any maskable' })),
};
writeFileSync(path.join(out, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');

const page = readFileSync(path.join(shell, 'index.html'), 'utf8')
  .replace(/\{\{files\}\}/g, JSON.stringify(files))
  .replace(/\{\{([\w.-]+)\}\}/g, (whole, name) => {
    if (!files[name]) throw new Error(`index.html names ${whole}, which is not built`);
    return files[name].url;
  });
writeFileSync(path.join(out, 'index.html'), page);

const precache = ['./', 'manifest.webmanifest', ...Object.values(files).map((f) => f.url)];
const version = hashOf(page + JSON.stringify(precache));
const worker = readFileSync(path.join(shell, 'sw.js'), 'utf8')
  .replace('{{version}}', version)
  .replace('{{precache}}', JSON.stringify(precache));
writeFileSync(path.join(out, 'sw.js'), worker);
console.log(`web: build/web written (version ${version})`);
