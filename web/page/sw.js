// The offline copy. The page's own downloads are kept as they come: what passes through the
// worker is put in the cache on its way, and what the page fetched before the worker was there
// it hands over once the game has arrived (the worker takes those from the browser's HTTP
// cache, where the content-hashed files are immutable), so nothing is fetched twice. The page
// itself is asked for anew each visit (revalidated, a 304 when it has not changed) and the cache
// answers when there is no network. The build sets VERSION and FILES from the site's files: a
// new build is a new worker, whose cache replaces the old one at the next visit.
const VERSION = 'quorvel-1';
const FILES = [];

self.addEventListener('install', () => self.skipWaiting());

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k !== VERSION).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

const inScope = url => url.origin === self.location.origin;
const pageOf = url => new URL('./', self.registration.scope).href === url.href ? new URL('index.html', url) : url;

// What the page fetched before the worker could see it: taken from the HTTP cache (only-if-cached
// does not ask the server); what is not there (the manifest, which a browser may never have
// asked for) is fetched now, for the first time.
self.addEventListener('message', event => {
  const urls = (event.data && event.data.keep) || [];
  event.waitUntil(caches.open(VERSION).then(cache => Promise.all(urls.map(async u => {
    const url = new URL(u, self.registration.scope);
    const key = pageOf(new URL(url.origin + url.pathname));
    if (!inScope(url) || await cache.match(key)) return;
    let r = await fetch(new Request(url, {cache: 'only-if-cached', mode: 'same-origin'})).catch(() => null);
    if (!r || !r.ok) r = await fetch(url).catch(() => null);
    if (r && r.ok) await cache.put(key, r);
  }))));
});

const ours = url => FILES.some(f => pageOf(new URL(f, self.registration.scope)).href === url.href);

self.addEventListener('fetch', event => {
  const req = event.request;
  const url = new URL(req.url);
  if (req.method !== 'GET' || !inScope(url)) return;
  const key = pageOf(new URL(url.origin + url.pathname));
  if (req.mode === 'navigate' || key.pathname.endsWith('/index.html')) {
    // The page: asked for anew (a 304 when it has not changed), the copy when offline.
    event.respondWith(fetch(req).then(r => {
      if (r.ok) {
        const copy = r.clone();
        caches.open(VERSION).then(c => c.put(key, copy));
      }
      return r;
    }).catch(() => caches.match(key).then(hit => hit || Response.error())));
    return;
  }
  if (!ours(key)) return;
  // The build's immutable files: the copy first, else the network, kept on the way.
  event.respondWith(caches.open(VERSION).then(async cache => {
    const hit = await cache.match(key);
    if (hit) return hit;
    const r = await fetch(req);
    if (r.ok) cache.put(key, r.clone());
    return r;
  }));
});
