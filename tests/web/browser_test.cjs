// The browser build played in headless Chromium on a phone-sized touch screen: the page loads
// and fills the screen, a finger taps the name field, a keyboard types a name and Enter plays,
// one finger steers with the joystick while another holds sprint, the snake runs into another
// and the match ends, replay starts a new one, and the save is still there after the page is
// loaded again.
//
//   node --test tests/web/browser_test.cjs        (WRENLOOP_WEB_DIR: the built page's folder)
//
// Chromium comes from $CHROMIUM, else the first chromium on PATH; playwright-core only drives
// it (it never downloads a browser). The page tells where its controls and snakes are through
// two read-only probes (src/app/page_probe.cpp); every input is a real touch or key event.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const { servePage, launchChromium, framesPerSecond } = require("./page_kit.cjs");

const pageDir = process.env.WRENLOOP_WEB_DIR || path.join(__dirname, "../../build/web");
const shotDir = process.env.WRENLOOP_WEB_SHOTS || "";

let server, browser, page, cdp, origin;
const consoleLines = [];

before(async () => {
  ({ server, origin } = await servePage(pageDir));
  browser = await launchChromium();
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  page = await context.newPage();
  page.on("console", (m) => consoleLines.push(m.text()));
  page.on("pageerror", (e) => consoleLines.push("page error: " + e.message));
  cdp = await context.newCDPSession(page);
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

async function probe() {
  return JSON.parse(await page.evaluate(() => UTF8ToString(Module._wl_probe())));
}

// Canvas pixels (what the probes give) to the page's CSS pixels (what touches use).
async function toPage(point) {
  const ratio = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
  return { x: point[0] / ratio, y: point[1] / ratio };
}

async function control(name) {
  const at = JSON.parse(await page.evaluate((n) => ccall("wl_probe_control", "string", ["string"], [n]), name));
  assert.ok(at, `the control ${name} is not on screen`);
  return toPage(at);
}

async function waitFor(what, condition, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const state = await probe().catch(() => null);
    if (state && condition(state)) return state;
    if (Date.now() > until) {
      throw new Error(`waited ${seconds} s for ${what}; last state ${JSON.stringify(state)}\n` +
                      consoleLines.slice(-15).join("\n"));
    }
    await page.waitForTimeout(100);
  }
}

// Fingers by id. A press or a move lists every finger down, as a touch screen reports them;
// a release lists the finger that left.
const fingers = new Map();
const asPoint = (id, p) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4 });
async function touch(type, id, point) {
  if (type === "up") {
    fingers.delete(id);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [asPoint(id, point)] });
    return;
  }
  fingers.set(id, point);
  const touchPoints = [...fingers].map(([fid, p]) => asPoint(fid, p));
  await cdp.send("Input.dispatchTouchEvent", { type: type === "down" ? "touchStart" : "touchMove", touchPoints });
}

async function tap(point) {
  await touch("down", 9, point);
  await page.waitForTimeout(80);
  await touch("up", 9, point);
  await page.waitForTimeout(80);
}

// How much a screenshot varies: distinct colours and the spread of brightness.
async function pictureVariety(png) {
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = "data:image/png;base64," + data;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    const colours = new Set();
    let sum = 0, sum2 = 0, n = 0;
    for (let i = 0; i < px.length; i += 4 * 7) {
      colours.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
      const v = (px[i] + px[i + 1] + px[i + 2]) / 3;
      sum += v; sum2 += v * v; n++;
    }
    return { colours: colours.size, spread: Math.sqrt(sum2 / n - (sum / n) ** 2) };
  }, png.toString("base64"));
}

async function savedText() {
  return page.evaluate(() => {
    try { return FS.readFile("/saves/prefs.txt", { encoding: "utf8" }); } catch (_) { return ""; }
  });
}

test("over a slow link the page's own bar counts every file from the first byte, then the game takes over", async () => {
  // A phone's 1.6 Mbit/s: the page's files take seconds to come.
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions",
                 { offline: false, latency: 60, downloadThroughput: 200000, uploadThroughput: 100000 });
  await page.goto(`${origin}/wrenloop.html`, { waitUntil: "commit" });
  await page.waitForSelector("#loader .fill", { state: "attached" });
  assert.strictEqual(await page.evaluate(() => document.querySelector("#loader .title").textContent), "Wrenloop");
  // What the bar showed, and the page's text, while the files came.
  const seen = [];
  for (;;) {
    const state = await page.evaluate(() => ({
      shown: getComputedStyle(document.getElementById("loader")).display !== "none",
      value: Number(document.getElementById("loader").getAttribute("aria-valuenow")),
      line: document.getElementById("loaderLine").textContent,
      problem: document.getElementById("status").style.display !== "none",
    }));
    assert.ok(!state.problem, "no loading problem");
    if (!state.shown) break;
    seen.push(state);
    assert.ok(seen.length < 600, "the page's loading screen never went");
    await page.waitForTimeout(100);
  }
  await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const values = seen.map((v) => v.value);
  for (let i = 1; i < values.length; i++) assert.ok(values[i] >= values[i - 1], `the bar never goes back: ${values}`);
  assert.ok(values.some((v) => v > 5 && v < 50), `the bar moves from early on: ${values}`);
  assert.ok(values.some((v) => v >= 90), `and comes near its end before the game takes over: ${values}`);
  assert.ok(seen.some((v) => / of \d+\.\d MB$/.test(v.line)), `it says how much of how much: ${seen.map((v) => v.line)}`);
  assert.ok(!consoleLines.some((l) => /Downloading data/.test(l)), "emscripten's own status is not shown");
});

test("the page loads, fills the phone's screen at a drawing ratio of at most 2 and shows the menu", async () => {
  await waitFor("the menu", (s) => s.screen === "menu", 60);
  const layout = await page.evaluate(() => ({
    canvas: [Module.canvas.width, Module.canvas.height], css: [Module.canvas.clientWidth, Module.canvas.clientHeight],
    page: [innerWidth, innerHeight], scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
    ratio: Module.drawingRatio(), screenRatio: devicePixelRatio,
  }));
  assert.deepStrictEqual(layout.css, layout.page, "the canvas covers the page");
  assert.strictEqual(layout.screenRatio, 3);
  assert.ok(layout.ratio <= 2 && layout.ratio >= 1.5, `drawn at ${layout.ratio} canvas pixels a CSS pixel`);
  for (const i of [0, 1]) {
    assert.ok(Math.abs(layout.canvas[i] - layout.css[i] * layout.ratio) <= 1,
              `the canvas holds the drawing ratio's pixels: ${layout.canvas} for ${layout.css} at ${layout.ratio}`);
  }
  assert.deepStrictEqual(layout.scroll, layout.page, "nothing to scroll");
  console.log(`# idle menu: ${(await framesPerSecond(page, 5)).toFixed(1)} frames a second`);
});

test("a finger swiping or double-tapping neither scrolls nor zooms the page", async () => {
  const middle = { x: 195, y: 700 };
  await touch("down", 1, middle);
  for (let y = 700; y >= 300; y -= 50) await touch("move", 1, { x: 195, y });
  await touch("up", 1, { x: 195, y: 300 });
  await tap(middle);
  await tap(middle);
  const view = await page.evaluate(() => ({ x: scrollX, y: scrollY, scale: visualViewport.scale }));
  assert.deepStrictEqual(view, { x: 0, y: 0, scale: 1 });
});

// The control named, once it shows (null if it does not within `seconds`).
async function controlOnceShown(name, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const at = JSON.parse(await page.evaluate((n) => ccall("wl_probe_control", "string", ["string"], [n]), name));
    if (at) return toPage(at);
    if (Date.now() > until) return null;
    await page.waitForTimeout(200);
  }
}

// Taps the control until it goes (a window may take a moment before it answers); true when
// it went, false when it never showed.
async function tapUntilGone(name, showSeconds) {
  let at = await controlOnceShown(name, showSeconds);
  if (!at) return false;
  for (let tries = 0; at; tries++) {
    if (tries >= 20 && shotDir) await page.screenshot({ path: path.join(shotDir, `stuck-${name}.png`) });
    assert.ok(tries < 20, `tapping ${name} at ${JSON.stringify(at)} does not close it`);
    await tap(at);
    at = await controlOnceShown(name, 1);
  }
  return true;
}

test("a first visit's welcome is accepted with a tap", async () => {
  assert.ok(await tapUntilGone("AcceptButton", 15), "the welcome window shows on a first visit");
});

test("a name typed into the field and play pressed with a finger start a match", async () => {
  await tap(await control("NameField"));
  await page.waitForTimeout(300);
  // The page's hidden box has the focus, which brings up a phone's keyboard.
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), "typing");
  // Half typed on a hardware keyboard, half committed by an on-screen one (text with no key
  // presses); neither may come through twice.
  await page.keyboard.type("Tes");
  await cdp.send("Input.insertText", { text: "ter" });
  await page.waitForTimeout(300);
  await page.keyboard.press("Enter");
  await page.waitForTimeout(300);
  const state = await probe();
  if (state.screen === "menu") await tap(await control("PlayButton"));
  await waitFor("the match", (s) => s.screen === "match" && s.head, 60);
});

let matchShot = null;
test("one finger steers with the joystick while another holds sprint, until the snake runs into another", async () => {
  const stick = await control("LeftJoyStick");
  const sprint = await control("SprintButton");
  await touch("down", 1, stick);
  await page.waitForTimeout(200);
  await touch("down", 2, sprint);
  const sprintUntil = Date.now() + 2500;
  let sprinting = true, sprintSeen = false, steeredWhileSprinting = 0, steered = 0;
  const deadline = Date.now() + 120 * 1000;
  for (;;) {
    const s = await probe();
    if (s.screen !== "match") break;
    if (Date.now() > deadline) throw new Error("the snake did not die in two minutes: " + JSON.stringify(s));
    if (sprinting) sprintSeen = sprintSeen || s.sprinting;
    if (sprinting && Date.now() > sprintUntil) {
      await touch("up", 2, sprint);  // the steering finger stays down
      await page.waitForTimeout(300);
      assert.strictEqual((await probe()).sprinting, false, "letting go of sprint stops it");
      sprinting = false;
      matchShot = await page.screenshot();
    }
    if (s.head && s.target) {
      const head = await toPage(s.head), target = await toPage(s.target);
      const dx = target.x - head.x, dy = target.y - head.y, d = Math.hypot(dx, dy) || 1;
      await touch("move", 1, { x: stick.x + (dx / d) * 40, y: stick.y + (dy / d) * 40 });
      steered++;
      if (sprinting) steeredWhileSprinting++;
    }
    await page.waitForTimeout(50);
  }
  if (fingers.has(2)) await touch("up", 2, sprint);
  await touch("up", 1, stick);
  assert.ok(sprintSeen, "holding the sprint button sprints");
  assert.ok(steeredWhileSprinting > 0, "the joystick steered while the other finger held sprint");
  assert.ok(steered > 0, "the joystick was steered");
  await waitFor("the game over screen", (s) => s.screen === "gameover", 30);
});

test("a screenshot of the match is not blank", async () => {
  assert.ok(matchShot, "a screenshot was taken in the match");
  if (shotDir) fs.writeFileSync(path.join(shotDir, "web-match-390x844.png"), matchShot);
  const variety = await pictureVariety(matchShot);
  assert.ok(variety.colours > 200 && variety.spread > 8, `a varied picture: ${JSON.stringify(variety)}`);
});

test("turned to landscape, the page fills the screen again; replay there starts a new match, busy with snakes", async () => {
  // The phone turns on its side. (In portrait the ad card over the game over screen is wider
  // than the screen and its close control lies off it.)
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => Math.abs(Module.canvas.width - innerWidth * Module.drawingRatio()) <= 1 &&
                                   Math.abs(Module.canvas.height - innerHeight * Module.drawingRatio()) <= 1, null,
                             { timeout: 10000 });
  // An ad card may cover the game over screen; it can be closed after a moment.
  await tapUntilGone("InterstitialClose", 5);
  await tapUntilGone("ReplayButton", 10);
  await waitFor("the new match", (s) => s.screen === "match" && s.head, 60);
  await page.waitForTimeout(3000);
  console.log(`# busy match: ${(await framesPerSecond(page, 5)).toFixed(1)} frames a second`);
});

test("the save reaches IndexedDB and is there after the page is loaded again", async () => {
  await page.evaluate(() => document.dispatchEvent(new Event("visibilitychange")));
  await page.waitForFunction(() => Module.wrenloopPushes > 0 && !Module.wrenloopPushing, null, { timeout: 10000 });
  const saved = await savedText();
  assert.match(saved, /"Tester"/, "the typed name is saved");
  await page.reload();
  await waitFor("the menu after the reload", (s) => s.screen === "menu", 60);
  assert.strictEqual(await controlOnceShown("AcceptButton", 3), null, "the welcome, accepted, does not come back");
  const reloaded = await savedText();
  assert.match(reloaded, /"Tester"/, "the name came back from IndexedDB");
  const nameLine = (text) => text.split("\n").find((l) => l.includes('"Tester"'));
  assert.strictEqual(nameLine(reloaded), nameLine(saved));
});

test("the sound starts at the end of a tap, falls silent while the page is hidden and comes back", async () => {
  const state = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  const until = (wanted) => page.waitForFunction((w) => Module.SDL2.audioContext.state === w, wanted, { timeout: 5000 });
  assert.ok(await state(), "the game opened its sound");
  // Fingers on the title, which does nothing. The first touch uses up emscripten's own one-off
  // resume (on touchstart); after that, only the page's own handlers can bring the sound back.
  const spot = await page.evaluate(() => ({ x: innerWidth / 2, y: innerHeight * 0.12 }));
  await tap(spot);
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  await until("suspended");
  await touch("down", 7, spot);
  await touch("up", 7, spot);
  await until("running");
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  await until("suspended");
  await setHidden(false);
  await until("running");
});
