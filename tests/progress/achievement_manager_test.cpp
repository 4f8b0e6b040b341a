/*
 * Drives the achievement manager through its public calls and checks which achievements it
 * reports, in what order, and what it writes to the preferences. The fixture puts a preference
 * store and a recording platform behind the global services, then builds a small scene with the
 * manager, a game manager and the praise texts. A report passes from the manager to the platform,
 * and its answer waits in the completion queue until a scene frame runs, so tests step a frame
 * wherever a confirmation has to be stored before the next check.
 */
#include "progress/achievement_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_store.h"
#include "platform/services/completion_queue.h"
#include "platform/services/game_services.h"
#include "platform/services/local_game_services.h"
#include "platform/services/service_pump.h"
#include "progress/text_effect.h"
#include "scene/tuning.h"

namespace wl {
namespace {

// A platform that records the achievements reported, in order, and confirms only those it is
// told to, on a later frame.
class RecordingServices : public GameServices::Backend {
 public:
  std::vector<std::string> reported;  // by done key, for reading
  // By done key. A key that was not set reads as false, so every achievement is refused unless a
  // test confirms it.
  std::map<std::string, bool> confirms;
  std::map<std::string, std::string> keyOf;  // identifier -> done key

  bool IsSignedIn() const override { return true; }
  void SignIn(GameServices::Completion done) override { done(true); }
  void ReportScore(int64_t, const std::string&, GameServices::Completion done) override { done(true); }
  void ReportAchievementProgress(const std::string& id, double progress, GameServices::Completion done) override {
    EXPECT_EQ(progress, 100.0);
    // An identifier the fixture did not register throws here and fails the test.
    const std::string key = keyOf.at(id);
    reported.push_back(key);
    // The answer is fixed when the report is made: changing `confirms` afterwards affects only
    // later reports, even if this one is still queued.
    const bool ok = confirms[key];
    CompletionQueue::Post([done, ok] { done(ok); });
  }
  void ShowAchievements() override {}
  void ShowLeaderboard() override {}
};

// Each test gets a fresh fixture, so counters and done keys start out absent.
class AchievementManagerTest : public ::testing::Test {
 protected:
  AchievementManagerTest() {
    PlayerPrefs::Use(&prefs);
    // A fixed seed makes the praise draws the same on every run.
    Random::InitState(7);
    scene.Build([&] {
      scene.CreateGameObject("Services")->AddComponent<ServicePump>();
      gm = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
      gm->playerSnake = scene.CreateGameObject("PlayerSnake");
      achievements = scene.CreateGameObject("Achievements")->AddComponent<AchievementManager>();
      // The manager looks identifiers up by done key, while the platform receives the identifier,
      // so it needs the reverse map to record readable keys.
      for (const AchievementEntry& a : Tuning{}.achievements) {
        achievements->identifiers[a.doneKey] = a.id;
        services.keyOf[a.id] = a.doneKey;
      }
      praise = scene.CreateGameObject("Praise")->AddComponent<TextEffect>();
      for (int i = 0; i < 3; ++i) {
        GameObject* text = scene.CreateGameObject("PraiseText" + std::to_string(i));
        // The texts start hidden, so an active one means that a kill has shown it.
        text->SetActive(false);
        praise->textEffects.push_back(text);
      }
    });
    GameServices::Install(&services);
    Frame();
  }
  // Runs before the members are destroyed, so the global pointers to `services` and `prefs` are
  // replaced while both still exist.
  ~AchievementManagerTest() override {
    GameServices::Install(nullptr);
    PlayerPrefs::Use(nullptr);
  }

  void Frame() { scene.Frame(1.0f / 60.0f); }
  // Kills until the counter reads `count`, a frame after each so answers arrive.
  void KillsUpTo(int count) {
    // Ends only because each kill raises the stored counter by one; a count already reached adds
    // no kill.
    while (prefs.GetInt("PREFS_KILL_COUNTER") < count) {
      achievements->EnemySnakeKillCounter();
      Frame();
    }
  }
  // Empties the record as it is read, so each check sees just the reports made since the last one.
  std::vector<std::string> TakeReported() { return std::exchange(services.reported, {}); }
  bool AnyPraiseShown() const {
    for (GameObject* t : praise->textEffects) {
      if (t->activeSelf()) return true;
    }
    return false;
  }

  PreferenceStore prefs;
  Scene scene;
  RecordingServices services;
  // These three point into the scene, which creates them in the constructor; the fixture does not
  // delete them.
  GameManager* gm = nullptr;
  AchievementManager* achievements = nullptr;
  TextEffect* praise = nullptr;
};

using Keys = std::vector<std::string>;

TEST_F(AchievementManagerTest, TheFirstKillCountsOneAndReportsFirstKillThenNothingUntilTheFifth) {
  services.confirms["PREFS_FIRST_KILL"] = true;
  achievements->EnemySnakeKillCounter();
  EXPECT_EQ(prefs.GetInt("PREFS_KILL_COUNTER"), 1);
  EXPECT_TRUE(prefs.HasKey("PREFS_KILL_COUNTER"));
  EXPECT_EQ(TakeReported(), Keys{"PREFS_FIRST_KILL"});
  EXPECT_FALSE(prefs.HasKey("PREFS_FIRST_KILL")) << "stored only once the platform confirms";
  Frame();
  EXPECT_EQ(prefs.GetInt("PREFS_FIRST_KILL"), 1);
  KillsUpTo(4);
  EXPECT_EQ(TakeReported(), Keys{});
}

TEST_F(AchievementManagerTest, UnconfirmedKillAchievementsAreRetriedOnlyAtTheNextCountLargestFirst) {
  KillsUpTo(1);  // first kill not confirmed
  EXPECT_EQ(TakeReported(), Keys{"PREFS_FIRST_KILL"});
  KillsUpTo(5);
  EXPECT_EQ(TakeReported(), (Keys{"PREFS_FIVE_KILL", "PREFS_FIRST_KILL"}));
  // Set before the tenth kill, so the first-kill report sent there is still listed; its
  // confirmation is stored in the frame after, which leaves it out at 100.
  services.confirms["PREFS_FIRST_KILL"] = true;
  KillsUpTo(10);
  EXPECT_EQ(TakeReported(), (Keys{"PREFS_TEN_KILL", "PREFS_FIVE_KILL", "PREFS_FIRST_KILL"}));
  KillsUpTo(100);
  EXPECT_EQ(TakeReported(), (Keys{"PREFS_HUNDRED_KILL", "PREFS_TEN_KILL", "PREFS_FIVE_KILL"}))
      << "a confirmed achievement is never reported again";
  KillsUpTo(400);
  EXPECT_EQ(TakeReported(), Keys{}) << "beyond 100 no kill achievement is reported, whatever is unconfirmed";
}

// No answer is confirmed here, so the same key can come up again: 200 and 99999 both report the
// lower achievement, and from 100000 on the higher one replaces it.
TEST_F(AchievementManagerTest, PointsAtTheGameOverReportOneAchievementByRange) {
  const struct {
    int32_t points;
    Keys reported;
  } cases[] = {
      {0, {}},
      {199, {}},
      {200, {"PREFS_TWO_HUNDRED_POINTS"}},
      {99999, {"PREFS_TWO_HUNDRED_POINTS"}},
      {100000, {"PREFS_ONE_LAKH_POINTS"}},
      {2'000'000'000, {"PREFS_ONE_LAKH_POINTS"}},
      {-5, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    achievements->CheckPointsAchievements(c.points);
    EXPECT_EQ(TakeReported(), c.reported);
  }
}

TEST_F(AchievementManagerTest, WithReportingOffTheCountersStillCountAndPraiseStillShows) {
  achievements->ifAchievementReportingEnabled = false;
  bool praised = false;
  for (int kill = 1; kill <= 12; ++kill) {
    achievements->EnemySnakeKillCounter();
    // Looked at before the frame runs, straight after the kill that may have shown a text. At one
    // in three, twelve kills without praise would have a chance of about 0.8%.
    praised = praised || AnyPraiseShown();
    Frame();
  }
  achievements->PlaySessionCount();
  achievements->PlaySessionCount();
  EXPECT_EQ(prefs.GetInt("PREFS_KILL_COUNTER"), 12);
  EXPECT_EQ(prefs.GetInt("PREFS_SECOND_PLAY"), 2);
  EXPECT_TRUE(praised) << "about one kill in three flashes a praise text";
  EXPECT_EQ(TakeReported(), Keys{});
}

TEST_F(AchievementManagerTest, NoPraiseWhileThePlayersSnakeIsOutOfPlay) {
  gm->playerSnake->SetActive(false);
  // With praise at about one kill in three, thirty kills without any would be a chance of roughly
  // 1 in 190,000, so silence here comes from the inactive snake.
  for (int kill = 0; kill < 30; ++kill) achievements->EnemySnakeKillCounter();
  EXPECT_FALSE(AnyPraiseShown());
}

TEST_F(AchievementManagerTest, EveryContinueRequestCountsAndReportsPlayedAgainUntilConfirmed) {
  achievements->PlaySessionCount();
  EXPECT_EQ(prefs.GetInt("PREFS_SECOND_PLAY"), 1);
  EXPECT_EQ(TakeReported(), Keys{"PREFS_PLAY_SECOND_TIME"});
  // The first report was already answered with a refusal, so the second call reports again. The
  // frame stores its confirmation, and the third call only counts: three plays, but one report
  // since the last take.
  services.confirms["PREFS_PLAY_SECOND_TIME"] = true;
  achievements->PlaySessionCount();
  Frame();
  achievements->PlaySessionCount();
  EXPECT_EQ(prefs.GetInt("PREFS_SECOND_PLAY"), 3);
  EXPECT_EQ(TakeReported(), Keys{"PREFS_PLAY_SECOND_TIME"});
}

TEST_F(AchievementManagerTest, TheLookCheckWaitsForAMaskChosenInThisRunAndThenComparesTheLooks) {
  prefs.SetString("PREFS_INITIAL_SNAKE_COLOUR", "look A");
  prefs.SetString("PREFS_CURRENT_SNAKE_COLOUR", "look B");
  achievements->CheckIfColorAndMaskChanged();
  EXPECT_EQ(TakeReported(), Keys{}) << "no mask chosen yet";
  gm->playerMaskNo = 12;
  achievements->CheckIfColorAndMaskChanged();
  EXPECT_EQ(TakeReported(), Keys{"PREFS_EDIT_SNAKE"});
  // The earlier report was not confirmed, so the silence that follows comes from the equal looks
  // and not from a stored done key.
  prefs.SetString("PREFS_CURRENT_SNAKE_COLOUR", "look A");
  achievements->CheckIfColorAndMaskChanged();
  EXPECT_EQ(TakeReported(), Keys{}) << "the same look as at first";
}

TEST_F(AchievementManagerTest, SharingReportsItsAchievement) {
  achievements->SocialMediaShare();
  EXPECT_EQ(TakeReported(), Keys{"PREFS_SOCIAL_MEDIA"});
}

// Against the local platform: signed out, a report fails and nothing is stored as done; once
// signed in, it unlocks.
TEST_F(AchievementManagerTest, SignedOutNothingIsStoredAsDone) {
  LocalGameServices::Config config;
  config.playerNameKey = "PlayerName";
  config.defaultPlayerName = "You";
  for (const AchievementEntry& a : Tuning{}.achievements) config.achievements.push_back(a.id);
  LocalGameServices local(config);
  GameServices::Install(&local);
  achievements->EnemySnakeKillCounter();
  achievements->CheckPointsAchievements(500);
  Frame();
  Frame();
  EXPECT_FALSE(prefs.HasKey("PREFS_FIRST_KILL"));
  EXPECT_FALSE(prefs.HasKey("PREFS_TWO_HUNDRED_POINTS"));
  local.SignIn({});
  achievements->CheckPointsAchievements(500);
  Frame();
  EXPECT_EQ(prefs.GetInt("PREFS_TWO_HUNDRED_POINTS"), 1);
  // Only the points check was repeated after signing in; the first kill that failed earlier is not
  // sent again by itself.
  EXPECT_EQ(local.profile().unlocked.size(), 1u);
  // `local` is destroyed at the end of this test, before the fixture's destructor runs, so the
  // global must stop pointing at it here.
  GameServices::Install(&services);
}

}  // namespace
}  // namespace wl
