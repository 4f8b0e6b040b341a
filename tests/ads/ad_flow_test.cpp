// The house ads in a whole game: the interstitial of every game over, the banner kept off the
// match, and the rewarded continue, granted by its countdown or given up by closing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_manager.h"
#include "desktop/desktop_player.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scene/house_ad_view.h"
#include "snake/snake.h"
#include "support/scenario.h"

namespace wl {
namespace {

// A null object counts as not shown, and so does one whose parent is hidden, since
// activeInHierarchy looks at the whole chain and not just at the object's own switch.
bool On(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

class AdFlowTest : public ::testing::Test {
 protected:
  AdFlowTest() {
    // Lines that start with "Ads: " are kept whole, so Count can compare complete lines. The
    // scenario is a member and is built before this body runs, so what it logs while being built
    // is not in adLines.
    logListener = Log::AddListener([this](LogLevel, std::string_view line) {
      if (line.starts_with("Ads: ")) adLines.emplace_back(line);
    });
  }
  // The listener writes into adLines through this, so it has to go before the members are
  // destroyed; the destructor body runs ahead of that.
  ~AdFlowTest() override { Log::RemoveListener(logListener); }
  void SetUp() override {
    ASSERT_TRUE(s.StepUntilMenu());
    s.StepFrame();  // the menu starts: it asks for the banner
    gm = s.objects().match.gameManager;
    house = &s.objects().match.adManager->houseAds();
    view = s.objects().services.adView;
  }
  // Leaves the game over canvas up with the interstitial card open, which is why the tests go on
  // to CloseInterstitial before touching the screen beneath. The wait for isLoaded makes sure the
  // snake is in play before it is killed.
  void PlayAndDie() {
    gm->OnPlayButton();
    ASSERT_TRUE(s.StepUntil([&] { return Snake::player->isLoaded; }, 300));
    Snake::player->DeathRoutine();
    ASSERT_TRUE(s.StepUntil([&] { return On(gm->gameOverCanvas); }, 300));
  }
  // The card refuses to close at first, so this steps until canClose holds. The extra frame after
  // Close lets the view and the manager catch up. A failed ASSERT here leaves this helper but not
  // the test that called it.
  void CloseInterstitial() {
    ASSERT_EQ(house->card(), HouseAds::Kind::Interstitial);
    ASSERT_TRUE(s.StepUntil([&] { return house->canClose(); }, 200));
    house->Close();
    s.StepFrame();
  }
  // No frame is stepped between the click and the check: the game over canvas must go off within
  // the click handler itself.
  void PressContinue() {
    s.scene().Find("ContinueButton")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_FALSE(On(gm->gameOverCanvas));
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : adLines) n += l == line ? 1 : 0;
    return n;
  }

  Scenario s{ReturningPlayer()};  // no consent window over the menu
  GameManager* gm = nullptr;
  HouseAds* house = nullptr;
  HouseAdView* view = nullptr;
  std::vector<std::string> adLines;
  int logListener = 0;
};

TEST_F(AdFlowTest, AnInterstitialShowsAtEachGameOverOfANormalMatchAndEachEventIsLoggedOnce) {
  PlayAndDie();
  EXPECT_EQ(house->card(), HouseAds::Kind::Interstitial);
  // The service has its card as soon as the game is over; the view's objects are checked one frame
  // later.
  s.StepFrame();
  EXPECT_TRUE(On(view->interstitial));
  EXPECT_FALSE(On(view->interstitialClose)) << "not closable in its first 2 s";
  CloseInterstitial();
  EXPECT_FALSE(On(view->interstitial));
  EXPECT_TRUE(On(gm->gameOverCanvas));
  gm->OnReplayButtonPressed();
  ASSERT_TRUE(s.StepUntil([&] { return gm->isPlayerActive; }, 300));
  Snake::player->DeathRoutine();
  ASSERT_TRUE(s.StepUntil([&] { return On(gm->gameOverCanvas); }, 300));
  CloseInterstitial();
  EXPECT_EQ(Count("Ads: interstitial opened"), 2);
  EXPECT_EQ(Count("Ads: interstitial closed"), 2);
  // Two deaths give two interstitials, yet the banner opened once, at the menu: a match hides it
  // without closing it, so its return logs no second opening.
  EXPECT_EQ(Count("Ads: banner opened"), 1);
}

TEST_F(AdFlowTest, EachAdKindsListenerIsRegisteredOnlyAtItsFirstShow) {
  PlayAndDie();
  CloseInterstitial();
  std::vector<HouseAds::Event> heard;
  // Takes the place of the listener set at the first show. If the manager set its own again on the
  // next show, heard would stay empty; exactly one Opened shows that it did not.
  house->SetListener(HouseAds::Kind::Interstitial,
                     [&heard](HouseAds::Event e, const std::string&) { heard.push_back(e); });
  s.objects().match.adManager->ShowInterstitial();
  s.StepFrame();
  EXPECT_EQ(heard, std::vector<HouseAds::Event>{HouseAds::Event::Opened}) << "the manager registered its own again";
}

TEST_F(AdFlowTest, TheBannerShowsBehindTheMenuButNeverOverTheMatch) {
  EXPECT_TRUE(house->bannerShown());
  EXPECT_TRUE(On(view->banner));
  gm->OnPlayButton();
  s.StepFrames(30);
  EXPECT_TRUE(house->bannerShown()) << "still up with the service";
  EXPECT_FALSE(On(view->banner)) << "but not drawn over the scoreboard and the controls";
  Snake::player->DeathRoutine();
  ASSERT_TRUE(s.StepUntil([&] { return On(gm->gameOverCanvas); }, 300));
  CloseInterstitial();
  EXPECT_TRUE(On(view->banner)) << "back once the match screens are gone";
  // Unlike a match, which hides just the drawn banner, this takes it down in the service too, so
  // both checks turn false.
  s.objects().match.adManager->hideBanner();
  s.StepFrame();
  EXPECT_FALSE(house->bannerShown());
  EXPECT_FALSE(On(view->banner));
}

TEST_F(AdFlowTest, TheRewardedCountdownGrantsOneContinueWithTheRunsPoints) {
  PlayAndDie();
  CloseInterstitial();
  // Set after the death so that the continue has a known score to restore. The check below takes
  // the larger of 321 and the starting points, because a snake does not resume below its starting
  // size.
  gm->lastSnakePoints = 321;
  PressContinue();
  s.StepFrame();
  EXPECT_TRUE(On(view->rewarded));
  EXPECT_EQ(view->rewardedCount->text, "5");
  s.StepSeconds(4.5f);
  EXPECT_FALSE(On(gm->loadingOverlay)) << "no grant before the countdown ends";
  ASSERT_TRUE(s.StepUntil([&] { return On(gm->loadingOverlay); }, 60));
  ASSERT_TRUE(s.StepUntil([&] { return gm->isPlayerActive; }, 300));
  EXPECT_EQ(Snake::player->points, std::max(321, Snake::player->startingPoints));
  // Gives the card's closing event time to arrive. Handled like a close without a reward, it would
  // bring the game over canvas back over the running match.
  s.StepFrames(5);
  EXPECT_FALSE(On(view->rewarded));
  EXPECT_FALSE(On(gm->gameOverCanvas)) << "the closing of the granted video changes nothing";
  EXPECT_EQ(Count("Ads: rewarded video reward"), 1);
}

TEST_F(AdFlowTest, ARewardedCardClosedEarlyOrFailingPutsTheGameOverScreenBack) {
  PlayAndDie();
  CloseInterstitial();
  PressContinue();
  s.StepSeconds(1.0f);
  house->Close();
  ASSERT_TRUE(s.StepUntil([&] { return On(gm->gameOverCanvas); }, 3)) << "the player is left on no screen";
  // With the second already spent this makes 7 s, past the 5 s countdown, so a countdown still
  // running after the close would have granted by now.
  s.StepSeconds(6.0f);
  EXPECT_FALSE(On(gm->loadingOverlay)) << "closed early, nothing was granted";
  EXPECT_FALSE(gm->isPlayerActive);
  EXPECT_NE(PlayerPrefs::GetInt("WatchedAd", 0), 1);

  // With failing set, the show ends in an error and no card opens; the game over canvas must come
  // back just as it does after an early close.
  house->failing = true;
  PressContinue();
  EXPECT_FALSE(house->card().has_value());
  ASSERT_TRUE(s.StepUntil([&] { return On(gm->gameOverCanvas); }, 3));
  EXPECT_EQ(Count("Ads: rewarded video error: no ad to show"), 1);
}

}  // namespace
}  // namespace wl
