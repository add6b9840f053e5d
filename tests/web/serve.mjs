// Serves the web build on 127.0.0.1 as a static host should (node tests/web/serve.mjs
// build-web/www [PORT]; `make web`, the browser test and the benchmark start it):
// - a content-hashed file (name.0123456789.ext) is `Cache-Control: public, max-age=31536000,
//   immutable`; every other file (index.html, sw.js) is `no-cache` with an ETag, and a request
//   whose If-None-Match has it gets a 304;
// - where the build wrote NAME.br or NAME.gz beside a file, a request that accepts br (else gzip)
//   gets it with `Content-Encoding` and `Vary: Accept-Encoding`.
// Every answer is logged in server.requests: {path, status, encoding, bytes} (bytes of the body).
// A test can have a file refused: server.refuse.set('/name', n) answers its next n requests with
// 503 Service Unavailable.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import crypto from 'node:crypto';
import {fileURLToPath} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.pack': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json', '.txt': 'text/plain; charset=utf-8',
};
export const IMMUTABLE = 'public, max-age=31536000, immutable';
export const isHashed = name => /\.[0-9a-f]{10}\.[a-z0-9]+$/.test(name);

// Which of the encodings beside the file the request takes: 'br', 'gzip' or ''.
export function pickEncoding(acceptEncoding, has) {
  const accepted = new Map();
  for (const part of String(acceptEncoding || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const q = params.map(p => p.trim()).find(p => p.startsWith('q='));
    accepted.set(name, q ? Number(q.slice(2)) : 1);
  }
  const ok = e => (accepted.has(e) ? accepted.get(e) > 0 : accepted.has('*') && accepted.get('*') > 0);
  if (has.br && ok('br')) return 'br';
  if (has.gzip && ok('gzip')) return 'gzip';
  return '';
}

export function serve(root, port = 0) {
  const base = path.resolve(root);
  const requests = [];
  const etags = new Map();
  const etagOf = (file, stat) => {
    const key = `${file}:${stat.mtimeMs}:${stat.size}`;
    if (!etags.has(key)) etags.set(key, '"' + crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex').slice(0, 20) + '"');
    return etags.get(key);
  };
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(base, '.' + rel);
    const log = (status, encoding = '', bytes = 0) => requests.push({path: rel, status, encoding, bytes});
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      log(403);
      return;
    }
    let stat;
    try {
      stat = fs.statSync(file);
    } catch {
      stat = null;
    }
    if (!stat || !stat.isFile() || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(stat ? 405 : 404).end();
      log(stat ? 405 : 404);
      return;
    }
    if (server.refuse.get(rel) > 0) {
      server.refuse.set(rel, server.refuse.get(rel) - 1);
      res.writeHead(503, {'Cache-Control': 'no-store'}).end();
      log(503);
      return;
    }
    const headers = {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'};
    headers['Cache-Control'] = isHashed(path.basename(file)) ? IMMUTABLE : 'no-cache';
    const encoding = pickEncoding(req.headers['accept-encoding'],
                                  {br: fs.existsSync(file + '.br'), gzip: fs.existsSync(file + '.gz')});
    // One tag per representation: the file's digest, and the encoding it is sent in.
    const etag = etagOf(file, stat).replace(/"$/, encoding ? `-${encoding}"` : '"');
    headers.ETag = etag;
    if (fs.existsSync(file + '.br') || fs.existsSync(file + '.gz')) headers.Vary = 'Accept-Encoding';
    const inm = req.headers['if-none-match'];
    if (inm && inm.split(',').map(s => s.trim().replace(/^W\//, '')).includes(etag)) {
      res.writeHead(304, headers).end();
      log(304);
      return;
    }
    const body = fs.readFileSync(encoding === 'br' ? file + '.br' : encoding === 'gzip' ? file + '.gz' : file);
    if (encoding) headers['Content-Encoding'] = encoding;
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
    log(200, encoding, req.method === 'HEAD' ? 0 : body.length);
  });
  server.requests = requests;
  server.refuse = new Map();
  return new Promise(resolve => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = process.argv[2] || 'build-web/www';
  const server = await serve(root, Number(process.argv[3] || 8080));
  console.log(`quorvel: http://127.0.0.1:${server.address().port}/ (Ctrl-C ends)`);
}
