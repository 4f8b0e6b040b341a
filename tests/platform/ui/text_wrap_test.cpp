#include "platform/ui/text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/input_field.h"

namespace wl {
namespace {

// Ten pixels a character, whatever its bytes.
float TenPerCharacter(std::string_view s) { return 10.0f * static_cast<float>(InputField::CharacterCount(s)); }

std::vector<std::string> Lines(std::string_view text, float width, size_t maxLines = SIZE_MAX) {
  std::vector<std::string> out;
  for (std::string_view line : WrapTextLines(text, width, TenPerCharacter, maxLines)) out.emplace_back(line);
  return out;
}

TEST(TextWrapTest, LinesBreakAtNewlinesThenAtTheLastSpaceThatFitsThenInsideLongWords) {
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"hello world", 200, {"hello world"}},
      {"hello world", 60, {"hello", "world"}},
      {"aaaa bbbb cccc", 95, {"aaaa bbbb", "cccc"}},
      {"aa   bb", 40, {"aa", "bb"}},                    // the spaces broken at go
      {"abcdefghij", 35, {"abc", "def", "ghi", "j"}},   // a word too long for a line
      {"hi abcdefghij", 50, {"hi", "abcde", "fghij"}},  // the long word starts a line
      {"   lead", 100, {"   lead"}},                    // leading spaces stay
      {"one\ntwo\n", 100, {"one", "two"}},              // a last newline starts no line
      {"a\n\nb", 100, {"a", "", "b"}},                  // an empty line stays
      {"", 100, {""}},                                  // nothing is one empty line
      {"\xc3\xab\xc3\xab\xc3\xab\xc3\xab", 20, {"\xc3\xab\xc3\xab", "\xc3\xab\xc3\xab"}},  // whole characters
      {"wide", 5, {"w", "i", "d", "e"}},  // a box narrower than a character
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << '"' << c.text << "\" at " << c.width;
}

TEST(TextWrapTest, PastTheMostLinesTheRestIsLeftOff) {
  EXPECT_EQ(Lines("aa bb cc dd ee", 20, 3), (std::vector<std::string>{"aa", "bb", "cc"}));
  EXPECT_EQ(Lines("a\nb\nc\nd", 100, 2), (std::vector<std::string>{"a", "b"}));
}

// A single word of 150,000 characters: the layout's measures add up to a few times its length,
// where trying every start of every line would measure billions of characters.
TEST(TextWrapTest, AVeryLongWordCostsMeasuresInProportionToItsLength) {
  const std::string word(150'000, 'N');
  size_t measured = 0;
  const TextWidth counting = [&](std::string_view s) {
    measured += s.size();
    return TenPerCharacter(s);
  };
  const std::vector<std::string_view> lines = WrapTextLines(word, 1000.0f, counting);
  ASSERT_EQ(lines.size(), 1500u);
  for (std::string_view line : lines) ASSERT_EQ(line.size(), 100u);
  EXPECT_LT(measured, 40 * word.size());
}

}  // namespace
}  // namespace wl
