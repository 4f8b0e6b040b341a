// Screenshots and frame rates of the browser build in headless Chromium: the menu (with a first
// visit's welcome over it) and a match
// the computer plays (--autoplay), on a 390x844 phone in portrait and a 1280x720 window.
//
//   NODE_PATH=<playwright-core's node_modules> node tests/web/screenshots.cjs BUILT_PAGE_DIR OUT_DIR
//
// Writes web-menu-WxH.png and web-match-WxH.png into OUT_DIR and prints frames a second.
"use strict";
const path = require("node:path");
const { servePage, launchChromium, framesPerSecond } = require("./page_kit.cjs");

const [pageDir, outDir] = [path.resolve(process.argv[2] || "build/web"), path.resolve(process.argv[3] || "docs")];

async function screenOf(page) {
  return JSON.parse(await page.evaluate(() => UTF8ToString(Module._wl_probe()))).screen;
}

async function until(page, screen, seconds) {
  const end = Date.now() + seconds * 1000;
  while ((await screenOf(page).catch(() => "")) !== screen) {
    if (Date.now() > end) throw new Error(`no ${screen} screen in ${seconds} s`);
    await page.waitForTimeout(200);
  }
}

(async () => {
  const { server, origin } = await servePage(pageDir);
  const browser = await launchChromium();
  const shapes = [
    { name: "390x844", viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    { name: "1280x720", viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 },
  ];
  for (const shape of shapes) {
    const context = await browser.newContext(shape);
    const page = await context.newPage();
    // A first visit: the welcome over the menu.
    await page.goto(`${origin}/wrenloop.html`);
    await until(page, "menu", 60);
    await page.waitForTimeout(5000);
    const menuFps = await framesPerSecond(page, 5);
    await page.screenshot({ path: path.join(outDir, `web-menu-${shape.name}.png`) });
    await page.goto(`${origin}/wrenloop.html?arg=--autoplay`);
    await until(page, "match", 90);
    await page.waitForTimeout(8000);
    const matchFps = await framesPerSecond(page, 5);
    await page.screenshot({ path: path.join(outDir, `web-match-${shape.name}.png`) });
    console.log(`${shape.name} (device pixel ratio ${shape.deviceScaleFactor}): idle menu ${menuFps.toFixed(1)} ` +
                `frames a second, a match the computer plays ${matchFps.toFixed(1)}`);
    await context.close();
  }
  await browser.close();
  server.close();
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
