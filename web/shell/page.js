// The page around the game: WebGL 2 checked before anything downloads, the loading bar with the
// share of bytes received, full screen on a tap (asked again on the next tap after leaving it)
// where the browser allows it, the store saved when the page goes away, plain messages instead
// of a frozen canvas (a missing WebGL 2, a lost context, a game that stopped), the engine's log
// lines at their console level, the service worker that keeps the game for offline visits, and
// window.skein, the hooks of the game (web/WebMain.cpp) that the test reads.
'use strict';

// Built names (hashed) and sizes of the game's files, written by web/pack.mjs.
const files = JSON.parse(document.getElementById('files').textContent);
const loading = document.getElementById('loading');
const progress = document.getElementById('progress');
const statusLine = document.getElementById('status');
const canvas = document.getElementById('canvas');

function showProblem(title, text, detail = '') {
  document.getElementById('problem-title').textContent = title;
  document.getElementById('problem-text').textContent = text;
  document.getElementById('problem-detail').textContent = detail;
  document.getElementById('problem').hidden = false;
  loading.hidden = true;
}
document.getElementById('reload').addEventListener('click', () => location.reload());

let notified = false;
function notify(text) {
  if (notified) return;
  notified = true;
  const notice = document.getElementById('notice');
  notice.textContent = text;
  notice.hidden = false;
  setTimeout(() => { notice.hidden = true; }, 8000);
}

function hasWebGL2() {
  try {
    const gl = window.WebGL2RenderingContext && document.createElement('canvas').getContext('webgl2');
    if (!gl) return false;
    const lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return true;
  } catch {
    return false;
  }
}

// Bytes received of the WebAssembly code and of the data, against their built sizes.
const received = { 'skein.wasm': 0, 'skein.data': 0 };
function showProgress() {
  let done = 0;
  let total = 0;
  for (const name of Object.keys(received)) {
    done += Math.min(received[name], files[name].bytes);
    total += files[name].bytes;
  }
  const percent = Math.floor((100 * done) / total);
  progress.style.width = percent + '%';
  statusLine.textContent = `Loading… ${percent} %`;
}

async function fetchCounted(name) {
  const response = await fetch(files[name].url);
  if (!response.ok || !response.body) throw new Error(`${files[name].url}: HTTP ${response.status}`);
  const reader = response.body.getReader();
  const chunks = [];
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    chunks.push(value);
    received[name] += value.length;
    showProgress();
  }
  return new Blob(chunks).arrayBuffer();
}

// Engine lines start with their level ("[info] ..."); anything else the runtime prints is a warning.
function logLine(text) {
  const line = String(text).replace(/\x1b\[[0-9;]*m/g, '');
  const level = /^\[(info|warning|error)\]/.exec(line);
  if (!level) console.warn(line);
  else if (level[1] === 'info') console.info(line);
  else if (level[1] === 'warning') console.warn(line);
  else console.error(line);
}

let gameStarted;
const started = new Promise((resolve) => { gameStarted = resolve; });
let running = false;

var Module = {
  canvas,
  arguments: (() => {
    const scene = new URLSearchParams(location.search).get('scene');
    return scene !== null && /^\d{1,3}$/.test(scene) ? ['--scene', scene] : [];
  })(),
  locateFile: (name) => (files[name] ? files[name].url : name),
  print: (text) => console.log(text),
  printErr: logLine,
  instantiateWasm(imports, receive) {
    fetchCounted('skein.wasm')
      .then((bytes) => WebAssembly.instantiate(bytes, imports))
      .then((result) => receive(result.instance, result.module))
      .catch((error) => showProblem('The game could not load', 'Check the connection and reload the page.', String(error)));
    return {};
  },
  // The file packager reports "Downloading data... (done/total)" while the data arrives.
  setStatus(text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m && Number(m[2]) > 0) {
      received['skein.data'] = (files['skein.data'].bytes * Number(m[1])) / Number(m[2]);
      showProgress();
    }
  },
  postRun: [() => {
    running = true;
    progress.style.width = '100%';
    loading.hidden = true;
    gameStarted();
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  }],
  onGameError: (message) => {
    running = false;
    showProblem('The game stopped', 'Something went wrong. Reload the page to play on: your progress is kept.', message);
  },
  onAbort: (what) => Module.onGameError(String(what)),
  onStorageUnavailable: () => notify('This browser keeps no progress for this page (private browsing, or site data blocked): '
    + 'play on, but the coins and levels are forgotten when the page closes.'),
};

window.skein = {
  started,
  // The summary `skein sim` prints: frames, seconds, scene, sceneName, result, coins, hero.
  summary: () => JSON.parse(Module.ccall('skein_summary', 'string', [], [])),
  // The integer the store holds under `key`, or null.
  stored: (key) => JSON.parse(Module.ccall('skein_stored', 'string', ['string'], [key])),
  // `seconds` of game frames at once, undrawn.
  fastForward: (seconds) => Module.ccall('skein_fast_forward', null, ['number'], [seconds]),
  // The Web Audio graph's state: the context's, the master gain, whether music is playing.
  audio: () => {
    const audio = Module.skeinAudio;
    return audio && { state: audio.context.state, gain: audio.master.gain.value, music: audio.musicSource !== null };
  },
  // A clean end: the frames stop and the store is saved to the browser's storage.
  finish() {
    Module.ccall('skein_finish', null, [], []);
    return window.skein.summary();
  },
};

// A page going away may never run another frame: its progress is written now.
window.addEventListener('pagehide', () => { if (running) Module.ccall('skein_save', null, [], []); });

// A lost context normally comes back within moments; when it does not, the player is told.
let contextTimer = 0;
canvas.addEventListener('webglcontextlost', () => {
  contextTimer = setTimeout(() => showProblem('The picture was lost',
    'The browser took the game\'s 3D drawing away, which happens when the phone runs short of memory. Reload the page to play on: your progress is kept.'), 4000);
});
canvas.addEventListener('webglcontextrestored', () => clearTimeout(contextTimer));

// Browsers grant full screen only inside a gesture, so every tap outside it asks (not a mouse click).
document.addEventListener('pointerup', (event) => {
  if (event.pointerType !== 'touch' || document.fullscreenElement) return;
  const page = document.documentElement;
  if (!page.requestFullscreen) return;
  page.requestFullscreen({ navigationUI: 'hide' })
    .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('portrait'))
    .catch(() => {});
});

// A long press or a right click would open the page's menu over the game.
document.addEventListener('contextmenu', (event) => event.preventDefault());
// Some mobile browsers zoom on a pinch even when the page asks them not to.
document.addEventListener('gesturestart', (event) => event.preventDefault());

if (hasWebGL2()) {
  showProgress();
  const script = document.createElement('script');
  script.src = files['skein.js'].url;
  script.async = true;
  script.onerror = () => showProblem('The game could not load', 'Check the connection and reload the page.');
  document.body.appendChild(script);
} else {
  showProblem('This browser cannot show the game',
    'The game draws in 3D with WebGL 2, which this browser does not offer here. Update the browser, '
    + 'turn on its hardware acceleration (in its settings), or open the page in another browser.');
  document.getElementById('reload').hidden = true;
}
