// The page on every device, in headless Chromium (see support.js): a phone's touch screen on its
// side and upright (Chromium's mobile emulation), a gamepad, the pause, the warning before
// leaving a game, and the page installed and played with no network. The figures a player
// notices (a touch's way to the game, the first picture from the cache) are printed.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const {
  PROMPT_PIXELS, MAP_PIXELS, MAP_COLOURS, MARK_GROUND, serveSite, launch, openPage, colourCounts, shipCentre,
  waitForPixels, waitForColour, retraces,
} = require('./support');

const CYAN = '85,255,255', GREY = '170,170,170';
let site;

before(async () => { site = await serveSite(); });
after(() => { if (site) site.stop(); });

// A phone-sized page with touch, and a way to put several fingers down at once.
async function phone(width, height) {
  const browser = await launch({ viewport: { width, height }, isMobile: true, hasTouch: true, serviceWorkers: 'block' });
  const problems = [];
  const page = await openPage(browser.context, problems);
  const cdp = await browser.context.newCDPSession(page);
  const centre = async (selector) => {
    const b = await page.locator(selector).boundingBox();
    return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
  };
  // Fingers down on every selector at once (each its own touch point), and up again.
  const fingers = {
    async down(...selectors) {
      const points = [];
      for (const [i, s] of selectors.entries()) points.push({ ...(await centre(s)), id: i + 1 });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
    },
    async up() { await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }); },
    async swipe(selector, dx) {
      const c = await centre(selector);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...c, id: 9 }] });
      for (let step = 1; step <= 5; step++)
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: c.x + dx * step / 5, y: c.y, id: 9 }] });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    },
  };
  return { browser, page, problems, fingers, centre };
}

const box = (page, selector) => page.locator(selector).boundingBox();
const viewportState = (page) => page.evaluate(() => ({ scale: visualViewport.scale, x: scrollX, y: scrollY }));

test('on a phone on its side: the picture fills the height, and a whole path by touch alone', async () => {
  const { browser, page, problems, fingers } = await phone(844, 390);
  try {
    await page.goto(site.url);
    await waitForPixels(page, PROMPT_PIXELS, 'the title with the instructions prompt');
    // The picture takes the viewport's whole height, the controls sit in the margins beside it.
    const canvas = await box(page, '#canvas');
    assert.equal(canvas.height, 390);
    assert.equal(canvas.width, 520);
    for (const [selector, side] of [['#touch-left', 'left'], ['#prompt-keys', 'left'], ['#touch-right', 'right']]) {
      const b = await box(page, selector);
      if (side === 'left') assert.ok(b.x + b.width <= canvas.x, `${selector} beside the picture: ${JSON.stringify(b)}`);
      else assert.ok(b.x >= canvas.x + canvas.width, `${selector} beside the picture: ${JSON.stringify(b)}`);
    }
    for (const button of await page.locator('.pad button, #prompt-keys button:visible').all()) {
      const b = await button.boundingBox();
      assert.ok(b.width >= 44 && b.height >= 48, `a control big enough for a finger: ${JSON.stringify(b)}`);
    }

    // N on the prompt keys answers the question.
    await page.tap('#prompt-keys [aria-label="N"]');
    await waitForPixels(page, MAP_PIXELS, 'the map');
    const counts = await colourCounts(page);
    for (const [colour, n] of Object.entries(MAP_COLOURS)) assert.equal(counts[colour], n, `pixels of ${colour}`);

    // Two thumbs at once: turning and thrusting together moves the ship off its straight fall.
    const start = await shipCentre(page);
    await fingers.down('[aria-label="Turn anticlockwise"]', '[aria-label="Thrust"]');
    await page.waitForTimeout(700);
    assert.equal(await page.locator('[aria-label="Thrust"].down').count(), 1, 'a held control shows it is pressed');
    await fingers.up();
    const moved = await shipCentre(page);
    assert.ok(moved && Math.abs(moved.x - start.x) > 3, `turn and thrust together: ${JSON.stringify({ start, moved })}`);

    // Fire: the player's shots (cyan) join the cyan planet; the shield (grey) rings the ship.
    await fingers.down('[aria-label="Fire"]');
    await waitForColour(page, CYAN, MAP_COLOURS[CYAN] + 1, 'a shot');
    await fingers.up();
    await fingers.down('[aria-label="Shield"]');
    await waitForColour(page, GREY, 10, 'the shield');
    await fingers.up();

    // Swipes and double taps over the controls neither scroll nor zoom the page.
    await fingers.swipe('[aria-label="Fire"]', -200);
    await page.tap('[aria-label="Shield"]');
    await page.tap('[aria-label="Shield"]');
    assert.deepEqual(await viewportState(page), { scale: 1, x: 0, y: 0 });

    const latencies = await page.evaluate(() => pelkoPage.touchLatencies);
    assert.ok(latencies.length >= 3);
    console.log(`# touch to the game's next retrace: ${latencies.map((ms) => ms.toFixed(1)).join(', ')} ms`);
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
  }
});

test('on a phone held upright: the picture across the width, the controls and the letter pad under it', async () => {
  const { browser, page, problems } = await phone(390, 844);
  try {
    await page.goto(site.url);
    await waitForPixels(page, PROMPT_PIXELS, 'the title with the instructions prompt');
    const canvas = await box(page, '#canvas');
    assert.equal(canvas.width, 390);
    for (const selector of ['#touch-left', '#touch-right', '#prompt-keys'])
      assert.ok((await box(page, selector)).y >= canvas.y + canvas.height, `${selector} under the picture`);
    // The game waits for a key: the letter pad opens by itself, and its letters are typed keys.
    await page.waitForFunction(() => !document.getElementById('letters').hidden, null, { timeout: 5000 });
    assert.equal(await page.locator('#letters button').count(), 38);
    await page.tap('#letters [aria-label="N"]');
    await waitForPixels(page, MAP_PIXELS, 'the map');
    assert.deepEqual(await viewportState(page), { scale: 1, x: 0, y: 0 });
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
  }
});

test('a gamepad: a button answers the question, the stick turns the ship, a trigger thrusts', async () => {
  const browser = await launch({ serviceWorkers: 'block' });
  const problems = [];
  try {
    const page = await openPage(browser.context, problems);
    // A stand-in for one standard-mapping pad, whose buttons and sticks the test moves.
    await page.addInitScript(() => {
      const pad = {
        index: 0, id: 'test pad', connected: true, mapping: 'standard', timestamp: 0,
        buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
        axes: [0, 0, 0, 0],
      };
      window.testPad = pad;
      navigator.getGamepads = () => [pad, null, null, null];
    });
    const button = (i, down) => page.evaluate(([b, d]) => {
      Object.assign(window.testPad.buttons[b], { pressed: d, touched: d, value: d ? 1 : 0 });
    }, [i, down]);
    const stick = (x) => page.evaluate((v) => { window.testPad.axes[0] = v; }, x);
    await page.goto(site.url);
    await waitForPixels(page, PROMPT_PIXELS, 'the title with the instructions prompt');
    await button(2, true);  // X types N
    await page.waitForTimeout(100);
    await button(2, false);
    await waitForPixels(page, MAP_PIXELS, 'the map');
    await stick(-1);
    await page.waitForTimeout(470);
    await stick(0);
    const turned = await shipCentre(page);
    await button(7, true);  // the right trigger thrusts
    await page.waitForTimeout(500);
    await button(7, false);
    const moved = await shipCentre(page);
    assert.ok(moved && moved.x > turned.x + 10, `turned and thrust to the right: ${JSON.stringify({ turned, moved })}`);
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
  }
});

test('the pause: losing the focus or the Pause key shows the mark and stops the game until a key', async () => {
  const browser = await launch({ serviceWorkers: 'block' });
  const problems = [];
  try {
    const page = await openPage(browser.context, problems);
    await page.goto(site.url);
    await waitForPixels(page, PROMPT_PIXELS, 'the title with the instructions prompt');
    await page.keyboard.press('n');
    await waitForPixels(page, MAP_PIXELS, 'the map');
    for (const pause of [() => page.evaluate(() => window.dispatchEvent(new Event('blur'))),
                         () => page.keyboard.press('Pause')]) {
      await pause();
      await waitForColour(page, MARK_GROUND, 1000, 'the paused mark');
      const still = await retraces(page);
      await page.waitForTimeout(500);
      assert.equal(await retraces(page), still, 'no retrace passes while paused');
      await page.keyboard.press('Shift');
      await page.waitForFunction((r) => pelkoPage.retraces > r, still, { timeout: 5000 });
      // The game goes on at its pace: no burst of retraces makes up for the pause.
      const resumed = await retraces(page);
      await page.waitForTimeout(500);
      const after = await retraces(page) - resumed;
      assert.ok(after >= 15 && after <= 40, `retraces in half a second after the pause: ${after}`);
      assert.equal((await colourCounts(page))[MARK_GROUND], undefined, 'the mark is gone');
    }
    // The keys line offers only keys that work in a page: Ctrl is the browser's.
    const line = await page.locator('#controls').textContent();
    assert.ok(/Space/.test(line) && !/Ctrl/.test(line), line);

    // Leaving a game in progress asks first.
    let asked = null;
    page.on('dialog', async (d) => { asked = d.type(); await d.accept(); });
    await page.close({ runBeforeUnload: true });
    for (let i = 0; i < 50 && asked === null; i++) await new Promise((r) => setTimeout(r, 100));
    assert.equal(asked, 'beforeunload');
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
  }
});

test('installable and offline: the manifest, the service worker, and a reload with no network', async () => {
  const browser = await launch();
  const problems = [];
  try {
    const page = await openPage(browser.context, problems);
    await page.goto(site.url);
    await waitForPixels(page, PROMPT_PIXELS, 'the title with the instructions prompt');
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    assert.equal(manifest.name, 'PELKO100');
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'landscape');
    assert.equal(manifest.start_url, './');
    const sizes = await page.evaluate(async (icons) => Promise.all(icons.map(async (icon) => {
      const image = await createImageBitmap(await (await fetch(icon.src)).blob());
      return `${image.width}x${image.height}:${icon.sizes}`;
    })), manifest.icons);
    assert.deepEqual(sizes, ['192x192:192x192', '512x512:512x512']);
    const cdp = await browser.context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);

    // The service worker keeps the whole site under one cache named for this build.
    const caches = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const names = await caches.keys();
      return { names, files: (await (await caches.open(names[0])).keys()).length };
    });
    assert.equal(caches.names.length, 1);
    assert.match(caches.names[0], /^pelko100-\d+\.\d+\.\d+-[0-9a-f]{12}$/);
    assert.ok(caches.files >= 10, `files kept: ${caches.files}`);

    // With the network gone, a reload plays from the cache.
    await browser.context.setOffline(true);
    await page.reload();
    await waitForPixels(page, PROMPT_PIXELS, 'the title from the cache');
    const firstFrame = await page.evaluate(() => pelkoPage.firstFrameAt);
    console.log(`# first title picture after a reload from the cache: ${firstFrame.toFixed(0)} ms`);
    await page.keyboard.press('n');
    await waitForPixels(page, MAP_PIXELS, 'the map, offline');
    await browser.context.setOffline(false);
    assert.deepEqual(problems.filter((p) => !/ERR_INTERNET_DISCONNECTED/.test(p)), []);
  } finally {
    await browser.close();
  }
});
