// The game services' screens and buttons as a player meets them: the menu's leaderboard and
// achievements buttons with their sign-in rule, the two screens and how they close, the game
// over's reports, and the toast of a notification that came due while the game was closed.
#include "scene/service_screens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/services_config.h"
#include "debug/debugger.h"
#include "desktop/desktop_player.h"
#include "match/game_manager.h"
#include "menus/keyboard_navigation.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/local_game_services.h"
#include "platform/services/local_notifications.h"
#include "platform/services/wall_clock.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene/game_services_screens.h"
#include "scene/notification_toast.h"
#include "snake/snake.h"
#include "support/scenario.h"

namespace wl {
namespace {

// Runs the game against a local services object and a hand-set clock, both installed process-wide
// for the length of a test, and checks the screens, log lines and stored scores that follow. The
// fixture waits for the menu, whose start signs the player in, so a test of the signed-out path
// has to sign out first. Answers to a sign-in arrive on a later frame, which is why many checks
// come after an extra step. Captured log lines show which branch a button took. A null object
// counts as not showing.
bool On(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

class ServiceScreensTest : public ::testing::Test {
 protected:
  // The members, scenario included, are already built when this body runs, so the services and
  // clock go in after the scene is made but before SetUp waits for the menu. Log lines from the
  // build are not captured.
  ServiceScreensTest() {
    GameServices::Install(&services);
    WallClock::Install(&calendar);
    // The line is only a view, so its text is copied into a string that can be searched after the
    // call.
    logListener = Log::AddListener([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  // Undone while the members still exist: the listener writes to lines and the installed pointers
  // refer to members, so none of them may stay registered once destruction goes on.
  ~ServiceScreensTest() override {
    Log::RemoveListener(logListener);
    WallClock::Install(nullptr);
    GameServices::Install(nullptr);
  }
  void SetUp() override {
    ASSERT_TRUE(p.FramesUntil([&] { return On(s.objects().menuUI); }, 60 * 20));
    p.Frames(2);  // the menu starts and signs in
  }
  // Matches whole lines exactly, among those captured since the start or since the last clear.
  bool Logged(std::string_view line) const {
    for (const std::string& l : lines) {
      if (l == line) return true;
    }
    return false;
  }
  GameServicesScreens& screens() const { return *s.objects().services.servicesScreens; }
  std::string DebugLine() const { return s.objects().services.debugger->debug->text; }

  // Ticks are 100 nanoseconds, 864,000,000,000 to a day. A clock set by hand lets a date on a
  // screen be compared with one formatted later in the test.
  ManualClock calendar{639'000'000'000'000'000};
  LocalGameServices services{LocalServicesConfig("")};
  // Members are destroyed in reverse order, so the player goes before the scenario it drives, and
  // both go before the services and the clock.
  Scenario s{ReturningPlayer()};
  DesktopPlayer p{s};
  std::vector<std::string> lines;
  int logListener = 0;
};

TEST_F(ServiceScreensTest, SignedInTheLeaderboardButtonOpensItsScreenAtOnceWithoutASignIn) {
  ASSERT_TRUE(services.IsSignedIn()) << "the menu signed in when it started";
  GameObject* button = s.objects().leaderboardButton->gameObject();
  ASSERT_TRUE(DesktopPlayer::Reachable(button));
  // Drops what start-up logged, so that the search below sees only this click.
  lines.clear();
  // Press and release get one frame each and the check follows the release directly, so a screen
  // that opened a frame late would fail.
  p.Frame([&] { Input::PointerDown(Input::kMousePointerId, DesktopPlayer::ScreenCentre(button)); });
  p.Frame([&] { Input::PointerUp(Input::kMousePointerId, DesktopPlayer::ScreenCentre(button)); });
  EXPECT_TRUE(On(screens().leaderboardScreen)) << "in the frame of the click";
  // The signed-out branch logs this line, so its absence shows that no sign-in was asked for.
  EXPECT_FALSE(Logged("Inside leaderboard else"));
}

TEST_F(ServiceScreensTest, TheEnterThatOpensTheLeaderboardDoesNotAlsoCloseIt) {
  // From Play, the keys walk to the leaderboard button; Enter opens the screen in that frame.
  KeyboardNavigation* keys = s.objects().menuUI->GetComponent<KeyboardNavigation>();
  // Compares the selected item's control, not its index, so the test doesn't depend on where the
  // button stands in the list.
  while (keys->items[static_cast<size_t>(keys->selected())].control != s.objects().leaderboardButton->gameObject()) {
    p.PressKey(KeyCode::RightArrow);
  }
  // Twice: the second time the screen's keys have run before, and would take that Enter.
  for (int time = 0; time < 2; ++time) {
    // Adds the pass number to a failure message. Each pass opens and closes the screen, so the
    // second starts from the same state, with the button still selected.
    SCOPED_TRACE(time);
    p.PressKey(KeyCode::Return);
    EXPECT_TRUE(On(screens().leaderboardScreen));
    p.PressKey(KeyCode::Return);
    EXPECT_FALSE(On(screens().leaderboardScreen)) << "the next Enter presses its Close";
  }
}

TEST_F(ServiceScreensTest, SignedOutTheButtonsSignInFirstAndAFailureShowsAuthenticationFailed) {
  services.SignOut();
  p.Click(s.objects().achievementsButton->gameObject());
  // The click has only asked for the sign-in. The next frame delivers the answer, and that opens
  // the screen.
  EXPECT_FALSE(On(screens().achievementsScreen)) << "not before the sign-in answers";
  p.Frame();
  EXPECT_TRUE(On(screens().achievementsScreen));
  EXPECT_TRUE(Logged("Achievement button clicked"));
  EXPECT_TRUE(Logged("Login Sucess"));
  p.PressKey(KeyCode::Escape);
  EXPECT_FALSE(On(screens().achievementsScreen));

  // The first half left the player signed in, and a signed-in button would open its screen without
  // trying the sign-in that has to fail here.
  services.SignOut();
  services.offline = true;
  p.Click(s.objects().leaderboardButton->gameObject());
  p.Frames(2);
  EXPECT_TRUE(Logged("Inside leaderboard else"));
  EXPECT_FALSE(On(screens().leaderboardScreen));
  EXPECT_EQ(DebugLine(), "Authentication failed");
  // Clears the message the leaderboard left, so the same text below can only come from the
  // achievements button.
  s.objects().services.debugger->DebugLog("");
  p.Click(s.objects().achievementsButton->gameObject());
  p.Frames(2);
  EXPECT_FALSE(On(screens().achievementsScreen));
  EXPECT_EQ(DebugLine(), "Authentication failed");
  EXPECT_TRUE(Logged("Login failed"));
}

TEST_F(ServiceScreensTest, TheLeaderboardListsTheBestWithNamesAndDatesAndMarksThePlayersBest) {
  services.ShowLeaderboard();
  EXPECT_TRUE(On(screens().leaderboardEmpty->gameObject())) << "no score yet";
  p.PressKey(KeyCode::Escape);
  ASSERT_FALSE(On(screens().leaderboardScreen));

  const struct {
    const char* name;
    int64_t score;
  } runs[] = {{"Ada", 900}, {"You", 450}, {"Ada", 300}, {"You", 1200}, {"You", 80}};
  for (const auto& run : runs) {
    // The name must be set before each report, because the score is listed under the name in force
    // at that moment.
    PlayerPrefs::SetString("PlayerName", run.name);
    services.ReportScore(run.score, s.tuning().highScoreLeaderboard, {});
  }
  p.Frame();
  PlayerPrefs::SetString("PlayerName", "Ada");
  // Signing in again makes the services take up the changed name. The frame after it lets the
  // answer arrive.
  services.SignIn({});
  p.Frame();
  services.ShowLeaderboard();
  ASSERT_TRUE(On(screens().leaderboardScreen));
  EXPECT_FALSE(On(screens().leaderboardEmpty->gameObject()));
  const auto& rows = screens().rows;
  EXPECT_EQ(rows[0].score->text, "1200");
  EXPECT_EQ(rows[0].name->text, "You");
  // The mark goes to the signed-in player's highest row, not to the top of the list: Ada's 900 has
  // it, while the 1200 above and her own 300 below do not.
  EXPECT_EQ(rows[1].name->text, "Ada  \u2605 your best") << "the signed-in player's best is marked";
  EXPECT_EQ(rows[3].name->text, "Ada") << "only once";
  EXPECT_EQ(rows[1].date->text, GameServicesScreens::FormatDate(calendar.NowTicks()));
  // Five scores fill rows 0 to 4, and the unused rows after them are hidden.
  EXPECT_TRUE(On(rows[4].root));
  EXPECT_FALSE(On(rows[5].root));
  EXPECT_NE(screens().leaderboardSubtitle->text.find("signed in as Ada"), std::string::npos);

  // The gamepad's back button closes it too.
  p.Frame([] { Input::GamepadButtonDown(GamepadButton::East); });
  p.Frame([] { Input::GamepadButtonUp(GamepadButton::East); });
  EXPECT_FALSE(On(screens().leaderboardScreen));
}

TEST_F(ServiceScreensTest, TheAchievementsScreenShowsAllNineLockedOrUnlockedWithTheDate) {
  const Tuning& t = s.tuning();
  // A progress of 100 unlocks an achievement. Entries 0 and 6 are unlocked here, so tiles 1 and 8
  // serve as the locked examples.
  services.ReportAchievementProgress(t.achievements[0].id, 100.0, {});
  services.ReportAchievementProgress(t.achievements[6].id, 100.0, {});
  services.ShowAchievements();
  ASSERT_TRUE(On(screens().achievementsScreen));
  // "2 of 9 unlocked" is 15 characters long; whatever the subtitle says after that is left open.
  EXPECT_EQ(screens().achievementsSubtitle->text.substr(0, 15), "2 of 9 unlocked");
  const auto& tiles = screens().tiles;
  ASSERT_EQ(tiles.size(), 9u);
  EXPECT_EQ(tiles[0].name->text, t.achievements[0].name);
  EXPECT_EQ(tiles[0].description->text, t.achievements[0].description);
  EXPECT_EQ(tiles[0].status->text, "Unlocked " + GameServicesScreens::FormatDate(calendar.NowTicks()));
  EXPECT_EQ(tiles[1].status->text, "Locked");
  EXPECT_EQ(tiles[6].icon->sprite, "icon_star");
  EXPECT_EQ(tiles[8].icon->sprite, "icon_lock");

  // While it shows, the menu beneath takes no keys: Enter presses its Close, not Play.
  p.PressKey(KeyCode::Return);
  EXPECT_FALSE(On(screens().achievementsScreen));
  // Had the Enter reached the menu as well, Play would have started a run and hidden the menu.
  EXPECT_FALSE(s.objects().match.gameManager->isPlayerActive);
  EXPECT_TRUE(On(s.objects().menuUI));
}

TEST_F(ServiceScreensTest, ASignedInGameOverPostsTheScoreAndThePointsAchievement) {
  GameManager* gm = s.objects().match.gameManager;
  gm->OnPlayButton();
  ASSERT_TRUE(p.FramesUntil([&] { return Snake::player->isLoaded; }, 300));
  // Set directly so the run needs no real play: 260 is enough for the two-hundred-points
  // achievement checked below.
  Snake::player->points = 260;
  Snake::player->DeathRoutine();
  ASSERT_TRUE(p.FramesUntil([&] { return On(gm->gameOverCanvas); }, 300));
  // One more frame after the game over shows, for the services to answer the reports.
  p.Frame();
  // Stops the test if the board is missing, since the lookup on the next line would throw.
  ASSERT_EQ(services.profile().boards.count(gm->leaderboard), 1u);
  EXPECT_EQ(services.profile().boards.at(gm->leaderboard).front().score, 260);
  EXPECT_EQ(PlayerPrefs::GetInt("PREFS_TWO_HUNDRED_POINTS"), 1);
  EXPECT_TRUE(Logged("Update Score Success"));
}

TEST_F(ServiceScreensTest, FormatDateReadsLocalClockTicks) {
  EXPECT_EQ(GameServicesScreens::FormatDate(0), "1 Jan 1");
  // 2025-05-12 is 739382 days after 0001-01-01.
  EXPECT_EQ(GameServicesScreens::FormatDate(739382LL * 864'000'000'000LL + 5), "12 May 2025");
}

TEST(NotificationToastTest, ANotificationDueAtStartShowsOnceAfterTheLoadingScreen) {
  LocalNotifications store;
  // Installed before the scenario is built, so the notification is waiting when the game starts.
  // The store is declared first and so outlives the scenario.
  LocalNotifications::Install(&store);
  ScenarioOptions options;
  options.beforeBuild = [&store](PreferenceStore&) {
    Notification n;
    n.id = 1;
    n.title = "Wrenloop";
    n.text = "Hi there, come back and beat your record";
    store.Schedule(n);
  };
  Scenario s(ReturningPlayer(options));
  DesktopPlayer p(s);
  NotificationToast* toast = s.objects().services.toast;
  // Few enough frames that the loading screen is still up, with the notification already due.
  p.Frames(5);
  EXPECT_FALSE(On(toast->toast)) << "not under the loading screen";
  ASSERT_TRUE(p.FramesUntil([&] { return On(toast->toast); }, 60 * 20));
  EXPECT_FALSE(On(s.objects().loadingUI));
  EXPECT_EQ(toast->text->text, "Hi there, come back and beat your record");
  EXPECT_TRUE(store.scheduled().empty()) << "taken out: shown once";
  // The toast's seconds turned into frames at 60 a second, plus two to spare: a setting of 4 would
  // give 242.
  p.Frames(static_cast<int>(s.tuning().notificationToastSeconds * 60) + 2);
  EXPECT_FALSE(On(toast->toast));
  LocalNotifications::Install(nullptr);
}

}  // namespace
}  // namespace wl
