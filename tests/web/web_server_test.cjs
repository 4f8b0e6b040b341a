// The page's server (scripts/web_server.cjs) on a folder of its own on 127.0.0.1: each file in
// the packed form the request takes, with its encoding and type; the start page at /; nothing
// outside the folder, no hidden file and no folder listed.
//
//   node --test tests/web/web_server_test.cjs
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const { createServer, acceptedEncodings } = require("../../scripts/web_server.cjs");

let server, port, parent, site;
const script = Buffer.from("console.log('the game');\n".repeat(50));

before(async () => {
  parent = fs.mkdtempSync(path.join(os.tmpdir(), "wrenloop-web-server-"));
  site = path.join(parent, "site");
  fs.mkdirSync(path.join(site, "icons"), { recursive: true });
  fs.writeFileSync(path.join(parent, "secret.txt"), "outside the page's folder");
  fs.writeFileSync(path.join(site, ".hidden"), "hidden");
  fs.writeFileSync(path.join(site, "wrenloop.html"), "<!doctype html><title>page</title>");
  fs.writeFileSync(path.join(site, "wrenloop.js"), script);
  fs.writeFileSync(path.join(site, "wrenloop.js.br"), zlib.brotliCompressSync(script));
  fs.writeFileSync(path.join(site, "wrenloop.js.gz"), zlib.gzipSync(script));
  fs.writeFileSync(path.join(site, "wrenloop.wasm"), Buffer.from([0, 97, 115, 109, 1, 0, 0, 0]));
  fs.writeFileSync(path.join(site, "icons", "icon.png"), Buffer.from([137, 80, 78, 71]));
  fs.symlinkSync(path.join(parent, "secret.txt"), path.join(site, "link.txt"));
  server = createServer(site);
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  port = server.address().port;
});

after(() => {
  server.close();
  fs.rmSync(parent, { recursive: true, force: true });
});

function get(urlPath, headers = {}, method = "GET") {
  return new Promise((done, fail) => {
    const req = http.request({ host: "127.0.0.1", port, path: urlPath, method, headers }, (res) => {
      const parts = [];
      res.on("data", (p) => parts.push(p));
      res.on("end", () => done({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    });
    req.on("error", fail);
    req.end();
  });
}

test("each file comes packed as the request takes it, with its encoding, and plain otherwise", async () => {
  const cases = [
    { accept: "gzip, deflate, br", encoding: "br", unpack: zlib.brotliDecompressSync },
    { accept: "gzip, deflate", encoding: "gzip", unpack: zlib.gunzipSync },
    { accept: "br;q=0, gzip", encoding: "gzip", unpack: zlib.gunzipSync },
    { accept: "", encoding: undefined, unpack: (b) => b },
    { accept: "identity", encoding: undefined, unpack: (b) => b },
  ];
  for (const c of cases) {
    const r = await get("/wrenloop.js", c.accept ? { "Accept-Encoding": c.accept } : {});
    assert.strictEqual(r.status, 200, c.accept);
    assert.strictEqual(r.headers["content-encoding"], c.encoding, c.accept);
    assert.strictEqual(r.headers["vary"], "Accept-Encoding");
    assert.match(r.headers["content-type"], /^text\/javascript/);
    assert.strictEqual(Number(r.headers["content-length"]), r.body.length);
    assert.deepStrictEqual(c.unpack(r.body), script, c.accept);
  }
});

test("a file with nothing packed beside it comes plain, with its type", async () => {
  const wasm = await get("/wrenloop.wasm", { "Accept-Encoding": "br, gzip" });
  assert.strictEqual(wasm.status, 200);
  assert.strictEqual(wasm.headers["content-type"], "application/wasm");
  assert.strictEqual(wasm.headers["content-encoding"], undefined);
  const icon = await get("/icons/icon.png");
  assert.strictEqual(icon.headers["content-type"], "image/png");
});

test("the start page is at /, and HEAD answers without a body", async () => {
  const root = await get("/");
  assert.strictEqual(root.status, 302);
  assert.strictEqual(root.headers["location"], "/wrenloop.html");
  const head = await get("/wrenloop.html", {}, "HEAD");
  assert.strictEqual(head.status, 200);
  assert.strictEqual(head.body.length, 0);
  assert.ok(Number(head.headers["content-length"]) > 0);
});

test("nothing outside the folder, nothing hidden and no folder is served", async () => {
  for (const p of ["/../secret.txt", "/%2e%2e/secret.txt", "/icons/../../secret.txt", "/.hidden", "/icons",
                   "/icons/", "/link.txt", "/missing.js", "/%E0%A4%A", "/wrenloop.js%00.png"]) {
    const r = await get(p);
    assert.strictEqual(r.status, 404, p);
    assert.ok(!r.body.toString().includes("outside"), p);
  }
  const post = await get("/wrenloop.html", {}, "POST");
  assert.strictEqual(post.status, 405);
});

test("Accept-Encoding is read token by token, refusals included", () => {
  assert.deepStrictEqual([...acceptedEncodings("gzip;q=0.8, br")].sort(), ["br", "gzip"]);
  assert.deepStrictEqual([...acceptedEncodings("br;q=0")], []);
  assert.deepStrictEqual([...acceptedEncodings(undefined)], []);
});
