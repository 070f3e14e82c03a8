// The browser build's figures, measured in headless Chromium on this machine: each file's size
// raw, gzip and brotli; what a first visit transfers (the offline copy's install included); the
// loading screen's first paint and the menu, plain and on a slow phone (1.6 Mbit/s, 150 ms,
// processor 4x slower), medians of five fresh visits; the menu with no network from the offline
// copy; and frames a second at 360 x 640 with the game's own frame time. With --baseline naming
// another build's site, its fresh visits and frame rate are measured too, visit for visit in
// turn with this build's, so both see the machine alike.
//
//   node tests/web/web-figures.mjs [site] [--baseline SITE] [--runs N]
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { Console, FindChromium, FirstPaint, FrameRate, Launch, PhoneContext, ReadyMs, SlowPhone, sleep } from './Browser.mjs';
import { Serve } from './StaticServer.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const argv = process.argv.slice(2);
const option = (name) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : undefined);
const site = path.resolve(argv.find((a, i) => !a.startsWith('--') && !argv[i - 1]?.startsWith('--')) ||
                          path.join(here, '../../build/web/site'));
const baseline = option('--baseline') && path.resolve(option('--baseline'));
const runs = Number(option('--runs') || 5);
const median = (list) => [...list].sort((a, b) => a - b)[list.length >> 1];
const kb = (n) => (n / 1024).toFixed(1);
const isReady = (l) => l.startsWith('ready:');

const chromiumPath = FindChromium();
if (!chromiumPath) {
  console.error('figures: no Chromium on PATH (install Debian\'s chromium or set SIGIL_CHROMIUM)');
  process.exit(2);
}
const sizes = JSON.parse(fs.readFileSync(`${site}-sizes.json`, 'utf8'));
console.log(`figures: build ${sizes.version}; file sizes in KB (raw, gzip, brotli)`);
for (const f of sizes.files)
  console.log(`  ${f.name.padEnd(22)} ${kb(f.raw).padStart(8)} ${f.gzip ? kb(f.gzip).padStart(8) : '       -'} ${f.brotli ? kb(f.brotli).padStart(8) : '       -'}`);

const server = await Serve(site);
const browser = await Launch(chromiumPath);

// One fresh visit: no offline copy, nothing in the browser's cache.
async function Visit(slow) {
  const context = await PhoneContext(browser);
  const page = await context.newPage();
  const log = new Console(page);
  if (slow) await SlowPhone(await context.newCDPSession(page));
  const ready = log.Next(isReady, 60000);
  await page.goto(server.url);
  const paint = await FirstPaint(page);
  const menu = ReadyMs(await ready);
  await context.close();
  return { paint, menu };
}

try {
  // First visit: until the offline copy is kept, and a moment for the browser's own requests.
  {
    const context = await PhoneContext(browser);
    const page = await context.newPage();
    const log = new Console(page);
    server.Sent();
    const kept = log.Next((l) => l.startsWith('offline: the game is kept'), 60000);
    await page.goto(server.url);
    if (!(await kept)) throw new Error('the offline copy was never kept');
    await sleep(2000);
    const sent = server.Sent();
    console.log(`figures: first visit ${kb(sent.bytes)} KB in ${sent.requests} answers ${JSON.stringify(sent.encodings)}`);

    // With no network, from the offline copy.
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    server.SetDown(true);
    const offline = [];
    for (let i = 0; i < runs; ++i) {
      const ready = log.Next(isReady, 30000);
      await page.reload();
      offline.push(ReadyMs(await ready));
    }
    server.SetDown(false);
    console.log(`figures: offline start, menu at ${median(offline)} ms (median of ${runs}: ${offline.join(', ')})`);
    await context.close();
  }

  // Fresh visits, plain and slow, this build and the baseline in turn.
  const builds = [['this build', site], ...(baseline ? [['baseline', baseline]] : [])];
  for (const slow of [false, true]) {
    const visits = Object.fromEntries(builds.map(([name]) => [name, []]));
    for (let i = 0; i < runs; ++i) {
      for (const [name, folder] of builds) {
        server.SetRoot(folder);
        visits[name].push(await Visit(slow));
      }
    }
    server.SetRoot(site);
    for (const [name, list] of Object.entries(visits))
      console.log(`figures: ${slow ? 'slow phone' : 'plain     '}, ${name.padEnd(10)}: loading screen at ${median(list.map((v) => v.paint))} ms, ` +
                  `menu at ${median(list.map((v) => v.menu))} ms (median of ${runs}; menus ${list.map((v) => v.menu).join(', ')})`);
  }

  // Frame rate on the menu at 360 x 640, this build and the baseline in turn.
  const rates = Object.fromEntries(builds.map(([name]) => [name, []]));
  for (let round = 0; round < 3; ++round) {
    for (const [name, folder] of builds) {
      server.SetRoot(folder);
      const context = await PhoneContext(browser);
      await context.route('**/sw.js*', (route) => route.abort());  // each build fresh from the server
      const page = await context.newPage();
      const log = new Console(page);
      const ready = log.Next(isReady, 60000);
      await page.goto(server.url);
      await ready;
      await sleep(500);
      rates[name].push(await FrameRate(page, 3000));
      await context.close();
    }
  }
  for (const [name, list] of Object.entries(rates))
    console.log(`figures: ${name.padEnd(10)} at 360 x 640: ${median(list.map((r) => r.fps))} frames a second, ` +
                `the game's frame ${median(list.map((r) => r.frameMs)).toFixed(2)} ms (median of 3 runs of 3 s)`);
} finally {
  await browser.close();
  server.close();
}
