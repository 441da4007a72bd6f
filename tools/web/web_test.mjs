// Plays the browser build in headless Chromium through the DevTools protocol: consent, the main
// menu, level 1 with the throttle held to the first checkpoint, then a win whose progress must
// survive a reload. Screenshots of the menu and the race go to the folder given.
//
// Usage: node web_test.mjs SITE_FOLDER SCREENSHOT_FOLDER [--frame-rate]
// With --frame-rate it also measures frames per second in the menu and the race at low and high.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { crc32, deflateSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const BROWSER = process.env.JETSKI_BROWSER || '/usr/lib/chromium/chromium-headless-shell';
const [site, shots] = process.argv.slice(2);
const measureFrameRate = process.argv.includes('--frame-rate');
const WIDTH = 1024;
const HEIGHT = 576;

function log(text) { console.log(`web-test: ${text}`); }

// The page served on a port of the system's choosing, on loopback only.
function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1',
                                     '--directory', folder, '0'],
                         { stdio: ['ignore', 'pipe', 'pipe'] });
    // However the test ends (a failure, the deadline, a signal), the server ends with it.
    process.on('exit', () => server.kill());
    for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(1));
    const timer = setTimeout(() => reject(new Error('the page server did not start')), 15000);
    server.stdout.on('data', (data) => {
      const port = /port (\d+)/.exec(String(data));
      if (port) {
        clearTimeout(timer);
        resolve({ server, url: `http://127.0.0.1:${port[1]}/` });
      }
    });
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
  });
}

let pageFailure = null;  // the game stopped: no wait can succeed

async function until(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (pageFailure) throw new Error(`the page failed: ${pageFailure}`);
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// A scenario expectation read through the page's hook.
const expect = (page, words) => page.evaluate((w) => window.jetski.expect(w), words);

async function waitFor(page, words, seconds) {
  let last = null;
  try {
    await until(words, async () => {
      last = await expect(page, words);
      return last.holds;
    }, seconds);
  } catch (error) {
    throw new Error(`${error.message} (found ${JSON.stringify(last)})`);
  }
  log(`holds: ${words}`);
}

async function click(page, path) {
  const point = await page.evaluate((p) => window.jetski.point(p), path);
  if (point.error) throw new Error(`cannot click ${path}: ${point.error}`);
  // As a hand moves a mouse: onto the button, then pressed for a few frames.
  await page.mouse.move(point.x, point.y);
  await new Promise((r) => setTimeout(r, 200));
  await page.mouse.down();
  await new Promise((r) => setTimeout(r, 200));
  await page.mouse.up();
  log(`clicked ${path} at ${Math.round(point.x)}, ${Math.round(point.y)}`);
}

async function startGame(page, url) {
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load', timeout: 60000 });
  await until('the first frame', () => page.evaluate(() => window.jetski && window.jetski.started),
              90);
  const firstFrame = await page.evaluate(() => window.jetski.firstFrameMs);
  log(`first frame ${Math.round(firstFrame)} ms after the page opened ` +
      `(${Date.now() - started} ms to here)`);
  return firstFrame;
}

// How much a picture shows: distinct colours (to 4 bits a channel) and the largest share one
// colour covers. Decoded by the browser itself, on a blank page.
async function pictureContent(browser, png) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (data) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      const counts = new Map();
      for (let i = 0; i < pixels.length; i += 4) {
        const key = ((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4);
        counts.set(key, (counts.get(key) || 0) + 1);
      }
      const largest = Math.max(...counts.values());
      return { colours: counts.size, largestShare: largest / (pixels.length / 4) };
    }, png.toString('base64'));
  } finally {
    await page.close();
  }
}

async function screenshot(browser, page, name) {
  const png = Buffer.from(await page.screenshot({ type: 'png' }));
  const content = await pictureContent(browser, png);
  writeFileSync(join(shots, name), png);
  log(`${name}: ${content.colours} colours, largest share ${content.largestShare.toFixed(2)}`);
  if (content.colours < 24 || content.largestShare > 0.85)
    throw new Error(`${name} shows too little: ${JSON.stringify(content)}`);
}

// A small opaque picture as PNG: width x height of one colour.
function solidPng(width, height, [r, g, b]) {
  const chunk = (type, data) => {
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
    const check = Buffer.alloc(4);
    check.writeUInt32BE(crc32(body));
    return Buffer.concat([length, body, check]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);  // 8 bits, RGB
  const row = Buffer.concat([Buffer.from([0]), Buffer.alloc(width * 3).map((_, i) => [r, g, b][i % 3])]);
  const pixels = Buffer.concat(Array.from({ length: height }, () => row));
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
                        chunk('IHDR', header), chunk('IDAT', deflateSync(pixels)),
                        chunk('IEND', Buffer.alloc(0))]);
}

// The promotion server the game's addresses name, answered inside the browser: the list, one
// good icon, and one larger than the game takes. The answers are cross-origin, as a real
// server's would be to the page.
async function servePromotions(page) {
  const answers = new Map([
    ['/Settings/crossPromo.txt', { contentType: 'text/plain', body: 'com.example.kayak\ncom.example.huge\n' }],
    ['/icons/com.example.kayak.png', { contentType: 'image/png', body: solidPng(64, 64, [230, 60, 40]) }],
    ['/icons/com.example.huge.png', { contentType: 'image/png', body: Buffer.alloc(1536 * 1024, 7) }],
  ]);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const url = new URL(request.url());
    if (url.host !== '127.0.0.1:8090') {
      request.continue();
      return;
    }
    const found = [...answers].find(([suffix]) => url.pathname.endsWith(suffix));
    const headers = { 'Access-Control-Allow-Origin': '*' };
    if (found) request.respond({ status: 200, headers, ...found[1] });
    else request.respond({ status: 404, headers, contentType: 'text/plain', body: 'not here' });
  });
}

// A standard-mapping gamepad as the Gamepad API shows one, plugged in; press(n) holds button n
// for a moment (0 is the south face button, A).
async function plugInGamepad(page) {
  await page.evaluate(() => {
    const button = () => ({ pressed: false, touched: false, value: 0 });
    const pad = { id: 'Test Pad (STANDARD GAMEPAD)', index: 0, connected: true,
                  mapping: 'standard', timestamp: performance.now(), axes: [0, 0, 0, 0],
                  buttons: Array.from({ length: 17 }, button) };
    navigator.getGamepads = () => [pad];
    const connected = new Event('gamepadconnected');
    Object.defineProperty(connected, 'gamepad', { value: pad });
    window.dispatchEvent(connected);
    window.testPad = pad;
  });
}

async function pressPadButton(page, index) {
  for (const down of [true, false]) {
    await page.evaluate(([i, d]) => {
      window.testPad.buttons[i] = { pressed: d, touched: d, value: d ? 1 : 0 };
      window.testPad.timestamp = performance.now();
    }, [index, down]);
    await new Promise((r) => setTimeout(r, 250));
  }
}

async function framesPerSecond(page, seconds) {
  return page.evaluate((s) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const step = (now) => {
      frames += 1;
      if (now - start < s * 1000) requestAnimationFrame(step);
      else resolve(frames / ((now - start) / 1000));
    };
    requestAnimationFrame(step);
  }), seconds);
}

async function measure(page, where) {
  for (const [quality, value] of [['low', 0], ['high', 1]]) {
    await page.evaluate((v) => window.jetski.setPref('Graphics', v), value);
    await framesPerSecond(page, 1);  // the change settles
    const fps = await framesPerSecond(page, 5);
    log(`frame rate ${where} ${quality}: ${fps.toFixed(1)} fps`);
  }
}

async function play(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: WIDTH, height: HEIGHT });
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') log(`page: ${message.text()}`);
  });
  await servePromotions(page);
  page.on('pageerror', (error) => {
    log(`page error: ${error.message}`);
    pageFailure = pageFailure || error.message;
  });
  await startGame(page, url);

  await waitFor(page, 'active Consent/Dialog true', 20);
  // As a player reads the question: a press in the first half second of the page is lost.
  await new Promise((r) => setTimeout(r, 1000));
  await click(page, 'Consent/Dialog/Box/Yes');
  await waitFor(page, 'active Consent/Dialog false', 10);
  await waitFor(page, 'active Mainmenu true', 20);
  // The promotion client through the browser's fetch: the good icon shows, the large one is
  // refused by its size cap.
  await waitFor(page, 'log "Promotions1"', 20);
  await waitFor(page, 'log "Error .. the answer is larger than 1048576 bytes"', 5);
  await waitFor(page, 'interactable Mainmenu/MMPanel/PromoSlot/PromoTile true', 10);
  await new Promise((r) => setTimeout(r, 1500));  // the menu's entrance settles
  await screenshot(browser, page, 'web_menu.png');
  if (measureFrameRate) await measure(page, 'menu');

  // The privacy policy opens in a tab of its own that has no hold on the game's page.
  const tab = browser.waitForTarget((t) => t.type() === 'page' && t !== page.target() &&
                                          /^https?:/.test(t.url()), { timeout: 10000 });
  await click(page, 'Mainmenu/MMPanel/PrivacyButton');
  const policy = await tab;
  log(`the privacy policy opened in a new tab: ${policy.url()}`);
  const policyPage = await policy.page();
  const reachesBack = await policyPage.evaluate(() => window.opener !== null);
  await policyPage.close();
  if (reachesBack) throw new Error('the new tab can reach the game page (window.opener)');

  await click(page, 'Mainmenu/MMPanel/PlayButton');
  await waitFor(page, 'active Mainmenu/LSPanel true', 10);
  await new Promise((r) => setTimeout(r, 1200));
  await click(page, 'Mainmenu/LSPanel/Levels/Level1');
  await waitFor(page, 'active Mainmenu/BSPanel true', 10);
  await new Promise((r) => setTimeout(r, 1200));
  await click(page, 'Mainmenu/BSPanel/JetSkiSelectionButtons/GoButton');
  await waitFor(page, 'scene 1', 60);
  await waitFor(page, 'active UI/BriefPanel true', 30);
  await click(page, 'UI/BriefPanel/StartButton');
  await waitFor(page, 'active UI/InGame/TimerText true', 10);
  await page.keyboard.down('ArrowUp');
  await waitFor(page, 'text UI/InGame/CheckPoints "1 / 5"', 120);
  await screenshot(browser, page, 'web_race.png');
  await page.keyboard.up('ArrowUp');
  await waitFor(page, 'active UI/InGame/TouchPads/Throttle false', 5);
  await page.touchscreen.tap(WIDTH / 2, HEIGHT / 3);  // open water: the pads show for a finger
  await waitFor(page, 'active UI/InGame/TouchPads/Throttle true', 10);

  const answer = await page.evaluate(() => window.jetski.autopilot(true));
  if (answer) throw new Error(`autopilot: ${answer}`);
  if (measureFrameRate) await measure(page, 'race');  // while it drives, before the clock runs out
  await waitFor(page, 'event "Level Completed : 1"', 240);
  await waitFor(page, 'pref LevelsUnlocked 2', 5);
  await until('the saved data in IndexedDB',
              () => page.evaluate(() => window.jetski.saved && window.jetski.saves > 0), 30);

  await startGame(page, url);
  await waitFor(page, 'pref LevelsUnlocked 2', 5);
  await waitFor(page, 'active Consent/Dialog false', 5);

  // A gamepad through the Gamepad API: its A button presses the focused PLAY.
  await waitFor(page, 'active Mainmenu true', 20);
  await waitFor(page, 'focused Mainmenu/MMPanel/PlayButton true', 10);
  await plugInGamepad(page);
  await new Promise((r) => setTimeout(r, 500));
  await pressPadButton(page, 0);
  await waitFor(page, 'active Mainmenu/LSPanel true', 10);

  // A phone turned upright: the drawing surface follows the page.
  await page.setViewport({ width: HEIGHT, height: WIDTH });
  await until('the canvas to take the page\'s new size', () => page.evaluate(([w, h]) => {
    const canvas = document.getElementById('canvas');
    return canvas.width === w && canvas.height === h;
  }, [HEIGHT, WIDTH]), 10);
  log(`the canvas follows the page to ${HEIGHT} x ${WIDTH}`);
  await page.close();
}

async function main() {
  const profile = mkdtempSync(join(tmpdir(), 'jetski-web-test-'));
  const { server, url } = await serve(site);
  let browser = null;
  try {
    const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                  '--disable-background-networking', '--disable-component-update',
                  '--disable-sync', '--no-first-run', '--disable-quic',
                  '--autoplay-policy=no-user-gesture-required', `--window-size=${WIDTH},${HEIGHT}`];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    browser = await puppeteer.launch({ executablePath: BROWSER, headless: 'shell', args,
                                       userDataDir: profile, protocolTimeout: 120000 });
    await play(browser, url);
    log('passed');
  } finally {
    if (browser) await browser.close();
    server.kill();
    rmSync(profile, { recursive: true, force: true });
  }
}

// The whole run is bounded, whatever hangs.
const deadline = setTimeout(() => {
  console.error('web-test: FAILED: the run took longer than 15 minutes');
  process.exit(1);
}, 15 * 60 * 1000);
deadline.unref();
main().then(() => process.exit(0), (error) => {
  console.error(`web-test: FAILED: ${error.message}`);
  process.exit(1);
});
