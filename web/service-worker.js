// Keeps every file of the game, so after the first visit it starts with no network at all.
// scripts/web.sh fills in the list of files and the version (a digest of their contents), so a
// new build replaces the old copy as a whole.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'pemmo-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('pemmo-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  // Nothing ever leaves the page's own origin.
  if (url.origin !== self.location.origin) {
    event.respondWith(Response.error());
    return;
  }
  // The page's address carries its options (a replay, say): the page itself is one file.
  const key = url.pathname.endsWith('/') ? url.pathname + 'index.html' : url.pathname;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key, {ignoreSearch: true}))
    .then((hit) => hit || fetch(event.request)));
});
