// How soon a phone's browser shows the game: from opening the page to the game's first frame
// and to the main menu, in headless Chromium as a 390x844 touch screen at a pixel ratio of 3,
// over a phone's 1.6 Mbit/s link and over loopback, each run in a fresh browser (nothing
// cached). Give it one page folder, or two to compare (as it was, as it is).
//
//   bash bench/web_startup.sh [--runs N] [LABEL=]FOLDER...
//     e.g. bash bench/web_startup.sh before=/tmp/old/build/web now=build/web/site
"use strict";
const path = require("node:path");
const { servePage, launchChromium } = require("../tests/web/page_kit.cjs");

const links = [
  { name: "1.6 Mbit/s", conditions: { offline: false, latency: 60, downloadThroughput: 200000, uploadThroughput: 100000 } },
  { name: "loopback", conditions: null },
];

// Runs in the page from its start: notes, on the animation frames, when the game's first frame
// has been drawn (this watch's callback of the animation frame after the one in which the
// game's runtime had started comes after the game's own) and when the probe first says the
// menu shows.
function watchStartUp() {
  window.__startup = { firstFrame: 0, menu: 0 };
  let runningSince = 0;
  const frame = () => {
    const m = window.Module;
    const now = performance.now();
    if (m && m.calledRun) {
      if (runningSince && !window.__startup.firstFrame) window.__startup.firstFrame = now;
      if (!runningSince) runningSince = now;
      try {
        if (JSON.parse(UTF8ToString(m._wl_probe())).screen === "menu") window.__startup.menu = now;
      } catch (_) {}
    }
    if (!window.__startup.menu) requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

async function measure(browser, origin, link) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                             isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.addInitScript(watchStartUp);
  if (link.conditions) {
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", link.conditions);
  }
  await page.goto(`${origin}/wrenloop.html`, { waitUntil: "commit" });
  await page.waitForFunction(() => window.__startup && window.__startup.menu > 0, null, { timeout: 120000, polling: 100 });
  const times = await page.evaluate(() => window.__startup);
  await context.close();
  return { firstFrame: times.firstFrame / 1000, menu: times.menu / 1000 };
}

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

async function main(argv) {
  let runs = 3;
  const pages = [];
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === "--runs") runs = Math.max(1, Number(argv[++i]));
    else {
      const [label, folder] = argv[i].includes("=") ? argv[i].split("=", 2) : [path.basename(argv[i]), argv[i]];
      pages.push({ label, folder: path.resolve(folder) });
    }
  }
  if (pages.length === 0) pages.push({ label: "now", folder: path.join(__dirname, "../build/web/site") });
  for (const link of links) {
    for (const p of pages) {
      const { server, origin } = await servePage(p.folder);
      const first = [], menu = [];
      for (let r = 0; r < runs; r++) {
        const browser = await launchChromium();
        try {
          const t = await measure(browser, origin, link);
          first.push(t.firstFrame);
          menu.push(t.menu);
        } finally {
          await browser.close();
        }
      }
      server.close();
      console.log(`${p.label.padEnd(8)} ${link.name.padEnd(11)} first frame ${median(first).toFixed(2)} s ` +
                  `(${Math.min(...first).toFixed(2)}-${Math.max(...first).toFixed(2)})  menu ${median(menu).toFixed(2)} s ` +
                  `(${Math.min(...menu).toFixed(2)}-${Math.max(...menu).toFixed(2)})  (${runs} runs)`);
    }
  }
}

main(process.argv.slice(2)).catch((error) => {
  console.error(error);
  process.exit(1);
});
