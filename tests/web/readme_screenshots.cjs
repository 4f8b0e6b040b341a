// The phone's pictures of docs/screenshots.md (scripts/readme_screenshots.sh runs this): each
// screen opened by the game itself (?arg=--open&arg=NAME) on a 390x844 phone at device pixel
// ratio 3, with touch, and the insets of a notch and a home bar (47 and 34 CSS pixels, given
// in the canvas's pixels as --safe-area, since a headless browser has no notch of its own).
//
//   NODE_PATH=<playwright-core's node_modules> node tests/web/readme_screenshots.cjs PAGE_DIR OUT_DIR NAME:FILE ...
//
// Writes OUT_DIR/phone-FILE-390x844.png for each NAME (a --open screen).
"use strict";
const path = require("node:path");
const { servePage, launchChromium } = require("./page_kit.cjs");

const [pageDir, outDir, ...entries] = process.argv.slice(2);
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The game's main() opens the screen before its first frame, so once the page answers the
// probe with a screen the screen is open; a few drawn frames later it is on the canvas.
async function untilOpen(page, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const screen = await page
      .evaluate(() => (typeof Module !== "undefined" && Module._wl_probe ? JSON.parse(UTF8ToString(Module._wl_probe())).screen : "none"))
      .catch(() => "none");
    if (screen !== "none") return;
    if (Date.now() > end) throw new Error(`the page did not start in ${seconds} s`);
    await page.waitForTimeout(250);
  }
}

(async () => {
  const { server, origin } = await servePage(path.resolve(pageDir || "build/web"));
  const browser = await launchChromium();
  let failed = 0;
  for (const entry of entries) {
    const [name, file] = entry.split(":");
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    const ratio = phone.deviceScaleFactor;
    const args = ["--open", name, "--seed", "11", "--safe-area", `${47 * ratio},0,${34 * ratio},0`];
    try {
      // A fresh page is a first visit: the stage answers its consent window as a player would.
      await page.goto(`${origin}/wrenloop.html?${args.map((a) => "arg=" + encodeURIComponent(a)).join("&")}`);
      await untilOpen(page, 120);
      // Sprinting is the player's hold on a sprint key, which the page's own keys let go of.
      if (name === "sprint") await page.keyboard.down("Space");
      await page.waitForTimeout(2500);
      const target = path.join(path.resolve(outDir), `phone-${file}-390x844.png`);
      await page.screenshot({ path: target });
      console.log(`wrote ${target}`);
    } catch (e) {
      failed++;
      console.error(`readme_screenshots: ${name}: ${e.message}`);
    }
    await context.close();
  }
  await browser.close();
  server.close();
  process.exit(failed ? 1 : 0);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
