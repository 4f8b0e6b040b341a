#include "platform/ui/text_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/input_field.h"

namespace wl {
namespace {

// Ten pixels a character, whatever its bytes; the ellipsis too.
float TenPerCharacter(std::string_view s) { return 10.0f * static_cast<float>(InputField::CharacterCount(s)); }

TEST(TextFitTest, FirstCharactersCutsBetweenWholeCharacters) {
  const std::string name = "Zo\xc3\xab\xf0\x9f\x90\x8d!";  // Z o ë 🐍 !
  EXPECT_EQ(FirstCharacters(name, 0), "");
  EXPECT_EQ(FirstCharacters(name, 3), "Zo\xc3\xab");
  EXPECT_EQ(FirstCharacters(name, 4), "Zo\xc3\xab\xf0\x9f\x90\x8d");
  EXPECT_EQ(FirstCharacters(name, 16), name);
  // A broken sequence is a character per byte, never a cut inside a good one after it.
  EXPECT_EQ(FirstCharacters("\xff\xfe"
                            "a\xc3\xab",
                            3),
            "\xff\xfe"
            "a");
}

TEST(TextFitTest, ATextCutForShowingKeepsItsFirstCharactersAndEndsInAnEllipsis) {
  EXPECT_EQ(CutForShowing("Ada", 3), "Ada");
  EXPECT_EQ(CutForShowing("Adalinda", 3), "Ada\u2026");
  EXPECT_EQ(CutForShowing("Zo\xc3\xab\xf0\x9f\x90\x8d", 3), "Zo\xc3\xab\u2026");
  const std::string title(150'000, 'T');
  EXPECT_EQ(CutForShowing(title), std::string(kLongestShownText, 'T') + "\u2026");
}

TEST(TextFitTest, AWideTextEndsInAnEllipsisAfterWholeCharacters) {
  struct Case {
    std::string text;
    float width;
    std::string shown;
  };
  const Case cases[] = {
      {"Ada", 30, "Ada"},              // fits exactly
      {"Adalinda", 50, "Adal\u2026"},  // four characters and the ellipsis
      {"Zo\xc3\xab\xf0\x9f\x90\x8d\xf0\x9f\x90\x8d", 40, "Zo\xc3\xab\u2026"},
      {"Ada Lovelace", 50, "Ada\u2026"},  // the space before the cut goes
      {"Adalinda", 10, "\u2026"},
      {"Adalinda", 9, ""},
      {std::string(100000, 'W'), 155, "WWWWWWWWWWWWWW\u2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20) + " in " + std::to_string(c.width));
    int measured = 0;
    const std::string shown = FitTextToWidth(c.text, c.width, [&](std::string_view s) {
      ++measured;
      return TenPerCharacter(s);
    });
    EXPECT_EQ(shown, c.shown);
    EXPECT_LE(measured, 20) << "a long text is searched, not walked";
  }
}

}  // namespace
}  // namespace wl
