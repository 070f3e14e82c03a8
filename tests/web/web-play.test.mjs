// The browser build played with a finger: headless Chromium in a phone-sized portrait viewport
// with touch, the page served from localhost. It taps START, draws squares on the draw area until
// earth is cast and the first level is won, then reloads and checks the saved level came back
// from the browser's storage. The game's log on the console says what happened.
//
//   node web-play.test.mjs [site folder]      (default: build/web/site)
// Exit 0: passed; 1: failed; 77: skipped (no Chromium here), with the reason.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { Serve } from './StaticServer.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, '../../build/web/site'));
const SKIP = 77;

function FindChromium() {
  if (process.env.SIGIL_CHROMIUM) return process.env.SIGIL_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  return null;
}

function Fail(why) {
  console.error(`web test: FAILED: ${why}`);
  process.exit(1);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Everything the page printed, and a way to wait for a line.
class Console {
  constructor(page) {
    this.lines = [];
    this.waiters = [];
    page.on('console', (message) => this.Add(message.text()));
    page.on('pageerror', (error) => this.Add(`pageerror: ${error.message}`));
  }
  Add(line) {
    this.lines.push(line);
    if (process.env.SIGIL_WEB_VERBOSE) console.log(`  page: ${line}`);
    this.waiters = this.waiters.filter((w) => !(w.test(line) && (w.resolve(line), true)));
  }
  Has(test) {
    return this.lines.some(test);
  }
  // The first line from now on that passes `test`, or null after `ms`.
  Next(test, ms) {
    return new Promise((resolve) => {
      const timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== waiter);
        resolve(null);
      }, ms);
      const waiter = { test, resolve: (line) => (clearTimeout(timer), resolve(line)) };
      this.waiters.push(waiter);
    });
  }
}

// Touches go in through the DevTools protocol, as a phone's touch screen would send them.
class Finger {
  // `stepMs`: time between two points of a stroke, at least a frame and a half, so every frame
  // sees the finger a little further on however slowly the machine draws.
  // `steps`: points per side of a square, fewer on a slow machine so a stroke still takes a
  // finger's second or two.
  constructor(cdp, box, stepMs = 25, steps = 10) {
    this.cdp = cdp;
    this.box = box;
    this.stepMs = stepMs;
    this.steps = steps;
  }
  At(fx, fy) {
    return { x: this.box.x + fx * this.box.width, y: this.box.y + fy * this.box.height, id: 0 };
  }
  async Send(type, point) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [point] : [] });
  }
  async Tap(fx, fy) {
    await this.Send('touchStart', this.At(fx, fy));
    await sleep(80);
    await this.Send('touchEnd');
  }
  // A square traced corner to corner, paced like a finger so every frame sees a new point.
  async Square(cx, cy, half) {
    const aspect = this.box.width / this.box.height;
    const corners = [[-1, -1], [1, -1], [1, 1], [-1, 1], [-1, -1]].map(([x, y]) => [cx + x * half, cy + y * half * aspect]);
    await this.Send('touchStart', this.At(...corners[0]));
    for (let side = 0; side < 4; ++side) {
      const [ax, ay] = corners[side], [bx, by] = corners[side + 1];
      for (let step = 1; step <= this.steps; ++step) {
        const t = step / this.steps;
        await sleep(this.stepMs);
        await this.Send('touchMove', this.At(ax + (bx - ax) * t, ay + (by - ay) * t));
      }
    }
    await sleep(40);
    await this.Send('touchEnd');
  }
}

const chromiumPath = FindChromium();
if (!chromiumPath) {
  console.log('web test: SKIPPED: no Chromium on PATH (install Debian\'s chromium or set SIGIL_CHROMIUM)');
  process.exit(SKIP);
}
for (const f of ['index.html', 'sigilcast.js', 'sigilcast.wasm', 'sigilcast.data'])
  if (!fs.existsSync(path.join(site, f))) Fail(`${path.join(site, f)} is missing: build it with scripts/web.sh`);

const server = await Serve(site);
let browser;
try {
  browser = await chromium.launch({
    executablePath: chromiumPath,
    args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
} catch (error) {
  server.close();
  console.log(`web test: SKIPPED: Chromium cannot run here (${error.message.split('\n')[0]})`);
  process.exit(SKIP);
}

try {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 1,
                                             isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const log = new Console(page);
  const cdp = await context.newCDPSession(page);

  const ready = log.Next((l) => l.startsWith('ready:'), 30000);
  const loadStarted = Date.now();
  await page.goto(server.url);
  const readyLine = await ready;
  if (!readyLine) Fail(`the main menu never showed; the page said:\n${log.lines.join('\n')}`);
  console.log(`web test: main menu ${Date.now() - loadStarted} ms after the page was asked for (${readyLine})`);
  if (!log.Has((l) => l === 'saved level: 0')) Fail('a fresh browser should start at saved level 0');

  // Frames a second as this machine draws them (software WebGL on a busy machine can be slow).
  const fps = await page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const tick = () => (++frames, performance.now() - start < 1000 ? requestAnimationFrame(tick) : resolve(frames));
    requestAnimationFrame(tick);
  }));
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
  console.log('web test: the saved level survived a reload');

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
  let kept = [];
  for (let attempt = 0; attempt < 6 && kept.length === 0; ++attempt) {
    await sleep(500);
    await finger.Square(0.5, 0.5, 0.2);
    await sleep(800);
    kept = await keptStrokes();
  }
  if (process.env.SIGIL_WEB_SHOT) await page.screenshot({ path: process.env.SIGIL_WEB_SHOT });
  if (kept.length === 0) Fail(`no practised stroke reached the browser's storage; the page said:\n${log.lines.join('\n')}`);
  console.log(`web test: practice kept ${kept[0]}`);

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
  console.log('web test: passed');
} finally {
  await browser.close();
  server.close();
}
