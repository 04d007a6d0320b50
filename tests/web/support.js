// What the page's tests share: the built site served from a local server, Debian's Chromium
// started headless by playwright-core (no browser is downloaded), and readers of what a player
// sees on the canvas. The expected pixels are those pelko-run --snap gives for the same screens.
'use strict';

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
// The paused mark's blue ground, a colour the game's palette never shows.
const MARK_GROUND = '0,0,170';

// Serves the site on a free port of 127.0.0.1; resolves to { url, stop }.
async function serveSite() {
  assert.ok(fs.existsSync(path.join(SITE, 'index.html')), `no site at ${SITE}: run scripts/web.sh first`);
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', SITE],
                       { stdio: ['ignore', 'pipe', 'pipe'] });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = /port (\d+)/.exec(out);
      if (m) resolve(`http://127.0.0.1:${m[1]}/`);
    });
    server.on('exit', (code) => reject(new Error(`http.server ended (${code}): ${out}`)));
  });
  return { url, stop: () => server.kill() };
}

// Chromium with a fresh profile of its own; `options` are playwright's context options
// (viewport, isMobile, hasTouch, serviceWorkers). Resolves to { context, close }.
async function launch(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pelko-web-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, viewport: { width: 1024, height: 768 }, ...options,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  return {
    context,
    close: async () => { await context.close(); fs.rmSync(profile, { recursive: true, force: true }); },
  };
}

// The context's page, with every console error or warning, page error and failed request
// noted in `problems`.
async function openPage(context, problems) {
  const page = context.pages()[0] || await context.newPage();
  page.removeAllListeners('console');
  page.on('console', (m) => {
    // Chromium's advice to read canvases with willReadFrequently is about the test's reads, and
    // a blocked service worker is the test's own choice.
    const ours = /willReadFrequently|Service Worker registration blocked by Playwright/.test(m.text());
    if ((m.type() === 'error' || m.type() === 'warning') && !ours)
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
// Waits until the canvas holds at least `n` pixels of `colour` ("r,g,b").
async function waitForColour(page, colour, n, what, timeout = 5000) {
  await page.waitForFunction(([k, least]) => {
    const d = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 640, 350).data;
    let count = 0;
    for (let i = 0; i < d.length; i += 4) if (`${d[i]},${d[i + 1]},${d[i + 2]}` === k) count++;
    return count >= least;
  }, [colour, n], { timeout, polling: 30 }).catch(() => { throw new Error(`${what} did not appear`); });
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
const retraces = (page) => page.evaluate(() => pelkoPage.retraces);

module.exports = {
  SITE, BLACK, GREEN, MAGENTA, GREY, YELLOW, BROWN, CYAN, RED, PROMPT_COLOURS, PROMPT_PIXELS, MAP_PIXELS,
  MAP_COLOURS, DEFAULT_TABLE, MARK_GROUND, serveSite, launch, openPage, pixelsAt, colourCounts, shipCentre,
  waitForPixels, waitForColour, setHidden, readFile, runtimeReady, retraces,
};
