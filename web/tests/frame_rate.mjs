// Frames per second of the busiest level in the page (City Parking level 36), in Debian's
// headless Chromium on its software WebGL2: the autopilot first wins levels 1 to 35 in the page
// (?play=city:1-35, which opens level 36 in the browser's store), then the game page opens that
// level by touch, starts the engine, holds the accelerator and counts the frames the page draws
// for a number of seconds. The desktop's figure is the window's on the same level
// (scripts/bench_frames.py).
// Usage: node frame_rate.mjs SITE_DIR [SECONDS] [QUALITY]. Prints one line.
import path from 'node:path';
import { carouselToCityLevel, controlPoint, launch, openGame, serve, tap, waitForLine } from './page_driver.mjs';

const [site, seconds = '10', quality] = process.argv.slice(2);

// Taps until the log says it worked: a full-screen ad that comes up takes the first taps.
async function tapUntil(game, objectPath, pattern, what) {
  for (let attempt = 0; attempt < 20; ++attempt) {
    await tap(game, objectPath);
    try {
      return await waitForLine(game, pattern, what, 60);
    } catch { /* not yet */ }
  }
  throw new Error(`${what}: ${objectPath} did not take`);
}
const server = await serve(path.resolve(site));
const browser = await launch();
const url = `http://127.0.0.1:${server.address().port}/index.html`;
try {
  const opening = await openGame(browser, `${url}?play=city:1-35&seed=1`);
  await waitForLine(opening, /^\[info\] play: all +35 /, 'the autopilot wins City Parking 1 to 35', 1500);
  await opening.page.close();

  const game = await openGame(browser, quality ? `${url}?quality=${quality}` : url, { touch: true });
  await tapUntil(game, '/Canvas/HomePanel/Play', /scene "mainmenu" loaded/, 'PLAY opens the carousel');
  await carouselToCityLevel(game, 36);
  await tap(game, '/EngineCanvas/StartEngine');
  const pedal = await controlPoint(game, '/DrivingCanvas/Race');
  const client = await game.page.target().createCDPSession();
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: pedal.x, y: pedal.y, id: 1 }] });
  // The page's frames: the game draws one per animation frame.
  const frames = await game.page.evaluate((s) => new Promise((resolve) => {
    let n = 0;
    const end = performance.now() + 1000 * s;
    const count = (t) => { ++n; if (t < end) requestAnimationFrame(count); else resolve(n); };
    requestAnimationFrame(count);
  }), Number(seconds));
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  console.log(`City Parking level 36 in the page${quality ? ` at ${quality} quality` : ''}: ` +
              `${(frames / Number(seconds)).toFixed(1)} frames per second over ${seconds} s`);
} finally {
  await browser.close();
  server.close();
}
