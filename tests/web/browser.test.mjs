// The web build played in headless Chromium by real touch events (CDP touch points, one move an
// animation frame), the way a phone plays it: the main menu, the level selection, the spa's first
// tool rubbed to completion, a makeup choice, a dress-up choice, the photo (read back from
// IndexedDB) and the share popup; then a phone-sized page. What the game did is read from its
// own trace (Module.quorvelTrace); screenshots of the page go to build/web-screenshots/.
//
//   node --test tests/web/        (QUORVEL_WEB: the built page, default build-web/www)
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {launchChromium} from './launch.mjs';
import {serve} from './serve.mjs';
import {readPng} from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const www = path.resolve(process.env.QUORVEL_WEB || path.join(root, 'build-web/www'));
const shots = path.join(root, 'build/web-screenshots');

let server, browser, base;

// The site as the build laid it out: the hashed game and the asset packages (web/publish.mjs).
let site;

before(async () => {
  assert.ok(fs.existsSync(path.join(www, 'site.json')), `no web build in ${www} (make web-build)`);
  site = JSON.parse(fs.readFileSync(path.join(www, 'site.json'), 'utf8'));
  fs.mkdirSync(shots, {recursive: true});
  server = await serve(www);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await launchChromium();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// One page of the game, touched through the DevTools protocol at design-space points.
class Game {
  // A page of its own at `viewport`, opened at base + `query`; `prepare(page)` runs first (to hold
  // back or refuse files).
  static async start(viewport, deviceScaleFactor, {query = '?seed=1', prepare} = {}) {
    const context = await browser.newContext({viewport, deviceScaleFactor, hasTouch: true, isMobile: true,
                                              acceptDownloads: true});
    const page = await context.newPage();
    const g = new Game(context, page, await context.newCDPSession(page));
    page.on('console', m => g.console.push(...m.text().split('\n')));
    page.on('pageerror', e => g.errors.push(e.message));
    if (prepare) await prepare(page);
    await page.goto(base + query);
    return g;
  }
  // The same, on its main menu.
  static async open(viewport, deviceScaleFactor) {
    const g = await Game.start(viewport, deviceScaleFactor);
    await g.until(' scene HelloWorld');
    return g;
  }
  // From the main menu to the level selection by its play button (384, 200), tapped 30 higher.
  async toLevels() {
    await this.seconds(1.0);
    await this.tap(384, 175);
    await this.until(' scene level_screen');
    await this.seconds(0.6);
  }
  constructor(context, page, cdp) {
    Object.assign(this, {context, page, cdp, console: [], errors: [], seen: 0});
  }
  close() { return this.context.close(); }
  trace() { return this.page.evaluate(() => window.Module.quorvelTrace.slice()); }
  // No picture or sound the game asked for was missing.
  async nothingMissing() {
    const trace = await this.trace();
    assert.deepEqual(trace.filter(l => l.includes(' missing ')), [], trace.join('\n'));
  }
  // Waits for a trace line containing `text` after the ones already waited for; returns it.
  async until(text, timeout = 15000) {
    const found = await this.page.waitForFunction(([t, from]) => {
      const lines = window.Module && window.Module.quorvelTrace;
      if (!lines) return null;
      for (let i = from; i < lines.length; ++i) if (lines[i].includes(t)) return {i, line: lines[i]};
      return null;
    }, [text, this.seen], {timeout, polling: 'raf'}).then(h => h.jsonValue()).catch(() => null);
    assert.ok(found, `no "${text}" in the trace after line ${this.seen}:\n` + (await this.trace()).slice(this.seen).join('\n'));
    this.seen = found.i + 1;
    return found.line;
  }
  frame() { return this.page.evaluate(() => new Promise(r => requestAnimationFrame(() => r()))); }
  async frames(n) { for (let i = 0; i < n; ++i) await this.frame(); }
  // S seconds of the game's clock (which runs slower than the wall's when frames come slower
  // than 60 a second).
  async seconds(s) {
    const from = await this.page.evaluate(() => window.Module.quorvelGameTime || 0);
    await this.page.waitForFunction(t => (window.Module.quorvelGameTime || 0) >= t, from + s,
                                    {timeout: 30000, polling: 'raf'});
  }
  // A design-space point (x right 0..768, y up 0..1024) in page CSS pixels.
  async at(x, y) {
    if (!this.rect) this.rect = await this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return {left: r.left, top: r.top, width: r.width, height: r.height};
    });
    const r = this.rect;
    return {x: r.left + x * r.width / 768, y: r.top + (1024 - y) * r.height / 1024};
  }
  async touch(type, x, y) {
    const p = await this.at(x, y);
    await this.cdp.send('Input.dispatchTouchEvent', {type,
      touchPoints: type === 'touchEnd' ? [] : [{x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1}]});
  }
  async tap(x, y) {
    await this.touch('touchStart', x, y);
    await this.frames(2);
    await this.touch('touchEnd', x, y);
    await this.frames(2);
  }
  async shot(name) {
    const file = path.join(shots, name);
    await this.page.screenshot({path: file});
    return file;
  }
  async canvasPicture() {
    return readPng(await this.page.locator('#canvas').screenshot());
  }
}

// The spa script's first tool: the cream picked up at its icon and rubbed over the face.
function creamStrokes() {
  const lines = fs.readFileSync(path.join(root, 'scripts/spa.script'), 'utf8').split('\n');
  const start = lines.findIndex(l => l.startsWith('down '));
  const end = lines.findIndex((l, i) => i > start && l.startsWith('up '));
  return lines.slice(start, end + 1).filter(l => /^(down|move|up) /.test(l)).map(l => {
    const [kind, x, y] = l.trim().split(/\s+/);
    return {kind, x: Number(x), y: Number(y)};
  });
}

// Mean colour difference over a square around a design-space point (pictures of any size).
function patchDifference(a, b, x, y, half = 8, flipA = false) {
  let sum = 0, n = 0;
  const px = (p, dx, dy, ch) => {
    const u = Math.min(p.width - 1, Math.max(0, Math.round((x + dx) * p.width / 768)));
    let v = Math.min(p.height - 1, Math.max(0, Math.round((1024 - (y + dy)) * p.height / 1024)));
    if (p === a && flipA) v = p.height - 1 - v;
    return p.rgba[(v * p.width + u) * 4 + ch];
  };
  for (let dy = -half; dy <= half; ++dy)
    for (let dx = -half; dx <= half; ++dx)
      for (let ch = 0; ch < 3; ++ch, ++n) sum += Math.abs(px(a, dx, dy, ch) - px(b, dx, dy, ch));
  return sum / n;
}

test('a tablet plays from the main menu to the photo and its popup by touch', async t => {
  const g = await Game.open({width: 768, height: 1024}, 1);
  try {
    await g.seconds(1.5);
    await g.shot('web-01-main-menu.png');
    // The sound: no audio context before the first touch (the music waits for it), then the music
    // decoded by the browser and playing.
    const audio = () => g.page.evaluate(() => {
      const a = window.Module.quorvelAudio;
      return {state: a.ctx ? a.ctx.state : 'none', music: !!(a.sounds[0] && a.sounds[0].buffer), playing: !!a.music};
    });
    assert.deepEqual(await audio(), {state: 'none', music: false, playing: false});

    // Play (384, 200), tested 30 higher: the level selection, and the sound on.
    await g.tap(384, 175);
    await g.until(' scene level_screen');
    await g.page.waitForFunction(() => window.Module.quorvelAudio.ctx.state === 'running', null, {timeout: 5000});
    assert.deepEqual(await audio(), {state: 'running', music: true, playing: true});
    await g.seconds(0.6);
    await g.shot('web-02-level-selection.png');

    // The spa card; the cream rubbed over the face, one move an animation frame, until the
    // treatment's reward (the stars) and the closed gate.
    await g.tap(194, 714);  // the spa card's drawn centre
    await g.until(' scene spa_screen_playarea');
    await g.seconds(1.0);
    for (const s of creamStrokes()) {
      await g.touch(s.kind === 'down' ? 'touchStart' : s.kind === 'move' ? 'touchMove' : 'touchEnd', s.x, s.y);
      await g.frame();
    }
    await g.until(' particle attrection_star.plist');
    await g.until(' input off');
    await g.shot('web-03-spa-cream-done.png');
    await g.until(' input on');

    // The back key (Escape), then the makeup card, the lenses and lens 2.
    await g.page.keyboard.press('Escape');
    await g.until(' scene level_screen');
    await g.seconds(0.6);
    await g.tap(574, 714);  // the makeup card's drawn centre
    await g.until(' scene Makeup_screen_playarea');
    await g.seconds(0.6);
    await g.tap(150, 190);
    await g.seconds(0.9);
    const before = (await g.trace()).length;
    await g.tap(715, 766);
    await g.seconds(0.9);
    const chosen = (await g.trace()).slice(before);
    assert.ok(chosen.some(l => l.includes(' effect play ')), 'a lens choice plays its reaction:\n' + chosen.join('\n'));
    await g.shot('web-04-makeup-lens.png');

    // The browser's back navigation, the dress-up card, the dress button and dress 2.
    await g.page.evaluate(() => history.back());
    await g.until(' scene level_screen');
    await g.seconds(0.6);
    await g.tap(194, 366);
    await g.until(' scene Dressup_playarea');
    await g.seconds(0.7);
    await g.tap(70, 776);
    await g.seconds(1.1);
    await g.tap(715, 576);
    await g.seconds(1.1);
    await g.shot('web-05-dressup-dress.png');

    // Finish: the photo view; the camera: the photo, written and kept in IndexedDB.
    await g.tap(710, 916);
    await g.until(' scene photo_view_playarea');
    await g.seconds(1.0);
    const screen = await g.canvasPicture();
    await g.tap(85, 750);
    assert.match(await g.until(' photo '), / photo \/save\/Image_Save\.png 768x1024$/);
    await g.page.waitForFunction(() => (window.Module.quorvelSynced || 0) >= 1, null, {timeout: 10000});
    await g.seconds(1.0);
    await g.shot('web-06-photo-popup.png');

    const stored = await g.page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/save');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/Image_Save.png');
        get.onsuccess = () => resolve(get.result ? Array.from(get.result.contents) : null);
        get.onerror = () => reject(get.error);
      };
    }));
    assert.ok(stored, 'Image_Save.png is in IndexedDB');
    fs.writeFileSync(path.join(shots, 'web-Image_Save.png'), Buffer.from(stored));
    const photo = readPng(Buffer.from(stored));
    assert.equal(photo.width, 768);
    assert.equal(photo.height, 1024);
    assert.equal(photo.colourType, 6, 'with alpha');
    // Upright: the girl as the screen showed her (hair, dress, shoes) is where the screen had
    // her, and not where a picture upside down would put her.
    for (const [x, y] of [[400, 821], [398, 458], [461, 201]])
      assert.ok(patchDifference(photo, screen, x, y) < 12, `photo matches the screen at ${x},${y}`);
    for (const [x, y] of [[400, 821], [461, 201]])
      assert.ok(patchDifference(photo, screen, x, y, 8, true) > 20, `not upside down at ${x},${y}`);

    // The popup's share button: the browser's share sheet, or a download named Image_Save.png.
    const download = g.page.waitForEvent('download', {timeout: 5000}).catch(() => null);
    await g.tap(260, 315);
    await g.until(' bridge shareFb ');
    const shares = await g.page.waitForFunction(() => window.Module.quorvelShares, null, {timeout: 5000})
      .then(h => h.jsonValue());
    t.diagnostic(`the photo was shared by ${shares[0]}`);
    if (shares[0] === 'download') {
      const d = await download;
      assert.ok(d, 'the photo is downloaded');
      assert.equal(d.suggestedFilename(), 'Image_Save.png');
    } else {
      assert.equal(shares[0], 'share-sheet');
    }
    assert.deepEqual(g.errors, [], 'no page errors');
  } finally {
    await g.close();
  }
});

// Every file the page's worker keeps: the page and each of the build's hashed files.
const siteFiles = () => ['/index.html', site.js, site.wasm, site.manifest, ...site.packages.map(p => p.file),
                         ...fs.readdirSync(www).filter(f => /^icon-.*\.png$/.test(f))].map(f => f.startsWith('/') ? f : '/' + f);

// Waits until the worker's cache holds every file of the site; returns what it holds (the page's
// paths). Polled from here: waitForFunction does not wait for an async predicate.
async function untilKeptOffline(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  const want = siteFiles().filter(f => !/^\/icon-/.test(f) || f.includes('icon-192'));
  const deadline = Date.now() + 30000;
  for (;;) {
    const have = await page.evaluate(async () => {
      const keys = await caches.keys();
      if (keys.length !== 1) return [];
      return (await (await caches.open(keys[0])).keys()).map(r => new URL(r.url).pathname);
    });
    if (want.every(f => have.includes(f))) return have;
    assert.ok(Date.now() < deadline, 'the worker keeps ' + want.filter(f => !have.includes(f)).join(', '));
    await page.waitForTimeout(250);
  }
}

test('a cold visit fetches each file once, compressed, and the menu comes first', async () => {
  const context = await browser.newContext({viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true,
                                            isMobile: true});
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', e => errors.push(e.message));
    server.requests.length = 0;
    await page.goto(base + '?seed=1');
    await page.waitForFunction(() => (window.Module.quorvelTrace || []).some(l => l.endsWith(' scene HelloWorld')),
                               null, {timeout: 30000});
    // The menu started on its own package: the last ones may still be on their way.
    await untilKeptOffline(page);
    const log = server.requests.slice();
    const counts = {};
    for (const r of log) counts[r.path] = (counts[r.path] || 0) + 1;
    for (const f of siteFiles().filter(f => !/^\/icon-(512|maskable)/.test(f)))
      assert.equal(counts[f], 1, `${f} fetched once:\n` + log.map(r => `${r.status} ${r.path}`).join('\n'));
    assert.deepEqual(Object.entries(counts).filter(([, n]) => n > 1), [], 'nothing twice');
    const sent = f => log.find(r => r.path === '/' + f || r.path === f);
    assert.equal(sent(site.wasm).encoding, 'br');
    assert.equal(sent(site.js).encoding, 'br');
    // The packages came in the build's order, the main menu's first.
    const packOrder = log.filter(r => r.path.endsWith('.pack')).map(r => r.path.slice(1));
    assert.deepEqual(packOrder, site.packages.map(p => p.file));
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the server sends hashed files immutable and compressed, and revalidates the page', async () => {
  const get = (p, headers = {}) => fetch(base.replace(/\/$/, '') + p, {headers});
  const wasm = await get('/' + site.wasm, {'Accept-Encoding': 'gzip, br'});
  assert.equal(wasm.headers.get('cache-control'), 'public, max-age=31536000, immutable');
  assert.equal(wasm.headers.get('content-encoding'), 'br');
  assert.equal(wasm.headers.get('content-type'), 'application/wasm');
  const gz = await get('/' + site.js, {'Accept-Encoding': 'gzip'});
  assert.equal(gz.headers.get('content-encoding'), 'gzip');
  const plain = await get('/' + site.js, {'Accept-Encoding': 'identity'});
  assert.equal(plain.headers.get('content-encoding'), null);
  assert.equal((await plain.arrayBuffer()).byteLength, fs.statSync(path.join(www, site.js)).size);
  for (const p of ['/', '/sw.js']) {
    const first = await get(p, {'Accept-Encoding': 'br'});
    assert.equal(first.headers.get('cache-control'), 'no-cache', p);
    const tag = first.headers.get('etag');
    assert.ok(tag, p + ' has an ETag');
    const again = await get(p, {'Accept-Encoding': 'br', 'If-None-Match': tag});
    assert.equal(again.status, 304, p + ' revalidated');
    const other = await get(p, {'Accept-Encoding': 'br', 'If-None-Match': '"not-this-one"'});
    assert.equal(other.status, 200);
  }
  assert.equal((await get('/no-such-file.js')).status, 404);
  // A path out of the site, as a client may send it (fetch would tidy it away).
  const escape = await new Promise((resolve, reject) => {
    http.get({host: '127.0.0.1', port: server.address().port, path: '/..%2f..%2fetc%2fpasswd'}, r => {
      r.resume();
      resolve(r.statusCode);
    }).on('error', reject);
  });
  assert.equal(escape, 403);
});

test('the page can be installed and plays offline at the second visit', async () => {
  const g = await Game.open({width: 600, height: 800}, 2);
  try {
    const manifest = await g.page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      return (await fetch(link.href)).json();
    });
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'portrait');
    assert.deepEqual(manifest.icons.map(i => [i.sizes, i.purpose]),
                     [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]);
    for (const icon of manifest.icons) {
      const got = await g.page.evaluate(async src => {
        const r = await fetch(src);
        const b = new Uint8Array(await r.arrayBuffer());
        return {ok: r.ok, type: r.headers.get('content-type'), bytes: Array.from(b.subarray(0, 24))};
      }, icon.src);
      assert.equal(got.ok, true);
      assert.equal(got.type, 'image/png');
      const size = Number(icon.sizes.split('x')[0]);
      assert.equal(Buffer.from(got.bytes).readUInt32BE(16), size, icon.src + ' is as wide as it says');
    }
    // The worker has every file of the game; then the network goes away.
    await untilKeptOffline(g.page);
    await g.context.setOffline(true);
    await g.page.reload();
    g.seen = 0;
    await g.until(' scene HelloWorld');
    await g.seconds(1.0);
    await g.shot('web-offline-main-menu.png');
    await g.tap(384, 175);
    await g.until(' scene level_screen');
    await g.seconds(0.6);
    await g.tap(194, 714);  // the spa card: its package from the copy
    await g.until(' scene spa_screen_playarea');
    await g.nothingMissing();
    assert.deepEqual(g.errors, []);
  } finally {
    await g.close();
  }
});

test('a level card whose scene has not arrived waits with its ring, and opens it when it comes', async () => {
  // The spa's package is held back until the test lets it go.
  const spa = site.packages[site.scenes.spa_screen_playarea].file;
  let release;
  const held = new Promise(r => { release = r; });
  const g = await Game.start({width: 600, height: 800}, 1, {prepare: page => page.route('**/' + spa, async route => {
    await held;
    await route.continue();
  })});
  try {
    await g.until(' scene HelloWorld');
    await g.toLevels();
    await g.tap(194, 714);
    await g.until(' scene waiting spa_screen_playarea');
    await g.seconds(1.0);
    assert.equal((await g.trace()).filter(l => l.includes(' scene spa_screen_playarea')).length, 0, 'still waiting');
    await g.shot('web-level-card-waiting.png');
    release();
    await g.until(' scene ready spa_screen_playarea');
    await g.until(' scene spa_screen_playarea');
    await g.seconds(1.0);
    await g.shot('web-spa-after-waiting.png');
    await g.nothingMissing();
    assert.deepEqual(g.errors, []);
  } finally {
    await g.close();
  }
});

// A tablet-shaped page whose level selection is on screen, with the server told first which
// files to refuse and how many times (server.refuse).
async function levelsWith(refuse) {
  server.refuse.clear();
  for (const [file, n] of refuse) server.refuse.set('/' + file, n);
  server.requests.length = 0;
  const g = await Game.start({width: 600, height: 800}, 1);
  await g.until(' scene HelloWorld');
  await g.toLevels();
  return g;
}
// The spa's package refused n times while the level selection is on screen; `play` taps its card
// and checks what came of it (`answers()`: the server's statuses for the package so far).
async function withSpaRefused(n, play) {
  const spa = site.packages[site.scenes.spa_screen_playarea].file;
  const g = await levelsWith([[spa, n]]);
  try {
    await play(g, () => server.requests.filter(r => r.path === '/' + spa).map(r => r.status));
    await g.nothingMissing();
    assert.deepEqual(g.errors, []);
  } finally {
    server.refuse.clear();
    await g.close();
  }
}

test('a package the server refuses once is asked for again, and its scene opens', () =>
  withSpaRefused(1, async (g, answers) => {
    await g.tap(194, 714);
    await g.until(' scene spa_screen_playarea', 30000);
    assert.deepEqual(answers(), [503, 200]);
    assert.equal((await g.trace()).filter(l => l.includes(' scene failed ')).length, 0);
    assert.equal(g.console.filter(l => l.includes('trying again')).length, 1, g.console.join('\n'));
  }));

test('a package refused at every try: the level selection says so, goes on, and a second ask brings it', () =>
  withSpaRefused(Infinity, async (g, answers) => {
    await g.tap(194, 714);
    await g.until(' scene waiting spa_screen_playarea');
    await g.until(' scene failed spa_screen_playarea', 30000);
    // Four tries, then no more. On a slow machine the page may have given up on its own before the
    // tap, and the card's ask is then a second round of four.
    const tries = answers();
    assert.ok(tries.length === 4 || tries.length === 8, 'four tries a round: ' + tries);
    assert.ok(tries.every(s => s === 503), String(tries));
    await g.seconds(0.5);
    await g.shot('web-package-failed.png');
    assert.equal(answers().length, tries.length, 'no try after the last');
    // The level selection goes on: the back key leaves it for the main menu, and play brings it back.
    assert.equal((await g.trace()).filter(l => l.endsWith(' scene spa_screen_playarea')).length, 0);
    server.refuse.clear();  // the server answers again
    await g.page.evaluate(() => history.back());
    await g.until(' scene HelloWorld');
    await g.toLevels();
    // Asked for again, it is fetched again and comes.
    await g.tap(194, 714);
    await g.until(' scene spa_screen_playarea', 30000);
    assert.deepEqual(answers(), [...tries, 200]);
  }));

test('the description screen needs only the main menu\'s package', async () => {
  // Every package behind the menu's is held back.
  const g = await Game.start({width: 600, height: 800}, 1, {query: '?seed=1&start=Description_screen', prepare: async page => {
    for (const p of site.packages.slice(1)) await page.route('**/' + p.file, () => {});
  }});
  try {
    await g.until(' scene Description_screen');
    assert.equal((await g.trace()).filter(l => l.includes(' scene waiting ')).length, 0);
    await g.seconds(0.5);
    await g.shot('web-description-menu-package-only.png');
    await g.nothingMissing();
    assert.deepEqual(g.errors, []);
  } finally {
    await g.close();
  }
});

test('a lost WebGL context pauses the game with a picture; it comes back and draws again', async () => {
  const g = await Game.open({width: 600, height: 800}, 1);
  try {
    await g.seconds(1.0);
    const before = await g.canvasPicture();
    const moment = () => g.page.evaluate(() => !document.getElementById('moment').hidden);
    const clock = () => g.page.evaluate(() => window.Module.quorvelGameTime);
    assert.equal(await moment(), false);
    await g.page.evaluate(() => {
      window.quorvelLose = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
      window.quorvelLose.loseContext();
    });
    await g.frames(3);
    const stopped = await clock();
    await g.frames(30);
    assert.equal(await clock(), stopped, 'no game time passes while the context is lost');
    assert.equal(await moment(), true, 'the "one moment" picture shows');
    await g.shot('web-context-lost.png');
    await g.page.evaluate(() => window.quorvelLose.restoreContext());
    await g.seconds(0.5);
    assert.ok(await clock() > stopped, 'the clock goes on');
    assert.equal(await moment(), false);
    const after = await g.canvasPicture();
    await g.shot('web-context-restored.png');
    // The menu is drawn again: the same picture where nothing moves (the play button's middle,
    // the title), not a blank canvas.
    for (const [x, y] of [[384, 200], [384, 850]])
      assert.ok(patchDifference(after, before, x, y, 6) < 12, `drawn again at ${x},${y}`);
    assert.ok(g.console.some(l => l.includes('the WebGL context is back')), g.console.join('\n'));
    // And it still plays.
    await g.tap(384, 175);
    await g.until(' scene level_screen');
    assert.deepEqual(g.errors, []);
  } finally {
    await g.close();
  }
});

test('a hidden page pauses the game and its sound; shown again, both go on', async () => {
  const g = await Game.open({width: 600, height: 800}, 1);
  try {
    // The page as the browser reports it when the player switches away (the tab or the app).
    const visibility = hidden => g.page.evaluate(h => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    // Hidden and shown before any touch: there is no sound to pause yet, and none is made.
    await visibility(true);
    await visibility(false);
    await g.frames(3);
    assert.equal(await g.page.evaluate(() => window.Module.quorvelAudio.ctx), null);
    await g.tap(384, 175);  // a first touch: the sound may start
    await g.until(' scene level_screen');
    await g.page.waitForFunction(() => window.Module.quorvelAudio.ctx.state === 'running', null, {timeout: 5000});
    await visibility(true);
    await g.frames(3);
    const paused = await g.page.evaluate(() => window.Module.quorvelGameTime);
    await g.frames(30);
    assert.equal(await g.page.evaluate(() => window.Module.quorvelGameTime), paused, 'no game time passes while hidden');
    await g.page.waitForFunction(() => window.Module.quorvelAudio.ctx.state === 'suspended', null, {timeout: 5000});
    await visibility(false);
    await g.page.waitForFunction(() => window.Module.quorvelAudio.ctx.state === 'running', null, {timeout: 5000});
    await g.seconds(0.2);  // the clock runs again
    assert.deepEqual(g.errors, []);
  } finally {
    await g.close();
  }
});

test('a script plays in the page as on the desktop: fixed steps, a screenshot, a dump, the end', async () => {
  const context = await browser.newContext({viewport: {width: 600, height: 800}, deviceScaleFactor: 1, hasTouch: true});
  try {
    const page = await context.newPage();
    await page.route('**/tour.script', route => route.fulfill({contentType: 'text/plain',
      body: 'wait 1\ntap 384 175\nwait 0.5\nscreenshot shots/level.png\ndump shots/level.json\nquit\n'}));
    await page.goto(base + '?seed=1&script=tour.script');
    await page.waitForFunction(() => window.Module && window.Module.quorvelStatus !== undefined, null, {timeout: 30000});
    const run = await page.evaluate(() => {
      const M = window.Module;
      return {status: M.quorvelStatus, trace: M.quorvelTrace, time: M.quorvelGameTime,
              dump: new TextDecoder().decode(M.FS.readFile('/shots/level.json')),
              shot: Array.from(M.FS.readFile('/shots/level.png'))};
    });
    assert.equal(run.status, 0);
    // 60 + 2 + 30 + 1 frames of exactly 1/60 s.
    assert.ok(Math.abs(run.time - 93 / 60) < 1e-6, `game time ${run.time}`);
    assert.ok(run.trace.some(l => l.endsWith(' scene level_screen')), run.trace.join('\n'));
    const dump = JSON.parse(run.dump);
    assert.equal(dump.scene, 'level_screen');
    const shot = readPng(Buffer.from(run.shot));
    assert.deepEqual([shot.width, shot.height], [600, 800]);
    await page.screenshot({path: path.join(shots, 'web-script-ended.png')});
  } finally {
    await context.close();
  }
});

// A PNG whose header claims 10000 x 10000 pixels (400 MB of RGBA, larger than any GPU texture), with
// nothing behind it.
function oversizedPng() {
  const crcTable = Array.from({length: 256}, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = buf => {
    let c = 0xffffffff;
    for (const b of buf) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, body) => {
    const out = Buffer.alloc(12 + body.length);
    out.writeUInt32BE(body.length, 0);
    out.write(type, 4, 'latin1');
    body.copy(out, 8);
    out.writeUInt32BE(crc(out.subarray(4, 8 + body.length)), 8 + body.length);
    return out;
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(10000, 0);
  ihdr.writeUInt32BE(10000, 4);
  ihdr[8] = 8;
  ihdr[9] = 6;
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', ihdr),
                        chunk('IDAT', Buffer.from([0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01])), chunk('IEND', Buffer.alloc(0))]);
}

test('an oversized picture is refused, named once, and the game goes on', async () => {
  const context = await browser.newContext({viewport: {width: 600, height: 800}, deviceScaleFactor: 1, hasTouch: true});
  try {
    const page = await context.newPage();
    const errors = [], console_ = [];
    page.on('pageerror', e => errors.push(e.message));
    page.on('console', m => console_.push(...m.text().split('\n')));
    // The main menu's background is replaced in the page's file system as the game starts.
    await page.addInitScript(bytes => {
      let module;
      Object.defineProperty(window, 'Module', {configurable: true, get: () => module, set: m => {
        module = m;
        const ready = m.onRuntimeInitialized;
        m.onRuntimeInitialized = function () {
          FS.writeFile('/assets/main_bg.png', new Uint8Array(bytes));
          if (ready) ready.call(this);
        };
      }});
    }, Array.from(oversizedPng()));
    await page.goto(base + '?seed=1');
    await page.waitForFunction(() => (window.Module.quorvelTrace || []).some(l => l.endsWith(' scene HelloWorld')),
                               null, {timeout: 20000});
    await page.waitForTimeout(500);
    const trace = await page.evaluate(() => window.Module.quorvelTrace);
    assert.equal(trace.filter(l => l.endsWith(' missing picture main_bg.png')).length, 1, trace.join('\n'));
    assert.equal(console_.filter(l => l.includes('picture refused: picture too large')).length, 1, console_.join('\n'));
    // The rest of the menu is there and plays.
    const cdp = await context.newCDPSession(page);
    const r = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
    const p = {x: r.left + 384 * r.width / 768, y: r.top + (1024 - 175) * r.height / 1024};
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: p.x, y: p.y, id: 1}]});
    await page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await page.waitForFunction(() => window.Module.quorvelTrace.some(l => l.endsWith(' scene level_screen')), null,
                               {timeout: 10000});
    await page.screenshot({path: path.join(shots, 'web-oversized-background.png')});
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the back key on the main menu asks the game\'s own exit question; no stays, yes ends the run', async () => {
  const g = await Game.open({width: 600, height: 800}, 1);
  try {
    await g.seconds(1.0);
    const asked = () => g.console.filter(l => l.includes('extiDialog: asking')).length;
    await g.page.keyboard.press('Escape');
    await g.seconds(0.5);
    assert.equal(asked(), 1, g.console.join('\n'));
    await g.shot('web-exit-question.png');
    await g.page.keyboard.press('Escape');  // no
    await g.seconds(0.5);
    assert.equal(await g.page.evaluate(() => window.Module.quorvelStatus), undefined, 'still playing');
    await g.page.keyboard.press('Escape');  // asked again
    await g.seconds(0.5);
    assert.equal(asked(), 2);
    await g.page.keyboard.press('Enter');   // yes
    await g.page.waitForFunction(() => window.Module.quorvelStatus !== undefined, null, {timeout: 10000});
    assert.equal(await g.page.evaluate(() => window.Module.quorvelStatus), 0);
    assert.ok(g.console.some(l => l.includes('extiDialog: quitting')), g.console.join('\n'));
    await g.shot('web-exit-ended.png');
    assert.deepEqual(g.errors, []);
  } finally {
    await g.close();
  }
});

test('the saved photo is still there at the next visit', async () => {
  const g = await Game.open({width: 600, height: 800}, 1);
  try {
    await g.page.goto(base + '?seed=1&start=photo_view_playarea');
    g.seen = 0;
    await g.until(' scene photo_view_playarea');
    await g.seconds(1.0);
    await g.tap(85, 750);  // the camera
    await g.until(' photo /save/Image_Save.png 768x1024');
    await g.page.waitForFunction(() => (window.Module.quorvelSynced || 0) >= 1, null, {timeout: 10000});
    const size = () => g.page.evaluate(() => {
      try { return window.Module.FS.stat('/save/Image_Save.png').size; } catch (e) { return 0; }
    });
    const saved = await size();
    assert.ok(saved > 1000);
    await g.page.reload();
    g.seen = 0;
    await g.until(' scene HelloWorld');
    assert.equal(await size(), saved, 'read back from IndexedDB before the game starts');
  } finally {
    await g.close();
  }
});
