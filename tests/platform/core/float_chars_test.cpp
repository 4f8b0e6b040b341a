// The printf-based float text (what the browser build uses) must write and read exactly what
// the C++ library's to_chars/from_chars do, or a save written in one build reads differently
// in the other.
#include "platform/core/float_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <version>

namespace wl {
namespace {

// No precision is passed, so this asks for the fewest digits that still read back as the same
// float. The string ends at the returned pointer, so no terminating zero is needed in the buffer.
std::string Shortest(float v) {
  char text[64];
  auto r = printf_chars::FloatToChars(text, text + sizeof text, v);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(text, r.ptr);
}

// Seven counts significant digits, not decimals, as chars_format::general with precision 7 does in
// the library comparison below.
std::string General7(float v) {
  char text[64];
  auto r = printf_chars::FloatToChars(text, text + sizeof text, v, 7);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(text, r.ptr);
}

// The shorter of plain and exponent form wins, and a tie goes to plain: 10000 and 1e+04 both take
// five characters, so plain stays, while 100000 takes six against five for 1e+05. Plain whole
// numbers show the float's exact value, hence 123456792 for 123456790.0f, which has no float of
// its own.
TEST(FloatChars, ShortestTextOfKnownValues) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{0.0f, "0"},
               {-0.0f, "-0"},
               {1.0f, "1"},
               {0.1f, "0.1"},
               {-2.5f, "-2.5"},
               {10000.0f, "10000"},
               {100000.0f, "1e+05"},
               {123456.0f, "123456"},
               {0.001f, "0.001"},
               {0.0001f, "1e-04"},
               {1.5e-7f, "1.5e-07"},
               {3e38f, "3e+38"},
               {16777216.0f, "16777216"},
               {123456790.0f, "123456792"},
               {std::numeric_limits<float>::infinity(), "inf"},
               {-std::numeric_limits<float>::infinity(), "-inf"},
               {std::numeric_limits<float>::denorm_min(), "1e-45"}};
  // Comparing text keeps the sign of -0.0f visible, since as floats 0 and -0 are equal.
  for (const auto& c : cases) EXPECT_EQ(Shortest(c.value), c.text) << c.value;
  EXPECT_EQ(Shortest(std::nanf("")), "nan");
}

// Exponent form starts when the decimal exponent reaches the precision or falls below -4. 1234567
// has exponent 6 and stays plain; 12345678 has exponent 7 and is rounded to 1.234568e+07. Trailing
// zeros are dropped.
TEST(FloatChars, SevenDigitsGeneral) {
  EXPECT_EQ(General7(0.5f), "0.5");
  EXPECT_EQ(General7(1e-5f), "1e-05");
  EXPECT_EQ(General7(1234567.0f), "1234567");
  EXPECT_EQ(General7(12345678.0f), "1.234568e+07");
}

TEST(FloatChars, ReadsLikeFromChars) {
  // The used field is how many characters the number takes up: reading stops at the x in "-0.25x"
  // after 5, and "0x10" is just the 0. Leading spaces and a plus sign are refused, though strtof
  // would take them.
  const struct {
    const char* text;
    bool ok;
    size_t used;
    float value;
  } cases[] = {{"1.5", true, 3, 1.5f},     {"-0.25x", true, 5, -0.25f}, {"1e3", true, 3, 1000.0f},
               {"inf", true, 3, INFINITY}, {" 1", false, 0, 0.0f},      {"+1", false, 0, 0.0f},
               {"", false, 0, 0.0f},       {"abc", false, 0, 0.0f},     {"0x10", true, 1, 0.0f},
               {".5", true, 2, 0.5f}};
  for (const auto& c : cases) {
    float v = 0.0f;
    const char* first = c.text;
    auto r = printf_chars::FloatFromChars(first, first + std::strlen(first), v);
    EXPECT_EQ(r.ec == std::errc(), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(static_cast<size_t>(r.ptr - first), c.used) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  // 1e60 is past the largest float, about 3.4e38. The output must keep its old value, so it starts
  // at 7 to make a stray write show.
  float v = 7.0f;
  const char* huge = "1e60";
  EXPECT_EQ(printf_chars::FloatFromChars(huge, huge + 4, v).ec, std::errc::result_out_of_range);
  EXPECT_EQ(v, 7.0f);
}

TEST(FloatChars, TooSmallABufferIsRefused) {
  char text[3];
  EXPECT_EQ(printf_chars::FloatToChars(text, text + sizeof text, 0.125f).ec, std::errc::value_too_large);
}

#if defined(__cpp_lib_to_chars)
// Where the C++ library has float to_chars, the stand-in agrees with it on many floats of every
// size: every text and every value read back.
TEST(FloatChars, AgreesWithTheLibraryOnRandomFloats) {
  // A fixed seed makes a failure repeatable, and the failing bit pattern is printed with it.
  std::mt19937 random(12345);
  for (int i = 0; i < 20000; ++i) {
    // Random bits, rather than random values, spread the floats over all exponents and both signs,
    // subnormals included.
    const uint32_t bits = random();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    // NaN never equals itself, so the read-back comparison below could not pass.
    if (std::isnan(v)) continue;
    char expected[64];
    auto r = std::to_chars(expected, expected + sizeof expected, v);
    ASSERT_EQ(Shortest(v), std::string(expected, r.ptr)) << bits;
    r = std::to_chars(expected, expected + sizeof expected, v, std::chars_format::general, 7);
    ASSERT_EQ(General7(v), std::string(expected, r.ptr)) << bits;
    float back = 0.0f;
    const std::string text = Shortest(v);
    ASSERT_EQ(printf_chars::FloatFromChars(text.data(), text.data() + text.size(), back).ec, std::errc());
    ASSERT_EQ(back, v) << text;
    float libraryBack = 0.0f;
    ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), libraryBack).ec, std::errc());
  }
  for (const char* text : {"1e-50", "1e50", "-1e-40", "4e-39", "0x1p3", "-.5e+2", "nan", "-inf", "1e"}) {
    // Both start at the same value, so a text that both refuse without writing still compares
    // equal.
    float mine = 1.0f, library = 1.0f;
    const char* last = text + std::strlen(text);
    auto m = printf_chars::FloatFromChars(text, last, mine);
    auto l = std::from_chars(text, last, library);
    EXPECT_EQ(m.ec, l.ec) << text;
    EXPECT_EQ(m.ptr, l.ptr) << text;
    if (!std::isnan(library)) { EXPECT_EQ(mine, library) << text; }
  }
}
#endif

}  // namespace
}  // namespace wl
