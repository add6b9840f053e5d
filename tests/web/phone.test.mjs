// The browser version on a phone's screen (node --test tests/web/phone.test.mjs; the web build in
// build-web/www or $QUORVEL_WEB): a 390 x 844 phone at DPR 3 with touch uses its whole screen in
// every scene (the 3:4 area centred, the backgrounds' bleed around it, no bar where a background
// reaches), its touches land where things are drawn and do nothing off the area, a phone held
// sideways shows the turn-me picture while the game waits, and a wide desktop window shows bars
// beyond the bleed that take no click. Screenshots go to build/web-screenshots/.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {launchChromium} from './launch.mjs';
import {serve} from './serve.mjs';
import {readPng} from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const www = path.resolve(process.env.QUORVEL_WEB || path.join(root, 'build-web/www'));
const shots = path.join(root, 'build/web-screenshots');
const phone = {width: 390, height: 844};

let server, browser, base;

before(async () => {
  assert.ok(fs.existsSync(path.join(www, 'site.json')), `no web build in ${www} (make web-build)`);
  fs.mkdirSync(shots, {recursive: true});
  server = await serve(www, Number(process.env.QUORVEL_WEB_PORT || 0));
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await launchChromium();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// Where the game puts its view in a canvas of w x h pixels, as the engine's rule does: the
// 768 x 1024 area scaled uniformly and centred, what shows grown to the canvas's shape up to the
// bleed box x -192..960, y -320..1344, bars beyond.
function fit(w, h) {
  const s = Math.min(w / 768, h / 1024);
  const pw = Math.min(w, Math.floor(1152 * s + 1e-3)), ph = Math.min(h, Math.floor(1664 * s + 1e-3));
  const left = Math.floor((w - pw) / 2), top = Math.floor((h - ph) / 2);
  const shownX = 384 - pw / s / 2, shownTop = 512 + ph / s / 2;
  return {
    s, left, top, width: pw, height: ph,
    toPixel: (x, y) => ({x: left + (x - shownX) * s, y: top + (shownTop - y) * s}),
    designY: row => shownTop - (row + 0.5 - top) / s,
  };
}

async function open(viewport, deviceScaleFactor, query = '?seed=1', touch = true, script = null) {
  const context = await browser.newContext({viewport, deviceScaleFactor, hasTouch: touch, isMobile: touch});
  const page = await context.newPage();
  if (script) await page.route('**/phone.script', route => route.fulfill({contentType: 'text/plain', body: script}));
  const log = [], errors = [];
  // The game writes its debug lines a frame at a time, one console message a frame: a line each.
  page.on('console', m => log.push(...m.text().split('\n')));
  page.on('pageerror', e => errors.push(e.message));
  await page.goto(base + query);
  return {context, page, log, errors};
}

const trace = page => page.evaluate(() => (window.Module && window.Module.quorvelTrace || []).slice());
const gameTime = page => page.evaluate(() => window.Module.quorvelGameTime || 0);
const frames = (page, n) => page.evaluate(n => new Promise(done => {
  const step = k => (k <= 0 ? done() : requestAnimationFrame(() => step(k - 1)));
  step(n);
}), n);
async function until(page, text, timeout = 20000) {
  await page.waitForFunction(t => (window.Module && window.Module.quorvelTrace || []).some(l => l.includes(t)), text,
                             {timeout, polling: 'raf'}).catch(() => {});
  const lines = await trace(page);
  assert.ok(lines.some(l => l.includes(text)), `no "${text}" in the trace:\n${lines.join('\n')}`);
}
async function seconds(page, s) {
  const from = await gameTime(page);
  await page.waitForFunction(t => (window.Module.quorvelGameTime || 0) >= t, from + s, {timeout: 30000, polling: 'raf'});
}
// A touch at a design-space point, where the rule draws it in a page of `viewport` CSS pixels.
async function tap(g, viewport, x, y) {
  const cdp = g.cdp || (g.cdp = await g.context.newCDPSession(g.page));
  const p = fit(viewport.width, viewport.height).toPixel(x, y);
  const point = [{x: p.x, y: p.y, id: 1, radiusX: 2, radiusY: 2, force: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point});
  await frames(g.page, 2);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await frames(g.page, 2);
}
// The game's own "x= X  y = Y" lines (the touch-ended point in design space) since `from`.
const touchLines = (g, from = 0) => g.log.slice(from).filter(l => /^x= /.test(l)).map(l => {
  const m = /^x= (-?[\d.]+)\s+y = (-?[\d.]+)/.exec(l);
  return {x: Number(m[1]), y: Number(m[2])};
});

// Rows of a picture that are black all across (sampled every 8 pixels).
function blackRows(picture) {
  const rows = [];
  for (let y = 0; y < picture.height; ++y) {
    let black = true;
    for (let x = 0; x < picture.width && black; x += 8) {
      const i = (y * picture.width + x) * 4;
      black = picture.rgba[i] < 8 && picture.rgba[i + 1] < 8 && picture.rgba[i + 2] < 8;
    }
    if (black) rows.push(y);
  }
  return rows;
}

function findNode(node, name) {
  if (node.name === name) return node;
  for (const c of node.children || []) {
    const f = findNode(c, name);
    if (f) return f;
  }
  return null;
}

const scenes = ['HelloWorld', 'level_screen', 'spa_screen_playarea', 'Makeup_screen_playarea', 'Dressup_playarea',
                'photo_view_playarea'];

test('a phone at DPR 3 uses its whole screen in every scene: no bar where the background reaches', async () => {
  const g = await open(phone, 3);
  try {
    await until(g.page, ' scene HelloWorld');
    const layout = await g.page.evaluate(() => {
      const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
      return {box: [r.left, r.top, r.width, r.height], pixels: [c.width, c.height],
              scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight]};
    });
    assert.deepEqual(layout.box, [0, 0, 390, 844], 'the canvas is the whole screen');
    assert.deepEqual(layout.pixels, [1170, 2532], 'one drawing-buffer pixel per screen pixel');
    assert.deepEqual(layout.scroll, [390, 844], 'nothing to scroll');
  } finally {
    await g.context.close();
  }

  const f = fit(1170, 2532);
  assert.deepEqual([f.left, f.top, f.width, f.height], [0, 0, 1170, 2532], 'a 9:19.5 phone is within the bleed box');
  for (const scene of scenes) {
    const s = await open(phone, 3, `?seed=1&fixed-step&start=${scene}&script=phone.script`, true,
                         'wait 1.5\nscreenshot shots/s.png\ndump shots/s.json\nquit\n');
    try {
      await s.page.waitForFunction(() => window.Module && window.Module.quorvelStatus !== undefined, null,
                                   {timeout: 30000});
      const run = await s.page.evaluate(() => ({
        status: window.Module.quorvelStatus,
        dump: new TextDecoder().decode(window.Module.FS.readFile('/shots/s.json')),
        shot: Array.from(window.Module.FS.readFile('/shots/s.png')),
      }));
      assert.equal(run.status, 0, scene);
      fs.writeFileSync(path.join(shots, `phone-${scene}.png`), Buffer.from(run.shot));
      const picture = readPng(Buffer.from(run.shot));
      assert.deepEqual([picture.width, picture.height], [1170, 2532], scene);
      const bg = findNode(JSON.parse(run.dump).root, 'background');
      assert.ok(bg && bg.world, `${scene}: no background in the dump`);
      const [, y0, , h] = bg.world;
      // A row is black only where the background does not reach (the area itself always shows
      // it); once a background covers the bleed box there is no black row at all.
      const black = new Set(blackRows(picture));
      const wrong = [];
      for (let row = 0; row < picture.height; ++row) {
        const y = f.designY(row);
        if (y > y0 + 1 && y < y0 + h - 1 && black.has(row)) wrong.push(`row ${row} (y ${y.toFixed(1)}) is black`);
        if ((y < y0 - 1 || y > y0 + h + 1) && !black.has(row)) wrong.push(`row ${row} (y ${y.toFixed(1)}) shows past the background`);
      }
      assert.deepEqual(wrong.slice(0, 5), [], `${scene}: background drawn over y ${y0.toFixed(1)}..${(y0 + h).toFixed(1)}`);
      for (let row = 0; row < picture.height; ++row) {
        const y = f.designY(row);
        if (y >= 0 && y <= 1024) assert.ok(!black.has(row), `${scene}: the area's row ${row} is black`);
      }
      if (y0 <= -320 && y0 + h >= 1344) assert.equal(black.size, 0, `${scene}: a bar on a background that bleeds`);
      else console.log(`# ${scene}: its background reaches y ${y0.toFixed(0)}..${(y0 + h).toFixed(0)}, ` +
                       `${black.size} black rows beyond it (the bleed box is y -320..1344)`);
      assert.deepEqual(s.errors, [], scene);
    } finally {
      await s.context.close();
    }
  }
});

test('on a phone touches land where things are drawn, and a touch on the bleed does nothing', async () => {
  const g = await open(phone, 3);
  try {
    await until(g.page, ' scene HelloWorld');
    await seconds(g.page, 1.5);
    // Off the area, on the bleed above and below it: no touch reaches the scene.
    let from = g.log.length;
    await tap(g, phone, 384, 1200);
    await tap(g, phone, 100, -150);
    assert.deepEqual(touchLines(g, from), []);
    // On the area, the scene's touch-ended line names the design point, at the corners too: to
    // the CSS pixel the page reports a touch in (768 / 390 design units here).
    const pixel = 768 / 390;
    for (const [x, y] of [[100, 900], [5, 1019], [763, 5]]) {
      from = g.log.length;
      await tap(g, phone, x, y);
      const lines = touchLines(g, from);
      assert.equal(lines.length, 1, `a tap at (${x}, ${y}): ${g.log.slice(from).join(' | ')}`);
      assert.ok(Math.abs(lines[0].x - x) <= pixel && Math.abs(lines[0].y - y) <= pixel,
                `a tap at (${x}, ${y}) landed at ${JSON.stringify(lines[0])}`);
    }
    // The play button where it is drawn, and the level selection's spa card.
    await tap(g, phone, 384, 175);
    await until(g.page, ' scene level_screen');
    await seconds(g.page, 0.6);
    await tap(g, phone, 194, 714);
    await until(g.page, ' scene spa_screen_playarea');
    await seconds(g.page, 1.0);
    await g.page.screenshot({path: path.join(shots, 'phone-touch-spa.png')});
    assert.deepEqual(g.errors, []);
  } finally {
    await g.context.close();
  }
});

test('a phone held sideways shows the turn-me picture and the game waits until it is upright', async () => {
  const sideways = {width: 844, height: 390};
  const g = await open(sideways, 3);
  try {
    await until(g.page, ' stand-in turn_me.png');
    await frames(g.page, 10);
    const t0 = await gameTime(g.page);
    await frames(g.page, 30);
    assert.equal(await gameTime(g.page), t0, 'no game time passes while it waits');
    const file = path.join(shots, 'phone-sideways.png');
    await g.page.screenshot({path: file});
    const p = readPng(fs.readFileSync(file));
    const at = (x, y) => Array.from(p.rgba.subarray((y * p.width + x) * 4, (y * p.width + x) * 4 + 3));
    const centre = at(p.width >> 1, (p.height >> 1) + 60);
    assert.ok(centre[0] > 200 && centre[2] > 150, `the picture's pink at the centre: ${centre}`);
    assert.deepEqual(at(20, 20), [0, 0, 0]);
    assert.deepEqual(at(p.width - 20, p.height - 20), [0, 0, 0]);
    // A touch while it waits does nothing.
    const from = g.log.length;
    await tap(g, sideways, 384, 512);
    assert.deepEqual(touchLines(g, from), []);

    await g.page.setViewportSize(phone);
    await until(g.page, ' stand-in none');
    await seconds(g.page, 0.5);
    assert.ok(await gameTime(g.page) > t0, 'the game goes on upright');
    await tap(g, phone, 384, 175);
    await until(g.page, ' scene level_screen');
    assert.deepEqual(g.errors, []);
  } finally {
    await g.context.close();
  }
});

test('a wide desktop window shows the area, the bleed beside it and bars beyond, which take no click', async () => {
  const wide = {width: 1280, height: 600};
  const g = await open(wide, 1, '?seed=1', false);
  try {
    await until(g.page, ' scene HelloWorld');
    await seconds(g.page, 1.5);
    const trace0 = (await trace(g.page)).length;
    assert.ok(!(await trace(g.page)).some(l => l.includes('stand-in')), 'a mouse window never waits to be turned');
    const f = fit(1280, 600);
    assert.deepEqual([f.left, f.width], [302, 675]);
    const file = path.join(shots, 'wide-window-menu.png');
    await g.page.screenshot({path: file});
    const p = readPng(fs.readFileSync(file));
    const at = (x, y) => Array.from(p.rgba.subarray((y * p.width + x) * 4, (y * p.width + x) * 4 + 3));
    assert.deepEqual(at(150, 300), [0, 0, 0], 'a bar on the left');
    assert.deepEqual(at(1130, 300), [0, 0, 0], 'a bar on the right');
    assert.notDeepEqual(at(640, 300), [0, 0, 0], 'the area');
    const click = async (x, y) => {
      await g.page.mouse.move(x, y);
      await g.page.mouse.down();
      await frames(g.page, 2);
      await g.page.mouse.up();
      await frames(g.page, 2);
    };
    let from = g.log.length;
    await click(150, 600 - 175 * f.s);  // on the bar, at the play button's height
    await click(f.toPixel(-100, 175).x, f.toPixel(-100, 175).y);  // on the bleed
    assert.deepEqual(touchLines(g, from), []);
    assert.ok(!(await trace(g.page)).slice(trace0).some(l => l.includes(' scene ')));
    const play = f.toPixel(384, 175);
    from = g.log.length;
    await click(play.x, play.y);
    await until(g.page, ' scene level_screen');
    assert.deepEqual(g.errors, []);
  } finally {
    await g.context.close();
  }
});
