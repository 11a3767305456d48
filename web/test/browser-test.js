// Plays the browser build in Debian's Chromium at a phone's size, through
// puppeteer-core: bash scripts/web.sh test (or node browser-test.js DIR, DIR
// holding driftjump.html). CHROMIUM names another browser binary;
// DRIFTJUMP_SHOT=FILE keeps a screenshot of the game in play.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { test, before, after } = require('node:test');
const puppeteer = require('puppeteer-core');

const pageDir = path.resolve(process.argv[2] || path.join(__dirname, '../../build/web/src/app/web'));
// A phone's screen in CSS pixels, at 3 screen pixels a CSS pixel. The tests
// that play at length draw 1 pixel a CSS pixel: Chromium's software GL fills
// 3 x 3 as many at some 5 frames a second on 2 cores.
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const lowDensity = { ...phone, deviceScaleFactor: 1 };
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };

let server;
let base;
let browser;
let profile;

// The build folder on a port of the loopback address.
function serve() {
  return new Promise((resolve) => {
    const s = http.createServer((request, response) => {
      const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
      const file = path.join(pageDir, path.normalize(name));
      if (!file.startsWith(pageDir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        response.writeHead(name === '/favicon.ico' ? 204 : 404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                                'Cache-Control': 'no-store' });
      fs.createReadStream(file).pipe(response);
    });
    s.listen(0, '127.0.0.1', () => resolve(s));
  });
}

// A page at a phone's size whose errors and console are kept.
async function phonePage(context = browser.defaultBrowserContext(), viewport = phone) {
  const page = await context.newPage();
  await page.emulate({ viewport, userAgent: (await browser.userAgent()).replace('Headless', '') + ' Mobile' });
  page.problems = [];
  page.log = [];
  page.on('pageerror', (error) => page.problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    page.log.push(message.text());
    if (message.type() === 'error') page.problems.push(`console error: ${message.text()}`);
  });
  page.on('requestfailed', (request) => page.problems.push(`request failed: ${request.url()}`));
  return page;
}

async function open(page, query = '') {
  await page.goto(`${base}/driftjump.html${query}`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.driftjump && window.driftjump.firstFrameMs !== null, { timeout: 30000 });
}

const summary = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._driftjump_summary())));

// The middle of a UI element in CSS pixels of the page, or null while it is
// not on the screen.
async function element(page, name) {
  return page.evaluate((wanted) => {
    const bytes = new TextEncoder().encode(wanted + '\0');
    const at = Module._malloc(bytes.length);
    Module.HEAPU8.set(bytes, at);
    const text = Module.UTF8ToString(Module._driftjump_element(at));
    Module._free(at);
    if (!text) return null;
    const [x, y] = text.split(' ').map(Number);
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return { x: box.left + (x * box.width) / canvas.width, y: box.top + (y * box.height) / canvas.height };
  }, name);
}

async function until(page, what, check, timeout = 60000) {
  const start = Date.now();
  for (;;) {
    const s = await summary(page);
    if (check(s)) return s;
    if (Date.now() - start > timeout) assert.fail(`${what}: not within ${timeout / 1000} s; last summary ${JSON.stringify(s)}`);
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}

// How many distinct colours a PNG shows, counted over a grid of points in a
// 2D canvas of `page` (a page of its own would hide the game's tab).
async function colours(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const seen = new Set();
    for (let y = 0; y < image.height; y += 8) {
      for (let x = 0; x < image.width; x += 8) {
        const [r, g, b] = context.getImageData(x, y, 1, 1).data;
        seen.add((r << 16) | (g << 8) | b);
      }
    }
    return seen.size;
  }, png.toString('base64'));
}

before(async () => {
  assert.ok(fs.existsSync(path.join(pageDir, 'driftjump.html')), `no driftjump.html in ${pageDir}`);
  server = await serve();
  base = `http://127.0.0.1:${server.address().port}`;
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'driftjump-chromium-'));
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

test('the page fills a phone screen upright, sharp, and a touch on Play starts the game and the sound', async () => {
  const page = await phonePage();
  // A phone's browser starts sound only at a gesture; headless Chromium does
  // not hold it back, so here every new audio context starts suspended.
  await page.evaluateOnNewDocument(() => {
    const Original = window.AudioContext;
    window.AudioContext = class extends Original {
      constructor(...args) {
        super(...args);
        this.suspend();
      }
    };
  });
  await open(page);
  const layout = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return { css: [box.width, box.height], pixels: [canvas.width, canvas.height], scrollable:
             document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth };
  });
  assert.deepEqual(layout.css, [phone.width, phone.height]);
  assert.deepEqual(layout.pixels, [phone.width * 3, phone.height * 3], 'one canvas pixel per screen pixel');
  assert.equal(layout.scrollable, false);

  const sound = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  assert.equal(await sound(), 'suspended', 'no sound before a gesture');
  // The start panel comes after the loading screen.
  let play = null;
  for (let i = 0; i < 120 && !play; ++i) {
    await new Promise((resolve) => setTimeout(resolve, 250));
    play = await element(page, 'resumeBtn');
  }
  assert.ok(play, 'the play button shows');
  await page.touchscreen.tap(play.x, play.y);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 10000 });
  for (let i = 0; i < 100 && (await element(page, 'resumeBtn')); ++i) await new Promise((resolve) => setTimeout(resolve, 100));
  assert.equal(await element(page, 'resumeBtn'), null, 'the start panel has gone');

  // A rotation to landscape letterboxes the portrait canvas, and the game follows.
  await page.setViewport({ ...phone, width: phone.height, height: phone.width });
  await page.waitForFunction(() => document.getElementById('canvas').height === 390 * 3, { timeout: 10000 });
  const turned = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return [canvas.getBoundingClientRect().width, canvas.width, canvas.height];
  });
  assert.ok(Math.abs(turned[0] - (phone.width * 9) / 16) < 1, `a 9:16 column, not ${turned[0]} wide`);
  assert.equal(turned[1], Math.floor(turned[0] * 3));
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the bot lands jumps, a hidden page pauses, and the best score is there after a reload', async () => {
  const page = await phonePage(browser.defaultBrowserContext(), lowDensity);
  await open(page, '?autoplay=1&autoplay-miss=0.3&seed=3');
  const firstFrame = await page.evaluate(() => window.driftjump.firstFrameMs);
  await until(page, 'three landings', (s) => s.landings >= 3, 60000);
  const shot = await page.screenshot();
  if (process.env.DRIFTJUMP_SHOT) fs.writeFileSync(process.env.DRIFTJUMP_SHOT, shot);
  assert.ok((await colours(page, shot)) >= 20, 'the screenshot shows the game, not a blank frame');
  const played = await until(page, 'a run ended with a score', (s) => s.topScore > 0, 120000);
  // Pushed by the save itself, before anything hides the page.
  await page.waitForFunction(() => Module.driftjumpStorage.pushes >= 1, { timeout: 5000 });

  // The page as a hidden tab: the game pauses at once, before another frame
  // (a hidden tab has none), and plays on when shown.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    return JSON.parse(Module.UTF8ToString(Module._driftjump_summary()));
  }, hidden);
  const hidden = await setHidden(true);
  assert.equal(hidden.paused, true);
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.equal((await summary(page)).frames, hidden.frames, 'no frame while hidden');
  await setHidden(false);
  await until(page, 'frames again once shown', (s) => !s.paused && s.frames > hidden.frames + 10, 20000);

  await page.goto('about:blank');
  await open(page);
  const reloaded = await until(page, 'the progress loaded', (s) => s.frames > 1);
  assert.ok(reloaded.topScore >= played.topScore, `best score ${played.topScore} kept, found ${reloaded.topScore}`);
  assert.deepEqual(page.problems, []);

  const again = await page.evaluate(() => window.driftjump.firstFrameMs);
  console.log(`figures: first frame ${Math.round(firstFrame)} ms after navigation (${Math.round(again)} ms reloaded); ` +
              `script time per frame ${played.scriptMsMean} ms mean, ${played.scriptMsWorst} ms worst (frame ${played.scriptMsWorstFrame}) over ` +
              `${played.frames} frames; ${played.landings} landings; best score ${played.topScore}, kept after reload`);
  await page.close();
});

test('a browser that refuses IndexedDB plays on and says progress will not be kept', async () => {
  const context = await browser.createBrowserContext();
  const page = await phonePage(context, lowDensity);
  await page.evaluateOnNewDocument(() => {
    IDBFactory.prototype.open = () => {
      throw new DOMException('refused for this test', 'SecurityError');
    };
  });
  await open(page);
  const note = await page.evaluate(() => {
    const n = document.getElementById('storage');
    return { shown: !n.hidden, text: n.textContent, storage: window.driftjump.storage };
  });
  assert.equal(note.storage.kept, false);
  assert.ok(note.shown && /will not be kept/.test(note.text), note.text);
  await until(page, 'the game plays on', (s) => s.frames > 60, 30000);
  assert.ok(page.log.some((line) => /keeps no data for this page/.test(line)), 'the game logs it too');
  page.problems = page.problems.filter((p) => !/refused for this test/.test(p));
  assert.deepEqual(page.problems, []);
  await context.close();
});
