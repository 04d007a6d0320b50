// The web page in headless Chromium (Debian's /usr/bin/chromium, driven by playwright-core; no
// browser is downloaded). Serves the built site (build-web/site, or PELKO_SITE) from a local
// server started here, and checks what a player sees: the title, the instructions prompt
// answered, the map with the sun and planets in their places, thrust moving the ship, and a
// score table kept across reloads. The expected pixels are those pelko-run --snap gives for
// the same screens.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const SITE = process.env.PELKO_SITE || path.join(__dirname, '..', '..', 'build-web', 'site');
const CHROMIUM = process.env.PELKO_CHROMIUM || '/usr/bin/chromium';

const BLACK = [0, 0, 0], GREEN = [85, 255, 85], MAGENTA = [255, 85, 255], GREY = [170, 170, 170];
const YELLOW = [255, 255, 85], BROWN = [170, 85, 0], CYAN = [85, 255, 255], RED = [255, 85, 85];
const BLUE = [85, 85, 255];

// The instructions prompt, as the native harness shows it: the whole screen's colours, and
// pixels of the logo, the subtitle, the credit line and the question.
const PROMPT_COLOURS = { '0,0,0': 220041, '85,255,85': 1276, '170,170,170': 1003, '255,85,255': 957, '255,255,85': 723 };
const PROMPT_PIXELS = [
  [64, 95, GREEN], [64, 144, GREEN], [529, 170, GREEN], [193, 202, MAGENTA], [320, 230, MAGENTA],
  [176, 292, GREY], [435, 300, GREY], [204, 332, YELLOW], [407, 340, YELLOW], [320, 20, BLACK], [320, 260, BLACK],
];
// The first map: the sun in the middle and the four planets, each with its colour.
const MAP_PIXELS = [
  [312, 175, YELLOW], [352, 165, YELLOW], [562, 59, BROWN], [505, 50, BROWN], [103, 120, CYAN], [92, 108, CYAN],
  [571, 233, RED], [545, 223, RED], [98, 297, MAGENTA], [81, 285, MAGENTA], [200, 250, BLACK], [450, 120, BLACK],
];
const MAP_COLOURS = { '255,255,85': 1097, '170,85,0': 759, '85,255,255': 385, '255,85,85': 1070, '255,85,255': 683 };
// The score table the game writes when it has none.
const DEFAULT_TABLE = [' 1 RJK 018000 ', ' 2 MEP 017000 ', ' 3 HOB 016000 ', ' 4 ... 015000 ', ' 5 ... 014000 ',
  ' 6 ... 013000 ', ' 7 ... 012000 ', ' 8 ... 011000 ', ' 9 ... 010000 '].map((l) => l + '\r\n').join('');

let server, baseUrl, context, profile;
const problems = [];  // console errors and warnings, page errors, failed requests

before(async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'index.html')), `no site at ${SITE}: run scripts/web.sh first`);
  server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', SITE],
                 { stdio: ['ignore', 'pipe', 'pipe'] });
  baseUrl = await new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = /port (\d+)/.exec(out);
      if (m) resolve(`http://127.0.0.1:${m[1]}/`);
    });
    server.on('exit', (code) => reject(new Error(`http.server ended (${code}): ${out}`)));
  });
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pelko-web-profile-'));
  context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, viewport: { width: 1024, height: 768 },
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
});

after(async () => {
  if (context) await context.close();
  if (server) server.kill();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

async function openPage() {
  const page = context.pages()[0] || await context.newPage();
  page.removeAllListeners('console');
  page.on('console', (m) => {
    // Chromium's advice to read canvases with willReadFrequently is about the test's reads.
    if ((m.type() === 'error' || m.type() === 'warning') && !/willReadFrequently/.test(m.text()))
      problems.push(`console ${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`${r.status()} ${r.url()}`); });
  return page;
}

// The canvas's colour at (x, y), and the count of each colour on the whole canvas.
const pixelsAt = (page, points) => page.evaluate((pts) => {
  const c = document.getElementById('canvas').getContext('2d');
  return pts.map(([x, y]) => Array.from(c.getImageData(x, y, 1, 1).data.slice(0, 3)));
}, points);
const colourCounts = (page) => page.evaluate(() => {
  const d = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 640, 350).data;
  const counts = {};
  for (let i = 0; i < d.length; i += 4) { const k = `${d[i]},${d[i + 1]},${d[i + 2]}`; counts[k] = (counts[k] || 0) + 1; }
  return counts;
});
// The centre of the ship's pixels (blue, below the status line).
const shipCentre = (page) => page.evaluate(() => {
  const d = document.getElementById('canvas').getContext('2d').getImageData(0, 14, 640, 336).data;
  let n = 0, sx = 0, sy = 0;
  for (let i = 0; i < d.length; i += 4)
    if (d[i] === 85 && d[i + 1] === 85 && d[i + 2] === 255) { n++; sx += (i / 4) % 640; sy += 14 + Math.floor(i / 4 / 640); }
  return n ? { n, x: sx / n, y: sy / n } : null;
});
// Waits until every listed pixel has its colour.
async function waitForPixels(page, points, what, timeout = 20000) {
  await page.waitForFunction((pts) => {
    const c = document.getElementById('canvas').getContext('2d');
    return pts.every(([x, y, rgb]) => { const p = c.getImageData(x, y, 1, 1).data; return p[0] === rgb[0] && p[1] === rgb[1] && p[2] === rgb[2]; });
  }, points, { timeout, polling: 50 }).catch(() => { throw new Error(`${what} did not appear`); });
}
// Headless Chromium never hides its tab: the test makes the page believe it is hidden.
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);
const readFile = (page, file) => page.evaluate((f) => {
  try { return FS.readFile(f, { encoding: 'utf8' }); } catch (e) { return null; }
}, file);
const runtimeReady = (page) => page.waitForFunction(() => typeof FS !== 'undefined' && pelkoPage.retraces > 0, null, { timeout: 20000 });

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

  // A hidden tab pauses the game: no retraces, the ship stays where it is, the audio clock
  // stops; shown again, the game goes on.
  await setHidden(page, true);
  await page.waitForTimeout(200);
  const paused = { retraces: await page.evaluate(() => pelkoPage.retraces), ship: await shipCentre(page) };
  await page.waitForTimeout(600);
  assert.equal(await page.evaluate(() => pelkoPage.retraces), paused.retraces);
  assert.deepEqual(await shipCentre(page), paused.ship);
  assert.equal(await page.evaluate(() => pelkoPage.audioState()), 'suspended');
  await setHidden(page, false);
  await page.waitForFunction((r) => pelkoPage.retraces > r + 10, paused.retraces, { timeout: 5000 });
  assert.notDeepEqual(await shipCentre(page), paused.ship);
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
