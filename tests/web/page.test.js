// The web page on a desktop in headless Chromium (see support.js): the title, the instructions
// prompt answered, the map with the sun and planets in their places, thrust moving the ship, a
// pause while the tab is hidden, fullscreen, a score table kept across reloads, and a failed
// package check on the text screen.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const {
  PROMPT_COLOURS, PROMPT_PIXELS, MAP_PIXELS, MAP_COLOURS, DEFAULT_TABLE, MARK_GROUND, serveSite, launch, openPage:
  open, colourCounts, shipCentre, waitForPixels, waitForColour, setHidden, readFile, runtimeReady,
} = require('./support');

let site, browser, baseUrl;
const problems = [];  // console errors and warnings, page errors, failed requests

// These tests route the program's own requests, which a service worker would answer instead.
before(async () => {
  site = await serveSite();
  baseUrl = site.url;
  browser = await launch({ serviceWorkers: 'block' });
});

after(async () => {
  if (browser) await browser.close();
  if (site) site.stop();
});

const openPage = () => open(browser.context, problems);

test('the title, the prompt answered, the map in place, thrust and its sound, a pause while hidden', async () => {
  const page = await openPage();
  await page.goto(baseUrl);
  await waitForPixels(page, PROMPT_PIXELS, 'the title with the instructions prompt');
  assert.deepEqual(await colourCounts(page), PROMPT_COLOURS);
  assert.equal(await page.locator('#text').textContent(), '', 'a clean start prints nothing on the text screen');

  await page.keyboard.press('n');
  await waitForPixels(page, MAP_PIXELS, 'the map');
  const counts = await colourCounts(page);
  for (const [colour, n] of Object.entries(MAP_COLOURS)) assert.equal(counts[colour], n, `pixels of ${colour}`);
  // The ship falls from the top toward the sun; turned a quarter to the right and thrusting,
  // it moves to the right, which the fall alone never does.
  const start = await shipCentre(page);
  assert.ok(start && Math.abs(start.x - 320) < 2, `ship at the start: ${JSON.stringify(start)}`);
  await page.keyboard.down('ArrowLeft');
  await page.waitForTimeout(470);
  await page.keyboard.up('ArrowLeft');
  const turned = await shipCentre(page);
  assert.ok(turned && Math.abs(turned.x - 320) < 3, `turned in place: ${JSON.stringify(turned)}`);
  // S switches the sound on; thrust then sounds: the tones reach the page's oscillator.
  await page.evaluate(() => {
    const play = pelkoPage.playTones;
    pelkoPage.toneLog = [];
    pelkoPage.playTones = function (tones, replace) { pelkoPage.toneLog.push(...tones); return play(tones, replace); };
  });
  await page.keyboard.press('s');
  await page.keyboard.down('ArrowUp');
  await page.waitForTimeout(500);
  await page.keyboard.up('ArrowUp');
  const moved = await shipCentre(page);
  assert.ok(moved && moved.x > turned.x + 10, `thrust moved the ship to the right: ${JSON.stringify({ turned, moved })}`);

  // The first key started the speaker's audio clock; the thrust's rumble is 50 to 80 Hz.
  assert.equal(await page.evaluate(() => pelkoPage.audioState()), 'running');
  const tones = await page.evaluate(() => pelkoPage.toneLog);
  assert.ok(tones.length >= 3 * 5, `tones handed to the oscillator: ${tones.length / 3}`);
  for (let i = 0; i < tones.length; i += 3) {
    assert.ok(tones[i] >= 50 && tones[i] <= 80, `tone of ${tones[i]} Hz`);
    assert.ok(tones[i + 2] > tones[i + 1], 'a tone ends after it starts');
  }

  // A hidden tab pauses the game: no retraces, the audio clock stops, and the paused mark shows
  // over the picture; shown again, it waits for a key, and then goes on where it was.
  const before = await shipCentre(page);
  await setHidden(page, true);
  await page.waitForTimeout(200);
  const paused = await page.evaluate(() => pelkoPage.retraces);
  await page.waitForTimeout(600);
  assert.equal(await page.evaluate(() => pelkoPage.retraces), paused);
  assert.equal(await page.evaluate(() => pelkoPage.audioState()), 'suspended');
  await setHidden(page, false);
  await waitForColour(page, MARK_GROUND, 1000, 'the paused mark');
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => pelkoPage.retraces), paused, 'shown again, the game waits for a key');
  await page.keyboard.press('Shift');
  await page.waitForFunction((r) => pelkoPage.retraces > r + 10, paused, { timeout: 5000 });
  assert.equal((await colourCounts(page))[MARK_GROUND], undefined, 'the mark is gone');
  assert.notDeepEqual(await shipCentre(page), before);
  assert.equal(await page.evaluate(() => pelkoPage.audioState()), 'running');

  // Fullscreen from the button: the largest 4:3 picture that fits the 1024 x 768 screen; F11
  // switches back.
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement && document.fullscreenElement.id === 'screen', null, { timeout: 5000 });
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { w: r.width, h: r.height, vw: innerWidth, vh: innerHeight };
  });
  assert.equal(box.h, Math.min(box.vh, box.vw * 3 / 4), JSON.stringify(box));
  assert.equal(box.w, box.h * 4 / 3, JSON.stringify(box));
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });

  // The page keeps the game's keys: the arrows never scrolled it.
  assert.equal(await page.evaluate(() => window.scrollY), 0);
  assert.deepEqual(problems, []);
});

test('the score table the game saves is in the game folder after a reload', async () => {
  const page = await openPage();
  await page.goto(baseUrl);
  await runtimeReady(page);
  await waitForPixels(page, PROMPT_PIXELS, 'the prompt');
  assert.equal(await readFile(page, '/game/PELKO100.SCR'), null, 'a browser that kept nothing has no table');

  // Esc at the prompt ends the game, which saves its table.
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => pelkoPage.status === 0 && pelkoPage.keptStores > 0 && !pelkoPage.storing, null, { timeout: 10000 });
  assert.equal(await readFile(page, '/game/PELKO100.SCR'), DEFAULT_TABLE);
  assert.ok(await page.locator('#ended').isVisible());

  // After the reload the table is back before the game starts.
  await page.reload();
  await runtimeReady(page);
  assert.equal(await readFile(page, '/game/PELKO100.SCR'), DEFAULT_TABLE);

  // A table kept from an earlier game is the one the game reads: it saves it again on quitting.
  const kept = DEFAULT_TABLE.replace(' 1 RJK 018000 ', ' 1 WEB 123450 ');
  await page.evaluate((t) => new Promise((resolve, reject) => {
    FS.writeFile('/save/PELKO100.SCR', t);
    FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
  }), kept);
  await page.reload();
  await runtimeReady(page);
  await waitForPixels(page, PROMPT_PIXELS, 'the prompt');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => pelkoPage.status === 0, null, { timeout: 10000 });
  assert.equal(await readFile(page, '/game/PELKO100.SCR'), kept);
  assert.deepEqual(problems, []);
});

test('a package check that fails is reported on the text screen of the page', async () => {
  // The program as served, but with the data file's recorded length one more than the file's.
  const page = await openPage();
  const mark = Buffer.from([0xB7, ...Buffer.from('PELKO100-LENG'), 0x5E, 0xC3]);
  await page.route('**/index.wasm', async (route) => {
    const body = Buffer.from(await (await route.fetch()).body());
    const at = body.indexOf(mark);
    assert.ok(at > 0, 'the program holds its length slot');
    body.writeUInt32LE(body.readUInt32LE(at + 20) + 1, at + 20);
    await route.fulfill({ body, contentType: 'application/wasm' });
  });
  try {
    await page.goto(baseUrl);
    await page.waitForFunction(() => pelkoPage.status !== null, null, { timeout: 20000 });
    assert.equal(await page.evaluate(() => pelkoPage.status), 0);
    assert.equal(await page.locator('#text').textContent(),
                 "'PELKO100.DAT' HAS BEEN ALTERED...\nGET A NEW COPY OF THE PACKAGE.\n\nPROGRAM TERMINATED.\n\n");
    assert.ok(await page.locator('#text').isVisible());
    assert.ok(await page.locator('#ended').isVisible());
    assert.equal(await page.evaluate(() => pelkoPage.frames), 0, 'the picture never came up');
  } finally {
    await page.unroute('**/index.wasm');
  }
  assert.deepEqual(problems, []);
});
