// The offline copy: every file of the game is cached at the first visit and served from the
// cache after that. The build sets VERSION from a digest of the files, so a newer build
// replaces the old copy at the next visit.
const VERSION = 'quorvel-1';
const FILES = ['./', 'index.html', 'quorvel.js', 'quorvel.wasm', 'quorvel.data', 'manifest.webmanifest', 'icon.png'];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(VERSION).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k !== VERSION).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, {ignoreSearch: true}).then(hit => hit || fetch(event.request)));
});
