/*
 * Checks how colours are written as comma-separated text and read back. ParseColorText returns a
 * colour even for bad input and reports the trouble as a log warning, so those tests check both
 * the result and the lines that a WarningLines gathers while it lives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "look/color_text.h"
#include "platform/core/log.h"

namespace wl {
namespace {

// Collects warning lines for the duration of a test.
class WarningLines {
 public:
  WarningLines() {
    // The listener holds this object's address, so the destructor must remove it before the object
    // goes.
    id_ = Log::AddListener([this](LogLevel level, std::string_view line) {
      if (level >= LogLevel::Warning) lines.emplace_back(line);
    });
  }
  ~WarningLines() { Log::RemoveListener(id_); }
  std::vector<std::string> lines;

 private:
  int id_;
};

TEST(ColorTextTest, WritesSevenSignificantDigitsWithoutTrailingZeros) {
  struct Case {
    Color color;
    const char* text;
  };
  // Digits count from the first non-zero one: 1/255 gives 0.003921569. Negative zero loses its
  // sign, and 0.00001 is written with an exponent.
  const Case cases[] = {
      {{1, 0, 0, 1}, "1,0,0,1"},
      {{0.5f, 0.25f, 0.125f, 1}, "0.5,0.25,0.125,1"},
      {{128 / 255.0f, 0, 1, 1}, "0.5019608,0,1,1"},
      {{1 / 255.0f, 0, 0, 1}, "0.003921569,0,0,1"},
      {{-0.0f, 0, 0, 0}, "0,0,0,0"},
      {{1e-5f, 0, 0, 1}, "1E-05,0,0,1"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToColorText(c.color), c.text);
}

TEST(ColorTextTest, RoundTripsToTheSameFloats) {
  EXPECT_EQ(ParseColorText("0.5019608,0,1,1", Color::black()), (Color{0.5019608f, 0, 1, 1}));
  // Seven digits cannot keep every float exactly, but what comes back is within a float's
  // step of what was written and lands on the same 8-bit channel value.
  for (int i = 0; i < 256; ++i) {
    // Red rises while green falls, and blue halves with the remainder dropped: i = 5 gives 5, 250
    // and 2.
    Color c = Color::FromBytes(i, 255 - i, i / 2, 255);
    Color back = ParseColorText(ToColorText(c), Color::black());
    EXPECT_NEAR(back.r, c.r, 1e-7f) << ToColorText(c);
    EXPECT_NEAR(back.g, c.g, 1e-7f) << ToColorText(c);
    EXPECT_EQ(Mathf::RoundToInt(back.r * 255), i);
    EXPECT_EQ(Mathf::RoundToInt(back.g * 255), 255 - i);
    EXPECT_EQ(Mathf::RoundToInt(back.b * 255), i / 2);
    EXPECT_EQ(back.a, 1.0f);
  }
}

TEST(ColorTextTest, LookTextRunsTheThreeRingsTogether) {
  // Nothing separates the rings, so the last number of one fuses with the first of the next: three
  // whites give ten fields, not twelve, with 11 at each join.
  EXPECT_EQ(ToLookText(Color::white(), Color::white(), Color::white()), "1,1,1,11,1,1,11,1,1,1");
  EXPECT_EQ(ToLookText(Color::red(), Color::green(), Color::blue()), "1,0,0,10,1,0,10,0,1,1");
}

TEST(ColorTextTest, FieldsAfterTheFourthAreIgnored) {
  WarningLines warnings;
  EXPECT_EQ(ParseColorText("0.25,0.5,0.75,1,garbage,7", Color::black()), (Color{0.25f, 0.5f, 0.75f, 1}));
  EXPECT_TRUE(warnings.lines.empty());
}

TEST(ColorTextTest, DamagedTextIsReportedAndGivesTheFallback) {
  const Color fallback{0.2f, 0.4f, 0.6f, 1};
  const char* damaged[] = {"", "1,0,0", "1,0,zero,1", "1,,0,1", "1,0,0,1x", "nan,0,0,1", "inf,0,0,1", "1;0;0;1"};
  for (const char* text : damaged) {
    // Made afresh for each text, so the count of one warning belongs to that text alone.
    WarningLines warnings;
    EXPECT_EQ(ParseColorText(text, fallback), fallback) << text;
    ASSERT_EQ(warnings.lines.size(), 1u) << text;
    EXPECT_NE(warnings.lines[0].find(std::string("\"") + text + "\""), std::string::npos) << warnings.lines[0];
  }
}

TEST(ColorTextTest, OutOfRangeComponentsAreClampedAndReported) {
  WarningLines warnings;
  // Three components are out of range, yet there is one warning for the whole text, and 0.5 is
  // kept instead of the fallback being used.
  EXPECT_EQ(ParseColorText("1.5,-0.25,0.5,2", Color::black()), (Color{1, 0, 0.5f, 1}));
  EXPECT_EQ(warnings.lines.size(), 1u);
}

TEST(ColorTextTest, ReadsWhateverTheSpacingAndSign) {
  EXPECT_EQ(ParseColorText(" 0.5, +1,0 ,1", Color::black()), (Color{0.5f, 1, 0, 1}));
  // The exponent form must be readable because ToColorText writes it for small values.
  EXPECT_EQ(ParseColorText("1E-05,0,0,1", Color::black()), (Color{1e-5f, 0, 0, 1}));
}

}  // namespace
}  // namespace wl
