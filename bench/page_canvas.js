// The page's canvas update cost: the page played in headless Chromium through the instructions
// prompt into map flight with the ship turning, then the time the page spent putting pictures
// on its canvas, per picture sent and per canvas row, as the page itself counts them.
//
//   node bench/page_canvas.js [SECONDS]        (after scripts/web.sh and npm ci in tests/web;
//                                               PELKO_SITE chooses another site folder)
'use strict';

const path = require('node:path');
const support = require(path.join(__dirname, '..', 'tests', 'web', 'support.js'));

(async () => {
  const seconds = Number(process.argv[2] || 10);
  const server = await support.serveSite();
  const browser = await support.launch();
  try {
    const page = await support.openPage(browser.context, []);
    await page.goto(server.url);
    await support.runtimeReady(page);
    await support.waitForPixels(page, support.PROMPT_PIXELS, 'the instructions prompt');
    await page.keyboard.press('n');
    await support.waitForPixels(page, support.MAP_PIXELS, 'the first map');
    await page.keyboard.down('ArrowRight');
    const counts = () => page.evaluate(() => ({ frames: pelkoPage.frames, rows: pelkoPage.rowsSent || 0,
                                               ms: pelkoPage.presentMs || 0, retraces: pelkoPage.retraces }));
    const before = await counts();
    await page.waitForTimeout(seconds * 1000);
    const after = await counts();
    await page.keyboard.up('ArrowRight');
    const frames = after.frames - before.frames, rows = after.rows - before.rows, ms = after.ms - before.ms;
    console.log(`map flight, turning, ${seconds} s: ${after.retraces - before.retraces} retraces, ${frames} pictures sent, ` +
                `${(rows / Math.max(frames, 1)).toFixed(1)} canvas rows a picture, ` +
                `${(1000 * ms / Math.max(frames, 1)).toFixed(1)} us a picture (putImageData)`);
  } finally {
    await browser.close();
    server.stop();
  }
})();
