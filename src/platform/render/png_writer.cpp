/*
 * Turns a picture into PNG bytes and writes them to a file. EncodePng filters each row, puts the
 * filter's number in front of it and hands all the rows to ZlibCompress, which replaces repeats
 * with back references and packs the result through a BitWriter. Chunk then frames each part with
 * its length and checksum. WritePng turns away an empty picture before any of this and reports
 * failures through the log.
 */
#include "platform/render/png_writer.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"

namespace wl {
namespace {

// Bits collect in acc_ from the bottom up and leave as whole bytes, so fewer than eight wait
// between calls. The output vector is held by reference and must outlive the writer.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  // Least significant bit first, as deflate packs everything but Huffman codes.
  void Bits(uint32_t value, int count) {
    // The value must have no bits set above count, or they would corrupt the field that follows.
    acc_ |= static_cast<uint64_t>(value) << fill_;
    fill_ += count;
    while (fill_ >= 8) {
      out_.push_back(static_cast<uint8_t>(acc_));
      acc_ >>= 8;
      fill_ -= 8;
    }
  }
  // Huffman codes go most significant bit first.
  void Code(uint32_t code, int length) {
    uint32_t reversed = 0;
    // Code 0x30 of length 8 (00110000) becomes 0x0C, so Bits sends its top bit first.
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
    Bits(reversed, length);
  }
  // Pads the last part byte with zero bits, so that whole bytes can follow it.
  void Flush() {
    if (fill_ > 0) out_.push_back(static_cast<uint8_t>(acc_));
    acc_ = 0;
    fill_ = 0;
  }

 private:
  std::vector<uint8_t>& out_;
  uint64_t acc_ = 0;
  int fill_ = 0;
};

// Deflate's fixed code table: bytes 0 to 255 stand for themselves, 256 ends the block, and 257
// upward are match lengths. Symbol 256 comes out as seven zero bits.
void Literal(BitWriter& w, int v) {
  if (v < 144)
    w.Code(0x30 + static_cast<uint32_t>(v), 8);
  else if (v < 256)
    w.Code(0x190 + static_cast<uint32_t>(v - 144), 9);
  else if (v < 280)
    w.Code(static_cast<uint32_t>(v - 256), 7);
  else
    w.Code(0xC0 + static_cast<uint32_t>(v - 280), 8);
}

// The smallest length each code stands for; the extra bits below add the remainder. Length 258 has
// a code of its own, without extra bits.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                           33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                           1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs length 3 to 258 and distance 1 to 32768; below the smallest base the searches would run
// off the tables. Length 20 takes base 19 (symbol 269) plus 1 in two extra bits; distance 100
// takes base 97 (code 13) plus 3 in five.
void Match(BitWriter& w, int length, int distance) {
  int li = 28;
  while (kLengthBase[static_cast<size_t>(li)] > length) --li;
  Literal(w, 257 + li);
  w.Bits(static_cast<uint32_t>(length - kLengthBase[static_cast<size_t>(li)]), kLengthExtra[static_cast<size_t>(li)]);
  int di = 29;
  while (kDistBase[static_cast<size_t>(di)] > distance) --di;
  w.Code(static_cast<uint32_t>(di), 5);
  w.Bits(static_cast<uint32_t>(distance - kDistBase[static_cast<size_t>(di)]), kDistExtra[static_cast<size_t>(di)]);
}

// Two running sums, the second adding up the first, so byte order matters. The single byte 97
// gives a = 98 and b = 98, hence 0x00620062.
uint32_t Adler32(const std::vector<uint8_t>& data) {
  uint32_t a = 1, b = 0;
  for (uint8_t c : data) {
    a = (a + c) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

// Table-driven, a byte at a time. The inversions on entry and exit cancel between calls, so
// passing an earlier result as crc continues it over more data.
uint32_t Crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

// Most significant byte first, as PNG's fields and zlib's checksum require.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The checksum covers the type and the data but not the length, hence start being taken after
  // the length.
  Put32(out, Crc32(out.data() + start, out.size() - start));
}

// Predicts from left (a), above (b) and above left (c), taking whichever is nearest a + b - c.
// Ties go to a, then b; decoders use the same order, so changing it would garble pictures. For 10,
// 20, 15 the estimate is 15, so c wins.
uint8_t Paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  return static_cast<uint8_t>(pb <= pc ? b : c);
}

}  // namespace

// Greedy matching: head holds the newest position for each hash of three bytes, and prev links it
// to older ones. At each position the longest match found is taken, or else one literal is
// written.
std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out = {0x78, 0x01};
  BitWriter w(out);
  w.Bits(1, 1);  // the last block
  w.Bits(1, 2);  // fixed Huffman codes
  constexpr int kWindow = 32768, kHashSize = 1 << 15, kMaxChain = 24, kMaxLen = 258;
  std::vector<int> head(kHashSize, -1), prev(kWindow, -1);
  auto hash = [&](size_t i) {
    return static_cast<int>(((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & (kHashSize - 1));
  };
  auto insert = [&](size_t i) {
    // Hashing reads three bytes, so the last two positions are never entered.
    if (i + 2 >= data.size()) return;
    int h = hash(i);
    prev[i % kWindow] = head[static_cast<size_t>(h)];
    head[static_cast<size_t>(h)] = static_cast<int>(i);
  };
  size_t i = 0;
  const size_t n = data.size();
  while (i < n) {
    int bestLen = 0, bestDist = 0;
    if (i + 2 < n) {
      int candidate = head[static_cast<size_t>(hash(i))];
      for (int chain = 0; candidate >= 0 && chain < kMaxChain; ++chain) {
        size_t c = static_cast<size_t>(candidate);
        // Chains run from newer to older positions, so the rest would be too far back as well.
        if (i - c > static_cast<size_t>(kWindow - 1)) break;
        int len = 0;
        // A match may run on into the bytes it is producing: ten equal bytes become one literal
        // and a match of length 9 at distance 1.
        int limit = static_cast<int>(std::min<size_t>(kMaxLen, n - i));
        while (len < limit && data[c + static_cast<size_t>(len)] == data[i + static_cast<size_t>(len)]) ++len;
        if (len > bestLen) {
          bestLen = len;
          bestDist = static_cast<int>(i - c);
          if (len == limit) break;
        }
        int next = prev[c % kWindow];
        if (next >= candidate) break;  // slot reused by a newer position
        candidate = next;
      }
    }
    if (bestLen >= 3) {
      Match(w, bestLen, bestDist);
      // Positions inside the match are entered too, so later data can refer to them.
      for (int k = 0; k < bestLen; ++k) insert(i + static_cast<size_t>(k));
      i += static_cast<size_t>(bestLen);
    } else {
      Literal(w, data[i]);
      insert(i);
      ++i;
    }
  }
  Literal(w, 256);
  w.Flush();
  // The checksum is of the uncompressed data and must start on a byte boundary, after Flush.
  Put32(out, Adler32(data));
  return out;
}

std::vector<uint8_t> EncodePng(const PixelImage& image, bool withAlpha) {
  const int channels = withAlpha ? 4 : 3;
  const size_t stride = static_cast<size_t>(image.width()) * static_cast<size_t>(channels);
  std::vector<uint8_t> raw;
  raw.reserve((stride + 1) * static_cast<size_t>(image.height()));
  // The row above the first counts as zeros, as PNG's filters expect.
  std::vector<uint8_t> row(stride), above(stride, 0), best, trial(stride);
  for (int y = 0; y < image.height(); ++y) {
    const uint8_t* src = image.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width()) * 4;
    for (int x = 0; x < image.width(); ++x) {
      for (int ch = 0; ch < channels; ++ch) {
        row[static_cast<size_t>(x) * static_cast<size_t>(channels) + static_cast<size_t>(ch)] = src[x * 4 + ch];
      }
    }
    // Pick the row filter whose output is closest to zero, the usual rule of thumb.
    long bestScore = -1;
    uint8_t bestType = 0;
    for (uint8_t type = 0; type < 5; ++type) {
      long score = 0;
      for (size_t k = 0; k < stride; ++k) {
        int a = k >= static_cast<size_t>(channels) ? row[k - static_cast<size_t>(channels)] : 0;
        int b = above[k];
        int c = k >= static_cast<size_t>(channels) ? above[k - static_cast<size_t>(channels)] : 0;
        int pred = type == 1 ? a : type == 2 ? b : type == 3 ? (a + b) / 2 : type == 4 ? Paeth(a, b, c) : 0;
        // Wraps modulo 256; a decoder undoes it by adding the prediction back the same way.
        trial[k] = static_cast<uint8_t>(row[k] - pred);
        // Read as signed distance from zero: 0xFF counts 1, 0x80 counts 128.
        score += static_cast<int8_t>(trial[k]) < 0 ? -static_cast<int8_t>(trial[k]) : trial[k];
      }
      if (bestScore < 0 || score < bestScore) {
        bestScore = score;
        bestType = type;
        best = trial;
      }
    }
    raw.push_back(bestType);
    raw.insert(raw.end(), best.begin(), best.end());
    // Filters predict from the original bytes, not the filtered ones.
    above = row;
  }
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  Put32(ihdr, static_cast<uint32_t>(image.width()));
  Put32(ihdr, static_cast<uint32_t>(image.height()));
  ihdr.push_back(8);
  // Colour type 6 is RGBA, 2 is RGB; the zeros after it choose the standard compression and
  // filtering, and no interlacing.
  ihdr.push_back(withAlpha ? 6 : 2);
  ihdr.push_back(0);
  ihdr.push_back(0);
  ihdr.push_back(0);
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", ZlibCompress(raw));
  Chunk(png, "IEND", {});
  return png;
}

bool WritePng(const PixelImage& image, const std::string& path, bool withAlpha) {
  if (image.empty()) {
    Log::Error("Cannot write an empty picture to " + path);
    return false;
  }
  std::vector<uint8_t> bytes = EncodePng(image, withAlpha);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    Log::Error("Cannot open " + path + " for writing: " + std::strerror(errno));
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the test so that the file is closed even after a short write; it can
  // also fail itself while flushing.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) Log::Error("Writing " + path + " failed");
  return ok;
}

}  // namespace wl
