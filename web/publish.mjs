// Lays out the browser version's site from the linked game and the desktop build's assets:
//
//   node web/publish.mjs --out BUILD/out --assets build/assets --icons build/web-icons
//        --sounds build/content/wav --page web/page --diet BUILD/diet --www BUILD/www
//
// - The assets, exactly those the assets' manifest.tsv lists (and the recorded scene-pictures.txt
//   the engine reads), in packages by scene: the first scene's (the main menu's) first, then the
//   scenes in the order the recording saw them follow each other. A scene's package holds what
//   the recording saw it ask for and play, and the pictures the recording did not see that are
//   items of a row it did see (another number of the same name); the fonts, the particles and
//   whatever else is left go with the first scene, and the sounds no scene plays as an effect (the
//   music, which the game starts when it arrives) with the second. A scene waits for the
//   packages up to the last one that holds a file the recording saw it ask for or play (the
//   description screen, whose files all come with the main menu, waits for the menu's alone); a
//   scene the recording never saw waits for every package. A package left empty is not made.
// - A diet for a phone: pictures quantised by pngquant into palette PNGs (at a floor of quality;
//   a picture that cannot keep it, or would grow, stays as it was), sounds encoded by lame again
//   from their sources, mono at 22.05 kHz, at 32 kbps (the music too: a phone's speaker gives
//   no more). The
//   desktop keeps its own files as they are.
// - Content-hashed names for everything but index.html and sw.js (served immutable), the names
//   written into the page, the manifest and the worker; .br and .gz beside each file they shrink.
import fs from 'node:fs';
import path from 'node:path';
import crypto from 'node:crypto';
import zlib from 'node:zlib';
import {spawn} from 'node:child_process';
import {fileURLToPath} from 'node:url';

export const PICTURE_QUALITY = '80-98';
export const EFFECT_KBPS = 32;
export const MUSIC_KBPS = 32;

const sha = bytes => crypto.createHash('sha256').update(bytes).digest('hex');
export const hashedName = (name, bytes) => {
  const ext = path.extname(name);
  return `${name.slice(0, name.length - ext.length)}.${sha(bytes).slice(0, 10)}${ext}`;
};

// manifest.tsv: a header line, then NAME<TAB>KIND<TAB>...; the names and kinds in order.
export function readManifest(text) {
  const rows = text.split('\n').slice(1).filter(l => l.trim()).map(l => l.split('\t'));
  return rows.filter(r => r.length >= 2 && r[0]).map(([name, kind]) => ({name, kind}));
}

// scene-pictures.txt: start, scene, picture, effect and after lines (see the engine's load-ahead).
export function readRecording(text) {
  const rec = {start: '', scenes: new Map(), after: new Map()};
  let current = null;
  for (const line of text.split('\n')) {
    if (!line || line.startsWith('#')) continue;
    const [word, ...rest] = line.split('\t');
    if (word === 'start') rec.start = rest[0] || '';
    else if (word === 'scene') {
      current = {pictures: [], effects: []};
      rec.scenes.set(rest[0], current);
    } else if (word === 'picture' && current) current.pictures.push(rest[0]);
    else if (word === 'effect' && current) current.effects.push(rest[0]);
    else if (word === 'after') rec.after.set(rest[0], rest.slice(1));
  }
  return rec;
}

// The scenes in the order they are met: the start, then those seen after each, breadth first,
// then any other recorded scene.
export function sceneOrder(rec) {
  const order = [];
  const queue = rec.start ? [rec.start] : [];
  while (queue.length) {
    const s = queue.shift();
    if (order.includes(s)) continue;
    order.push(s);
    queue.push(...(rec.after.get(s) || []));
  }
  for (const s of rec.scenes.keys()) if (!order.includes(s)) order.push(s);
  return order;
}

// A name's row: the name with its numbers taken out ("Hair-3_Use.png" and "Hair-10_Use.png"
// are one row, "Hair 3_Penal.png" another).
const rowOf = name => name.replace(/[0-9]+/g, '#');

// The packages: [{name, scenes, files}], the first scene's first. `listed` is the manifest's
// rows; every listed file is in exactly one package (one package for all without a recording).
export function planPackages(listed, rec) {
  const order = sceneOrder(rec);
  const packages = order.map(s => ({name: s, scenes: [s], files: []}));
  const placed = new Map();
  const put = (name, i) => {
    if (placed.has(name)) return;
    placed.set(name, i);
    packages[i].files.push(name);
  };
  const exists = new Set(listed.map(f => f.name));
  const played = new Set();
  order.forEach((s, i) => {
    const seen = rec.scenes.get(s) || {pictures: [], effects: []};
    for (const f of [...seen.pictures, ...seen.effects]) if (exists.has(f)) put(f, i);
    seen.effects.forEach(e => played.add(e));
  });
  if (packages.length) {
    for (const f of listed)
      if (f.kind === 'font' || f.kind === 'licence' || f.kind === 'particles' || f.name.startsWith('particles/'))
        put(f.name, 0);
    // The music is heard only from the first touch (a browser allows no sound before it), and
    // starts when it arrives: it comes right behind the first scene.
    for (const f of listed) if (f.kind === 'sound' && !played.has(f.name)) put(f.name, Math.min(1, packages.length - 1));
  }
  // Rows: the first package that holds a name of the row.
  const rows = new Map();
  for (const [name, i] of placed) if (!rows.has(rowOf(name)) || rows.get(rowOf(name)) > i) rows.set(rowOf(name), i);
  for (const f of listed) if (!placed.has(f.name) && rows.has(rowOf(f.name))) put(f.name, rows.get(rowOf(f.name)));
  // What no recorded scene accounts for may be asked for anywhere (a toggled button's other
  // picture): it comes with the first scene.
  if (!packages.length) packages.push({name: 'all', scenes: [], files: []});
  for (const f of listed) if (!placed.has(f.name)) put(f.name, 0);
  return packages.filter((p, i) => i === 0 || p.files.length);
}

// What each recorded scene waits for: the index of the last package that holds one of the files
// it was seen to ask for or play (0 when it was seen with none).
export function sceneNeeds(packages, rec) {
  const at = new Map();
  packages.forEach((p, i) => p.files.forEach(f => at.set(f, i)));
  const needs = {};
  for (const [scene, seen] of rec.scenes)
    needs[scene] = Math.max(0, ...[...seen.pictures, ...seen.effects].filter(f => at.has(f)).map(f => at.get(f)));
  return needs;
}

// One package file: a little-endian 32-bit length, that many bytes of JSON {files: [[name,
// size], ...]}, then the files' bytes in that order.
export function packFiles(entries) {
  const head = Buffer.from(JSON.stringify({files: entries.map(e => [e.name, e.bytes.length])}));
  const len = Buffer.alloc(4);
  len.writeUInt32LE(head.length);
  return Buffer.concat([len, head, ...entries.map(e => e.bytes)]);
}

export function unpackFiles(buf) {
  const n = buf.readUInt32LE(0);
  const {files} = JSON.parse(buf.subarray(4, 4 + n).toString());
  let at = 4 + n;
  return files.map(([name, size]) => {
    const bytes = buf.subarray(at, at + size);
    at += size;
    return {name, bytes};
  });
}

function run(cmd, args) {
  return new Promise((resolve, reject) => {
    const p = spawn(cmd, args, {stdio: ['ignore', 'ignore', 'pipe']});
    let err = '';
    p.stderr.on('data', d => { err += d; });
    p.on('error', reject);
    p.on('close', code => resolve({code, err}));
  });
}

// Runs jobs `width` at a time.
async function pool(items, width, job) {
  const out = new Array(items.length);
  let next = 0;
  await Promise.all(Array.from({length: Math.min(width, items.length)}, async () => {
    while (next < items.length) {
      const i = next++;
      out[i] = await job(items[i]);
    }
  }));
  return out;
}

// A picture or sound on its diet, kept in `diet` by the digest of what it was made from.
async function dieted(name, original, opts) {
  const ext = path.extname(name).toLowerCase();
  let source = original, tool, args, key;
  if (ext === '.png') {
    key = sha(Buffer.concat([original, Buffer.from('pngquant ' + PICTURE_QUALITY)]));
    tool = 'pngquant';
    args = (inFile, out) => ['--quality=' + PICTURE_QUALITY, '--speed', '3', '--strip', '--skip-if-larger',
                             '--force', '--output', out, '--', inFile];
  } else if (ext === '.mp3') {
    const wav = path.join(opts.sounds, name.slice(0, -4) + '.wav');
    const fromWav = fs.existsSync(wav);
    source = fromWav ? fs.readFileSync(wav) : original;
    const kbps = opts.music.has(name) ? MUSIC_KBPS : EFFECT_KBPS;
    key = sha(Buffer.concat([source, Buffer.from(`lame ${kbps} ${fromWav}`)]));
    tool = 'lame';
    args = (inFile, out) => ['--quiet', ...(fromWav ? [] : ['--mp3input']), '-m', 'm', '--resample', '22.05',
                             '-b', String(kbps), inFile, out];
  } else {
    return original;
  }
  const cached = path.join(opts.diet, key + ext);
  if (fs.existsSync(cached)) return fs.readFileSync(cached);
  const work = fs.mkdtempSync(path.join(opts.diet, 'work-'));
  const tmpIn = path.join(work, 'in' + (tool === 'lame' && source !== original ? '.wav' : ext));
  fs.writeFileSync(tmpIn, source);
  const tmpOut = path.join(work, 'out' + ext);
  const {code, err} = await run(tool, args(tmpIn, tmpOut));
  let result = original;
  if (code === 0 && fs.existsSync(tmpOut)) result = fs.readFileSync(tmpOut);
  else if (!(tool === 'pngquant' && (code === 98 || code === 99)))
    throw new Error(`${tool} failed on ${name} (${code}): ${err.trim()}`);
  if (result.length > original.length) result = original;
  fs.writeFileSync(cached, result);
  fs.rmSync(work, {recursive: true, force: true});
  return result;
}

const TEXT = new Set(['.html', '.js', '.mjs', '.wasm', '.json', '.webmanifest', '.txt', '.svg', '.css']);

// .br and .gz beside a file: always for text and wasm, for others where they save a twentieth.
function compressBeside(file) {
  const bytes = fs.readFileSync(file);
  const br = zlib.brotliCompressSync(bytes, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                                                      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}});
  const gz = zlib.gzipSync(bytes, {level: 9});
  const text = TEXT.has(path.extname(file));
  if (text || br.length < 0.95 * bytes.length) fs.writeFileSync(file + '.br', br);
  if (text || gz.length < 0.95 * bytes.length) fs.writeFileSync(file + '.gz', gz);
}

export async function publish(o) {
  const listed = readManifest(fs.readFileSync(path.join(o.assets, 'manifest.tsv'), 'utf8'));
  const recFile = path.join(o.assets, 'scene-pictures.txt');
  const rec = fs.existsSync(recFile) ? readRecording(fs.readFileSync(recFile, 'utf8')) : readRecording('');
  if (fs.existsSync(recFile)) listed.push({name: 'scene-pictures.txt', kind: 'recording'});
  const packages = planPackages(listed, rec);
  const played = new Set([...rec.scenes.values()].flatMap(s => s.effects));
  const music = new Set(listed.filter(f => f.kind === 'sound' && !played.has(f.name)).map(f => f.name));

  fs.rmSync(o.www, {recursive: true, force: true});
  fs.mkdirSync(o.www, {recursive: true});
  fs.mkdirSync(o.diet, {recursive: true});
  const opts = {diet: o.diet, sounds: o.sounds || '', music};
  const sizes = {before: 0, after: 0};
  const written = [];
  const emit = (name, bytes) => {
    const file = hashedName(name, bytes);
    fs.writeFileSync(path.join(o.www, file), bytes);
    written.push(file);
    return file;
  };

  const index = [];
  for (const pkg of packages) {
    const entries = await pool(pkg.files, o.jobs || 3, async name => {
      const original = fs.readFileSync(path.join(o.assets, name));
      const bytes = await dieted(name, original, opts);
      sizes.before += original.length;
      sizes.after += bytes.length;
      return {name, bytes};
    });
    const bytes = packFiles(entries);
    index.push({file: emit(`assets-${pkg.name}.pack`, bytes), bytes: bytes.length, scenes: pkg.scenes,
                files: pkg.files.length});
  }
  // A scene is whole when the packages up to the last holding its files have arrived; one the
  // recording never saw waits for them all.
  const scenes = sceneNeeds(packages, rec);

  const js = fs.readFileSync(path.join(o.out, 'quorvel.js'));
  const wasm = fs.readFileSync(path.join(o.out, 'quorvel.wasm'));
  const wasmFile = emit('quorvel.wasm', wasm);
  const jsFile = emit('quorvel.js', js);
  const icons = {};
  for (const name of ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png'])
    icons[name] = emit(name, await dieted(name, fs.readFileSync(path.join(o.icons, name)), opts));
  const manifest = JSON.parse(fs.readFileSync(path.join(o.page, 'manifest.webmanifest'), 'utf8'));
  manifest.icons = [
    {src: icons['icon-192.png'], sizes: '192x192', type: 'image/png', purpose: 'any'},
    {src: icons['icon-512.png'], sizes: '512x512', type: 'image/png', purpose: 'any'},
    {src: icons['icon-maskable-512.png'], sizes: '512x512', type: 'image/png', purpose: 'maskable'},
  ];
  const manifestFile = emit('manifest.webmanifest', Buffer.from(JSON.stringify(manifest, null, 2) + '\n'));

  const site = {js: jsFile, wasm: wasmFile, packages: index.map(({file, bytes}) => ({file, bytes})), scenes,
                manifest: manifestFile, icon: icons['icon-192.png']};
  let html = fs.readFileSync(path.join(o.page, 'index.html'), 'utf8');
  html = html.replaceAll('%QUORVEL_SITE%', JSON.stringify(site)).replaceAll('%QUORVEL_JS%', jsFile)
    .replaceAll('%QUORVEL_MANIFEST%', manifestFile).replaceAll('%QUORVEL_ICON%', icons['icon-192.png'])
    .replaceAll('%QUORVEL_SPLASH%', 'data:image/png;base64,' + fs.readFileSync(path.join(o.www, icons['icon-192.png'])).toString('base64'));
  fs.writeFileSync(path.join(o.www, 'index.html'), html);
  // The worker knows the page's files and is named by them: a new build is a new worker.
  const files = ['./', ...written];
  const version = 'quorvel-' + sha(Buffer.from(html + written.join('\n'))).slice(0, 16);
  let sw = fs.readFileSync(path.join(o.page, 'sw.js'), 'utf8');
  sw = sw.replace("const VERSION = 'quorvel-1';", `const VERSION = '${version}';`)
    .replace('const FILES = [];', `const FILES = ${JSON.stringify(files)};`);
  fs.writeFileSync(path.join(o.www, 'sw.js'), sw);

  for (const f of fs.readdirSync(o.www)) compressBeside(path.join(o.www, f));
  fs.writeFileSync(path.join(o.www, 'site.json'), JSON.stringify({...site, packages: index, diet: sizes}, null, 2));
  return {site, index, sizes};
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const a = {};
  for (let i = 2; i < process.argv.length; i += 2) a[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
  for (const k of ['out', 'assets', 'icons', 'page', 'diet', 'www'])
    if (!a[k]) {
      console.error(`publish.mjs: --${k} is missing`);
      process.exit(2);
    }
  const {index, sizes} = await publish(a);
  const kb = n => (n / 1024).toFixed(0) + ' KB';
  for (const p of index) console.log(`  ${p.file}: ${p.files} files, ${kb(p.bytes)} (${p.scenes.join(', ') || 'the rest'})`);
  console.log(`  assets ${kb(sizes.before)} -> ${kb(sizes.after)} on their diet`);
}
