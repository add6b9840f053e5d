// The browser version's figures, measured in headless Chromium (not a test): the sizes of what
// the page downloads, the time from navigation to the main menu's first frame, and the
// main-thread time of a game frame (the wasm step, Module.quorvelFrameMs) on the idle main menu
// and in the spa while the cream is rubbed by real touches.
//
//   node bench/web_bench.mjs [build-web/www] [loads]      (make web-bench)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {fileURLToPath} from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const {chromium} = await import(path.join(root, 'tests/web/node_modules/playwright-core/index.mjs'));
const {serve} = await import(path.join(root, 'tests/web/serve.mjs'));
const www = path.resolve(process.argv[2] || path.join(root, 'build-web/www'));
const loads = Number(process.argv[3] || 7);

const kb = n => (n / 1024).toFixed(0) + ' KB';
for (const f of ['quorvel.wasm', 'quorvel.js', 'quorvel.data']) {
  const bytes = fs.readFileSync(path.join(www, f));
  console.log(`${f.padEnd(14)} ${kb(bytes.length).padStart(8)}   gzipped ${kb(zlib.gzipSync(bytes, {level: 9}).length)}`);
}

const server = await serve(www);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({executablePath: process.env.QUORVEL_CHROMIUM || '/usr/bin/chromium',
  headless: true, args: ['--enable-unsafe-swiftshader', '--use-gl=angle', '--use-angle=swiftshader', '--no-sandbox']});
const stats = xs => {
  const s = [...xs].sort((a, b) => a - b), at = q => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return `median ${at(0.5).toFixed(2)}  p95 ${at(0.95).toFixed(2)}  max ${s[s.length - 1].toFixed(2)} (${s.length})`;
};

async function open(query) {
  const context = await browser.newContext({viewport: {width: 768, height: 1024}, deviceScaleFactor: 1, hasTouch: true,
                                            isMobile: true, serviceWorkers: 'block'});
  const page = await context.newPage();
  await page.goto(url + query);
  await page.waitForFunction(() => window.Module && window.Module.quorvelFirstSceneMs, null, {polling: 'raf'});
  return {context, page};
}

const ready = [];
for (let i = 0; i < loads; ++i) {
  const {context, page} = await open('?seed=1');
  ready.push(await page.evaluate(() => window.Module.quorvelFirstSceneMs));
  await context.close();
}
console.log(`main menu after navigation (ms): ${stats(ready)}`);

{
  const {context, page} = await open('?seed=1');
  await page.waitForTimeout(3000);
  console.log(`main menu frame (ms):            ${stats(await page.evaluate(() => window.Module.quorvelFrameMs.slice(-120)))}`);
  await context.close();
}

{
  const {context, page} = await open('?seed=1&start=spa_screen_playarea');
  const cdp = await context.newCDPSession(page);
  await page.waitForTimeout(1500);
  const lines = fs.readFileSync(path.join(root, 'scripts/spa.script'), 'utf8').split('\n');
  const start = lines.findIndex(l => l.startsWith('down '));
  const end = lines.findIndex((l, i) => i > start && l.startsWith('up '));
  const strokes = lines.slice(start, end + 1).filter(l => /^(down|move|up) /.test(l));
  const before = await page.evaluate(() => window.Module.quorvelFrameMs.length);
  for (const l of strokes) {
    const [kind, x, y] = l.trim().split(/\s+/);
    const p = {x: Number(x), y: 1024 - Number(y)};
    const type = kind === 'down' ? 'touchStart' : kind === 'move' ? 'touchMove' : 'touchEnd';
    await cdp.send('Input.dispatchTouchEvent', {type, touchPoints: type === 'touchEnd' ? [] : [{x: p.x, y: p.y, id: 1}]});
    await page.evaluate(() => new Promise(r => requestAnimationFrame(() => r())));
  }
  const ms = await page.evaluate(n => window.Module.quorvelFrameMs.slice(-Math.min(600, window.Module.quorvelFrameMs.length - n)), before);
  console.log(`spa frame while rubbing (ms):    ${stats(ms)}`);
  await context.close();
}
await browser.close();
server.close();
