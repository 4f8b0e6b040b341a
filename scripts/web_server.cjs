// Serves the browser build's page folder (build/web/site, which scripts/web_site.cjs makes) over
// HTTP: its files only, no listing of any folder, and each file in the packed form the browser
// takes (.br, else .gz, made beside it) with its Content-Encoding. Built on node's own http
// module, nothing to install.
//
//   node scripts/web_server.cjs --dir build/web/site [--bind 127.0.0.1] [--port 8080]
//
// --bind 0.0.0.0 listens on every network of the machine, so a phone on the same network can
// open the page; the default, 127.0.0.1, is this machine only.
"use strict";
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
  ".png": "image/png",
  ".ico": "image/x-icon",
};
const startPage = "/wrenloop.html";

// The encodings the request takes, from its Accept-Encoding (those given q=0 are refused).
function acceptedEncodings(header) {
  const taken = new Set();
  for (const part of String(header || "").split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name);
  }
  return taken;
}

// The file a request path names inside `root`, or null: no hidden names, no way out of the
// folder, and only plain files (a folder is never listed).
function fileFor(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch (_) {
    return null;
  }
  if (decoded.includes("\0")) return null;
  const parts = decoded.split("/").filter((p) => p.length > 0);
  if (parts.some((p) => p.startsWith(".") || p.includes("\\"))) return null;
  const file = path.join(root, ...parts);
  if (!file.startsWith(root + path.sep)) return null;
  try {
    // A link inside the folder may not lead out of it either.
    if (!fs.realpathSync(file).startsWith(root + path.sep)) return null;
    return fs.statSync(file).isFile() ? file : null;
  } catch (_) {
    return null;
  }
}

function packedFile(file, encodings) {
  for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
    if (!encodings.has(encoding)) continue;
    try {
      if (fs.statSync(file + suffix).isFile()) return { file: file + suffix, encoding };
    } catch (_) {}
  }
  return { file, encoding: null };
}

function createServer(dir) {
  const root = fs.realpathSync(path.resolve(dir));
  return http.createServer((req, res) => {
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    const urlPath = new URL(req.url, "http://page").pathname;
    if (urlPath === "/") {
      res.writeHead(302, { Location: startPage }).end();
      return;
    }
    const file = fileFor(root, urlPath);
    if (file === null) {
      res.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" }).end("Not found\n");
      return;
    }
    const chosen = packedFile(file, acceptedEncodings(req.headers["accept-encoding"]));
    const headers = {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Content-Length": fs.statSync(chosen.file).size,
      "Cache-Control": "no-cache",
      "X-Content-Type-Options": "nosniff",
      Vary: "Accept-Encoding",
    };
    if (chosen.encoding) headers["Content-Encoding"] = chosen.encoding;
    res.writeHead(200, headers);
    if (req.method === "HEAD") {
      res.end();
      return;
    }
    fs.createReadStream(chosen.file).on("error", () => res.destroy()).pipe(res);
  });
}

function main(argv) {
  const options = { dir: "", bind: "127.0.0.1", port: 8080 };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === "--dir" && i + 1 < argv.length) options.dir = argv[++i];
    else if (a === "--bind" && i + 1 < argv.length) options.bind = argv[++i];
    else if (a === "--port" && i + 1 < argv.length) options.port = Number(argv[++i]);
    else {
      console.error("usage: node scripts/web_server.cjs --dir FOLDER [--bind ADDRESS] [--port N]");
      process.exit(2);
    }
  }
  if (!options.dir || !Number.isInteger(options.port) || options.port < 0 || options.port > 65535) {
    console.error("web_server: a folder (--dir) and a port from 0 to 65535 are needed");
    process.exit(2);
  }
  const server = createServer(options.dir);
  server.on("error", (error) => {
    console.error(`web_server: cannot listen on ${options.bind}:${options.port}: ${error.message}`);
    process.exit(1);
  });
  server.listen(options.port, options.bind, () => {
    const host = options.bind.includes(":") ? `[${options.bind}]` : options.bind;
    console.log(`web: serving ${options.dir} on http://${host}:${server.address().port}${startPage} (Ctrl+C stops)`);
  });
}

if (require.main === module) main(process.argv.slice(2));

module.exports = { createServer, acceptedEncodings };
