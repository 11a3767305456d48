// Plays the browser build in Debian's Chromium and Firefox ESR through
// puppeteer-core: bash scripts/web.sh test (or node browser-test.js DIR, DIR
// holding driftjump.html). DRIFTJUMP_BROWSERS=chrome (or firefox) runs one
// engine; CHROMIUM and FIREFOX name other binaries; DRIFTJUMP_SHOT=FILE keeps
// a screenshot of the game in play, DRIFTJUMP_APP_SHOT=FILE one of the app
// as Chromium reports it (its manifest, service worker and kept files).
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { describe, test, before, after } = require('node:test');
const { serve, launch, watched, open, summary, until, element, waitFor, setHidden, colours } = require('./pages');

const pageDir = path.resolve(process.argv[2] || path.join(__dirname, '../../build/web/src/app/web'));
// A phone's screen in CSS pixels, at 3 screen pixels a CSS pixel. The tests
// that play at length draw 1 pixel a CSS pixel: Chromium's software GL fills
// 2 x 2 as many (the page's most) at some 5 frames a second on 2 cores.
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const lowDensity = { ...phone, deviceScaleFactor: 1 };
const pageFiles = ['driftjump.html', 'driftjump.js', 'driftjump.wasm', 'driftjump.data'];
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let server;

before(async () => {
  assert.ok(fs.existsSync(path.join(pageDir, 'driftjump.html')), `no driftjump.html in ${pageDir}`);
  server = await serve(pageDir);
});

after(() => server && server.close());

// Either engine: tabs of the game in one browser share one save folder, and
// the tab in front writes it.
function twoTabs(get) {
  test('two tabs: the one in front writes, the other reads the folder before it plays on, and a third finds the best', async () => {
    const { browser } = get();
    const context = await browser.createBrowserContext();
    const tab = async (query = '') => {
      const page = await watched(context, lowDensity);
      await open(page, server.base, query);
      return page;
    };
    const writer = (page) => page.evaluate(() => Module.driftjumpStorage.writer);

    // B opened first and sent to the back.
    const b = await tab();
    await b.waitForFunction(() => window.driftjump.writer === true, { timeout: 10000, polling: 100 });
    await setHidden(b, true);
    // A plays in front and saves a best.
    const a = await tab('?autoplay=1&autoplay-miss=0.4&seed=3');
    await a.waitForFunction(() => window.driftjump.writer === true, { timeout: 10000, polling: 100 });
    await setHidden(a, false);  // in front, whatever tab the browser shows
    const played = await until(a, 'a run in A ended with a score', (s) => s.topScore > 0, 120000);
    await a.waitForFunction((n) => Module.driftjumpStorage.pushes >= n, { timeout: 10000, polling: 100 }, 1);

    // A second tab shown beside the writer plays without saving and says so.
    const c = await tab();
    await c.waitForFunction(() => window.driftjump.writer === false && !document.getElementById('writer').hidden,
                            { timeout: 10000, polling: 100 });
    assert.equal(await c.evaluate(() => Module.driftjumpStorage.pushes), 0);
    await c.close();

    // B comes to the front: it reads A's saves before it plays on, and what it
    // writes from then on holds them.
    await setHidden(a, true);
    await b.bringToFront();
    await setHidden(b, false);
    await b.waitForFunction(() => window.driftjump.writer === true, { timeout: 10000, polling: 100 });
    const shown = await until(b, 'B took in A\'s saves', (s) => s.topScore >= played.topScore, 10000);
    assert.equal(await writer(a), false);
    const pushes = await b.evaluate(() => Module.driftjumpStorage.pushes);
    await b.evaluate(() => Module.driftjumpStorage.sync());
    await b.waitForFunction((n) => Module.driftjumpStorage.pushes > n, { timeout: 10000, polling: 100 }, pushes);
    const problems = [...a.problems, ...b.problems];
    await a.close();
    await b.close();

    const d = await tab();
    const fresh = await until(d, 'the progress loaded', (s) => s.frames > 1);
    assert.ok(fresh.topScore >= played.topScore, `best score ${played.topScore} kept, found ${fresh.topScore}`);
    assert.equal(fresh.stars, shown.stars, 'the stars too');
    assert.deepEqual([...problems, ...d.problems], []);
    await context.close();
  });

  test('a bad value in the query is named on the page and costs only its own option', async () => {
    const { browser } = get();
    const context = await browser.createBrowserContext();
    const page = await watched(context, lowDensity);
    await open(page, server.base, '?autoplay=1&seed=abc&runs=-1');
    const note = await page.evaluate(() => {
      const n = document.getElementById('query');
      return { shown: !n.hidden, text: n.textContent };
    });
    assert.ok(note.shown, 'the note shows');
    assert.match(note.text, /--seed: abc/);
    assert.match(note.text, /--runs: -1/);
    assert.ok(page.log.some((line) => /bad value for --seed: abc/.test(line)), 'and the console says it');
    await until(page, 'the bot plays: autoplay stood', (s) => s.landings >= 1, 60000);
    assert.deepEqual(page.problems, []);
    await context.close();
  });
}

describe('Chromium', { skip: !enabled('chrome') }, () => {
  let chromium;
  before(async () => {
    chromium = await launch('chrome');
  });
  after(() => chromium && chromium.close());

  // A page at a phone's size, as a phone's browser names itself.
  async function phonePage(context, viewport = phone) {
    const page = await watched(context, viewport);
    await page.emulate({ viewport, userAgent: (await chromium.browser.userAgent()).replace('Headless', '') + ' Mobile' });
    return page;
  }

  test('the page fills a phone screen upright, sharp, and a touch on Play starts the game and the sound', async () => {
    const context = await chromium.browser.createBrowserContext();
    const page = await phonePage(context);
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
    await open(page, server.base);
    const layout = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      return { css: [box.width, box.height], pixels: [canvas.width, canvas.height], webgl: window.driftjump.webgl, scrollable:
               document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth };
    });
    assert.deepEqual(layout.css, [phone.width, phone.height]);
    assert.equal(layout.webgl, true, 'software GL gives WebGL');
    assert.deepEqual(layout.pixels, [phone.width * 2, phone.height * 2], 'two canvas pixels a CSS pixel, the most');
    assert.equal(layout.scrollable, false);

    const sound = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    assert.equal(await sound(), 'suspended', 'no sound before a gesture');
    const play = await waitFor(page, 'resumeBtn');
    await page.touchscreen.tap(play.x, play.y);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 10000, polling: 100 });
    for (let i = 0; i < 100 && (await element(page, 'resumeBtn')); ++i) await pause(100);
    assert.equal(await element(page, 'resumeBtn'), null, 'the start panel has gone');

    // A rotation to landscape letterboxes the portrait canvas, and the game follows.
    await page.setViewport({ ...phone, width: phone.height, height: phone.width });
    await page.waitForFunction(() => document.getElementById('canvas').height === 390 * 2, { timeout: 10000, polling: 100 });
    const turned = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return [canvas.getBoundingClientRect().width, canvas.width, canvas.height];
    });
    assert.ok(Math.abs(turned[0] - (phone.width * 9) / 16) < 1, `a 9:16 column, not ${turned[0]} wide`);
    assert.equal(turned[1], Math.floor(turned[0] * 2));
    assert.deepEqual(page.problems, []);
    await context.close();
  });

  test('the bot lands jumps, a hidden page pauses, and the best score is there after a reload', async () => {
    const context = await chromium.browser.createBrowserContext();
    const page = await phonePage(context, lowDensity);
    await open(page, server.base, '?autoplay=1&autoplay-miss=0.3&seed=3');
    const firstFrame = await page.evaluate(() => window.driftjump.firstFrameMs);
    await until(page, 'three landings', (s) => s.landings >= 3, 60000);
    const shot = await page.screenshot();
    if (process.env.DRIFTJUMP_SHOT) fs.writeFileSync(process.env.DRIFTJUMP_SHOT, shot);
    assert.ok((await colours(page, shot)) >= 20, 'the screenshot shows the game, not a blank frame');
    // A run in play keeps the screen on; a hidden (paused) page does not.
    await page.waitForFunction(() => window.driftjump.wake.wanted === true, { timeout: 10000, polling: 100 });
    const played = await until(page, 'a run ended with a score', (s) => s.topScore > 0, 120000);
    // Pushed by the save itself, before anything hides the page.
    await page.waitForFunction(() => Module.driftjumpStorage.pushes >= 1, { timeout: 5000, polling: 100 });

    // The page as a hidden tab: the game pauses at once, before another frame
    // (a hidden tab has none), and plays on when shown.
    const hidden = await setHidden(page, true);
    assert.equal(hidden.paused, true);
    assert.equal(await page.evaluate(() => window.driftjump.wake.wanted), false, 'the screen may sleep');
    await pause(500);
    assert.equal((await summary(page)).frames, hidden.frames, 'no frame while hidden');
    await setHidden(page, false);
    await until(page, 'frames again once shown', (s) => !s.paused && s.frames > hidden.frames + 10, 20000);

    await page.goto('about:blank');
    await open(page, server.base);
    const reloaded = await until(page, 'the progress loaded', (s) => s.frames > 1);
    assert.ok(reloaded.topScore >= played.topScore, `best score ${played.topScore} kept, found ${reloaded.topScore}`);
    assert.deepEqual(page.problems, []);
    assert.ok(!page.log.some((line) => /writer thread/.test(line)), 'the writer thread is no news at an ordinary start');

    const again = await page.evaluate(() => window.driftjump.firstFrameMs);
    console.log(`figures: first frame ${Math.round(firstFrame)} ms after navigation (${Math.round(again)} ms reloaded); ` +
                `script time per frame ${played.scriptMsMean} ms mean, ${played.scriptMsWorst} ms worst (frame ${played.scriptMsWorstFrame}) over ` +
                `${played.frames} frames; ${played.landings} landings; best score ${played.topScore}, kept after reload`);
    await context.close();
  });

  test('a browser that refuses IndexedDB plays on and says progress will not be kept', async () => {
    const context = await chromium.browser.createBrowserContext();
    const page = await phonePage(context, lowDensity);
    await page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = () => {
        throw new DOMException('refused for this test', 'SecurityError');
      };
    });
    await open(page, server.base);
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

  test('the page speaks the language of ?lang= and the game agrees', async () => {
    const context = await chromium.browser.createBrowserContext();
    const page = await phonePage(context, lowDensity);
    await open(page, server.base, '?lang=de');
    await page.waitForFunction(() => window.driftjump.told, { timeout: 10000, polling: 100 });
    const shown = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      told: window.driftjump.told,
      title: document.getElementById('fullscreen').title,
    }));
    assert.deepEqual(shown, { lang: 'de', told: 'de', title: 'Vollbild' });
    assert.deepEqual(page.problems, []);
    await context.close();
  });

  test('the page installs as an app and, after one visit, loads and plays with no network', async () => {
    // Not a context of its own: those are incognito, where nothing installs.
    const context = chromium.browser.defaultBrowserContext();
    const page = await phonePage(context, lowDensity);
    await open(page, server.base);
    const client = await page.createCDPSession();
    const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await client.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const app = JSON.parse(manifest.data);
    assert.equal(app.orientation, 'portrait');
    assert.ok(app.icons.some((icon) => icon.purpose === 'maskable' && icon.sizes === '512x512'));
    const worker = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      const names = (await caches.keys()).filter((name) => name.startsWith('driftjump-'));
      const kept = await (await caches.open(names[0])).keys();
      return { scope: registration.scope, script: registration.active.scriptURL, state: registration.active.state,
               caches: names, kept: kept.map((request) => new URL(request.url).pathname.slice(1)) };
    });
    assert.equal(worker.caches.length, 1, 'one build kept');
    for (const file of pageFiles) assert.ok(worker.kept.includes(file), `${file} kept`);
    if (process.env.DRIFTJUMP_APP_SHOT) await appShot(context, manifest, installabilityErrors, worker);

    await server.stop();
    try {
      await page.goto('about:blank');
      await open(page, server.base, '?autoplay=1&seed=4');
      await until(page, 'it plays with no server', (s) => s.landings >= 1, 60000);
      assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
    } finally {
      await server.start();
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('a new build replaces the kept one whole, from the load after the one that fetched it', async () => {
    // A build of its own, on another port (another origin), to change.
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'driftjump-build-'));
    for (const name of fs.readdirSync(pageDir)) {
      if (fs.statSync(path.join(pageDir, name)).isFile()) fs.copyFileSync(path.join(pageDir, name), path.join(copy, name));
    }
    const other = await serve(copy);
    const page = await phonePage(chromium.browser.defaultBrowserContext(), lowDensity);
    const build = () => page.evaluate(() => (document.querySelector('meta[name=build]') || {}).content || 'first');
    // Headless Chromium's software GL puts the worker's jobs off for as
    // long as the game draws: each page here stops its frames once it plays.
    const load = async () => {
      await page.goto('about:blank');
      await open(page, other.base);
      await page.evaluate(() => Module._driftjump_hold(1));
    };
    try {
      await load();
      await page.evaluate(() => navigator.serviceWorker.ready);
      // The next build: another page, and so another worker.
      const change = (name, edit) => {
        const file = path.join(copy, name);
        fs.writeFileSync(file, edit(fs.readFileSync(file, 'utf8')));
        for (const suffix of ['.gz', '.br']) fs.rmSync(file + suffix);
      };
      change('driftjump.html', (text) => text.replace('<title>', '<meta name="build" content="next"><title>'));
      change('driftjump-sw.js', (text) => text.replace(/const build = '([^']*)'/, "const build = '$1-next'"));
      await load();
      assert.equal(await build(), 'first', 'the kept build, whole, while the next is fetched');
      await page.waitForFunction(async () => {
        const names = (await caches.keys()).filter((name) => name.startsWith('driftjump-'));
        return names.length === 1 && names[0].endsWith('-next');
      }, { timeout: 30000, polling: 200 });
      await load();
      assert.equal(await build(), 'next');
      assert.deepEqual(page.problems, []);
    } finally {
      await page.close();
      other.close();
      fs.rmSync(copy, { recursive: true, force: true });
    }
  });

  twoTabs(() => chromium);
});

describe('Firefox', { skip: !enabled('firefox') }, () => {
  let firefox;
  before(async () => {
    firefox = await launch('firefox');
  });
  after(() => firefox && firefox.close());

  test('the fallback renderer fills the canvas at 3 pixels a point, and a touch on Play lands on Play', async () => {
    const context = await firefox.browser.createBrowserContext();
    const page = await watched(context, phone);
    await open(page, server.base);
    const layout = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      return { css: [box.width, box.height], pixels: [canvas.width, canvas.height], webgl: window.driftjump.webgl };
    });
    assert.deepEqual(layout.css, [phone.width, phone.height]);
    const density = layout.webgl ? 2 : 1;
    assert.deepEqual(layout.pixels, [phone.width * density, phone.height * density]);
    const play = await waitFor(page, 'resumeBtn');
    // The bottom right quarter of the screen shows the game too.
    const shot = await page.screenshot();
    const quarter = { x: (phone.width * 3) / 2, y: (phone.height * 3) / 2, width: (phone.width * 3) / 2, height: (phone.height * 3) / 2 };
    assert.ok((await colours(page, shot, quarter)) >= 20, 'the bottom right quarter is drawn');
    await page.touchscreen.tap(play.x, play.y);
    for (let i = 0; i < 100 && (await element(page, 'resumeBtn')); ++i) await pause(100);
    assert.equal(await element(page, 'resumeBtn'), null, 'the start panel has gone');
    assert.deepEqual(page.problems, []);
    await context.close();
  });

  twoTabs(() => firefox);
});

function enabled(engine) {
  return (process.env.DRIFTJUMP_BROWSERS || 'chrome,firefox').split(',').includes(engine);
}

// The app as Chromium reports it, for the README: its manifest, the icons,
// the service worker and the files it keeps.
async function appShot(context, manifest, errors, worker) {
  const page = await context.newPage();
  await page.setViewport({ width: 1100, height: 720 });
  const app = JSON.parse(manifest.data);
  const icons = app.icons.map((icon) =>
    `<figure><img src="data:image/png;base64,${fs.readFileSync(path.join(pageDir, icon.src)).toString('base64')}" width="96" height="96" style="${icon.purpose === 'maskable' ? 'border-radius:50%' : ''}">` +
    `<figcaption>${icon.sizes} ${icon.purpose}</figcaption></figure>`).join('');
  const rows = (pairs) => pairs.map(([k, v]) => `<tr><th>${k}</th><td>${v}</td></tr>`).join('');
  await page.setContent(`<!doctype html><style>
      body { font: 15px system-ui, sans-serif; margin: 24px; background: #f4f4f8; color: #1b1b29 }
      h1 { font-size: 20px } h2 { font-size: 16px; margin: 18px 0 6px } th { text-align: left; padding-right: 16px; vertical-align: top }
      figure { display: inline-block; margin: 0 18px 0 0; text-align: center } figcaption { font-size: 12px }
      .ok { color: #11772b; font-weight: 600 } code { font-size: 13px }</style>
    <h1>Driftjump as an installable app, as headless Chromium reports it</h1>
    <h2>Page.getAppManifest: ${manifest.url}</h2>
    <table>${rows([['name', app.name], ['short_name', app.short_name], ['start_url', app.start_url],
                   ['display', `${app.display} (override: ${app.display_override.join(', ')})`], ['orientation', app.orientation],
                   ['theme / background', `${app.theme_color} / ${app.background_color}`],
                   ['manifest errors', manifest.errors.length ? manifest.errors.map((e) => e.message).join('; ') : '<span class="ok">none</span>']])}</table>
    <div style="margin-top:10px">${icons}</div>
    <h2>Page.getInstallabilityErrors</h2>
    <p>${errors.length ? errors.map((e) => e.errorId).join(', ') : '<span class="ok">none: the page can be installed</span>'}</p>
    <h2>Service worker</h2>
    <table>${rows([['scope', worker.scope], ['script', worker.script], ['state', worker.state], ['cache', worker.caches.join(', ')],
                   ['files kept for offline play', `<code>${worker.kept.join(' ')}</code>`]])}</table>`, { waitUntil: 'load' });
  fs.writeFileSync(process.env.DRIFTJUMP_APP_SHOT, await page.screenshot());
  await page.close();
}
