// The game kept for offline and instant visits: every file of this build is cached when the
// service worker installs; the hashed files (their names change with their content) come from
// the cache, the page and the manifest from the network when it answers (a revalidation: 304)
// and from the cache when it does not. A new build's worker takes over and drops older caches.
'use strict';
const version = '{{version}}';
const files = {{precache}};
const cacheName = 'skein-runner-' + version;
const hashed = /\.[0-9a-f]{12}\.[a-z]+$/;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('skein-runner-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  if (hashed.test(url.pathname)) {
    event.respondWith(caches.match(request).then((cached) => cached || fetch(request)));
    return;
  }
  const key = request.mode === 'navigate' ? new URL('./', location.href).href : request;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(cacheName).then((cache) => cache.put(key, copy));
    }
    return response;
  }).catch(() => caches.match(key, { ignoreSearch: true }).then((cached) => cached || Response.error())));
});
