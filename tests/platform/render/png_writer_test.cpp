/*
 * Checks compressed data and PNG files by undoing them with code written here, independent of the
 * encoder. The Inflater unpacks a zlib stream into bytes, which are compared with the original
 * data directly, or first unfiltered row by row and then compared with the picture's pixels. The
 * last test covers writes that must fail by returning false.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/png_writer.h"

namespace wl {
namespace {

// A small inflater for the one block type the encoder writes (fixed Huffman codes), so the
// test checks the data round-trips rather than trusting the encoder's own view.
class Inflater {
 public:
  explicit Inflater(const std::vector<uint8_t>& in) : in_(in) {}
  std::vector<uint8_t> Run() {
    // Two header bytes are skipped; their contents are not checked.
    pos_ = 2;  // zlib header
    bool last = false;
    while (!last) {
      last = Bits(1);
      int type = static_cast<int>(Bits(2));
      EXPECT_EQ(type, 1);
      // Going on would read another block type with the wrong codes, so the bytes so far are
      // returned and the caller's comparison fails too.
      if (type != 1) return out_;
      for (;;) {
        int sym = Literal();
        if (sym < 256) {
          out_.push_back(static_cast<uint8_t>(sym));
        } else if (sym == 256) {
          break;
        } else {
          static const int lbase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
          static const int lext[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                     2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
          static const int dbase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                      33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                      1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
          static const int dext[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                     6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
          int li = sym - 257;
          // Extra bits pick a length within the symbol's range: symbol 265 gives li 8, base 11 and
          // one extra bit, so 11 or 12. The stream holds length code, length extras, distance
          // code, distance extras, and must be read in that order.
          int len = lbase[li] + static_cast<int>(Bits(lext[li]));
          int di = static_cast<int>(Reversed(5));
          int dist = dbase[di] + static_cast<int>(Bits(dext[di]));
          size_t from = out_.size() - static_cast<size_t>(dist);
          // Bytes are appended one at a time because a match may overlap its own output: distance
          // 1 with length 5 repeats the last byte five times, reading bytes this loop has just
          // added.
          for (int k = 0; k < len; ++k) out_.push_back(out_[from + static_cast<size_t>(k)]);
        }
      }
    }
    // The checksum after the last block is left unread.
    return out_;
  }

 private:
  // Takes plain numbers, lowest bit first, from the low end of each byte. Asking for 0 bits
  // returns 0 and moves nothing, which codes without extra bits rely on.
  uint32_t Bits(int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
      v |= static_cast<uint32_t>((in_[pos_] >> bit_) & 1u) << i;
      if (++bit_ == 8) {
        bit_ = 0;
        ++pos_;
      }
    }
    return v;
  }
  // Huffman codes arrive highest bit first, the opposite of plain numbers: the bits 1, 0, 0 give 4
  // here but 1 from Bits.
  uint32_t Reversed(int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 1) | Bits(1);
    return v;
  }
  // Code lengths are 7, 8 or 9 bits, told apart by value, so the shortest is tried first and one
  // bit added at a time. For example, 0000001 is symbol 257 at once, 0x30 in eight bits is byte 0,
  // and 0x190 in nine bits is byte 144.
  int Literal() {
    uint32_t c = Reversed(7);
    if (c <= 0x17) return static_cast<int>(c) + 256;
    c = (c << 1) | Bits(1);
    if (c >= 0x30 && c <= 0xBF) return static_cast<int>(c - 0x30);
    if (c >= 0xC0 && c <= 0xC7) return static_cast<int>(c - 0xC0 + 280);
    c = (c << 1) | Bits(1);
    return static_cast<int>(c - 0x190 + 144);
  }
  // A reference, so the input must outlive the Inflater. A temporary passed in the same expression
  // as Run() lasts long enough.
  const std::vector<uint8_t>& in_;
  size_t pos_ = 0;
  int bit_ = 0;
  std::vector<uint8_t> out_;
};

TEST(PngWriterTest, CompressedDataRoundTrips) {
  std::vector<uint8_t> data;
  uint32_t x = 12345;
  for (int i = 0; i < 70000; ++i) {  // runs, repeats across the 32 KiB window, and noise
    x = x * 1103515245u + 12345u;
    data.push_back(i % 5000 < 2500 ? static_cast<uint8_t>(i / 300) : static_cast<uint8_t>(x >> 24));
  }
  std::vector<uint8_t> z = ZlibCompress(data);
  EXPECT_EQ(Inflater(z).Run(), data);
  // Empty input must still give a complete stream with an end symbol, or Run would not stop
  // cleanly.
  EXPECT_EQ(Inflater(ZlibCompress({})).Run(), std::vector<uint8_t>{});
}

TEST(PngWriterTest, FileHasSignatureHeaderAndFilteredRows) {
  PixelImage img(3, 2);
  img.Set(0, 0, {255, 0, 0, 255});
  img.Set(2, 1, {1, 2, 3, 255});
  std::vector<uint8_t> png = EncodePng(img);
  // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, checksum 4), so
  // the next chunk starts at 33 and its data at 41.
  ASSERT_GT(png.size(), 33u);
  const uint8_t sig[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(sig, sig + 8, png.begin()));
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  // Sizes are stored in four bytes, highest first; this picture is small enough for the last byte
  // to hold the whole value.
  EXPECT_EQ(png[19], 3);  // width
  EXPECT_EQ(png[23], 2);  // height
  EXPECT_EQ(png[25], 2);  // RGB
  // Unfilter the rows and compare with the picture.
  uint32_t idatLen = (png[33] << 24) | (png[34] << 16) | (png[35] << 8) | png[36];
  std::vector<uint8_t> z(png.begin() + 41, png.begin() + 41 + idatLen);
  std::vector<uint8_t> raw = Inflater(z).Run();
  ASSERT_EQ(raw.size(), 2u * (1 + 9));
  // The row above the first one counts as all zeros.
  std::vector<uint8_t> prev(9, 0), row(9);
  for (int y = 0; y < 2; ++y) {
    uint8_t type = raw[static_cast<size_t>(y) * 10];
    for (int k = 0; k < 9; ++k) {
      // a, b and c are the bytes to the left, above, and above left. Left means three bytes back,
      // the same channel of the previous pixel, and is 0 for the first pixel.
      int a = k >= 3 ? row[static_cast<size_t>(k - 3)] : 0, b = prev[static_cast<size_t>(k)];
      int c = k >= 3 ? prev[static_cast<size_t>(k - 3)] : 0;
      int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
      // Ties go to a, then b, then c; another order would decode some rows wrongly.
      int paeth = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
      int pred = type == 1 ? a : type == 2 ? b : type == 3 ? (a + b) / 2 : type == 4 ? paeth : 0;
      // The sum wraps at 256, as the filters need: a stored 2 with a prediction of 255 gives 1.
      row[static_cast<size_t>(k)] =
          static_cast<uint8_t>(raw[static_cast<size_t>(y) * 10 + 1 + static_cast<size_t>(k)] + pred);
    }
    for (int px = 0; px < 3; ++px) {
      Rgba want = img.Get(px, y);
      EXPECT_EQ(row[static_cast<size_t>(px * 3)], want.r);
      EXPECT_EQ(row[static_cast<size_t>(px * 3 + 1)], want.g);
      EXPECT_EQ(row[static_cast<size_t>(px * 3 + 2)], want.b);
    }
    // Predictions use the unfiltered bytes of the row above, not the stored ones.
    prev = row;
  }
}

TEST(PngWriterTest, UnwritablePathIsReportedNotThrown) {
  PixelImage img(2, 2);
  EXPECT_FALSE(WritePng(img, "/nonexistent-folder/shot.png"));
  // An image without pixels is refused even though the folder may be writable.
  EXPECT_FALSE(WritePng(PixelImage(), "/tmp/empty.png"));
}

}  // namespace
}  // namespace wl
