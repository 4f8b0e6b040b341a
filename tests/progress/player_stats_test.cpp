/*
 * Checks how a match's results are stored, read back and shown. Numbers go through
 * PlayerStatsManager into PlayerPrefs, which the base fixture points at a store of its own, so a
 * test can look at the raw keys as well as the loaded values. The panel tests build a small scene
 * over that same store, save through a manager, then activate the panel and read its texts. Two
 * formatters are also checked directly on tick counts: one is a clock face that drops whole days,
 * the other lets the hours grow past 24.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "match/player_stats_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/text.h"
#include "progress/duration_text.h"
#include "progress/player_stats_panel.h"

namespace wl {
namespace {

// Times are in ticks of 100 ns, so kSecond - 1 is the largest count that still lies within second
// 0.
constexpr int64_t kSecond = 10'000'000;

class PlayerStatsTest : public ::testing::Test {
 protected:
  // PlayerPrefs is reached statically, so the store must be installed before a test touches it.
  // gtest makes a new fixture for each test, which keeps saved values from passing between tests.
  PlayerStatsTest() { PlayerPrefs::Use(&store); }
  // This body runs before the members are destroyed, so PlayerPrefs lets go of the store while it
  // still exists.
  ~PlayerStatsTest() override { PlayerPrefs::Use(nullptr); }

  PreferenceStore store;
  PlayerStatsManager stats;  // stateless: usable without a scene
};

// Saved values are found by the exact key text. Correcting the spelling would make records already
// stored under it read as absent.
TEST_F(PlayerStatsTest, BestKillsKeyKeepsItsHistoricSpelling) {
  EXPECT_STREQ(PlayerStatsManager::KEY_BEST_KILLS, "KEY_BEST_KILS");
  stats.SaveKills(4);
  EXPECT_EQ(PlayerPrefs::GetInt("KEY_BEST_KILS", -1), 4);
  EXPECT_FALSE(PlayerPrefs::HasKey("KEY_BEST_KILLS"));
}

TEST_F(PlayerStatsTest, LastIsAlwaysWrittenBestOnlyWhenStrictlyGreater) {
  struct Case {
    int32_t stored;
    int32_t run;
    int32_t best;
  };
  // A run of 101 over a stored 100 raises the best to 101. A run of -5 over 0 leaves the best at
  // 0, yet -5 is still stored as the last result, both as an integer and as text.
  for (Case c : {Case{100, 50, 100}, Case{100, 100, 100}, Case{100, 101, 101}, Case{0, -5, 0}}) {
    SCOPED_TRACE(std::to_string(c.stored) + " then " + std::to_string(c.run));
    // Both bests are overwritten in each round because the rounds share one store. Without this
    // the last case would start from the 101 left by the case before it.
    PlayerPrefs::SetInt("KEY_BEST_SCORE", c.stored);
    PlayerPrefs::SetInt("KEY_BEST_KILS", c.stored);
    stats.SaveScore(c.run);
    stats.SaveKills(c.run);
    EXPECT_EQ(stats.LoadLastScore(), c.run);
    EXPECT_EQ(stats.LoadBestScore(), c.best);
    EXPECT_EQ(stats.LoadLastKills(), c.run);
    EXPECT_EQ(stats.LoadBestKills(), c.best);

    // The time records are kept as decimal text, so they are seeded with SetString rather than
    // SetInt.
    PlayerPrefs::SetString("KEY_BEST_SURVIVAL_TIME", std::to_string(c.stored));
    PlayerPrefs::SetString("KEY_BEST_TOP", std::to_string(c.stored));
    stats.SaveSurvivalTime(c.run);
    stats.SaveTopOneTime(c.run);
    EXPECT_EQ(stats.LoadLastSurvivalTime(), c.run);
    EXPECT_EQ(stats.LoadBestSurvivalTime(), c.best);
    EXPECT_EQ(stats.LoadLastTopOneTime(), c.run);
    EXPECT_EQ(stats.LoadBestTopOneTime(), c.best);
  }
}

TEST_F(PlayerStatsTest, TimesAreStoredAsDecimal64BitTickStrings) {
  const int64_t longRun = 5'000'000'000'123;  // far above 2^31 ticks (about 3.6 minutes)
  stats.SaveSurvivalTime(longRun);
  // One tick less than the survival time, so a mix-up of the two pairs of keys, or any rounding of
  // the low digits, would show.
  stats.SaveTopOneTime(longRun - 1);
  EXPECT_EQ(PlayerPrefs::GetString("KEY_LAST_SURVIVAL_TIME"), "5000000000123");
  EXPECT_EQ(PlayerPrefs::GetString("KEY_BEST_SURVIVAL_TIME"), "5000000000123");
  EXPECT_EQ(PlayerPrefs::GetString("KEY_LAST_TOP"), "5000000000122");
  EXPECT_EQ(stats.LoadLastSurvivalTime(), longRun);
  EXPECT_EQ(stats.LoadBestTopOneTime(), longRun - 1);
}

TEST_F(PlayerStatsTest, AbsentKeysReadAsZero) {
  EXPECT_EQ(stats.LoadBestScore(), 0);
  EXPECT_EQ(stats.LoadLastKills(), 0);
  EXPECT_EQ(stats.LoadBestSurvivalTime(), 0);
  EXPECT_EQ(stats.LoadLastTopOneTime(), 0);
}

TEST_F(PlayerStatsTest, DamagedTimeTextIsReportedAndReadAsZero) {
  // "12abc" must not pass as 12, the 23-digit number does not fit in 64 bits, and " 5" is refused
  // although std::stoll would skip the space.
  for (const char* text : {"", "12abc", "abc", "99999999999999999999999", " 5"}) {
    SCOPED_TRACE(text);
    PlayerPrefs::SetString("KEY_LAST_TOP", text);
    // The count is cumulative, so it is taken just before the load and compared with the count
    // after it.
    const int warnings = Log::WarningCount();
    EXPECT_EQ(stats.LoadLastTopOneTime(), 0);
    EXPECT_GT(Log::WarningCount(), warnings);
  }
  // A damaged best is replaced by the next run rather than blocking it.
  PlayerPrefs::SetString("KEY_BEST_TOP", "garbage");
  // The damaged best reads as 0, and 7 is greater than 0, so the ordinary comparison writes it.
  stats.SaveTopOneTime(7);
  EXPECT_EQ(PlayerPrefs::GetString("KEY_BEST_TOP"), "7");
}

TEST(PlayerStatsPanelFormat, HoursMinutesSecondsWithoutDaysOrFractions) {
  struct Case {
    int64_t ticks;
    const char* shown;
  };
  // Fractions are cut, not rounded: 4987 seconds plus 9,999,999 ticks stays 01:23:07. 23:59:59 is
  // the last value before the hours wrap, and 25 hours shows as 01:00:00.
  for (Case c : {Case{0, "00:00:00"}, Case{kSecond - 1, "00:00:00"}, Case{59 * kSecond, "00:00:59"},
                 Case{61 * kSecond, "00:01:01"}, Case{(3600 + 23 * 60 + 7) * kSecond + 9'999'999, "01:23:07"},
                 Case{25 * 3600 * kSecond, "01:00:00"}, Case{(24 * 3600 - 1) * kSecond, "23:59:59"}}) {
    EXPECT_EQ(PlayerStatsPanel::FormatTimeSpan(c.ticks), c.shown) << c.ticks;
  }
}

class PlayerStatsPanelTest : public PlayerStatsTest {
 protected:
  PlayerStatsPanelTest() {
    scene.Build([&] {
      GameObject* keeper = scene.CreateGameObject("Stats");
      manager = keeper->AddComponent<PlayerStatsManager>();
      GameObject* o = scene.CreateGameObject("Panel");
      // The panel stays inactive while its references are filled in, so its first showing is the
      // test's own SetActive(true), with the fields below already set.
      o->SetActive(false);
      panel = o->AddComponent<PlayerStatsPanel>();
      panel->_playerStatsManager = manager;
      Text** cells[] = {&panel->_bestScore, &panel->_bestKills, &panel->_bestTopOne, &panel->_bestTime,
                        &panel->_lastScore, &panel->_lastKills, &panel->_lastTopOne, &panel->_lastTime};
      for (Text** cell : cells) *cell = scene.CreateGameObject("Cell", o->transform())->AddComponent<Text>();
    });
  }
  // Declared in the derived fixture, so the scene is destroyed while the store is still installed.
  Scene scene;
  PlayerStatsManager* manager = nullptr;
  PlayerStatsPanel* panel = nullptr;
};

TEST_F(PlayerStatsPanelTest, FreshStoreShowsZerosEverywhere) {
  panel->gameObject()->SetActive(true);
  EXPECT_EQ(panel->_bestScore->text, "0");
  EXPECT_EQ(panel->_bestKills->text, "0");
  EXPECT_EQ(panel->_lastScore->text, "0");
  EXPECT_EQ(panel->_lastKills->text, "0");
  EXPECT_EQ(panel->_bestTime->text, "00:00:00");
  EXPECT_EQ(panel->_bestTopOne->text, "00:00:00");
  EXPECT_EQ(panel->_lastTime->text, "00:00:00");
  EXPECT_EQ(panel->_lastTopOne->text, "00:00:00");
}

TEST_F(PlayerStatsPanelTest, EveryShowingReadsTheStoreAfresh) {
  manager->SaveScore(25000);
  manager->SaveKills(3);
  manager->SaveSurvivalTime(25 * 3600 * kSecond);
  manager->SaveTopOneTime(90 * kSecond);
  panel->gameObject()->SetActive(true);
  EXPECT_EQ(panel->_bestScore->text, "25000");
  EXPECT_EQ(panel->_lastKills->text, "3");
  EXPECT_EQ(panel->_bestTime->text, "01:00:00");
  EXPECT_EQ(panel->_lastTopOne->text, "00:01:30");

  // The texts are refreshed on activation, so the panel has to be hidden first for the next
  // SetActive(true) to count as a new showing.
  panel->gameObject()->SetActive(false);
  manager->SaveScore(10);
  manager->SaveTopOneTime(5 * kSecond);
  panel->gameObject()->SetActive(true);
  EXPECT_EQ(panel->_lastScore->text, "10");
  EXPECT_EQ(panel->_bestScore->text, "25000");
  EXPECT_EQ(panel->_lastTopOne->text, "00:00:05");
  EXPECT_EQ(panel->_bestTopOne->text, "00:01:30");
}

TEST(ReadableDurationTest, MinutesAndSecondsWithTheHoursInFrontPastAnHour) {
  struct Case {
    int64_t ticks;
    const char* shown;
  };
  // The leading field has no padding, and hours appear from 3600 seconds on: 3599 gives 59:59,
  // 3600 gives 1:00:00. Days are not split off, so 25 hours stays 25:00:00, and a negative time
  // shows as 0:00.
  for (Case c : {Case{0, "0:00"}, Case{11 * kSecond, "0:11"}, Case{60 * kSecond - 1, "0:59"},
                 Case{61 * kSecond, "1:01"}, Case{3599 * kSecond, "59:59"}, Case{3600 * kSecond, "1:00:00"},
                 Case{(3600 + 2 * 60 + 3) * kSecond + 9'999'999, "1:02:03"}, Case{25 * 3600 * kSecond, "25:00:00"},
                 Case{-5 * kSecond, "0:00"}}) {
    EXPECT_EQ(ReadableDuration(c.ticks), c.shown) << c.ticks;
  }
}

TEST_F(PlayerStatsPanelTest, ThePlayerReadsTheTimesAsDurationsWhileTheRecordsKeepTheClockFace) {
  // The fixture does not assign these four cells. They are added here while the panel is still
  // inactive, before its first showing.
  Text** shown[] = {&panel->shownBestTime, &panel->shownBestTopOne, &panel->shownLastTime, &panel->shownLastTopOne};
  scene.Build([&] {
    for (Text** cell : shown) *cell = scene.CreateGameObject("Shown", panel->transform())->AddComponent<Text>();
  });
  // The long run comes first, so it stays the best while the 11-second run becomes the last. Both
  // formats can then be compared on the same two stored values.
  manager->SaveSurvivalTime(25 * 3600 * kSecond);
  manager->SaveSurvivalTime(11 * kSecond);
  manager->SaveTopOneTime(90 * kSecond);
  panel->gameObject()->SetActive(true);
  EXPECT_EQ(panel->shownBestTime->text, "25:00:00");
  EXPECT_EQ(panel->_bestTime->text, "01:00:00");
  EXPECT_EQ(panel->shownLastTime->text, "0:11");
  EXPECT_EQ(panel->_lastTime->text, "00:00:11");
  EXPECT_EQ(panel->shownBestTopOne->text, "1:30");
  EXPECT_EQ(panel->shownLastTopOne->text, "1:30");
}

}  // namespace
}  // namespace wl
