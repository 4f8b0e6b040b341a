// Makes the browser build's page folder, the one that is served: the page's four files as the
// build left them (the page with their sizes written in, for its loading bar), each also packed
// beside itself as .br and .gz, and what a home screen asks for: the icons, drawn here from the
// game's colours and its snake emblem, favicon.ico and the web app manifest.
//
//   node scripts/web_site.cjs BUILD_FOLDER SITE_FOLDER      (scripts/web.sh runs it)
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");

const pageFiles = ["wrenloop.html", "wrenloop.js", "wrenloop.wasm", "wrenloop.data"];
const ink = [18, 20, 28];  // the game's night blue
const snakeGreen = [90, 196, 100];
const snakeEdge = [46, 122, 60];
const pellet = [255, 184, 48];

// ---- PNG, by hand: a signature, IHDR, one IDAT of unfiltered rows, IEND ----
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "ascii");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}
function png(size, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);  // 8 bits, RGBA
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) rgba.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", header),
                        chunk("IDAT", zlib.deflateSync(rows, { level: 9 })), chunk("IEND", Buffer.alloc(0))]);
}

// ---- the icon: the game's snake curled round a pellet on its night blue, every edge smoothed ----
function drawIcon(size) {
  const pixels = Buffer.alloc(size * size * 4);
  const u = size / 100;  // drawn on a 100-unit square
  const coverage = (distance) => Math.min(1, Math.max(0, 0.5 - distance / (0.9 * Math.max(1, u * 0.6))));
  // The body: discs along three quarters of a ring, growing towards the head.
  const pieces = [];
  for (let i = 0; i <= 11; i++) {
    const a = Math.PI * (0.75 + 1.5 * (i / 11));
    const r = 7 + 4.5 * (i / 11);
    pieces.push({ x: 50 + 27 * Math.cos(a), y: 50 + 27 * Math.sin(a), r });
  }
  const head = pieces[pieces.length - 1];
  const eyes = [-1, 1].map((side) => {
    const a = Math.PI * (0.75 + 1.5) + side * 0.45;
    return { x: head.x + 5 * Math.cos(a + Math.PI / 2), y: head.y + 5 * Math.sin(a + Math.PI / 2) };
  });
  for (let py = 0; py < size; py++) {
    for (let px = 0; px < size; px++) {
      const x = (px + 0.5) / u, y = (py + 0.5) / u;
      let colour = ink.slice();
      const paint = (rgb, alpha) => {
        for (let k = 0; k < 3; k++) colour[k] = colour[k] * (1 - alpha) + rgb[k] * alpha;
      };
      // A soft glow of the game's green behind it all.
      const glow = Math.max(0, 1 - Math.hypot(x - 50, y - 50) / 48);
      paint([46, 204, 113], 0.16 * glow * glow);
      paint(pellet, coverage((Math.hypot(x - 50, y - 50) - 7) * u));
      for (const p of pieces) {
        const d = Math.hypot(x - p.x, y - p.y) - p.r;
        paint(snakeEdge, coverage(d * u));
        paint(snakeGreen, coverage((d + 1.6) * u));
      }
      for (const e of eyes) {
        const d = Math.hypot(x - e.x, y - e.y);
        paint([246, 247, 251], coverage((d - 2.6) * u));
        paint(ink, coverage((d - 1.3) * u));
      }
      const at = (py * size + px) * 4;
      pixels[at] = Math.round(colour[0]);
      pixels[at + 1] = Math.round(colour[1]);
      pixels[at + 2] = Math.round(colour[2]);
      pixels[at + 3] = 255;
    }
  }
  return png(size, pixels);
}

// An .ico holding PNG images (every browser reads those).
function ico(images) {
  const head = Buffer.alloc(6 + 16 * images.length);
  head.writeUInt16LE(0, 0);
  head.writeUInt16LE(1, 2);
  head.writeUInt16LE(images.length, 4);
  let offset = head.length;
  images.forEach(({ size, bytes }, i) => {
    const e = 6 + 16 * i;
    head.writeUInt8(size >= 256 ? 0 : size, e);
    head.writeUInt8(size >= 256 ? 0 : size, e + 1);
    head.writeUInt16LE(1, e + 4);
    head.writeUInt16LE(32, e + 6);
    head.writeUInt32LE(bytes.length, e + 8);
    head.writeUInt32LE(offset, e + 12);
    offset += bytes.length;
  });
  return Buffer.concat([head, ...images.map((i) => i.bytes)]);
}

function manifest() {
  return JSON.stringify({
    name: "Wrenloop",
    short_name: "Wrenloop",
    description: "Eat. Grow. Wear the crown.",
    start_url: "wrenloop.html",
    scope: ".",
    display: "fullscreen",
    orientation: "any",
    background_color: "#12141c",
    theme_color: "#10141c",
    icons: [
      { src: "icon-192.png", sizes: "192x192", type: "image/png", purpose: "any maskable" },
      { src: "icon-512.png", sizes: "512x512", type: "image/png", purpose: "any maskable" },
    ],
  }, null, 2) + "\n";
}

function main([buildDir, siteDir]) {
  if (!buildDir || !siteDir) {
    console.error("usage: node scripts/web_site.cjs BUILD_FOLDER SITE_FOLDER");
    process.exit(2);
  }
  fs.rmSync(siteDir, { recursive: true, force: true });
  fs.mkdirSync(siteDir, { recursive: true });
  const sizes = {};
  for (const f of pageFiles.slice(1)) sizes[f] = fs.statSync(path.join(buildDir, f)).size;
  const page = fs.readFileSync(path.join(buildDir, "wrenloop.html"), "utf8");
  if (!page.includes('"@WL_FILE_SIZES@"')) throw new Error("the page has no place for the files' sizes");
  fs.writeFileSync(path.join(siteDir, "wrenloop.html"), page.replace('"@WL_FILE_SIZES@"', JSON.stringify(sizes)));
  for (const f of pageFiles.slice(1)) fs.copyFileSync(path.join(buildDir, f), path.join(siteDir, f));

  const icon192 = drawIcon(192);
  fs.writeFileSync(path.join(siteDir, "icon-192.png"), icon192);
  fs.writeFileSync(path.join(siteDir, "icon-512.png"), drawIcon(512));
  fs.writeFileSync(path.join(siteDir, "favicon.ico"),
                   ico([{ size: 16, bytes: drawIcon(16) }, { size: 32, bytes: drawIcon(32) }]));
  fs.writeFileSync(path.join(siteDir, "wrenloop.webmanifest"), manifest());

  // Packed beside each file that packs: the PNGs are packed already.
  let plain = 0, packed = 0;
  for (const f of [...pageFiles, "wrenloop.webmanifest", "favicon.ico"]) {
    const bytes = fs.readFileSync(path.join(siteDir, f));
    const br = zlib.brotliCompressSync(bytes, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    });
    fs.writeFileSync(path.join(siteDir, f + ".br"), br);
    fs.writeFileSync(path.join(siteDir, f + ".gz"), zlib.gzipSync(bytes, { level: 9 }));
    if (pageFiles.includes(f)) {
      plain += bytes.length;
      packed += br.length;
      console.log(`  ${f.padEnd(15)} ${String(bytes.length).padStart(8)} bytes, ${String(br.length).padStart(8)} as .br`);
    }
  }
  console.log(`  ${"the page".padEnd(15)} ${String(plain).padStart(8)} bytes, ${String(packed).padStart(8)} as .br`);
}

main(process.argv.slice(2));
