// The page's wasm memory and frame rate at 1, 2 and 3 screen pixels a CSS
// pixel, in headless Chromium's software GL, the bot playing: node
// measure.js DIR [SECONDS]. The page's own cap on its backing resolution is
// lifted (MAX_DENSITY=N sets another), so each density is drawn as asked.
'use strict';
const path = require('node:path');
const { serve, launch } = require('./pages');

async function main() {
  const dir = path.resolve(process.argv[2] || path.join(__dirname, '../../build/web/src/app/web'));
  const seconds = Number(process.argv[3] || 15);
  const cap = Number(process.env.MAX_DENSITY || 3);
  const server = await serve(dir);
  const { browser, close } = await launch('chrome');
  try {
    for (const density of [1, 2, 3]) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 390, height: 844, deviceScaleFactor: density, isMobile: true, hasTouch: true });
      await page.evaluateOnNewDocument((most) => { window.driftjumpMaxDensity = most; }, cap);
      await page.goto(`${server.base}/driftjump.html?autoplay=1&autoplay-miss=0.1&seed=5`);
      await page.waitForFunction(() => window.driftjump && window.driftjump.firstFrameMs !== null, { timeout: 60000 });
      await new Promise((resolve) => setTimeout(resolve, 3000));
      const at = () => page.evaluate(() => ({
        frames: JSON.parse(Module.UTF8ToString(Module._driftjump_summary())).frames,
        now: performance.now(),
        memory: Module.HEAPU8.buffer.byteLength,
        pixels: [document.getElementById('canvas').width, document.getElementById('canvas').height],
      }));
      const first = await at();
      await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
      const last = await at();
      const fps = ((last.frames - first.frames) * 1000) / (last.now - first.now);
      console.log(`density ${density}: canvas ${last.pixels.join('x')}, wasm memory ${(last.memory / 2 ** 20).toFixed(0)} MB, ` +
                  `${fps.toFixed(1)} frames a second over ${seconds} s`);
      await context.close();
    }
  } finally {
    await close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
