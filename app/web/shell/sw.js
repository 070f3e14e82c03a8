// The game's offline copy: every file of one build in a cache named for that build's version
// (made from the files' contents when the site is packed). The page puts in what it downloaded
// itself; installing fetches the rest past the browser's HTTP cache. The page asks a waiting new build to take over (it then reloads), and
// taking over deletes the caches of older builds. Requests are answered from the cache first,
// so a visit with no network starts the game as fast as one with it.
const VERSION = {{VERSION}};
const FILES = {{FILES}};
const CACHE = 'sigilcast-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(FILES.map((f) =>
    cache.match(f).then((hit) => hit || cache.add(new Request(f, { cache: 'reload' })))))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('sigilcast-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
  else if (event.data === 'version' && event.source) event.source.postMessage({ version: VERSION });
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page with any address settings (?level=3) is the same page.
  const lookup = request.mode === 'navigate' ? caches.match('./', { cacheName: CACHE })
                                             : caches.match(request, { cacheName: CACHE, ignoreSearch: true });
  event.respondWith(lookup.then((hit) => hit || fetch(request)));
});
