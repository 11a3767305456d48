// What the browser tests share: the build served by web/serve.py on a port
// of the loopback address (stopped and started again on the same port for
// play without a network), Debian's Chromium and Firefox ESR through
// puppeteer-core, and the game's page as seen from a test. SERVE_LOG=FILE
// keeps the server's request log.
'use strict';
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '../..');

// web/serve.py on `port` (0: any free one), once it listens.
function startServer(dir, port) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(root, 'web/serve.py'), dir, String(port)],
                        { stdio: ['ignore', 'pipe', 'pipe'] });
    let said = '';
    child.stdout.on('data', (chunk) => {
      said += chunk;
      const found = /127\.0\.0\.1:(\d+)\//.exec(said);
      if (found) resolve({ child, port: Number(found[1]) });
    });
    if (process.env.SERVE_LOG) child.stderr.pipe(require('node:fs').createWriteStream(process.env.SERVE_LOG, { flags: 'a' }));
    else child.stderr.resume();
    child.on('exit', (code) => reject(new Error(`web/serve.py ended (${code}) before it listened: ${said}`)));
  });
}

async function serve(dir) {
  let running = await startServer(dir, 0);
  const server = {
    base: `http://127.0.0.1:${running.port}`,
    // No server: the page's requests fail as without a network.
    async stop() {
      if (!running) return;
      const { child } = running;
      running = null;
      await new Promise((resolve) => {
        child.once('exit', resolve);
        child.kill();
      });
    },
    async start() {
      if (!running) running = await startServer(dir, Number(new URL(server.base).port));
    },
    close() {
      if (running) running.child.kill();
      running = null;
    },
  };
  return server;
}

// Debian's Chromium (software GL) or Firefox ESR (WebDriver BiDi; no WebGL
// headless here, so the game draws with its fallback renderer), each on a
// fresh profile. CHROMIUM and FIREFOX name other binaries.
async function launch(engine) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `driftjump-${engine}-`));
  let browser;
  if (engine === 'chrome') {
    const args = ['--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    browser = await puppeteer.launch({ browser: 'chrome', executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                       headless: true, userDataDir: profile, args });
  } else {
    browser = await puppeteer.launch({ browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
                                       headless: true, userDataDir: profile, protocol: 'webDriverBiDi',
                                       extraPrefsFirefox: { 'browser.shell.checkDefaultBrowser': false } });
  }
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page whose errors and console are kept.
async function watched(context, viewport) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.problems = [];
  page.log = [];
  page.on('pageerror', (error) => page.problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    page.log.push(message.text());
    if (message.type() === 'error') page.problems.push(`console error: ${message.text()}`);
  });
  return page;
}

async function open(page, base, query = '') {
  await page.goto(`${base}/driftjump.html${query}`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.driftjump && window.driftjump.firstFrameMs !== null, { timeout: 60000, polling: 100 });
}

const summary = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._driftjump_summary())));

async function until(page, what, check, timeout = 60000) {
  const start = Date.now();
  for (;;) {
    const s = await summary(page);
    if (check(s)) return s;
    if (Date.now() - start > timeout) assert.fail(`${what}: not within ${timeout / 1000} s; last summary ${JSON.stringify(s)}`);
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}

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

async function waitFor(page, name, timeout = 30000) {
  const start = Date.now();
  for (;;) {
    const at = await element(page, name);
    if (at) return at;
    if (Date.now() - start > timeout) assert.fail(`${name} not on the screen within ${timeout / 1000} s`);
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}

// The page as a hidden or shown tab, as far as the page can tell.
function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    return JSON.parse(Module.UTF8ToString(Module._driftjump_summary()));
  }, hidden);
}

// How many distinct colours a PNG shows in the rectangle `box` of its
// pixels, counted over a grid of points in a 2D canvas of `page` (a page of
// its own would hide the game's tab).
async function colours(page, png, box = null) {
  return page.evaluate(async (data, area) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const r = area || { x: 0, y: 0, width: image.width, height: image.height };
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(r.x, r.y, r.width, r.height).data;
    const seen = new Set();
    for (let y = 0; y < r.height; y += 8) {
      for (let x = 0; x < r.width; x += 8) {
        const i = (y * r.width + x) * 4;
        seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      }
    }
    return seen.size;
  }, png.toString('base64'), box);
}

module.exports = { serve, launch, watched, open, summary, until, element, waitFor, setHidden, colours };
