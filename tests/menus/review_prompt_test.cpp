// The review dialog on the game-over screen: asked once a session, on the third game over,
// a second after any ad over it has closed; its answers walk its panels; once answered it is
// not asked again; leaving the game over closes whatever panel is open.
#include "menus/review_prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/desktop_player.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/url_opener.h"
#include "platform/ui/button.h"
#include "scene/house_ad_view.h"
#include "snake/snake.h"
#include "support/scenario.h"

namespace wl {
namespace {

// A null object counts as not shown, and so does an object that is itself switched on but sits
// under a parent that is off.
bool On(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

// Takes the place of the launcher that would start a browser. It keeps the last argument of each
// command, which is the address, and reports success so the caller sees an ordinary opening.
class Opened : public UrlOpener::Launcher {
 public:
  std::vector<std::string> urls;
  bool Launch(const std::vector<std::string>& argv) override {
    urls.push_back(argv.back());
    return true;
  }
};

class ReviewPromptTest : public ::testing::Test {
 protected:
  // The launcher is only pointed to, so the destructor takes it away again before the member it
  // points to is gone.
  ReviewPromptTest() : s(ReturningPlayer()), p(s) { UrlOpener::SetLauncher(&opened); }
  ~ReviewPromptTest() override { UrlOpener::SetLauncher(nullptr); }
  void SetUp() override {
    gm = GameManager::instance;
    // Waits count frames, sixty to the second: this one gives the menu up to twenty seconds to
    // appear.
    ASSERT_TRUE(p.FramesUntil([&] { return On(s.objects().menuUI); }, 60 * 20));
  }
  // A match, the player's death, the interstitial closed as soon as it may be.
  void GameOver() {
    gm->OnPlayButton();
    ASSERT_TRUE(p.FramesUntil([] { return Snake::player != nullptr && Snake::player->isLoaded; }, 60 * 20));
    Snake::player->DeathRoutine();
    ASSERT_TRUE(p.FramesUntil([&] { return On(gm->gameOverCanvas); }, 60 * 10));
    HouseAdView* ads = s.objects().services.adView;
    ASSERT_TRUE(p.FramesUntil([&] { return On(ads->interstitialClose); }, 60 * 5));
    p.Click(ads->interstitialClose);
  }
  void Home() {
    gm->OnGameOverPlayButton();
    ASSERT_TRUE(p.FramesUntil([&] { return On(gm->mainMenuCanvas) && !On(gm->loadingGUI); }, 60 * 20));
  }
  // The name must be in the scene and carry a Button, since the result is used without a check.
  Button* Choice(const std::string& name) { return s.scene().Find(name)->GetComponent<Button>(); }

  Opened opened;
  Scenario s;
  DesktopPlayer p;
  GameManager* gm = nullptr;
};

TEST_F(ReviewPromptTest, TheThirdGameOverAsksASecondAfterTheAdAndTheAnswersWalkThePanels) {
  // Each of the first two game overs is watched for three seconds, three times the delay of the
  // question, so its absence comes from the count of game overs and not from looking too early.
  for (int run = 1; run <= 2; ++run) {
    GameOver();
    p.Frames(3 * 60);
    EXPECT_FALSE(On(gm->DB1)) << "run " << run;
    Home();
  }
  GameOver();
  // 50 frames are about 0.83 s, just short of the second; the 15 after them make 65 frames, about
  // 1.08 s, just past it.
  p.Frames(50);
  EXPECT_FALSE(On(gm->DB1)) << "a second after the ad went";
  p.Frames(15);
  ASSERT_TRUE(On(gm->DB1));
  p.Click(Choice("ReviewAnswer0")->gameObject());  // yes
  EXPECT_FALSE(On(gm->DB1));
  ASSERT_TRUE(On(gm->DB2));
  // The first answer alone marks the question as asked, before the player has chosen whether to
  // rate.
  EXPECT_EQ(PlayerPrefs::GetInt("PREFS_REVIEW_ASKED", 0), 1);
  p.Click(Choice("ReviewRateChoice0")->gameObject());  // rate it
  EXPECT_FALSE(On(gm->DB2));
  ASSERT_EQ(opened.urls.size(), 1u);
  EXPECT_EQ(opened.urls[0], s.tuning().androidAppStoreUrl);
}

TEST_F(ReviewPromptTest, NoLeadsToFeedbackThenThanksWhichGoByThemselves) {
  for (int run = 1; run <= 2; ++run) {
    GameOver();
    Home();
  }
  GameOver();
  ASSERT_TRUE(p.FramesUntil([&] { return On(gm->DB1); }, 3 * 60));
  p.Click(Choice("ReviewAnswer1")->gameObject());  // not really
  ASSERT_TRUE(On(gm->DB3));
  p.Click(Choice("ReviewBetter0")->gameObject());
  EXPECT_FALSE(On(gm->DB3));
  ASSERT_TRUE(On(gm->DB4));
  // Three seconds are 180 frames; the two more leave room for the frame on which the panel goes.
  p.Frames(3 * 60 + 2);
  EXPECT_FALSE(On(gm->DB4)) << "the thanks go after three seconds";
}

TEST_F(ReviewPromptTest, LeavingTheGameOverWithAPanelOpenClosesIt) {
  for (int run = 1; run <= 2; ++run) {
    GameOver();
    Home();
  }
  GameOver();
  ASSERT_TRUE(p.FramesUntil([&] { return On(gm->DB1); }, 3 * 60));
  p.Click(Choice("ReviewAnswer1")->gameObject());
  ASSERT_TRUE(On(gm->DB3));
  Home();
  // activeSelf and not On: a panel left switched on under a hidden parent would look closed to On
  // and come back with the parent.
  for (GameObject* panel : {gm->DB1, gm->DB2, gm->DB3, gm->DB4}) EXPECT_FALSE(panel->activeSelf());
  GameOver();
  p.Frames(3 * 60);
  EXPECT_FALSE(On(gm->DB3)) << "not back with the next game over";
  EXPECT_FALSE(On(gm->DB1)) << "asked once a session";
}

TEST_F(ReviewPromptTest, EscapePutsTheQuestionAwayWithoutAnAnswer) {
  for (int run = 1; run <= 2; ++run) {
    GameOver();
    Home();
  }
  GameOver();
  ASSERT_TRUE(p.FramesUntil([&] { return On(gm->DB1); }, 3 * 60));
  // The question is the topmost thing open here, so one Escape must be used up by it; the canvas
  // below staying up shows that it was.
  p.PressKey(KeyCode::Escape);
  EXPECT_FALSE(On(gm->DB1));
  EXPECT_TRUE(On(gm->gameOverCanvas)) << "the Escape put the question away, it did not also leave the game over";
  EXPECT_EQ(PlayerPrefs::GetInt("PREFS_REVIEW_ASKED", 0), 0) << "no answer given";
}

TEST(ReviewPromptStoreTest, AnAnsweredQuestionIsNeverAskedAgain) {
  ScenarioOptions options;
  // The answer is put in the store before the scene is built, as if it had been given in an
  // earlier session.
  options.beforeBuild = [](PreferenceStore& prefs) { prefs.SetInt("PREFS_REVIEW_ASKED", 1); };
  Scenario s(ReturningPlayer(options));
  DesktopPlayer p(s);
  GameManager* gm = GameManager::instance;
  ReviewPrompt* prompt = gm->gameOverCanvas->GetComponent<ReviewPrompt>();
  for (int run = 0; run < 4; ++run) {
    // Switching the canvas on is enough to count as a game over for the prompt, so no match is
    // played. Two seconds per showing outlast the delay of one second.
    gm->gameOverCanvas->SetActive(true);
    p.Frames(2 * 60);
    EXPECT_FALSE(On(gm->DB1));
    gm->gameOverCanvas->SetActive(false);
  }
  // All four showings were counted, the third among them, so the silence comes from the stored
  // answer and not from a prompt that never ran.
  EXPECT_EQ(prompt->runsSeen(), 4);
}

}  // namespace
}  // namespace wl
