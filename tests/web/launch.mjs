// The headless Chromium that the browser tests and the web benchmark drive: QUORVEL_CHROMIUM, else
// the first chromium on PATH. WebGL runs on SwiftShader, so a machine without a GPU draws the game.
// Playwright starts it without Chrome's sandbox by itself.
import fs from 'node:fs';
import path from 'node:path';
import {chromium} from 'playwright-core';

export function chromiumPath() {
  if (process.env.QUORVEL_CHROMIUM) return process.env.QUORVEL_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch { /* not here */ }
    }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium, or set QUORVEL_CHROMIUM)');
}

export function launchChromium(options = {}) {
  return chromium.launch({executablePath: chromiumPath(), headless: true, ...options,
    args: ['--enable-unsafe-swiftshader', '--use-gl=angle', '--use-angle=swiftshader', ...(options.args || [])]});
}
