// What the browser test and the figures script share: Debian's Chromium started headless with
// software WebGL, a phone-sized touch page, the page's console as a list of lines to wait on,
// a finger that taps and draws through the DevTools protocol, and the slow phone's network and
// processor.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function FindChromium() {
  if (process.env.SIGIL_CHROMIUM) return process.env.SIGIL_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  return null;
}

export function Launch(executablePath) {
  return chromium.launch({
    executablePath,
    args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
}

// A phone's portrait screen at one pixel per point, with touch.
export function PhoneContext(browser) {
  return browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
}

// A slow mobile link (about 1.6 Mbit/s down, 750 kbit/s up, 150 ms of latency) and a processor
// four times slower than this machine's.
export async function SlowPhone(cdp) {
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150,
                                                       downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
}

// When the page first painted (its loading screen), in ms after it started.
export function FirstPaint(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const find = () => performance.getEntriesByType('paint').find((e) => e.name === 'first-contentful-paint');
    const poll = () => (find() ? resolve(Math.round(find().startTime)) : setTimeout(poll, 20));
    poll();
  }));
}

// Everything the page printed, and a way to wait for a line.
export class Console {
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

// The ms after the page started at which the game drew its first frame, from its "ready:" line.
export const ReadyMs = (line) => Number(/first frame (\d+) ms/.exec(line || '')?.[1] ?? NaN);

// Touches go in through the DevTools protocol, as a phone's touch screen would send them.
export class Finger {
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

// Frames a second as this machine draws them (software WebGL on a busy machine can be slow), and
// the median time the game's own frame took (simulation and drawing calls), over `ms`.
export function FrameRate(page, ms = 1000) {
  return page.evaluate((ms) => new Promise((resolve) => {
    const spent = [];
    let began = 0;
    const was = [Module.preMainLoop, Module.postMainLoop];
    Module.preMainLoop = () => { began = performance.now(); };
    Module.postMainLoop = () => { spent.push(performance.now() - began); };
    let frames = 0;
    const start = performance.now();
    const tick = () => {
      ++frames;
      if (performance.now() - start < ms) return requestAnimationFrame(tick);
      [Module.preMainLoop, Module.postMainLoop] = was;
      spent.sort((a, b) => a - b);
      resolve({ fps: Math.round(frames * 1000 / (performance.now() - start)), frameMs: spent[spent.length >> 1] ?? NaN });
    };
    requestAnimationFrame(tick);
  }), ms);
}
