// The game's page in headless Chromium. One scenario per run, named on the command line:
//   home     the page reaches the home screen: the consent panel is drawn (screenshot)
//   touch    on an emulated phone: accept consent, PLAY, the carousel, the hub, City Parking
//            level 1, START ENGINE, then the accelerator held by one finger while a second one
//            turns the steering wheel, all by touch events (screenshots on the way; driving.png
//            shows the bus under way). The sound waits for the first touch: the audio context
//            is suspended before it and running after it, and voices play (the click, then the
//            engine and the ambience) through the audio worklet, with no deprecation warning in the
//            console; hidden, the page plays no sound, shown again it does
//   fallback in a browser without audio worklets, and in one whose worklet does not load, the
//            sound plays through a script processor, which the log says, and starts with the
//            first click
//   uploads  with ?analytics-url= naming the test server, the page's analytics events arrive
//            there in posts from the page (fetch), as {"events": [...]}
//   queue    events the server refuses wait in the page's storage across a reload, and once the
//            server accepts them they arrive once each, in the order they were logged, and the
//            reloaded page sends under the same instance id
//   storage  progress kept across a reload and across a reload during a burst of writes (each
//            write in localStorage when it returns, the save whole after it); storage that is
//            full or refused does not stop play
//   play     index.html?play=PLAN (the fifth argument, `all` by default; a sixth is the run's
//            seed, so that another run plays the same frames) from an empty store: the
//            autopilot wins every level of the plan and the page ends with the headless
//            program's summary, a row per mode played and the total; prints the frames played
//            and the time they took
//   refused  a plan that names no level ends the page's run at once, as a failure that says why
// Usage: node page_test.mjs SCENARIO SITE_DIR OUT_DIR [PLAN [SEED]]. Exit 0 passed, 77 skipped (no
// Chromium), 1 failed.
import path from 'node:path';
import { audio, carouselToCityLevel, chromiumPath, controlPoint, drivingInput, launch, openGame, screenshot, serve, soundWaitsForATouch, tap,
         waitFor,          waitForLine } from './page_driver.mjs';

const [scenario, site, out, plan = 'all', seed] = process.argv.slice(2);
if (!chromiumPath()) {
  console.log('skipped: no chromium on PATH (BUSGAME_CHROMIUM names one)');
  process.exit(77);
}

const kHomeShown = /scene "Home1" loaded/;
// The headless program's summary: its header, then per mode levels won, lost, locked and
// skipped, game time and the share won.
const kSummaryHeader = /^\[info\] play: mode {18}won lost locked  skipped game time   won %$/;
const kSummaryRow = /^\[info\] play: (.{20}) +(\d+) +(\d+) +(\d+) +(\d+) +(\d+) s +([\d.]+)$/;
const kConsent = '/Canvas/ConsentPanel/Accept';

async function reachHome(game) {
  await waitForLine(game, /game page open/, 'the page opens the game');
  await waitForLine(game, kHomeShown, 'the home screen loads');
}

// From the home screen through the menus into City Parking level 1, by taps.
async function toCityLevel1(game, { carousel = false } = {}) {
  await tap(game, '/Canvas/HomePanel/Play');
  await waitForLine(game, /scene "mainmenu" loaded/, 'PLAY opens the carousel');
  if (carousel) {
    await tap(game, '/Canvas/Carousel/Next');
    await tap(game, '/Canvas/Carousel/Prev');
    await screenshot(game, path.join(out, 'carousel.png'));
  }
  await carouselToCityLevel(game, 1);
}

const scenarios = {
  async home(browser, url) {
    const opened = Date.now();
    const game = await openGame(browser, url);
    // Asked often, so that the figure is the page's and not the asking's.
    await controlPoint(game, kConsent, 2400, 25);
    const shown = Date.now() - opened;
    await reachHome(game);
    const colours = await screenshot(game, path.join(out, 'home.png'));
    console.log(`home screen with the consent panel after ${shown} ms (${colours} colours)`);
  },

  async touch(browser, url) {
    const game = await openGame(browser, url, { touch: true, before: (p) => p.evaluateOnNewDocument(soundWaitsForATouch) });
    await reachHome(game);
    const before = await audio(game);
    if (!before || before.context !== 'suspended' || before.blocks !== 0)
      throw new Error(`the sound must wait for the first touch: ${JSON.stringify(before)}`);
    await tap(game, kConsent);
    const first = await waitFor(() => audio(game), (a) => a.context === 'running' && a.blocks > 0 && a.loudest > 0,
                                'the first touch starts the sound and the click is heard');
    console.log(`sound after the first touch: ${JSON.stringify(first)}`);
    if (first.output !== 'worklet') throw new Error(`the blocks must play through the audio worklet: ${JSON.stringify(first)}`);
    const deprecated = game.log.filter((l) => /ScriptProcessorNode/.test(l));
    if (deprecated.length) throw new Error(`the page uses a deprecated audio node:\n${deprecated.join('\n')}`);
    await toCityLevel1(game, { carousel: true });
    await tap(game, '/EngineCanvas/StartEngine');
    // The engine's two loops and the city's hum at least, together.
    const running = await waitFor(() => audio(game), (a) => a.mostVoices >= 3, 'the engine and the ambience sound');
    console.log(`sound with the engine running: ${JSON.stringify(running)}`);
    // The page held up longer than the worklet's queue lasts: the queue runs dry, and the ring of
    // buffers grows by one for it, never past its most (12).
    const kMostAhead = 12;
    const beforeStall = await audio(game);
    await game.page.evaluate(() => { const end = performance.now() + 400; while (performance.now() < end); });
    const stalled = await waitFor(() => audio(game), (a) => a.dry > beforeStall.dry &&
                                  (a.ahead > beforeStall.ahead || a.ahead === kMostAhead), 'a stall grows the ring');
    if (beforeStall.ahead < 4 || stalled.ahead > kMostAhead)
      throw new Error(`the ring holds 4 to ${kMostAhead} buffers: ${beforeStall.ahead}, then ${stalled.ahead}`);
    console.log(`after a stall of the page: ${JSON.stringify(stalled)}`);
    // The accelerator held by the first finger while a second one turns the wheel to the right.
    const pedal = await controlPoint(game, '/DrivingCanvas/Race');
    const wheel = await controlPoint(game, '/DrivingCanvas/WheelSteering/SteeringWheel');
    const client = await game.page.target().createCDPSession();
    const touch = (type, points) => client.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    await touch('touchStart', [{ x: pedal.x, y: pedal.y, id: 1 }]);
    await touch('touchStart', [{ x: pedal.x, y: pedal.y, id: 1 }, { x: wheel.x, y: wheel.y, id: 2 }]);
    for (let dx = 10; dx <= 60; dx += 10)
      await touch('touchMove', [{ x: pedal.x, y: pedal.y, id: 1 }, { x: wheel.x + dx, y: wheel.y, id: 2 }]);
    const both = await waitFor(() => drivingInput(game), (i) => i && i.throttle > 0.5 && i.steer > 0.2,
                               'the accelerator held while the wheel turns right');
    console.log(`two fingers: throttle ${both.throttle}, steer ${both.steer}`);
    await screenshot(game, path.join(out, 'driving.png'));
    // The wheel let go springs back while the pedal is still held.
    await touch('touchEnd', [{ x: wheel.x + 60, y: wheel.y, id: 2 }]);
    const pedalOnly = await waitFor(() => drivingInput(game), (i) => i && i.throttle > 0.5 && Math.abs(i.steer) < 0.05,
                                    'the wheel let go, the accelerator still held');
    console.log(`one finger left: throttle ${pedalOnly.throttle}, steer ${pedalOnly.steer}`);
    // The browser taking the last finger away (a system gesture) lets the accelerator go too.
    await touch('touchCancel', []);
    await waitFor(() => drivingInput(game), (i) => i && Math.abs(i.throttle) < 0.05, 'a cancelled touch lets the pedal go');
    // Hidden, the page plays no block; shown again, the sound goes on.
    const showPage = (shown) => game.page.evaluate((visible) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => !visible });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (visible ? 'visible' : 'hidden') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, shown);
    await showPage(false);
    const hidden = await waitFor(() => audio(game), (a) => a.hidden && a.context === 'suspended', 'the hidden page suspends the sound');
    await new Promise((r) => setTimeout(r, 1000));  // some 45 blocks, were it still playing
    const stillHidden = await audio(game);
    if (stillHidden.blocks > hidden.blocks + 1)
      throw new Error(`blocks played while the page was hidden: ${hidden.blocks} then ${stillHidden.blocks}`);
    await showPage(true);
    await waitFor(() => audio(game), (a) => a.context === 'running' && a.blocks > stillHidden.blocks, 'the page shown again plays on');
    // The page's Full screen button, tapped, fills the screen and then keeps out of the game's way.
    const button = await game.page.$('#fullscreen');
    const box = await button.boundingBox();
    await game.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await waitFor(() => game.page.evaluate(() => !!document.fullscreenElement &&
                                                 getComputedStyle(document.getElementById('fullscreen')).display === 'none'),
                  (gone) => gone, 'Full screen fills the screen and its button goes');
  },

  async fallback(browser, url) {
    // A browser without audio worklets, and one whose worklet does not load: what each says.
    const cases = [
      { name: 'no audio worklets',
        before: () => {
          delete window.AudioWorkletNode;
          delete BaseAudioContext.prototype.audioWorklet;
        },
        line: /^\[info\] sound: Web Audio at \d+ Hz through a script processor, as this browser has no audio worklet/ },
      { name: 'the worklet refused',
        before: () => {
          AudioWorklet.prototype.addModule = () => Promise.reject(new DOMException('refused by the test', 'AbortError'));
        },
        line: /^\[warning\] sound: the audio worklet did not start \(refused by the test\): a script processor plays instead$/ },
    ];
    for (const c of cases) {
      const game = await openGame(browser, url, {
        before: async (p) => {
          await p.evaluateOnNewDocument(c.before);
          await p.evaluateOnNewDocument(soundWaitsForATouch);
        },
      });
      await waitForLine(game, c.line, `${c.name}: the log says which node plays the sound`);
      await reachHome(game);
      const at = await controlPoint(game, kConsent);
      await game.page.mouse.click(at.x, at.y);
      const sound = await waitFor(() => audio(game), (a) => a.context === 'running' && a.blocks > 0 && a.loudest > 0,
                                  `${c.name}: the first click starts the sound and the click is heard`);
      if (sound.output !== 'script processor') throw new Error(`${c.name}: not the script processor: ${JSON.stringify(sound)}`);
      // What the worklet spares the page, and what the check of the touch scenario looks for.
      if (!game.log.some((l) => /ScriptProcessorNode/.test(l)))
        throw new Error(`${c.name}: no deprecation warning for the script processor in the console`);
      console.log(`${c.name}: sound through the script processor: ${JSON.stringify(sound)}`);
      await game.page.evaluate(() => localStorage.clear());  // the next case starts with the consent panel again
      await game.page.close();
    }
  },

  async uploads(browser, url, server) {
    const collect = new URL('/collect', url).href;
    const game = await openGame(browser, `${url}?analytics-url=${encodeURIComponent(collect)}`);
    await reachHome(game);
    await tap(game, kConsent);
    await toCityLevel1(game);  // the level's start is an event
    const posts = await waitFor(async () => server.posts, (p) => p.length > 0, 'an analytics post reaches the server');
    const body = JSON.parse(posts[0].body);
    if (posts[0].type !== 'application/json' || !Array.isArray(body.events))
      throw new Error(`not a batch of events: ${posts[0].type} ${posts[0].body.slice(0, 200)}`);
    const names = body.events.map((e) => e.event);
    if (!names.includes('level_start')) throw new Error(`no level_start among the events posted: ${names}`);
    console.log(`${posts.length} post(s) from the page, the first with events ${names.join(', ')}`);
  },

  async queue(browser, url, server) {
    const collect = new URL('/collect', url).href;
    const kQueue = 'busgame.analytics-queue';
    const keyOf = (e) => `${e.session} ${e.ts_us} ${e.event}`;
    const kept = (game) => game.page.evaluate((name) => (localStorage.getItem(name) || '').split('\n').filter((l) => l), kQueue);
    server.refuse = true;
    const game = await openGame(browser, `${url}?analytics-url=${encodeURIComponent(collect)}`);
    await reachHome(game);
    await tap(game, kConsent);
    await toCityLevel1(game);
    await waitFor(async () => server.refused, (r) => r.length > 0, 'the server refuses a post of the page');
    const waiting = (await waitFor(() => kept(game), (lines) => lines.some((l) => JSON.parse(l).event === 'level_start'),
                                   'the refused events wait in the page\'s storage')).map((l) => keyOf(JSON.parse(l)));
    game.log.length = 0;
    await game.page.reload();
    await reachHome(game);
    server.refuse = false;
    // Sent after the reload; the storage lets them go once the server has them.
    await waitFor(() => kept(game), (lines) => !lines.some((l) => waiting.includes(keyOf(JSON.parse(l)))),
                  'the waiting events leave the page\'s storage');
    const arrived = server.posts.flatMap((p) => JSON.parse(p.body).events).map(keyOf);
    const ofWaiting = arrived.filter((k) => waiting.includes(k));
    if (ofWaiting.join('\n') !== waiting.join('\n'))
      throw new Error(`the ${waiting.length} waiting events did not arrive once each in order: ${ofWaiting.length} arrived`);
    if (arrived.slice(0, waiting.length).join('\n') !== waiting.join('\n'))
      throw new Error('events of the new page were sent before the ones that waited');
    // The installation keeps its analytics id across the reload: the reloaded page holds the id
    // the waiting events were logged under (a page that lost it would have stored a new one).
    const ids = new Set(server.posts.flatMap((p) => JSON.parse(p.body).events).map((e) => e.instance));
    const keptId = await game.page.evaluate(() => (localStorage.getItem('busgame.analytics-instance') || '').trim());
    if (ids.size !== 1 || !ids.has(keptId))
      throw new Error(`the reloaded page has instance id "${keptId}", the events were sent under ${[...ids].join(', ')}`);
    console.log(`${server.refused.length} post(s) refused; after the reload ${waiting.length} waiting events arrived once, in order, ` +
                `in ${server.posts.length} post(s), all under one instance id`);
  },

  async storage(browser, url) {
    // A save made, the page reloaded: the game starts where it was (consent asked once only).
    let game = await openGame(browser, url);
    await reachHome(game);
    await tap(game, kConsent).catch(async () => { await game.page.mouse.click(0, 0); });
    const saved = await game.page.evaluate(() => localStorage.getItem('busgame.save'));
    if (!saved || !saved.includes('"format":"busgame-save"')) throw new Error(`no save after consent: ${saved}`);
    game.log.length = 0;
    await game.page.reload();
    await reachHome(game);
    const again = await game.page.evaluate((p) => Module.ccall('busgame_control_point', 'string', ['string'], [p]), kConsent);
    if (/^[\d.]+,[\d.]+$/.test(again)) throw new Error('consent asked again after a reload: the save was lost');

    // Each write is in the storage when it returns; a reload in the middle of a burst of writes
    // finds a whole save, with a whole value the game reads back.
    const kBurst = 'test.burst';
    const handed = await game.page.evaluate((key) => {
      const value = (i) => `burst ${i} ${'x'.repeat(4000)} ${i}`;
      const set = (i) => Module.ccall('busgame_store_set', null, ['string', 'string'], [key, value(i)]);
      for (let i = 0; i < 50; ++i) {
        set(i);
        if (!localStorage.getItem('busgame.save').includes(value(i))) return `write ${i} was not in the storage when it returned`;
      }
      let next = 50;
      setInterval(() => { for (let k = 0; k < 20; ++k) set(next++); }, 0);
      return 'handed over';
    }, kBurst);
    if (handed !== 'handed over') throw new Error(handed);
    await new Promise((r) => setTimeout(r, 300));  // the burst under way
    game.log.length = 0;
    await game.page.reload();
    await reachHome(game);
    const kept = await game.page.evaluate((key) => ({
      text: localStorage.getItem('busgame.save'),
      read: Module.ccall('busgame_store_get', 'string', ['string'], [key]),
    }), kBurst);
    const doc = JSON.parse(kept.text);
    const whole = /^burst (\d+) x{4000} \1$/;
    if (doc.format !== 'busgame-save' || !whole.test(kept.read) || Number(whole.exec(kept.read)[1]) < 50)
      throw new Error(`the save after a reload during writes is not whole: read back "${kept.read.slice(0, 40)}..."`);
    if (game.log.some((l) => /damaged/.test(l))) throw new Error('the save was found damaged after the reload');
    console.log(`reloaded during a burst of writes: the save came back whole at write ${whole.exec(kept.read)[1]}`);

    // Storage refused (private browsing) and full: one clear line, and the home screen still comes.
    for (const [kind, script, line] of [
      ['refused', () => {
        const refuse = { get() { throw new DOMException('no', 'SecurityError'); }, configurable: true };
        for (const where of [Window.prototype, window]) { try { Object.defineProperty(where, 'localStorage', refuse); } catch { /* not there */ } }
      },
       /refuses this page its storage/],
      ['full', () => {
        localStorage.clear();  // a first visit: accepting consent is the first write
        Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
      },
       /storage is full/],
    ]) {
      const page = await openGame(browser, url, { before: (p) => p.evaluateOnNewDocument(script) });
      await reachHome(page);
      await tap(page, kConsent).catch(() => {});  // asked again: nothing was kept, or nothing can be
      await waitForLine(page, line, `${kind} storage is said`);
      await tap(page, '/Canvas/HomePanel/Play');
      await waitForLine(page, /scene "mainmenu" loaded/, `play goes on with ${kind} storage`);
      await page.page.close();
    }
  },
};

// Waits for the end of the autopilot's run in the page, polling for at most `seconds`.
async function runEnd(game, seconds) {
  for (let i = 0; i < seconds * 5; ++i) {
    const run = await game.page.evaluate(() => window.busgameRun);
    if (run) return run;
    await new Promise((r) => setTimeout(r, 200));
  }
  throw new Error(`the run did not end in ${seconds} s; the log ends:\n${game.log.slice(-30).join('\n')}`);
}

scenarios.play = async function (browser, url) {
  const opened = Date.now();
  const query = new URLSearchParams({ play: plan, ...(seed ? { seed } : {}) });
  const game = await openGame(browser, `${url}?${query}`);
  const run = await runEnd(game, 3600);
  const seconds = (Date.now() - opened) / 1000;
  const header = game.log.findIndex((l) => kSummaryHeader.test(l));
  if (header < 0) throw new Error(`no summary in the log; it ends:\n${game.log.slice(-30).join('\n')}`);
  const rows = game.log.slice(header + 1).map((l) => kSummaryRow.exec(l)).filter(Boolean)
    .map((m) => ({ mode: m[1].trim(), won: +m[2], lost: +m[3], locked: +m[4], skipped: +m[5], share: +m[7] }));
  const total = rows.find((r) => r.mode === 'all');
  const modes = rows.filter((r) => r !== total);
  const problems = [];
  if (run.code !== 0) problems.push(`the run ended with exit code ${run.code}`);
  if (!total) problems.push('the summary has no row for all the modes');
  for (const r of rows) {
    if (r.lost || r.locked || r.skipped || r.share !== 100) problems.push(`${r.mode}: not every level won`);
  }
  if (total && total.won !== modes.reduce((n, r) => n + r.won, 0)) problems.push('the modes do not add up to the total');
  // The page shows what the console has, and how the run ended.
  const shown = await game.page.evaluate(() => document.getElementById('log').textContent);
  if (!shown.includes(game.log[header].replace('[info] ', ''))) problems.push('the page does not show the summary');
  if (run.code === 0 && !shown.endsWith('run finished: success\n')) problems.push('the page does not say the run succeeded');
  if (problems.length) throw new Error(`${problems.join('; ')}; the summary:\n${game.log.slice(header).join('\n')}`);
  console.log(game.log.slice(header).join('\n'));
  console.log(`play=${plan}: ${total.won} levels won in ${modes.length} modes, ${run.frames} frames in ` +
              `${(run.logicMs / 1000).toFixed(1)} s of play (${(1000 * run.logicMs / run.frames).toFixed(1)} µs per frame), ` +
              `${seconds.toFixed(1)} s from opening the page`);
};

scenarios.refused = async function (browser, url) {
  for (const [asked, reason] of [
    ['nowhere', /no mode named "nowhere"/],
    ['challenging:1', /Challenging Mode has levels 11 to 20; "1" is none of them/],
    ['city:0-3', /City Parking has levels 1 to 36/],
  ]) {
    const game = await openGame(browser, `${url}?play=${encodeURIComponent(asked)}`);
    const run = await runEnd(game, 60);
    if (run.code === 0 || run.frames !== 0) throw new Error(`play=${asked}: ran (${JSON.stringify(run)})`);
    await waitForLine(game, reason, `play=${asked} says why it cannot run`);
    await game.page.close();
  }
};

const server = await serve(path.resolve(site));
const browser = await launch();
let failed = false;
try {
  await scenarios[scenario](browser, `http://127.0.0.1:${server.address().port}/index.html`, server);
  console.log(`passed: ${scenario}`);
} catch (e) {
  console.error(`failed: ${scenario}: ${e.stack || e}`);
  failed = true;
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
