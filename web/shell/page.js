// The page around the game: the loading bar while the data loads, full screen on the first tap
// where the browser allows it, errors on the page instead of a frozen canvas, and window.skein,
// the hooks of the game (web/WebMain.cpp) that the test reads.
'use strict';

const loading = document.getElementById('loading');
const progress = document.getElementById('progress');
const statusLine = document.getElementById('status');

function showError(message) {
  const box = document.getElementById('error');
  box.textContent = 'The game stopped:\n' + message;
  box.hidden = false;
  loading.hidden = true;
}

let gameStarted;
const started = new Promise((resolve) => { gameStarted = resolve; });

var Module = {
  canvas: document.getElementById('canvas'),
  // The file packager reports "Downloading data... (done/total)" while skein.data arrives.
  setStatus(text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m) progress.style.width = Math.min(100, (100 * Number(m[1])) / Number(m[2])) + '%';
    if (text) statusLine.textContent = text.replace(/\s*\(.*\)$/, '').replace(/\.*$/, '…');
  },
  postRun: [() => {
    progress.style.width = '100%';
    loading.hidden = true;
    gameStarted();
  }],
  onGameError: showError,
  onAbort: (what) => showError(String(what)),
};

window.skein = {
  started,
  // The summary `skein sim` prints: frames, seconds, scene, sceneName, result, hero.
  summary: () => JSON.parse(Module.ccall('skein_summary', 'string', [], [])),
  // The integer the store holds under `key`, or null.
  stored: (key) => JSON.parse(Module.ccall('skein_stored', 'string', ['string'], [key])),
  // A clean end: the frames stop, the store is saved and copied to the browser's storage.
  async finish() {
    Module.ccall('skein_finish', null, [], []);
    await Module.storageIdle();
    return window.skein.summary();
  },
};

// Browsers grant full screen only inside a gesture: ask on the first tap (not on a mouse click).
document.addEventListener('pointerup', function fullScreenOnFirstTap(event) {
  if (event.pointerType !== 'touch') return;
  document.removeEventListener('pointerup', fullScreenOnFirstTap);
  const page = document.documentElement;
  if (!page.requestFullscreen || document.fullscreenElement) return;
  page.requestFullscreen({ navigationUI: 'hide' })
    .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('portrait'))
    .catch(() => {});
});

// A long press or a right click would open the page's menu over the game.
document.addEventListener('contextmenu', (event) => event.preventDefault());
// Some mobile browsers zoom on a pinch even when the page asks them not to.
document.addEventListener('gesturestart', (event) => event.preventDefault());
