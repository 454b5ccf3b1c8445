// Drives the game's page in Debian's headless Chromium through puppeteer-core (which brings no
// browser of its own): serves build/web/ on 127.0.0.1, opens the page, and offers what the page
// tests need: the log the game prints, taps by touch on a control found by its object path, and
// screenshots with a check that they are not blank.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png' };

// A static server of the site folder on a free loopback port. What is POSTed to /collect (the
// analytics endpoint the tests name) is kept in `server.posts`, answered with 204; while
// `server.refuse` is set it is answered with 503 and kept in `server.refused` instead.
export function serve(site) {
  const posts = [];
  const refused = [];
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (req.method === 'POST' && name === '/collect') {
      let body = '';
      req.on('data', (chunk) => { body += chunk; });
      req.on('end', () => {
        (server.refuse ? refused : posts).push({ type: req.headers['content-type'], body });
        res.writeHead(server.refuse ? 503 : 204);
        res.end();
      });
      return;
    }
    const file = path.join(site, name === '/' ? 'index.html' : name);
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  server.posts = posts;
  server.refused = refused;
  server.refuse = false;
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export function chromiumPath() {
  if (process.env.BUSGAME_CHROMIUM) return process.env.BUSGAME_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* not this one */ }
  }
  return null;
}

// Chromium on a profile of its own, which goes when the browser does (each is some 17 MB).
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'busgame-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: 'new', args, protocolTimeout: 600000 });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    // The browser's helper processes may still be writing as it goes: retried a few times.
    try {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    } catch (e) {
      console.log(`the browser's profile ${profile} stays: ${e.message}`);
    }
  };
  return browser;
}

// A page of the game with its log collected; `touch` emulates a phone's touch screen.
export async function openGame(browser, url, { touch = false, before } = {}) {
  const page = await browser.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  if (touch) {
    await page.emulate({ viewport: { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
                                     isLandscape: true },
                         userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  } else {
    await page.setViewport({ width: 1280, height: 720 });
  }
  if (before) await before(page);
  await page.goto(url);
  return { page, log };
}

// Waits (bounded by frames of the page, not by a clock) until a log line matches.
export async function waitForLine(game, pattern, what, polls = 600) {
  for (let i = 0; i < polls; ++i) {
    const line = game.log.find((l) => pattern.test(l));
    if (line) return line;
    await new Promise((r) => setTimeout(r, 200));
  }
  throw new Error(`${what}: no log line matched ${pattern}; the log ends:\n${game.log.slice(-30).join('\n')}`);
}

// Where the control at `path` is pressed, once it can be (the game says why not, meanwhile),
// asking every `every` milliseconds, at most `polls` times.
export async function controlPoint(game, objectPath, polls = 300, every = 200) {
  let answer = '';
  for (let i = 0; i < polls; ++i) {
    answer = await game.page.evaluate((p) => (window.Module && Module.calledRun
      ? Module.ccall('busgame_control_point', 'string', ['string'], [p]) : 'the game has not started yet'), objectPath);
    const m = /^(-?[\d.]+),(-?[\d.]+)$/.exec(answer);
    if (m) return { x: Number(m[1]), y: Number(m[2]) };
    await new Promise((r) => setTimeout(r, every));
  }
  throw new Error(`${objectPath} cannot be pressed: ${answer}`);
}

// A finger on the control and off again, as touch events of the page.
export async function tap(game, objectPath) {
  const at = await controlPoint(game, objectPath);
  await game.page.touchscreen.tap(at.x, at.y);
  return at;
}

// From the carousel into City Parking level `level`, by taps: the hub, its parking modes, the level.
export async function carouselToCityLevel(game, level) {
  await tap(game, '/Canvas/Carousel/Select');
  await waitForLine(game, /scene "selection_scene" loaded/, 'the carousel opens the hub');
  await tap(game, '/Canvas/MoodPanel/Parking');
  await tap(game, '/Canvas/ParkingMoodSelection/City');
  await tap(game, `/Canvas/CityParkingMood/Level${level}`);
  await waitForLine(game, new RegExp(`level launched: City Parking: level ${level}$`), `City Parking level ${level} loads`);
}

// The picture on screen, written to `file`; throws when nearly all of it is one colour.
export async function screenshot(game, file) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  await game.page.screenshot({ path: file });
  const spread = await game.page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = 160;
    copy.height = 90;
    const g = copy.getContext('2d');
    g.drawImage(canvas, 0, 0, 160, 90);
    const px = g.getImageData(0, 0, 160, 90).data;
    const colours = new Set();
    for (let i = 0; i < px.length; i += 4) colours.add((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4));
    return colours.size;
  });
  if (spread < 12) throw new Error(`${file}: the canvas is blank (${spread} colours)`);
  return spread;
}

// Headless Chromium lets any page start its sound at once. Run before the page's own scripts,
// this holds its audio contexts to the rule phones keep: suspended until the player has touched
// the page, and resume() refused before that.
export function soundWaitsForATouch() {
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...options) {
      super(...options);
      super.suspend();
    }
    resume() {
      if (navigator.userActivation.hasBeenActive) return super.resume();
      return Promise.reject(new DOMException('the page has not been touched', 'NotAllowedError'));
    }
  };
}

// What the page's sound has done so far (window.busgameAudio): the audio context's state, the
// blocks mixed, the most voices heard at once and the loudest sample.
export function audio(game) {
  return game.page.evaluate(() => window.busgameAudio && { ...window.busgameAudio });
}

// Polls the page (bounded, not timed) until `test` holds of what `probe` reads; returns the last reading.
export async function waitFor(probe, test, what, polls = 300) {
  let seen;
  for (let i = 0; i < polls; ++i) {
    seen = await probe();
    if (test(seen)) return seen;
    await new Promise((r) => setTimeout(r, 200));
  }
  throw new Error(`${what}: still ${JSON.stringify(seen)}`);
}

// The driven vehicle's input now: { throttle, steer }, or null when there is no vehicle.
export async function drivingInput(game) {
  const text = await game.page.evaluate(() => Module.ccall('busgame_driving_input', 'string', [], []));
  const m = /^(-?[\d.]+),(-?[\d.]+)$/.exec(text);
  return m ? { throttle: Number(m[1]), steer: Number(m[2]) } : null;
}
