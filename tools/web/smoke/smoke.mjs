// The browser smoke test of the web build: Debian's chromium, headless, as a phone in landscape
// (2400x1080 device pixels at a device pixel ratio of 3, touch) loads build/web from a server on
// the loopback address, taps from the splash through the menu into the first mission, fires,
// reads the game's state through the page's hooks and saves a screenshot of each stage.
//   node tools/web/smoke/smoke.mjs BUILD_DIR SCREENSHOT_DIR
// Prints the page-load and frame-time figures; exits non-zero with one line on the first fault.
import { execFileSync } from 'node:child_process';
import { serve } from './serve.mjs';
import { chromium } from 'playwright-core';

const [buildDir = 'build/web', shotDir = 'docs/screenshots'] = process.argv.slice(2);
const kDpr = 3;
const kCss = { width: 800, height: 360 };  // 2400x1080 device pixels
const kTimeoutMs = 60000;

function fail(line) {
  console.error(`web smoke: ${line}`);
  process.exit(1);
}

// The browser: CHROMIUM names one, else the chromium on PATH.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    fail('no chromium on PATH (tools/web/setup.sh installs it)');
  }
}

// Calls one of the page's hooks; JSON hooks come back parsed.
async function hook(page, name, type = 'string', args = []) {
  return page.evaluate(([n, t, a]) => {
    const value = Module.ccall(n, t, a.map(() => 'string'), a);
    return t === 'string' ? JSON.parse(value) : value;
  }, [name, type, args]);
}

async function waitFor(page, what, test, timeoutMs = kTimeoutMs) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > until) fail(`timed out waiting for ${what}`);
    await page.waitForTimeout(50);
  }
}

// Resolves after `count` of the page's animation frames, each of which runs one game frame: at
// SwiftShader's speed a frame can take longer than any fixed pause.
async function gameFrames(page, count) {
  await page.evaluate((n) => new Promise((done) => {
    const tick = () => (n-- > 0 ? requestAnimationFrame(tick) : done());
    tick();
  }), count);
}

// A real touch at the centre of the UI element PATH: the game's window pixels over the device
// pixel ratio are the page's CSS pixels, where the browser puts the finger. False while the
// element is not shown or another element covers it (a card still sliding into place), so the
// touch would not reach it; the finger stays down for a game frame, as a player's does.
async function tap(page, path) {
  const at = await hook(page, 'tundra_element_point', 'string', [path]);
  if (!at.shown) {
    if (process.env.TUNDRA_SMOKE_TRACE) console.log(`web smoke: ${path} ${at.why}`);
    return false;
  }
  const point = { x: at.x / kDpr, y: at.y / kDpr, id: 1 };
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await gameFrames(page, 2);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await gameFrames(page, 2);
  await cdp.detach();
  return true;
}

// The first interactable button bound to one of `args`, in the order given, whose object and
// every parent of it are active.
function buttonFor(state, args) {
  const active = new Map(state.objects.map((o) => [o.path, o.active]));
  const shown = (path) => path.split('/').every((_, i, parts) =>
    active.get(parts.slice(0, i + 1).join('/')) !== false);
  for (const arg of args) {
    for (const o of state.objects) {
      if (!shown(o.path)) continue;
      const b = o.components.find((c) => c.type === 'Button' && c.enabled && c.interactable);
      if (b && b.on_click && b.on_click.arg === arg) return o.path;
    }
  }
  return null;
}

// From the menu's first screen to the first ordinary mission, as a new player taps.
async function menuToMission(page) {
  const order = ['assitnt', 'noupgrade', 'elitok', 'select', 0, 'ordinary', 'play'];
  const until = Date.now() + kTimeoutMs;
  while ((await hook(page, 'tundra_scene_index', 'number')) === 1) {
    if (Date.now() > until) fail('the menu did not open a mission');
    const path = buttonFor(await hook(page, 'tundra_state_json'), order);
    if (process.env.TUNDRA_SMOKE_TRACE) console.log(`web smoke: tap ${path}`);
    if (!path || !(await tap(page, path))) await page.waitForTimeout(100);
  }
}

// Mean frame time over `frames` animation frames, in milliseconds.
async function frameTimeMs(page, frames) {
  return page.evaluate((n) => new Promise((done) => {
    let count = 0;
    let first = 0;
    const tick = (t) => {
      if (count === 0) first = t;
      if (count++ === n) return done((t - first) / n);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }), frames);
}

function weaponFired(state) {
  for (const o of state.objects) {
    const w = o.active && o.components.find((c) => c.type === 'Weapon' && c.enabled);
    if (w && w.FireTimeStamp > 0) return true;
  }
  return false;
}

async function main() {
  const server = await serve(buildDir);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic',
           '--no-first-run', '--disable-background-networking', '--disable-component-update',
           '--disable-sync'],
  });
  try {
    const context = await browser.newContext({
      viewport: kCss, deviceScaleFactor: kDpr, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });

    // The page's own clock: the first animation frame that finds the menu scene, in milliseconds
    // from the start of the navigation (the menu's first frame was drawn in the one before).
    await page.addInitScript(() => {
      const watch = () => {
        const ready = typeof Module !== 'undefined' && Module.calledRun;
        if (ready && Module.ccall('tundra_scene_index', 'number', [], []) === 1) {
          window.tundraMenuMs = performance.now();
          return;
        }
        requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
    });
    await page.goto(url);
    await waitFor(page, 'the game to start', () =>
      page.evaluate(() => typeof Module !== 'undefined' && !!Module.calledRun));
    await page.screenshot({ path: `${shotDir}/web_splash.png` });
    await waitFor(page, 'the menu', async () => (await hook(page, 'tundra_scene_index', 'number')) === 1);
    const menuMs = await waitFor(page, 'the menu frame time', () => page.evaluate(() => window.tundraMenuMs));
    const menuFrameMs = await frameTimeMs(page, 30);
    await page.screenshot({ path: `${shotDir}/web_menu.png` });

    await menuToMission(page);
    await waitFor(page, 'the mission scene', async () => (await hook(page, 'tundra_scene_index', 'number')) === 2);
    await waitFor(page, 'the objective', () => tap(page, 'Canvas/Objective/Accept'));
    await page.waitForTimeout(1500);
    await page.screenshot({ path: `${shotDir}/web_mission.png` });
    await waitFor(page, 'the fire button', () => tap(page, 'Canvas/Controls/FireButtonSlot/FireButton'));
    await waitFor(page, 'a shot', async () => weaponFired(await hook(page, 'tundra_state_json')), 10000);
    await page.screenshot({ path: `${shotDir}/web_fired.png` });
    const missionFrameMs = await frameTimeMs(page, 30);
    if (errors.length) fail(`the page reported an error: ${errors[0]}`);
    console.log(`web smoke: page load to the menu ${Math.round(menuMs)} ms; frame time ${menuFrameMs.toFixed(1)} ms ` +
                `in the menu, ${missionFrameMs.toFixed(1)} ms in ordinary mission 1 (SwiftShader)`);
    console.log('web smoke: splash, menu, mission and a shot passed');
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => fail(e.message.split('\n')[0]));
