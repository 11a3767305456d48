// The page's service worker: it keeps one build of the page (its four files,
// the manifest and the icons) for play without a network. scripts/web-page.sh
// writes the build's hash and file list in; a new build is a new worker with a
// cache of its own, filled whole before it takes over, so that a page never
// gets an old .js with a new .wasm. Only these files are served from the
// cache; every other request (there are no saves among them: those live in
// IndexedDB) goes to the network as it would without a worker.
'use strict';
const build = '@BUILD@';
const files = @FILES@;
const cacheName = 'driftjump-' + build;
const scope = new URL(self.registration.scope);
const kept = new Set(files.map((name) => new URL(name, scope).pathname));

self.addEventListener('install', (event) => {
  // Fetched past the HTTP cache: a build's cache holds that build only.
  event.waitUntil(caches.open(cacheName).then((cache) =>
    cache.addAll(files.map((name) => new Request(new URL(name, scope), { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('driftjump-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// A page that has all its files asks a new build's worker to take over at
// once, so that its next load is the new build (see the page's shell).
self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== scope.origin) return;
  // The page's address may carry a query (its options); its files never do.
  const path = url.pathname === scope.pathname ? new URL('driftjump.html', scope).pathname : url.pathname;
  if (!kept.has(path)) return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(new URL(path, scope).href))
    .then((found) => found || fetch(request)));
});
