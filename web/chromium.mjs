// Headless Chromium for the browser build's tests and benchmarks: Debian's, from the CHROMIUM
// setting or the PATH, with a profile of its own and nothing that reaches beyond this machine.
import { existsSync } from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

// Chromium from the CHROMIUM setting, else the first one on the PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (dir && existsSync(path.join(dir, name))) return path.join(dir, name);
    }
  }
  throw new Error('no chromium on the PATH (set CHROMIUM to its path)');
}

// WebGL 2 on the software renderer; sound waits for a gesture as on a phone.
export async function launch(profile) {
  const args = [
    '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
    '--autoplay-policy=user-gesture-required',
  ];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args });
}
