// A stored name edited outside the game may be of any length; the game reads back no more
// than the name field lets a player type, cut between whole characters.
#include "population/player_name.h"

#include <gtest/gtest.h>

#include <string>

#include "menus/main_menu_gui.h"
#include "platform/ui/input_field.h"
#include "population/population.h"
#include "snake/snake.h"
#include "support/scenario.h"

namespace wl {
namespace {

std::string Repeated(const std::string& piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(PlayerNameTest, AHugeStoredNameIsReadBackAsItsFirstSixteenCharacters) {
  const std::string piece = "Zo\xc3\xab\xf0\x9f\x90\x8d";  // Z o ë 🐍
  const std::string first16 = Repeated(piece, 4);
  ScenarioOptions options;
  // A million characters.
  options.beforeBuild = [&](PreferenceStore& prefs) { prefs.SetString("PlayerName", Repeated(piece, 250000)); };
  Scenario s(options);
  ASSERT_TRUE(s.StepUntilMenu());
  s.StepFrame();  // the menu's first frame fills the field
  EXPECT_EQ(StoredPlayerName("You"), first16);
  EXPECT_EQ(s.objects().nameField->text(), first16);

  Snake* player = s.StartMatch();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->snakeName, first16);
  EXPECT_EQ(s.tuning().nameCharacterLimit, kPlayerNameCharacterLimit) << "the field takes what is read back";
}

TEST(PlayerNameTest, ANameWithinTheLimitOrNoneAtAllIsReadAsItIs) {
  Scenario s;
  EXPECT_EQ(StoredPlayerName("You"), "You");
  s.prefs().SetString("PlayerName", "Sixteen chars ok");
  EXPECT_EQ(StoredPlayerName("You"), "Sixteen chars ok");
}

}  // namespace
}  // namespace wl
