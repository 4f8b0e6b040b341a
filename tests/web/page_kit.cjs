// What the browser test and the screenshot script share: the built page served from a local
// port, Debian's Chromium launched headless with WebGL on the processor, and a frame counter.
"use strict";
const { execFileSync } = require("node:child_process");
const { chromium } = require("playwright-core");
const { createServer } = require("../../scripts/web_server.cjs");

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch (_) {}
  }
  throw new Error("no chromium on PATH (Debian: apt-get install chromium); or name one in CHROMIUM");
}

// Serves the page's folder as scripts/web.sh serve does (scripts/web_server.cjs: its files
// only, packed as the browser asks) on 127.0.0.1; resolves to the server and its origin.
async function servePage(pageDir) {
  const server = createServer(pageDir);
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

function launchChromium() {
  return chromium.launch({
    executablePath: findChromium(),
    // WebGL on the processor (SwiftShader): a CI machine has no graphics card. The rest keeps
    // Chromium from reaching out to the network, which it cannot here.
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic",
           "--disable-default-apps", "--mute-audio"],
  });
}

// Frames the page drew in `seconds`, a second's worth.
function framesPerSecond(page, seconds) {
  return page.evaluate((s) => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const count = () => {
      frames++;
      if (performance.now() - start < s * 1000) requestAnimationFrame(count);
      else done(frames / ((performance.now() - start) / 1000));
    };
    requestAnimationFrame(count);
  }), seconds);
}

module.exports = { servePage, launchChromium, framesPerSecond };
