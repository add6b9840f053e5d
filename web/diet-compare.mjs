// Every scene before and after the browser version's diet, side by side: the demo tour played
// headless by the desktop game twice, once on the desktop's assets and once on the assets the
// web packages hold (unpacked), and the screenshots of each scene joined into one picture.
//
//   node web/diet-compare.mjs [build-web/www] [docs/web]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {spawnSync} from 'node:child_process';
import {fileURLToPath} from 'node:url';
import {unpackFiles} from './publish.mjs';
import {readPng} from '../tests/web/png.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const www = path.resolve(process.argv[2] || path.join(root, 'build-web/www'));
const docs = path.resolve(process.argv[3] || path.join(root, 'docs/web'));
const work = path.join(root, 'build/web-diet');
const SCENES = [['main-menu', '01-main-menu.png'], ['level-selection', '02-level-selection.png'], ['spa', '03-spa.png'],
                ['makeup', '04-makeup.png'], ['dressup', '06-dressup-dress.png'], ['photo-view', '07-photo-view.png']];

// The web's assets, out of their packages.
const site = JSON.parse(fs.readFileSync(path.join(www, 'site.json'), 'utf8'));
const dieted = path.join(work, 'assets');
fs.rmSync(work, {recursive: true, force: true});
for (const p of site.packages)
  for (const {name, bytes} of unpackFiles(fs.readFileSync(path.join(www, p.file)))) {
    fs.mkdirSync(path.dirname(path.join(dieted, name)), {recursive: true});
    fs.writeFileSync(path.join(dieted, name), bytes);
  }

function tour(assets, dir) {
  fs.mkdirSync(dir, {recursive: true});
  const r = spawnSync(path.join(root, 'build/quorvel'), ['--headless', '--seed', '1', '--assets', assets, '--script',
    path.join(root, 'scripts/demo.script'), '--save-dir', path.join(dir, 'save'), '--log', path.join(dir, 'log.txt')],
  {cwd: dir, stdio: 'inherit'});
  if (r.status !== 0) throw new Error(`the tour on ${assets} ended with ${r.status}`);
  return path.join(dir, 'build/screenshots');
}
const before = tour(path.join(root, 'build/assets'), path.join(work, 'before'));
const after = tour(dieted, path.join(work, 'after'));

// Two RGBA pictures of one size side by side, 16 px apart, as an RGB PNG.
function sideBySide(a, b) {
  const gap = 16, w = a.width * 2 + gap, h = a.height;
  const rows = Buffer.alloc((w * 3 + 1) * h, 255);
  for (let y = 0; y < h; ++y) {
    const row = y * (w * 3 + 1);
    rows[row] = 0;
    for (const [pic, x0] of [[a, 0], [b, a.width + gap]])
      for (let x = 0; x < pic.width; ++x) {
        const s = (y * pic.width + x) * 4, d = row + 1 + (x0 + x) * 3;
        rows[d] = pic.rgba[s];
        rows[d + 1] = pic.rgba[s + 1];
        rows[d + 2] = pic.rgba[s + 2];
      }
  }
  const crcTable = Array.from({length: 256}, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const chunk = (type, body) => {
    const out = Buffer.alloc(12 + body.length);
    out.writeUInt32BE(body.length, 0);
    out.write(type, 4, 'latin1');
    body.copy(out, 8);
    let c = 0xffffffff;
    for (const byte of out.subarray(4, 8 + body.length)) c = crcTable[(c ^ byte) & 255] ^ (c >>> 8);
    out.writeUInt32BE((c ^ 0xffffffff) >>> 0, 8 + body.length);
    return out;
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0);
  ihdr.writeUInt32BE(h, 4);
  ihdr[8] = 8;
  ihdr[9] = 2;
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', ihdr),
                        chunk('IDAT', zlib.deflateSync(rows, {level: 9})), chunk('IEND', Buffer.alloc(0))]);
}

fs.mkdirSync(docs, {recursive: true});
for (const [name, shot] of SCENES) {
  const a = readPng(fs.readFileSync(path.join(before, shot))), b = readPng(fs.readFileSync(path.join(after, shot)));
  let diff = 0;
  for (let i = 0; i < a.rgba.length; i += 4)
    diff += Math.abs(a.rgba[i] - b.rgba[i]) + Math.abs(a.rgba[i + 1] - b.rgba[i + 1]) + Math.abs(a.rgba[i + 2] - b.rgba[i + 2]);
  const out = path.join(docs, `diet-${name}.png`);
  fs.writeFileSync(out, sideBySide(a, b));
  console.log(`${out}: mean difference ${(diff / (a.rgba.length / 4 * 3)).toFixed(2)} of 255 per channel`);
}
