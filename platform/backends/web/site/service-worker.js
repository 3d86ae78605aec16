// Keeps the site in the browser's cache, so that it starts without a network once loaded. The
// cache is named after the build (scripts/build-web.sh), so that a new build replaces it whole.
'use strict';
const CACHE = 'lexivant-@VERSION@';
const FILES = ['./', 'index.html', 'page.js', 'page.css', 'lexivant.js', 'lexivant.wasm',
               'manifest.webmanifest', 'icons/lexivant-32.png', 'icons/lexivant-48.png',
               'icons/lexivant-128.png', 'icons/lexivant-256.png', 'icons/lexivant.svg'];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES))
                    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k.startsWith('lexivant-') && k !== CACHE)
                                  .map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's own options (?clock=...) do not make another page.
  event.respondWith(caches.match(request, {ignoreSearch: true})
                      .then(cached => cached || fetch(request)));
});
