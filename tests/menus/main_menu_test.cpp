// The main menu through the whole scene: the look check a second after each showing, the
// gear's panel and its slide, the name field's cleaning, and share.
#include "menus/main_menu_gui.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "desktop/desktop_player.h"
#include "match/game_manager.h"
#include "menus/slider_animation.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/clipboard.h"
#include "platform/services/url_opener.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "population/player_name.h"
#include "support/scenario.h"

namespace wl {
namespace {

// Asks about the whole hierarchy, so an object that is itself active still counts as off while a
// parent is hidden. Null counts as off too.
bool On(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

// Runs the full scene as a returning player and keeps the log lines written from construction on,
// so a test can count what a menu action reported. Tests clear the list when earlier lines would
// disturb their count.
class MainMenuTest : public ::testing::Test {
 protected:
  MainMenuTest() : s(ReturningPlayer()), p(s) {
    listener = Log::AddListener([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  // The callback holds this fixture and appends to its list, so it has to be removed before the
  // members are destroyed.
  ~MainMenuTest() override { Log::RemoveListener(listener); }
  void SetUp() override {
    // Waits at most 1200 frames, 20 seconds at 60 a second. A fatal assertion can only return from
    // a void function, which is why the wait is here and not in the constructor.
    ASSERT_TRUE(p.FramesUntil([&] { return On(s.objects().menuUI); }, 60 * 20));
    p.Frames(2);  // the menu starts
  }
  // Matches whole lines, not parts of them.
  int Count(std::string_view line) const {
    int n = 0;
    for (const std::string& l : lines) n += l == line ? 1 : 0;
    return n;
  }
  float PanelHeight() const { return s.objects().menu.gearPanel->contentPanel->anchoredPosition.y; }

  Scenario s;
  DesktopPlayer p;
  std::vector<std::string> lines;
  int listener = 0;
};

TEST_F(MainMenuTest, EachShowingRunsTheLookCheckOneSecondLater) {
  constexpr std::string_view kChanged = "Color and mask have been changed ****************";
  // A mask chosen in this run, and a look that differs from the first one.
  GameManager::instance->playerMaskNo = 3;
  PlayerPrefs::SetString("PREFS_INITIAL_SNAKE_COLOUR", "a look of long ago");
  GameObject* menu = s.objects().menuUI;
  // 90 frames are 1.5 s, past the one-second delay, so the first showing's line is already logged
  // when the list is cleared.
  p.Frames(90);  // the first showing's check is over
  lines.clear();
  for (int showing = 1; showing <= 3; ++showing) {
    SCOPED_TRACE(showing);
    menu->SetActive(false);
    menu->SetActive(true);
    // The check is due at frame 60. After 54 frames only the earlier showings have logged, and
    // after 66 this one has too, exactly once.
    p.Frames(54);  // 0.9 s
    EXPECT_EQ(Count(kChanged), showing - 1);
    p.Frames(12);
    EXPECT_EQ(Count(kChanged), showing);
  }
}

TEST_F(MainMenuTest, TheGearRaisesThePanelInAboutASecondAndTheNextClickLowersIt) {
  SliderAnimation* panel = s.objects().menu.gearPanel;
  EXPECT_FALSE(panel->isOpen);
  EXPECT_FALSE(On(s.objects().menu.settingsButton->gameObject())) << "closed, its buttons are out of the keys' way";
  p.Click(s.objects().menu.gearButton->gameObject());
  EXPECT_TRUE(panel->isOpen);
  EXPECT_TRUE(On(s.objects().menu.settingsButton->gameObject()));
  // The bounds at 6 frames, 15 to 60 percent of the way, catch both a late start and a jump
  // straight to the top.
  p.Frames(6);  // a tenth of a second
  EXPECT_GT(PanelHeight(), panel->upperPosition * 0.15f) << "on its way at once";
  EXPECT_LT(PanelHeight(), panel->upperPosition * 0.6f);
  p.Frames(20);
  EXPECT_GT(PanelHeight(), panel->upperPosition * 0.99f) << "fast at first, easing in at the end";
  // 6 + 20 + 36 makes 62 frames, just over a second. The exact comparison below means the slide
  // must end on its target, not merely close to it.
  p.Frames(36);  // a second of unscaled time in all
  EXPECT_FLOAT_EQ(PanelHeight(), panel->upperPosition);
  EXPECT_FALSE(panel->isMoving);
  EXPECT_TRUE(DesktopPlayer::Reachable(s.objects().menu.settingsButton->gameObject()));

  p.Click(s.objects().menu.gearButton->gameObject());
  EXPECT_FALSE(panel->isOpen);
  p.Frames(62);
  EXPECT_FLOAT_EQ(PanelHeight(), panel->lowerPosition);
  EXPECT_FALSE(On(s.objects().menu.settingsButton->gameObject()));
}

TEST_F(MainMenuTest, ASecondGearClickWhileThePanelSlidesTurnsItRound) {
  SliderAnimation* panel = s.objects().menu.gearPanel;
  p.Click(s.objects().menu.gearButton->gameObject());
  p.Frames(10);
  // Only 10 frames into the opening slide, so the panel is still on its way up when it is told to
  // close.
  p.Click(s.objects().menu.gearButton->gameObject());
  EXPECT_FALSE(panel->isOpen) << "flipped once, by the slide now running";
  float last = PanelHeight();
  // If the first slide kept running beside the second, the panel would be tugged upwards on some
  // frames. Comparing each height with the one before catches that, where checking the final
  // height alone could miss it.
  for (int frame = 0; frame < 80; ++frame) {
    p.Frame();
    ASSERT_LE(PanelHeight(), last + 1e-3f) << "pulled one way only, frame " << frame;
    last = PanelHeight();
  }
  EXPECT_FLOAT_EQ(PanelHeight(), panel->lowerPosition);
  EXPECT_FALSE(panel->isOpen);
}

// Trimming touches the ends only, so an inner space stays. The limit is sixteen characters:
// seventeen two-byte letters keep sixteen, which is 32 bytes. The bell case is split into two
// literals because a hex escape would otherwise swallow the following b as another digit.
TEST(PlayerNameTest, ATypedNameIsTrimmedCleanedAndCut) {
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"  Zed  ", "Zed"},
      {"\tAnn\xC2\xA0", "Ann"},  // a tab before, a no-break space after
      {"Bo\x07"
       "b\x7f",
       "Bob"},                             // bell and delete dropped
      {"Li\xC2\x85ne\r\nTwo", "LineTwo"},  // C1 next-line, CR and LF
      {"Bad\xFF\xFEUtf", "BadUtf"},        // broken UTF-8 dropped
      {"   ", ""},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOP"},  // sixteen kept
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9"},  // characters, not bytes
      {"Mid dle", "Mid dle"},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanPlayerName(c.typed), c.kept) << c.typed;
}

TEST_F(MainMenuTest, AnEmptiedFieldShowsTheStoredNameAndACleanedOneIsWhatIsKept) {
  InputField* field = s.objects().nameField;
  field->onEndEdit.Invoke("  Wren\x01  ");
  EXPECT_EQ(PlayerPrefs::GetString("PlayerName", ""), "Wren");
  EXPECT_EQ(field->text(), "Wren") << "the field shows what was kept";
  field->SetText("");
  // Blanks clean to nothing, and an empty result must not overwrite the stored name.
  field->onEndEdit.Invoke("   ");
  EXPECT_EQ(PlayerPrefs::GetString("PlayerName", ""), "Wren");
  EXPECT_EQ(field->text(), "Wren") << "the stored name, not the placeholder";
}

TEST_F(MainMenuTest, ShareCopiesTheBestLengthUnlocksItsAchievementAndSaysSo) {
  PlayerPrefs::SetInt("KEY_BEST_SCORE", 1480);
  GameObject* notice = s.objects().menu.shareNotice->gameObject();
  p.Click(s.objects().menu.gearButton->gameObject());
  // Lets the panel finish rising, so that the share button is in place for the click.
  p.Frames(62);
  lines.clear();
  p.Click(s.objects().menu.shareButton->gameObject());
  EXPECT_NE(Clipboard::lastText().find("1480"), std::string::npos) << Clipboard::lastText();
  EXPECT_TRUE(On(notice));
  EXPECT_NE(s.objects().menu.shareNotice->text.find("clipboard"), std::string::npos);
  // 242 frames, just over four seconds.
  p.Frames(4 * 60 + 2);
  EXPECT_FALSE(On(notice)) << "the notice goes after a few seconds";
}

// The address the opener was handed, kept instead of launching a browser.
struct KeptLaunches : UrlOpener::Launcher {
  // Takes the last argument as the address, and returns true so that the opener treats the page as
  // opened.
  bool Launch(const std::vector<std::string>& argv) override {
    urls.push_back(argv.back());
    return true;
  }
  std::vector<std::string> urls;
};

TEST_F(MainMenuTest, RateAndNewGameOpenTheStorePageAndSaySoOnScreen) {
  KeptLaunches opened;
  UrlOpener::SetLauncher(&opened);
  GameObject* notice = s.objects().menu.shareNotice->gameObject();
  p.Click(s.objects().menu.gearButton->gameObject());
  p.Frames(62);
  struct Case {
    Button* button;
    const char* says;
  };
  const Case cases[] = {
      {s.objects().menu.rateButton, "Opened the store page to rate the game in your web browser."},
      {s.objects().menu.newGameButton, "Opened the new game's store page in your web browser."},
  };
  for (const Case& c : cases) {
    p.Click(c.button->gameObject());
    EXPECT_TRUE(On(notice));
    EXPECT_EQ(s.objects().menu.shareNotice->text, c.says);
    p.Frames(4 * 60 + 2);
    EXPECT_FALSE(On(notice)) << "the notice goes after a few seconds";
  }
  // Both buttons lead to the same address, so the list holds it twice, once for each click.
  EXPECT_EQ(opened.urls, std::vector<std::string>(2, s.tuning().androidAppStoreUrl));

  // With the link emptied, the same button must report the lack of an address and launch nothing,
  // so the count below stays at two.
  s.objects().mainMenu->androidNewAppLink.clear();
  p.Click(s.objects().menu.rateButton->gameObject());
  EXPECT_EQ(s.objects().menu.shareNotice->text, "This build has no address for the store page to rate the game.")
      << "no claim of a page that never opened";
  EXPECT_EQ(opened.urls.size(), 2u);
  // The launcher is a local of this test, so the opener has to let go of it before the test
  // returns.
  UrlOpener::SetLauncher(nullptr);
}

}  // namespace
}  // namespace wl
