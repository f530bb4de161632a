// Keeps the page's files for use without a network. The build puts the list
// of files and the cache's name, which changes with every deployment, in
// front of this file. A new deployment is installed on the next visit with a
// network; it replaces the kept files and takes over at once.
'use strict';

// Every file but the page has its content's hash in its name: the copy the
// browser has just downloaded for the page is the right one, and is taken
// from the browser's cache rather than downloaded again.
self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(kCacheName)
      .then((cache) => cache.addAll(kFiles))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(names.filter((name) => name !== kCacheName).map((name) => caches.delete(name))),
      )
      .then(() => self.clients.claim()),
  );
});

// The page itself comes from the network while there is one, so that a new
// deployment shows at once, and from the cache without one. Every other file
// has its content's hash in its name: a kept copy is always the right one.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  if (request.mode === 'navigate') {
    event.respondWith(
      fetch(request).catch(() =>
        caches.match('./', { cacheName: kCacheName }).then((page) => page || Response.error()),
      ),
    );
    return;
  }
  event.respondWith(caches.match(request).then((kept) => kept || fetch(request)));
});
