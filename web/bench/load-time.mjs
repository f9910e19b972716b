// Load time of the browser build to "Tap to play" (the first level's first frames) in headless
// Chromium with a phone's viewport, on localhost as it is and throttled through the DevTools
// protocol (fast 4G: 9 Mbit/s down, 60 ms; slow 4G: 1.6 Mbit/s down, 150 ms), and the bytes a
// first and a second visit (service worker and caches warm) take from the network.
//   node web/bench/load-time.mjs
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../serve.mjs';
import { launch } from '../chromium.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const networks = [
  { name: 'localhost', conditions: null },
  { name: 'fast 4G', conditions: { latency: 60, downloadThroughput: (9e6 / 8), uploadThroughput: (1.5e6 / 8) } },
  { name: 'slow 4G', conditions: { latency: 150, downloadThroughput: (1.6e6 / 8), uploadThroughput: (0.75e6 / 8) } },
];

const { server, url } = await startServer(path.join(repo, 'build/web'));
const profile = mkdtempSync(path.join(tmpdir(), 'skein-load-time-'));
const browser = await launch(profile);
try {
  for (const network of networks) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    if (network.conditions) await cdp.send('Network.emulateNetworkConditions', { offline: false, ...network.conditions });
    const visit = async () => {
      bytes = 0;
      const start = Date.now();
      await page.goto(url);
      await page.waitForFunction(() => window.skein, { timeout: 120_000, polling: 20 });
      await page.evaluate(() => window.skein.started);
      await page.waitForFunction(() => { const s = window.skein.summary(); return s && s.scene >= 1 && s.hero; },
        { timeout: 120_000, polling: 20 });
      const seconds = (Date.now() - start) / 1000;
      await new Promise((resolve) => setTimeout(resolve, 500));  // requests still finishing
      return { seconds, bytes };
    };
    const first = await visit();
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 50));
    });
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const second = await visit();
    const kb = (n) => `${Math.round(n / 1000)} kB`;
    console.log(`${network.name.padEnd(9)}  first visit ${first.seconds.toFixed(2)} s, ${kb(first.bytes)};  `
      + `second visit ${second.seconds.toFixed(2)} s, ${kb(second.bytes)}`);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
