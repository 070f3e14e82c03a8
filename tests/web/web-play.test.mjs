// The browser build played with a finger: headless Chromium in a phone-sized portrait viewport
// with touch, the page served from localhost. The first visit must leave an installable game
// (a valid app manifest, a service worker controlling the page) within a first-visit download
// it reports. Then, with the network off, a reload starts the game from the offline copy: it
// taps START, draws squares on the draw area until earth is cast and the first level is won,
// and a second offline reload finds the saved level in the browser's storage. Back online, a
// second build of the site (one game file changed) must take over on the next visit, with the
// save kept and the old copy gone. Recorded templates, a damaged saved game and a bad address
// follow, and last a first visit over a slow phone's network and processor reports its times.
// The game's log on the console says what happened.
//
//   node web-play.test.mjs [site folder]      (default: build/web/site; the linked game beside it)
// Exit 0: passed; 1: failed; 77: skipped (no Chromium here), with the reason.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { Console, FindChromium, Finger, FirstPaint, FrameRate, Launch, PhoneContext, ReadyMs, SlowPhone, sleep } from './Browser.mjs';
import { Serve } from './StaticServer.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, '../../build/web/site'));
const SKIP = 77;

function Fail(why) {
  console.error(`web test: FAILED: ${why}`);
  process.exit(1);
}

const isReady = (l) => l.startsWith('ready:');
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;

// The names of the offline copies the page's origin holds.
const CacheNames = (page) => page.evaluate(() => caches.keys());

// A second build of the site: the same linked game with one game file changed, packed again.
function SecondBuild() {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'sigil-web-update-'));
  const assets = path.join(scratch, 'assets');
  fs.cpSync(path.join(here, '../../assets'), assets, { recursive: true });
  const changed = path.join(assets, 'scenes/Sample.json');
  fs.appendFileSync(changed, '\n');
  const second = path.join(scratch, 'site');
  execFileSync('node', [path.join(here, '../../scripts/web-site.mjs'), '--linked', path.join(site, '../linked'),
                        '--site', second, '--assets', assets, '--no-compress'], { stdio: ['ignore', 'ignore', 'inherit'] });
  return { scratch, site: second, version: JSON.parse(fs.readFileSync(`${second}-sizes.json`, 'utf8')).version };
}

const chromiumPath = FindChromium();
if (!chromiumPath) {
  console.log('web test: SKIPPED: no Chromium on PATH (install Debian\'s chromium or set SIGIL_CHROMIUM)');
  process.exit(SKIP);
}
for (const f of ['index.html', 'sigilcast.js', 'sigilcast.wasm', 'sigilcast.data', 'sw.js', 'manifest.webmanifest'])
  if (!fs.existsSync(path.join(site, f))) Fail(`${path.join(site, f)} is missing: build it with scripts/web.sh`);
const version = JSON.parse(fs.readFileSync(`${site}-sizes.json`, 'utf8')).version;

const server = await Serve(site);
let browser;
try {
  browser = await Launch(chromiumPath);
} catch (error) {
  server.close();
  console.log(`web test: SKIPPED: Chromium cannot run here (${error.message.split('\n')[0]})`);
  process.exit(SKIP);
}

let second = null;
try {
  const context = await PhoneContext(browser);
  const page = await context.newPage();
  const log = new Console(page);
  const cdp = await context.newCDPSession(page);

  // The first visit: the menu, an installable page, the offline copy, and what it all cost.
  server.Sent();
  const ready = log.Next(isReady, 30000);
  const kept = log.Next((l) => l.startsWith('offline: the game is kept'), 60000);
  const loadStarted = Date.now();
  await page.goto(server.url);
  const readyLine = await ready;
  if (!readyLine) Fail(`the main menu never showed; the page said:\n${log.lines.join('\n')}`);
  console.log(`web test: main menu ${Date.now() - loadStarted} ms after the page was asked for (${readyLine})`);
  if (!log.Has((l) => l === `build: ${version}`)) Fail(`the page is not build ${version}`);
  if (!log.Has((l) => l === 'saved level: 0')) Fail('a fresh browser should start at saved level 0');

  const manifest = await cdp.send('Page.getAppManifest');
  if (!manifest.url || !manifest.data) Fail('the page links no app manifest');
  if (manifest.errors.length) Fail(`the app manifest has errors: ${JSON.stringify(manifest.errors)}`);
  const app = JSON.parse(manifest.data);
  for (const [key, test] of [['name', (v) => v === 'Sigilcast'], ['short_name', (v) => !!v], ['start_url', (v) => !!v],
                             ['display', (v) => ['fullscreen', 'standalone'].includes(v)], ['orientation', (v) => v === 'portrait'],
                             ['theme_color', (v) => /^#[0-9a-f]{6}$/i.test(v)], ['background_color', (v) => /^#[0-9a-f]{6}$/i.test(v)]])
    if (!test(app[key])) Fail(`the app manifest's ${key} is ${JSON.stringify(app[key])}`);
  // Every icon is a PNG of the size it claims; browsers ask for 192 and 512.
  const icons = await page.evaluate((list) => Promise.all(list.map(async (icon) => {
    const bytes = new DataView(await (await fetch(icon.src)).arrayBuffer());
    const png = bytes.byteLength > 24 && bytes.getUint32(0) === 0x89504e47;
    return { claimed: icon.sizes, png, real: png ? `${bytes.getUint32(16)}x${bytes.getUint32(20)}` : '?' };
  })), app.icons || []);
  for (const icon of icons) if (!icon.png || icon.real !== icon.claimed) Fail(`an icon claims ${icon.claimed} but is ${icon.real}`);
  for (const size of ['192x192', '512x512']) if (!icons.some((i) => i.real === size)) Fail(`no ${size} icon`);
  if (!(await kept)) Fail(`the offline copy was never kept; the page said:\n${log.lines.join('\n')}`);
  await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 10000 })
    .catch(() => Fail('the service worker does not control the page'));
  // The test's browser profile is a private one, which no browser installs from; nothing else may stand in the way.
  const installErrors = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors
    .filter((e) => e.errorId !== 'in-incognito');
  if (installErrors.length) Fail(`the page cannot be installed: ${JSON.stringify(installErrors)}`);
  if (JSON.stringify(await CacheNames(page)) !== JSON.stringify([`sigilcast-${version}`]))
    Fail(`the offline copy is ${JSON.stringify(await CacheNames(page))}, not sigilcast-${version}`);
  const firstVisit = server.Sent();
  console.log(`web test: installable (${app.icons.length} icons), offline copy sigilcast-${version}; the first visit ` +
              `took ${kb(firstVisit.bytes)} in ${firstVisit.requests} answers (${JSON.stringify(firstVisit.encodings)})`);

  // No network: the page's DevTools say offline and the server answers nothing (the service
  // worker's own requests would still get through DevTools' switch); the game starts from the
  // offline copy and plays.
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  server.SetDown(true);
  const offlineReady = log.Next(isReady, 30000);
  await page.reload();
  const offlineLine = await offlineReady;
  if (!offlineLine) Fail(`with no network the menu never showed; the page said:\n${log.lines.join('\n')}`);
  console.log(`web test: offline, the menu in ${ReadyMs(offlineLine)} ms`);

  // Frames a second as this machine draws them (software WebGL on a busy machine can be slow).
  const { fps } = await FrameRate(page);
  const stepMs = Math.max(25, Math.ceil(1500 / Math.max(1, fps)));
  const steps = Math.max(4, Math.min(10, Math.floor(fps / 3)));
  console.log(`web test: ${fps} frames a second; squares of ${4 * steps} points, one every ${stepMs} ms`);
  const finger = new Finger(cdp, await page.locator('#canvas').boundingBox(), stepMs, steps);
  await sleep(300);
  await finger.Tap(0.5, 0.73);  // START
  const won = log.Next((l) => /^log: run: level 1 won/.test(l), 90000);
  let outcome = null;
  for (let attempt = 0; attempt < 40 && !outcome; ++attempt) {
    await sleep(700);
    await finger.Square(0.5, 0.8, 0.2);
    outcome = await Promise.race([won, sleep(1200).then(() => null)]);
    if (log.Has((l) => /^log: run: level 1 lost/.test(l))) Fail('the level was lost');
  }
  outcome = outcome || (await Promise.race([won, sleep(20000).then(() => null)]));
  if (!log.Has((l) => l === 'log: cast: EARTH')) Fail(`no earth cast; the page said:\n${log.lines.join('\n')}`);
  if (!log.Has((l) => l.startsWith('log: enemy died: '))) Fail('earth was cast but no enemy died');
  if (!outcome) Fail(`level 1 was not won; the page said:\n${log.lines.join('\n')}`);
  console.log(`web test: ${log.lines.filter((l) => l === 'log: cast: EARTH').length} earth casts, ` +
              `${log.lines.filter((l) => l.startsWith('log: enemy died: ')).length} enemies died, ${outcome.slice(5)}`);

  // The win is written back to the browser's storage; a reload must find it.
  const savedAfterWin = () => log.lines.slice(log.lines.findIndex((l) => /^log: run: level 1 won/.test(l))).includes('storage: saved');
  for (let waited = 0; !savedAfterWin() && waited < 10000; waited += 100) await sleep(100);
  if (!savedAfterWin()) Fail('the saved game was never written to the browser\'s storage');
  const again = log.Next((l) => l.startsWith('saved level: '), 30000);
  await page.reload();
  const saved = await again;
  if (saved !== 'saved level: 1') Fail(`after a reload the game says "${saved}", not "saved level: 1"`);
  console.log('web test: the saved level survived a reload, still offline');

  // Only the look for a newer build may try the network.
  const offlineAsked = server.Sent().refused.filter((url) => !url.startsWith('/build.json'));
  if (offlineAsked.length) Fail(`offline, the game still needed the server for ${offlineAsked.join(', ')}`);
  server.SetDown(false);
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

  // A new build: the next visit with the network takes it, the save stays, the old copy goes.
  // In a browser of its own, with this one's saved game put in its storage: after a spell with
  // no network, headless Chromium's worker updates at times wait for good.
  const savedGame = await page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = reject;
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/preferences.json');
      get.onsuccess = () => resolve(get.result ? Array.from(get.result.contents) : null);
      get.onerror = reject;
    };
  }));
  if (!savedGame) Fail('no saved game in the browser\'s storage after the win');
  const updateContext = await PhoneContext(browser);
  const updatePage = await updateContext.newPage();
  const updateLog = new Console(updatePage);
  const updateKept = updateLog.Next((l) => l.startsWith('offline: the game is kept'), 60000);
  await updatePage.goto(server.url);
  if (!(await updateKept)) Fail('the offline copy was never kept in a second browser');
  await updatePage.evaluate((bytes) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = reject;
    open.onsuccess = () => {
      const put = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA')
        .put({ timestamp: new Date(), mode: 33206, contents: new Uint8Array(bytes) }, '/data/preferences.json');
      put.onsuccess = resolve;
      put.onerror = reject;
    };
  }), savedGame);
  second = SecondBuild();
  server.SetRoot(second.site);
  const updated = updateLog.Next((l) => l === `build: ${second.version}`, 60000);
  const savedAfterUpdate = updateLog.Next((l) => l.startsWith('saved level: ') && updateLog.Has((b) => b === `build: ${second.version}`), 60000);
  await updatePage.goto(server.url);
  if (!(await updated)) Fail(`build ${second.version} was not taken on the next visit; the page said:\n${updateLog.lines.slice(-30).join('\n')}`);
  if ((await savedAfterUpdate) !== 'saved level: 1') Fail('the saved level did not survive the new build');
  let names = [];
  for (let waited = 0; waited < 10000; waited += 200) {
    names = await CacheNames(updatePage);
    if (names.length === 1 && names[0] === `sigilcast-${second.version}`) break;
    await sleep(200);
  }
  if (JSON.stringify(names) !== JSON.stringify([`sigilcast-${second.version}`])) Fail(`after the update the caches are ${JSON.stringify(names)}`);
  console.log(`web test: build ${second.version} took over on the next visit, the save kept, the old copy removed`);
  await updateContext.close();
  server.SetRoot(site);

  // Settings, then PRACTICE: a square drawn there is kept as the player's own earth stroke, in
  // the browser's storage.
  await sleep(300);
  await finger.Tap(0.185, 0.054);  // SETTINGS
  await sleep(300);
  await finger.Tap(0.5, 0.656);  // PRACTICE
  const keptStrokes = () => page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/data');
    open.onerror = () => resolve([]);
    open.onsuccess = () => {
      const keys = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      keys.onsuccess = () => resolve(keys.result.filter((k) => /^\/data\/strokes\/earth-\d+\.xml$/.test(k)));
      keys.onerror = () => resolve([]);
    };
  }));
  let practised = [];
  for (let attempt = 0; attempt < 6 && practised.length === 0; ++attempt) {
    await sleep(500);
    await finger.Square(0.5, 0.5, 0.2);
    await sleep(800);
    practised = await keptStrokes();
  }
  if (process.env.SIGIL_WEB_SHOT) await page.screenshot({ path: process.env.SIGIL_WEB_SHOT });
  if (practised.length === 0) Fail(`no practised stroke reached the browser's storage; the page said:\n${log.lines.join('\n')}`);
  console.log(`web test: practice kept ${practised[0]}`);

  // A link that names a level plays it for that visit only: the saved game keeps its level
  // (it used to be rewritten, so ?level=0 took a player back to the start).
  const visiting = log.Next((l) => l.startsWith('level for this visit: '), 30000);
  await page.goto(server.url + '?level=0');
  if ((await visiting) !== 'level for this visit: 0') Fail('?level=0 did not play level 0 for the visit');
  const afterVisit = log.Next((l) => l.startsWith('saved level: '), 30000);
  await page.goto(server.url);
  const keptLevel = await afterVisit;
  if (keptLevel !== 'saved level: 1') Fail(`after a visit with ?level=0 the game says "${keptLevel}", not "saved level: 1"`);
  console.log('web test: ?level=0 played level 0 and left the saved level at 1');

  // A stroke recorded as a template (?record=NAME) is a file in the saved game's folder, there
  // on the next visit too.
  const recordPage = await context.newPage();
  const recordLog = new Console(recordPage);
  const recordCdp = await context.newCDPSession(recordPage);
  const recordReady = recordLog.Next((l) => l.startsWith('ready:'), 30000);
  await recordPage.goto(server.url + '?record=web%20probe');
  if (!(await recordReady)) Fail('the page with ?record= never showed its menu');
  const recordFinger = new Finger(recordCdp, await recordPage.locator('#canvas').boundingBox(), stepMs, steps);
  await sleep(300);
  await recordFinger.Tap(0.5, 0.73);
  const storedTemplates = () => recordPage.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/data');
    open.onerror = () => resolve([]);
    open.onsuccess = () => {
      const keys = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      keys.onsuccess = () => resolve(keys.result.filter((k) => /\/web probe-.*\.xml$/.test(k)));
      keys.onerror = () => resolve([]);
    };
  }));
  let stored = [];
  for (let attempt = 0; attempt < 10 && stored.length === 0; ++attempt) {
    await sleep(700);
    await recordFinger.Square(0.5, 0.8, 0.2);
    await sleep(800);
    stored = await storedTemplates();
  }
  if (stored.length === 0) Fail(`no recorded template reached the browser's storage; the page said:\n${recordLog.lines.join('\n')}`);
  await recordPage.reload();
  if ((await storedTemplates()).length < stored.length) Fail('the recorded templates were gone after a reload');
  console.log(`web test: ${stored.length} recorded template(s) kept, e.g. ${stored[0]}`);

  // A damaged saved game in the browser's storage: the game starts from the beginning, says so
  // on the console and keeps the bad file aside, as on desktop.
  await recordPage.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = reject;
    open.onsuccess = () => {
      const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      const put = store.put({ timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode('{"PREF_CURRENT') },
                            '/data/preferences.json');
      put.onsuccess = resolve;
      put.onerror = reject;
    };
  }));
  const damaged = recordLog.Next((l) => l.startsWith('saved level: '), 30000);
  await recordPage.goto(server.url);
  if ((await damaged) !== 'saved level: 0') Fail('a damaged saved game should start at saved level 0');
  const complaint = recordLog.lines.find((l) => /preferences/.test(l) && /bad-/.test(l));
  if (!complaint) Fail(`the damaged saved game was not reported; the page said:\n${recordLog.lines.join('\n')}`);
  console.log(`web test: a damaged saved game is set aside: ${complaint}`);

  // A bad setting in the address stops the page with the reason, as a bad option stops the program.
  const badPage = await context.newPage();
  await badPage.goto(server.url + '?level=abc');
  await badPage.waitForFunction(() => /cannot start/.test(document.getElementById('status').textContent), null,
                                { timeout: 30000 }).catch(() => Fail('?level=abc did not stop the page with a reason'));
  console.log(`web test: ${await badPage.locator('#status').textContent()}`);

  // A first visit on a slow phone: the loading screen at once, then the menu. The times are
  // figures (tests/web/web-figures.mjs takes medians); this machine's load makes them vary.
  const slow = await PhoneContext(browser);
  const slowPage = await slow.newPage();
  const slowLog = new Console(slowPage);
  await SlowPhone(await slow.newCDPSession(slowPage));
  const slowReady = slowLog.Next(isReady, 60000);
  await slowPage.goto(server.url);
  const slowPaint = await FirstPaint(slowPage);
  const slowLine = await slowReady;
  if (!slowLine) Fail(`on a slow phone the menu never showed; the page said:\n${slowLog.lines.join('\n')}`);
  console.log(`web test: on a slow phone (1.6 Mbit/s, 150 ms, processor 4x slower): loading screen at ${slowPaint} ms, ` +
              `menu at ${ReadyMs(slowLine)} ms (aims: 1000 and 4000)`);
  console.log('web test: passed');
} finally {
  await browser.close();
  server.close();
  if (second) fs.rmSync(second.scratch, { recursive: true, force: true });
}
