/*
 * Writes fields with BitWriter and reads them back with BitReader, checking values, exact bit
 * counts and the error left behind. A reader does not throw: a failed read yields zero or an empty
 * text and records an error, which Finish reports together with leftover data. Decoders can
 * therefore read a whole message and check once at the end, provided the first error is the one
 * that stays.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "online/protocol/bit_reader.h"
#include "online/protocol/bit_writer.h"

namespace wl::protocol {
namespace {

// A value and the width it is written with; the value must fit that width to come back unchanged.
struct Field {
  uint32_t value;
  int bits;
};

TEST(BitStreamTest, FieldsOfEveryWidthReadBackAsWritten) {
  // The first three fields take 1 + 1 + 3 = 5 bits, so 0xab starts inside a byte and straddles
  // two. In all there are 160 bits, or 20 bytes.
  const std::vector<Field> fields = {{1, 1},           {0, 1},           {5, 3},   {0xab, 8}, {0x1ff, 9},
                                     {0xbeef, 16},     {0x12345, 17},    {0, 0},   {7, 3},    {0xdeadbeef, 32},
                                     {0x7fffffff, 31}, {0xffffffff, 32}, {0x2a, 7}};
  BitWriter out;
  size_t bits = 0;
  for (const Field& f : fields) {
    out.Bits(f.value, f.bits);
    bits += static_cast<size_t>(f.bits);
  }
  EXPECT_EQ(out.BitCount(), bits);
  EXPECT_EQ(out.ByteCount(), (bits + 7) / 8);
  BitReader in(out.bytes());
  for (const Field& f : fields) EXPECT_EQ(in.Bits(f.bits), f.value) << f.bits << " bits";
  EXPECT_EQ(in.Finish(), DecodeError::None);
}

TEST(BitStreamTest, AVariableFieldTakesItsNarrowestClassAndSignedValuesZigZag) {
  constexpr VarWidths widths{{3, 6, 9, 12}};
  struct Case {
    int32_t value;
    size_t bits;  // 2 for the class, then the class's width
  };
  // Zigzag maps 0, -1, 3, -4, 4 to 0, 1, 6, 7, 8. The 3-bit class holds up to 7, so -4 costs 2 + 3
  // = 5 bits while 4 moves to the 6-bit class and costs 8.
  const std::vector<Case> cases = {{0, 5},   {-1, 5},    {3, 5},    {-4, 5},    {4, 8},     {-32, 8},
                                   {32, 11}, {-256, 11}, {256, 14}, {2047, 14}, {-2048, 14}};
  for (const Case& c : cases) {
    BitWriter out;
    out.SignedVar(c.value, widths);
    EXPECT_EQ(out.BitCount(), c.bits) << c.value;
    BitReader in(out.bytes());
    EXPECT_EQ(in.SignedVar(widths), c.value);
    EXPECT_EQ(in.Finish(), DecodeError::None);
  }
}

TEST(BitStreamTest, AReadPastTheEndYieldsZeroAndTheFirstFailureSticks) {
  BitReader nothing({});
  EXPECT_EQ(nothing.Bits(0), 0u);  // a field of no bits is there even in no bytes
  EXPECT_EQ(nothing.Finish(), DecodeError::None);
  const std::vector<uint8_t> bytes = {0xff, 0x01};
  BitReader in(bytes);
  // Low bits come first: eight from 0xff, then the low four of 0x01, which makes 0x1ff.
  EXPECT_EQ(in.Bits(12), 0x1ffu);
  EXPECT_EQ(in.Bits(8), 0u);  // only 4 bits are left
  EXPECT_EQ(in.error(), DecodeError::Truncated);
  // A later failure must not replace the Truncated already recorded.
  in.Fail(DecodeError::BadValue);
  EXPECT_EQ(in.Bits(1), 0u);  // even the bits that were there
  EXPECT_EQ(in.Finish(), DecodeError::Truncated);
}

TEST(BitStreamTest, TextLongerThanItsBoundFailsBeforeAnyByteIsKept) {
  BitWriter out;
  // The 7 is the width of the length in front of the text; the reader below allows 11 bytes and is
  // told 12.
  out.Text("twelve bytes", 7);
  BitReader in(out.bytes());
  EXPECT_TRUE(in.Text(7, 11).empty());
  EXPECT_EQ(in.error(), DecodeError::BadText);

  // A length larger than what is left is truncation, whatever it claims.
  BitWriter claim;
  // A length of 100 is within the bound of 120, but no text follows it.
  claim.Bits(100, 7);
  BitReader short_(claim.bytes());
  EXPECT_TRUE(short_.Text(7, 120).empty());
  EXPECT_EQ(short_.error(), DecodeError::Truncated);
}

TEST(BitStreamTest, FinishRejectsLeftoverBytesAndSetPaddingBits) {
  BitWriter out;
  out.Bits(5, 3);
  std::vector<uint8_t> bytes = out.bytes();
  {
    BitReader in(bytes);
    in.Bits(3);
    EXPECT_EQ(in.Finish(), DecodeError::None);
  }
  bytes[0] |= 0x80;  // a padding bit
  {
    BitReader in(bytes);
    in.Bits(3);
    EXPECT_EQ(in.Finish(), DecodeError::TrailingBytes);
  }
  // The padding is clean again, so the extra byte alone causes the failure, even though it is
  // zero.
  bytes[0] = 5;
  bytes.push_back(0);
  BitReader in(bytes);
  in.Bits(3);
  EXPECT_EQ(in.Finish(), DecodeError::TrailingBytes);
}

TEST(BitStreamTest, TruncateTakesBackFieldsAndClearsThePadding) {
  BitWriter out;
  out.Bits(0x5, 3);
  const size_t mark = out.BitCount();
  out.Bits(0xffff, 16);
  // The 16 ones also filled bits 3 to 7 of the first byte. Left there they would make it 0xfd
  // instead of 0x05, and spoil the next field written.
  out.Truncate(mark);
  EXPECT_EQ(out.BitCount(), 3u);
  ASSERT_EQ(out.bytes().size(), 1u);
  EXPECT_EQ(out.bytes()[0], 0x5);
  out.Bits(0x3, 2);
  EXPECT_EQ(out.bytes()[0], 0x5 | (0x3 << 3));
}

TEST(BitStreamTest, NonFiniteFloatsFailAsBadValues) {
  for (const float f : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    BitWriter out;
    // The writer passes such values through; refusing them is the reader's work.
    out.F32(f);
    BitReader in(out.bytes());
    EXPECT_EQ(in.F32(), 0.0f);
    EXPECT_EQ(in.error(), DecodeError::BadValue);
  }
  BitWriter out;
  out.F32(-1.5f);
  BitReader in(out.bytes());
  EXPECT_EQ(in.F32(), -1.5f);
}

}  // namespace
}  // namespace wl::protocol
