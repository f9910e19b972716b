// The browser build on a phone-sized page in headless Chromium (WebGL 2 on the software
// renderer), with touch: a tap starts the run, a drag steers the hero, a hidden page pauses, the
// picture shows the level, and a reload keeps the stored progress; then a table of what a phone
// player meets: saves that survive a reload, sound, pauses, a lost context, full screen, blocked
// storage, an offline visit, the page's fit and a browser without WebGL 2. Reads the game through
// window.skein (web/shell/page.js). Needs build/web (scripts/web.sh test builds it first).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../serve.mjs';
import { launch } from '../chromium.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(repo, 'build/web');
const shots = path.join(repo, 'build/web-test');
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const wait = { timeout: 60_000, polling: 50 };

const summary = (page) => page.evaluate(() => window.skein.summary());
const stored = (page, key) => page.evaluate((k) => window.skein.stored(k), key);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Opens the page and waits for the game to run its first level.
async function openLevel(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.skein, wait);
  await page.evaluate(() => window.skein.started);
}
async function untilLevel(page) {
  await page.waitForFunction(() => { const s = window.skein.summary(); return s && s.scene >= 1 && s.hero; }, wait);
  return summary(page);
}
async function tapToRun(page) {
  await untilLevel(page);
  await page.touchscreen.tap(phone.width / 2, phone.height * 0.7);
  await page.waitForFunction(() => window.skein.summary().hero.HeroCurrentSpeed > 0, wait);
}
// The hero has moved forward within `ms` (or, `still`, has not).
async function runsOn(page, ms = 400) {
  const before = (await summary(page)).hero.position[2];
  await sleep(ms);
  return (await summary(page)).hero.position[2] > before;
}
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

// How much of the picture is not its most common colour, how many colours it has (in steps of
// 32 per channel), and the brightness of its top and bottom rows, measured by the browser.
async function pictureStats(browser, png) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      const counts = new Map();
      for (let i = 0; i < pixels.length; i += 4) {
        const key = (pixels[i] >> 5) * 64 + (pixels[i + 1] >> 5) * 8 + (pixels[i + 2] >> 5);
        counts.set(key, (counts.get(key) || 0) + 1);
      }
      // A row's mean brightness (0..255): bars are the renderer's dark clear colour.
      const rowBrightness = (y) => {
        let sum = 0;
        for (let x = 0; x < image.width; ++x) {
          const i = (y * image.width + x) * 4;
          sum += (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3;
        }
        return sum / image.width;
      };
      const total = pixels.length / 4;
      return {
        colours: counts.size, otherThanMost: 1 - Math.max(...counts.values()) / total,
        top: rowBrightness(1), bottom: rowBrightness(image.height - 2),
      };
    }, png.toString('base64'));
  } finally {
    await page.close();
  }
}
async function screenshot(browser, page, name) {
  const png = await page.screenshot({ type: 'png' });
  mkdirSync(shots, { recursive: true });
  writeFileSync(path.join(shots, name), png);
  return pictureStats(browser, png);
}

let server;
let url;
let profile;
let browser;
before(async () => {
  assert.ok(existsSync(path.join(site, 'index.html')), `no ${site}/index.html: run scripts/web.sh build`);
  ({ server, url } = await startServer(site));
  profile = mkdtempSync(path.join(tmpdir(), 'skein-web-test-'));
  browser = await launch(profile);
});
after(async () => {
  await browser?.close();
  server?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

// A page of its own browser context (its own storage, service workers and caches), with a phone's
// viewport and touch; errors and console warnings are collected.
async function phonePage(setup) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Phone) Mobile' });
  const problems = [];
  const warnings = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    // Chromium's note on a touch it could not hold back from scrolling is no fault of the page.
    if (message.type() === 'error' && !/Ignored attempt to cancel a touch/.test(message.text())) problems.push(message.text());
    if (message.type() === 'warn' || message.type() === 'warning') warnings.push(message.text());
  });
  if (setup) await setup(page);
  return { context, page, problems, warnings };
}

test('the game runs on a phone: tap, steer, pause, picture, progress kept over a reload', { timeout: 240_000 }, async () => {
  const { context, page, problems, warnings } = await phonePage();
  try {
    await openLevel(page, url);
    assert.equal(await stored(page, 'lastStartedLevel'), null, 'a fresh profile has no progress');
    const standing = await untilLevel(page);
    assert.equal(standing.hero.HeroCurrentSpeed, 0, 'the hero waits for the tap');

    await page.touchscreen.tap(phone.width / 2, phone.height * 0.7);
    await page.waitForFunction(() => window.skein.summary().hero.HeroCurrentSpeed > 0, wait);
    const running = await summary(page);
    // Steering comes a moment after the run starts.
    await page.waitForFunction((t) => window.skein.summary().seconds > t + 0.5, wait, running.seconds);

    await page.touchscreen.touchStart(phone.width / 2, phone.height * 0.7);
    for (let step = 1; step <= 10; ++step) {
      await page.touchscreen.touchMove(phone.width / 2 + step * 5, phone.height * 0.7);
      await sleep(30);
    }
    await page.waitForFunction((x) => window.skein.summary().hero.slideX > x + 0.2, wait, running.hero.slideX);
    await page.touchscreen.touchEnd();
    const steered = await summary(page);
    assert.ok(steered.hero.position[2] > running.hero.position[2], 'the hero runs forward');

    // A hidden page runs no frames.
    await setHidden(page, true);
    const paused = (await summary(page)).frames;
    await sleep(400);
    assert.equal((await summary(page)).frames, paused, 'no frame runs while the page is hidden');
    await setHidden(page, false);
    await page.waitForFunction((f) => window.skein.summary().frames > f + 5, wait, paused);

    // Long enough in the level for its start to be counted (two seconds of game time).
    await page.waitForFunction((t) => window.skein.summary().seconds > t + 2.5, wait, standing.seconds);
    const picture = await screenshot(browser, page, 'phone.png');
    assert.ok(picture.colours >= 8 && picture.otherThanMost > 0.2,
      `the picture is nearly blank (${JSON.stringify(picture)}); see ${shots}/phone.png`);

    const ended = await page.evaluate(() => window.skein.finish());
    const level = await stored(page, 'level');
    const started = await stored(page, 'lastStartedLevel');
    assert.equal(level, ended.scene, 'the level played is the stored one');
    assert.equal(started, 1, 'the level start is counted');

    await openLevel(page, url);
    assert.equal(await stored(page, 'lastStartedLevel'), started, 'the saved progress is read back after a reload');
    assert.equal(await stored(page, 'level'), level);
    assert.equal((await untilLevel(page)).scene, level, 'the game resumes the stored level');
    assert.deepEqual(problems, [], 'the page reported errors');
    assert.deepEqual(warnings, [], 'info lines are no console warnings');
  } finally {
    await context.close();
  }
});

// The mute button, in CSS pixels: the HUD's top-left button below the restart one (assets/templates/ui.json),
// laid out in reference units across the page's width.
const muteButton = { x: (115 * phone.width) / 1080, y: (290 * phone.width) / 1080 };

const cases = [
  {
    name: 'a win then a reload within 1 s keeps the coins, 10 of 10',
    async run({ page }) {
      // Level 1 is won by running straight on; the finish pays the run's coins by its multiplier.
      for (let trial = 1; trial <= 10; ++trial) {
        await openLevel(page, `${url}?scene=1`);
        const before = (await stored(page, 'coins')) ?? 0;
        await tapToRun(page);
        await page.evaluate(() => window.skein.fastForward(40));
        const won = await summary(page);
        assert.equal(won.result, 'win', `trial ${trial}`);
        assert.ok(won.coins.taken > 0, `trial ${trial}: the run took coins`);
        const started = Date.now();
        await openLevel(page, `${url}?scene=1`);
        assert.ok(Date.now() - started < 5000);
        assert.equal(await stored(page, 'coins'), before + won.finish.coinsPaid, `trial ${trial}: the coins survive the reload`);
      }
    },
  },
  {
    name: 'sound: the audio context runs after the first tap and is silent when muted',
    async run({ page }) {
      await openLevel(page, url);
      await tapToRun(page);
      await page.waitForFunction(() => window.skein.audio().state === 'running' && window.skein.audio().music, wait);
      assert.equal((await page.evaluate(() => window.skein.audio())).gain, 1);
      await page.touchscreen.tap(muteButton.x, muteButton.y);
      await page.waitForFunction(() => window.skein.audio().gain === 0, wait);
      assert.equal((await page.evaluate(() => window.skein.audio())).music, false, 'the music stops while muted');
      await page.touchscreen.tap(muteButton.x, muteButton.y);
      await page.waitForFunction(() => window.skein.audio().gain === 1 && window.skein.audio().music, wait);
    },
  },
  {
    name: 'focus: every hide pauses the run until a tap',
    async run({ page }) {
      await openLevel(page, url);
      await tapToRun(page);
      for (let hide = 1; hide <= 2; ++hide) {
        await setHidden(page, true);
        await sleep(100);
        const hidden = (await summary(page)).hero.position[2];
        await setHidden(page, false);
        await sleep(200);
        assert.equal(await runsOn(page), false, `hide ${hide}: the run waits`);
        const z = (await summary(page)).hero.position[2];
        assert.equal(z, hidden, `hide ${hide}: the hero moved before the pause took hold`);
        await page.touchscreen.tap(phone.width / 2, phone.height * 0.85);
        await page.waitForFunction((at) => window.skein.summary().hero.position[2] > at, wait, z);
      }
    },
  },
  {
    name: 'context: a lost WebGL context comes back and the game draws again',
    async run({ page }) {
      await openLevel(page, url);
      await tapToRun(page);
      await page.evaluate(() => {
        window.lose = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
        window.lose.loseContext();
      });
      await sleep(300);
      await page.evaluate(() => window.lose.restoreContext());
      const frames = (await summary(page)).frames;
      await page.waitForFunction((f) => window.skein.summary().frames > f + 30, wait, frames);
      const picture = await screenshot(browser, page, 'restored.png');
      assert.ok(picture.colours >= 8 && picture.otherThanMost > 0.2, `blank after the restore: ${JSON.stringify(picture)}`);
      assert.equal(await page.evaluate(() => document.getElementById('problem').hidden), true);
    },
  },
  {
    name: 'full screen: asked again on the tap after leaving it',
    async run({ page }) {
      await openLevel(page, url);
      await tapToRun(page);
      await page.waitForFunction(() => document.fullscreenElement !== null, wait);
      await page.evaluate(() => document.exitFullscreen());
      await setHidden(page, true);
      await setHidden(page, false);
      await page.touchscreen.tap(phone.width / 2, phone.height * 0.85);
      await page.waitForFunction(() => document.fullscreenElement !== null, wait);
    },
  },
  {
    name: 'storage blocked: the game plays and says so once',
    async setup(page) {
      await page.evaluateOnNewDocument(() => {
        const blocked = () => { throw new DOMException('The site\'s storage is blocked', 'SecurityError'); };
        Object.defineProperty(window, 'localStorage', { get: blocked });
        Object.defineProperty(window, 'indexedDB', { get: blocked });
      });
    },
    problems: [/storage: progress cannot be kept/],
    async run({ page }) {
      await openLevel(page, url);
      await tapToRun(page);
      assert.equal(await runsOn(page), true);
      const notice = await page.evaluate(() => !document.getElementById('notice').hidden && document.getElementById('notice').textContent);
      assert.match(notice || '', /keeps no progress/);
    },
  },
  {
    name: 'offline: a second visit starts from the service worker',
    async run({ page }) {
      await openLevel(page, url);
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 50));
      });
      await page.setOfflineMode(true);
      await openLevel(page, url);
      await tapToRun(page);
      await page.setOfflineMode(false);
    },
  },
  {
    name: 'fit: a 390x844 page has no bars',
    async run({ page }) {
      await openLevel(page, url);
      await untilLevel(page);
      await sleep(500);
      const picture = await screenshot(browser, page, 'fit.png');
      // The level starts under a light sky on a light road.
      assert.ok(picture.top > 100 && picture.bottom > 100, `bars at the top or bottom: ${JSON.stringify(picture)}`);
    },
  },
  {
    name: 'no WebGL 2: a plain message before anything downloads',
    async setup(page) {
      await page.evaluateOnNewDocument(() => {
        const real = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function getContext(kind, ...rest) {
          return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
        };
      });
    },
    async run({ page, requests }) {
      await page.goto(url);
      await page.waitForFunction(() => !document.getElementById('problem').hidden, wait);
      assert.match(await page.evaluate(() => document.getElementById('problem').textContent), /WebGL 2/);
      assert.deepEqual(requests.filter((r) => /\.(wasm|data)$/.test(r)), [], 'the game was downloaded');
    },
  },
];

for (const c of cases) {
  test(c.name, { timeout: 240_000 }, async () => {
    const session = await phonePage(c.setup);
    session.requests = [];
    session.page.on('request', (request) => session.requests.push(request.url()));
    try {
      await c.run(session);
      const unexpected = session.problems.filter((p) => !(c.problems || []).some((allowed) => allowed.test(p)));
      assert.deepEqual(unexpected, [], 'the page reported errors');
    } finally {
      await session.context.close();
    }
  });
}
