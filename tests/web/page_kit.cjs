// What the browser test and the screenshot script share: the built page served from a local
// port, Debian's Chromium launched headless with WebGL on the processor, and a frame counter.
"use strict";
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const { chromium } = require("playwright-core");

const kinds = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch (_) {}
  }
  throw new Error("no chromium on PATH (Debian: apt-get install chromium); or name one in CHROMIUM");
}

// Serves the files of `pageDir` (nothing outside it) on 127.0.0.1; resolves to the server and
// its origin.
async function servePage(pageDir) {
  const root = path.resolve(pageDir);
  const server = http.createServer((req, res) => {
    const file = path.join(root, path.normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)));
    if (file !== root && !file.startsWith(root + path.sep)) return res.writeHead(403).end();
    fs.readFile(file, (error, bytes) => {
      if (error) return res.writeHead(404).end();
      res.writeHead(200, { "Content-Type": kinds[path.extname(file)] || "application/octet-stream" });
      res.end(bytes);
    });
  });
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
