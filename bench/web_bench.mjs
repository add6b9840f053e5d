// The browser version's figures, measured in headless Chromium (not a test). The site is served
// by tests/web/serve.mjs with its real headers (hashed files immutable, br/gzip by
// Accept-Encoding, the page revalidated) on 127.0.0.1; the network profile shapes the link with
// Chromium's network emulation (DevTools protocol) to 9 Mbps / 60 ms, a phone of 390 x 844 at
// device scale 3:
//   first_visit_bytes   all bytes the server sent on a cold visit (until the worker has kept the
//                       whole game), and page_own_bytes, every file of the site once as sent
//   menu_ms_9mbps       navigation to the first frame drawn with the main menu, cold (median of
//                       the loads, each in a new browser context)
//   whole_game_bytes    what a fully cached game holds (the worker's copy, as sent)
//   wasm_br_bytes       quorvel.*.wasm as sent with brotli
//   late_raf_4x         the share of animation frames whose game step took over 16.7 ms while the
//                       spa's cream is rubbed by real touches at 4x CPU throttling
// and, as before, the main-thread time of a game frame on the main menu and while rubbing, on an
// unthrottled localhost; and
//   lighthouse          Lighthouse's mobile performance and accessibility scores (and its FCP,
//                       LCP and TBT), three runs and their medians, when Lighthouse is there: its
//                       command line in QUORVEL_LIGHTHOUSE, or `lighthouse` on PATH (npm's
//                       lighthouse package; not one of the project's). Without it, the field says
//                       why it is missing.
// Writes build-web/web-bench.json.
//
//   node bench/web_bench.mjs [build-web/www] [loads]      (make web-bench)
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {spawn} from 'node:child_process';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const {launchChromium, chromiumPath} = await import(path.join(root, 'tests/web/launch.mjs'));
const {serve} = await import(path.join(root, 'tests/web/serve.mjs'));
const www = path.resolve(process.argv[2] || path.join(root, 'build-web/www'));
const loads = Number(process.argv[3] || 5);
const out = path.join(path.dirname(www), 'web-bench.json');
const site = JSON.parse(fs.readFileSync(path.join(www, 'site.json'), 'utf8'));

const kb = n => (n / 1024).toFixed(0) + ' KB';
const sentSize = f => {
  const file = path.join(www, f);
  return fs.existsSync(file + '.br') ? fs.statSync(file + '.br').size : fs.statSync(file).size;
};
// The site's own files, each once as a browser that takes brotli gets it.
const siteFiles = ['index.html', site.js, site.wasm, site.manifest, ...site.packages.map(p => p.file),
                   ...fs.readdirSync(www).filter(f => /^icon-.*\.png$/.test(f)), 'sw.js'];
const pageOwn = siteFiles.reduce((n, f) => n + sentSize(f), 0);
const wasmBr = sentSize(site.wasm);
for (const f of [site.wasm, site.js, ...site.packages.map(p => p.file)])
  console.log(`${f.padEnd(48)} ${kb(fs.statSync(path.join(www, f)).size).padStart(8)}   sent ${kb(sentSize(f))}`);

const server = await serve(www);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium();
const sorted = xs => [...xs].sort((a, b) => a - b);
const median = xs => sorted(xs)[Math.floor(xs.length / 2)];
const stats = xs => {
  const s = sorted(xs), at = q => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return `median ${at(0.5).toFixed(2)}  p95 ${at(0.95).toFixed(2)}  max ${s[s.length - 1].toFixed(2)} (${s.length})`;
};

const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};
async function shaped(context, page, mbps, latencyMs) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: latencyMs,
    downloadThroughput: mbps * 1e6 / 8, uploadThroughput: mbps * 1e6 / 8});
  return cdp;
}

// A cold visit on the shaped link: the first menu frame, then every byte until the worker has kept
// the whole game.
async function coldVisit(keepGoing) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await shaped(context, page, 9, 60);
  server.requests.length = 0;
  await page.goto(url + '?seed=1');
  await page.waitForFunction(() => window.Module && window.Module.quorvelFirstFrameMs, null,
                             {polling: 'raf', timeout: 60000});
  const menuMs = await page.evaluate(() => window.Module.quorvelFirstFrameMs);
  let kept = null;
  if (keepGoing) {
    const want = ['index.html', site.js, site.wasm, ...site.packages.map(p => p.file)];
    for (const deadline = Date.now() + 120000; Date.now() < deadline; await page.waitForTimeout(250)) {
      const have = await page.evaluate(async () => {
        const keys = await caches.keys();
        if (keys.length !== 1) return [];
        return (await (await caches.open(keys[0])).keys()).map(r => new URL(r.url).pathname.slice(1));
      });
      if (want.every(f => have.includes(f))) {
        kept = have;
        break;
      }
    }
    if (!kept) throw new Error('the worker did not keep the whole game');
  }
  const requests = server.requests.slice();
  await context.close();
  return {menuMs, requests, kept};
}

const visits = [];
for (let i = 0; i < loads; ++i) visits.push(await coldVisit(i === 0));
const first = visits[0];
const firstVisitBytes = first.requests.reduce((n, r) => n + r.bytes, 0);
const twice = Object.entries(first.requests.reduce((m, r) => ({...m, [r.path]: (m[r.path] || 0) + 1}), {}))
  .filter(([, n]) => n > 1);
const wholeGame = first.kept.reduce((n, f) => n + sentSize(f), 0);
const menuMs = visits.map(v => v.menuMs);
console.log(`cold visit, 9 Mbps / 60 ms: ${first.requests.length} requests, ${kb(firstVisitBytes)} sent` +
            ` (the site's own: ${kb(pageOwn)})${twice.length ? '; twice: ' + twice.map(t => t[0]).join(', ') : ''}`);
console.log(`menu after navigation, 9 Mbps / 60 ms, cold (ms): ${stats(menuMs)}`);

// The spa rubbed at 4x CPU throttling (unshaped link): the share of late game steps.
async function rubSpa(throttle) {
  const context = await browser.newContext({...PHONE, serviceWorkers: 'block'});
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await page.goto(url + '?seed=1&start=spa_screen_playarea');
  await page.waitForFunction(() => (window.Module.quorvelTrace || []).some(l => l.endsWith(' scene spa_screen_playarea')),
                             null, {polling: 'raf', timeout: 60000});
  await page.waitForTimeout(1500);
  if (throttle) await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle});
  const rect = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
  const lines = fs.readFileSync(path.join(root, 'scripts/spa.script'), 'utf8').split('\n');
  const start = lines.findIndex(l => l.startsWith('down '));
  const end = lines.findIndex((l, i) => i > start && l.startsWith('up '));
  const strokes = lines.slice(start, end + 1).filter(l => /^(down|move|up) /.test(l));
  const before = await page.evaluate(() => window.Module.quorvelFrameMs.length);
  for (const l of strokes) {
    const [kind, x, y] = l.trim().split(/\s+/);
    const p = {x: rect.left + Number(x) * rect.width / 768, y: rect.top + (1024 - Number(y)) * rect.height / 1024};
    const type = kind === 'down' ? 'touchStart' : kind === 'move' ? 'touchMove' : 'touchEnd';
    await cdp.send('Input.dispatchTouchEvent', {type, touchPoints: type === 'touchEnd' ? [] : [{x: p.x, y: p.y, id: 1}]});
    await page.evaluate(() => new Promise(r => requestAnimationFrame(() => r())));
  }
  const ms = await page.evaluate(n => window.Module.quorvelFrameMs.slice(-Math.min(600, window.Module.quorvelFrameMs.length - n)),
                                 before);
  await context.close();
  return ms;
}
const rub4x = await rubSpa(4);
const lateRaf4x = rub4x.filter(ms => ms > 16.7).length / rub4x.length;
console.log(`spa frame while rubbing, 4x CPU throttling (ms): ${stats(rub4x)}; over 16.7 ms: ${(100 * lateRaf4x).toFixed(2)} %`);
const rub1x = await rubSpa(0);
console.log(`spa frame while rubbing (ms):    ${stats(rub1x)}`);
{
  const context = await browser.newContext({...PHONE, serviceWorkers: 'block'});
  const page = await context.newPage();
  await page.goto(url + '?seed=1');
  await page.waitForFunction(() => window.Module && window.Module.quorvelFirstFrameMs, null, {polling: 'raf'});
  await page.waitForTimeout(3000);
  console.log(`main menu frame (ms):            ${stats(await page.evaluate(() => window.Module.quorvelFrameMs.slice(-120)))}`);
  await context.close();
}
await browser.close();

// Lighthouse (mobile: a simulated mid-range phone on a slow 4G link, 4x CPU) on the served site,
// each run in a Chromium of its own.
function findLighthouse() {
  if (process.env.QUORVEL_LIGHTHOUSE) return process.env.QUORVEL_LIGHTHOUSE;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, 'lighthouse');
    if (fs.existsSync(candidate)) return candidate;
  }
  return null;
}
// One command run to its end without blocking this process (it serves the site meanwhile).
function run(cmd, args, timeoutMs) {
  return new Promise(resolve => {
    const p = spawn(cmd, args, {stdio: ['ignore', 'pipe', 'pipe']});
    let stdout = '', stderr = '', signal = null, error = null;
    p.stdout.on('data', d => { stdout += d; });
    p.stderr.on('data', d => { stderr += d; });
    const timer = setTimeout(() => { signal = 'timed out'; p.kill('SIGTERM'); }, timeoutMs);
    p.on('error', e => { error = e; });
    p.on('close', status => { clearTimeout(timer); resolve({status, signal, error, stdout, stderr}); });
  });
}
async function lighthouse(runs) {
  const cli = findLighthouse();
  if (!cli) return {skipped: 'no Lighthouse: npm install lighthouse somewhere and set QUORVEL_LIGHTHOUSE to its CLI'};
  const flags = '--headless=new --no-sandbox --enable-unsafe-swiftshader --use-gl=angle --use-angle=swiftshader';
  const each = [];
  for (let i = 0; i < runs; ++i) {
    const r = await run(cli, [url, '--quiet', '--only-categories=performance,accessibility', '--form-factor=mobile',
                              `--chrome-path=${chromiumPath()}`, `--chrome-flags=${flags}`, '--output=json',
                              '--output-path=stdout'], 600000);
    let report;
    try {
      report = JSON.parse(r.stdout);
    } catch {
      const why = r.error ? String(r.error) : `status ${r.status}${r.signal ? ', ' + r.signal : ''}`;
      return {skipped: `Lighthouse did not run (${cli}: ${why}): ${(r.stderr || '').trim().slice(0, 300)}`};
    }
    const a = report.audits, score = c => Math.round(100 * report.categories[c].score);
    each.push({performance: score('performance'), accessibility: score('accessibility'),
               fcp_ms: Math.round(a['first-contentful-paint'].numericValue),
               lcp_ms: Math.round(a['largest-contentful-paint'].numericValue),
               tbt_ms: Math.round(a['total-blocking-time'].numericValue)});
    console.log(`lighthouse run ${i + 1}: ${JSON.stringify(each[each.length - 1])}`);
  }
  return {runs: each,
          performance: median(each.map(e => e.performance)), accessibility: median(each.map(e => e.accessibility))};
}
const lighthouseResult = await lighthouse(Number(process.env.QUORVEL_LIGHTHOUSE_RUNS || 3));
server.close();

const result = {
  first_visit_bytes: firstVisitBytes,
  page_own_bytes: pageOwn,
  first_visit_over_own: Number((firstVisitBytes / pageOwn).toFixed(3)),
  fetched_twice: twice.map(t => t[0]),
  menu_ms_9mbps: Math.round(median(menuMs)),
  menu_ms_9mbps_loads: menuMs.map(Math.round),
  whole_game_bytes: wholeGame,
  wasm_br_bytes: wasmBr,
  late_raf_4x: Number(lateRaf4x.toFixed(4)),
  spa_frame_ms_4x_median: Number(median(rub4x).toFixed(2)),
  lighthouse: lighthouseResult,
};
const budgets = [['first_visit_bytes', firstVisitBytes <= 1.05 * pageOwn],
                 ['menu_ms_9mbps', result.menu_ms_9mbps <= 1000], ['whole_game_bytes', wholeGame <= 2.5e6],
                 ['wasm_br_bytes', wasmBr <= 220e3], ['late_raf_4x', lateRaf4x <= 0.01]];
if (lighthouseResult.runs)
  budgets.push(['lighthouse', lighthouseResult.performance >= 90 && lighthouseResult.accessibility >= 95]);
result.within_budget = Object.fromEntries(budgets);
fs.writeFileSync(out, JSON.stringify(result, null, 2) + '\n');
console.log(JSON.stringify(result, null, 2));
console.log(`written to ${out}`);
