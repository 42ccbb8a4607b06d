// Keeps the site for use offline once it has been visited: every file it
// lists, fresh from the network when there is one, from the cache when not.
'use strict';
const CACHE = 'talvex-site';

// A page's address without its question (?lesson=…): one page, one entry.
const keyOf = (request) => {
  const url = new URL(request.url);
  return url.origin + url.pathname;
};

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => fetch('precache.json')
      .then((response) => response.json())
      .then((files) => cache.addAll(['./', ...files]))));
  self.skipWaiting();
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(keyOf(request), copy));
    }
    return response;
  }, () => caches.open(CACHE).then((cache) => cache.match(keyOf(request))).then(
      (cached) => cached || new Response('Talvex is offline and has not kept this file.',
                                         {status: 503, headers: {'Content-Type': 'text/plain'}}))));
});
