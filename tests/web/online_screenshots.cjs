// The browser's half of scripts/online_screenshots.sh: the built page joins the arena at URL
// (--connect, the computer at the controls) on a 1280x720 screen, and a picture of it is taken
// every second for SECONDS, the same moments the script takes the desktop window's.
//
//   NODE_PATH=<playwright-core's node_modules> node tests/web/online_screenshots.cjs \
//       BUILT_PAGE_DIR URL OUT_DIR SECONDS
//
// Writes browser-N.png into OUT_DIR (N from 1) and touches OUT_DIR/browser-ready once the page
// plays online, so the window's pictures start at the same time.
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const { servePage, launchChromium } = require("./page_kit.cjs");

const [pageDir, url, outDir, seconds] = [path.resolve(process.argv[2]), process.argv[3], path.resolve(process.argv[4]),
                                         Number(process.argv[5] || 30)];

async function probe(page) {
  return JSON.parse(await page.evaluate(() => UTF8ToString(Module._wl_probe())));
}

(async () => {
  const { server, origin } = await servePage(pageDir);
  const browser = await launchChromium();
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const args = ["--connect", url, "--autoplay"].map((a) => `arg=${encodeURIComponent(a)}`).join("&");
  await page.goto(`${origin}/wrenloop.html?${args}`);
  const end = Date.now() + 90 * 1000;
  while ((await probe(page).catch(() => ({}))).screen !== "match") {
    if (Date.now() > end) throw new Error("the page never came to the online match");
    await page.waitForTimeout(200);
  }
  // A first visit's welcome, answered as a newcomer would.
  for (let tries = 0; tries < 20; ++tries) {
    const at = JSON.parse(await page.evaluate(() => ccall("wl_probe_control", "string", ["string"], ["AcceptButton"])));
    if (!at) break;
    const ratio = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
    await page.mouse.click(at[0] / ratio, at[1] / ratio);
    await page.waitForTimeout(300);
  }
  fs.writeFileSync(path.join(outDir, "browser-ready"), "");
  for (let i = 1; i <= seconds; ++i) {
    await page.screenshot({ path: path.join(outDir, `browser-${i}.png`) });
    await page.waitForTimeout(1000);
  }
  await browser.close();
  server.close();
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
