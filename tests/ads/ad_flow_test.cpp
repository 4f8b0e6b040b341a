// The house ads in a whole game: the interstitial of every game over, the banner kept off the
// match, and the rewarded continue, granted by its countdown or given up by closing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_manager.h"
#include "desktop/desktop_player.h"
#include "match/game_manager.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scene/house_ad_view.h"
#include "snake/snake.h"
#include "support/scenario.h"

namespace wl {
namespace {

bool On(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

// With the cap off, an interstitial can come at every game over however young the session is,
// which the plain fixture needs; AdCapFlowTest turns the cap on.
ScenarioOptions Options(bool frequencyCap) {
  ScenarioOptions options;
  options.adFrequencyCap = frequencyCap;
  return options;
}

class AdFlowTest : public ::testing::Test {
 protected:
  // The listener is added in the body, when all members exist, so what is logged while the
  // scenario is built does not reach adLines. Each kept line is copied, as a string_view does not
  // own its text.
  explicit AdFlowTest(bool frequencyCap = false) : s(ReturningPlayer(Options(frequencyCap))) {
    logListener = Log::AddListener([this](LogLevel, std::string_view line) {
      if (line.starts_with("Ads: ")) adLines.emplace_back(line);
    });
  }
  // The listener holds `this`, so it has to go before the members do: adLines is destroyed ahead
  // of the scenario, and a line logged during the scenario's teardown would otherwise be appended
  // to a dead vector.
  ~AdFlowTest() override { Log::RemoveListener(logListener); }
  void SetUp() override {
    ASSERT_TRUE(s.StepUntilMenu());
    s.StepFrame();  // the menu starts: it asks for the banner
    gm = s.objects().match.gameManager;
    house = &s.objects().match.adManager->houseAds();
    view = s.objects().services.adView;
  }
  // Waits for the snake to be loaded before killing it, and returns at the first step that finds
  // the card on, which is where the tests start counting its 1.5 s. A failed ASSERT leaves only
  // this helper, not the test that called it.
  void PlayAndDie() {
    gm->OnPlayButton();
    ASSERT_TRUE(s.StepUntil([&] { return Snake::player->isLoaded; }, 300));
    Snake::player->DeathRoutine();
    ASSERT_TRUE(s.StepUntil([&] { return On(gm->gameOverCanvas); }, 300));
  }
  // The game over's interstitial, once the card has been up its 1.5 s.
  void WaitForTheAd() {
    ASSERT_TRUE(s.StepUntil([&] { return house->card().has_value(); }, 120));
  }
  // Can be called with or without the ad already up. Close() comes only once canClose() allows it,
  // and the extra frame lets the view catch up, so callers can check what is drawn right
  // afterwards.
  void CloseInterstitial() {
    if (!house->card()) WaitForTheAd();
    // An empty optional equals no kind, so this also fails when no card came.
    ASSERT_EQ(house->card(), HouseAds::Kind::Interstitial);
    ASSERT_TRUE(s.StepUntil([&] { return house->canClose(); }, 200));
    house->Close();
    s.StepFrame();
  }
  void PressContinue() {
    s.scene().Find("ContinueButton")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_FALSE(On(gm->gameOverCanvas));
  }
  // Compares whole lines, so "Ads: interstitial requested" does not count the longer line that
  // starts with the same words.
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : adLines) n += l == line ? 1 : 0;
    return n;
  }

  Scenario s;  // a returning player: no consent window over the menu
  GameManager* gm = nullptr;
  HouseAds* house = nullptr;
  HouseAdView* view = nullptr;
  std::vector<std::string> adLines;
  int logListener = 0;
};

TEST_F(AdFlowTest, AnInterstitialShowsAtEachGameOverOfANormalMatchAndEachEventIsLoggedOnce) {
  PlayAndDie();
  WaitForTheAd();
  EXPECT_EQ(house->card(), HouseAds::Kind::Interstitial);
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
  EXPECT_EQ(Count("Ads: banner opened"), 1);
}

TEST_F(AdFlowTest, EachAdKindsListenerIsRegisteredOnlyAtItsFirstShow) {
  PlayAndDie();
  CloseInterstitial();
  std::vector<HouseAds::Event> heard;
  // Takes the place of the listener the manager set at the first interstitial. If showing another
  // one registered the manager's again, `heard` would stay empty.
  house->SetListener(HouseAds::Kind::Interstitial,
                     [&heard](HouseAds::Event e, const std::string&) { heard.push_back(e); });
  s.objects().match.adManager->ShowInterstitial();
  WaitForTheAd();  // still at the game over: after the card's time
  s.StepFrame();
  EXPECT_EQ(heard, std::vector<HouseAds::Event>{HouseAds::Event::Opened}) << "the manager registered its own again";
}

// Tells two states apart: bannerShown() is the ad service's, which a match leaves alone, and
// view->banner is what is drawn, which a match turns off. hideBanner() at the end ends both.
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
  s.objects().match.adManager->hideBanner();
  s.StepFrame();
  EXPECT_FALSE(house->bannerShown());
  EXPECT_FALSE(On(view->banner));
}

TEST_F(AdFlowTest, TheRewardedCountdownGrantsOneContinueWithTheRunsPoints) {
  PlayAndDie();
  CloseInterstitial();
  gm->lastSnakePoints = 321;
  PressContinue();
  s.StepFrame();
  EXPECT_TRUE(On(view->rewarded));
  EXPECT_EQ(view->rewardedCount->text, "5");
  // Half a second short of the five-second countdown, so a grant that comes early is caught; the
  // 60 steps below give it time to finish.
  s.StepSeconds(4.5f);
  EXPECT_FALSE(On(gm->loadingOverlay)) << "no grant before the countdown ends";
  ASSERT_TRUE(s.StepUntil([&] { return On(gm->loadingOverlay); }, 60));
  ASSERT_TRUE(s.StepUntil([&] { return gm->isPlayerActive; }, 300));
  EXPECT_EQ(Snake::player->points, std::max(321, Snake::player->startingPoints));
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
  // Longer than the whole countdown, so one left running after the close would have granted its
  // continue by now.
  s.StepSeconds(6.0f);
  EXPECT_FALSE(On(gm->loadingOverlay)) << "closed early, nothing was granted";
  EXPECT_FALSE(gm->isPlayerActive);
  EXPECT_NE(PlayerPrefs::GetInt("WatchedAd", 0), 1);

  // From here the service has no ad to give: the click still hides the card, no ad opens, and the
  // game-over screen has to be back within three steps.
  house->failing = true;
  PressContinue();
  EXPECT_FALSE(house->card().has_value());
  ASSERT_TRUE(s.StepUntil([&] { return On(gm->gameOverCanvas); }, 3));
  EXPECT_EQ(Count("Ads: rewarded video error: no ad to show"), 1);
}

TEST_F(AdFlowTest, TheGameOverCardStandsAloneForOneAndAHalfSecondsThenItsAdComesAndTheBannerStepsAside) {
  PlayAndDie();
  const int64_t died = s.clock().NowTicks();
  ASSERT_TRUE(s.StepUntil([&] { return house->card().has_value(); }, 120));
  // Ticks are divided as a double so that fractions of a second survive. The upper bound of 1.6
  // leaves a tenth of a second for the wait to end on a whole frame.
  const double waited = static_cast<double>(s.clock().NowTicks() - died) / kTicksPerSecond;
  EXPECT_GE(waited, 1.5) << "the ad came over the card before the death could be read";
  EXPECT_LT(waited, 1.6);
  s.StepFrame();
  EXPECT_TRUE(On(view->interstitial));
  EXPECT_TRUE(house->bannerShown());
  EXPECT_FALSE(On(view->banner)) << "two ads at once";
  CloseInterstitial();
  EXPECT_TRUE(On(gm->gameOverCanvas)) << "the card is still there under it";
  EXPECT_TRUE(On(view->banner));
}

TEST_F(AdFlowTest, LeavingTheGameOverCardBeforeItsAdIsDueDropsTheAd) {
  PlayAndDie();
  s.StepSeconds(0.5f);
  gm->OnReplayButtonPressed();
  ASSERT_TRUE(s.StepUntil([&] { return gm->isPlayerActive; }, 300));
  // By now the 1.5 s are long over, so an ad that was merely postponed would have come up;
  // interstitialHeld() shows that none is still pending.
  s.StepSeconds(3.0f);
  EXPECT_FALSE(house->card().has_value()) << "an ad over the next match";
  EXPECT_FALSE(s.objects().match.adManager->interstitialHeld());
  EXPECT_EQ(Count("Ads: interstitial opened"), 0);
}

TEST_F(AdFlowTest, EscTheGamepadsBackAndEastCloseEachAdOnlyAfterItsWaitTheColourScreensToo) {
  DesktopPlayer p(s);
  const std::function<void()> presses[] = {
      [] { Input::KeyDown(KeyCode::Escape); },
      [] { Input::GamepadButtonDown(GamepadButton::Back); },
      [] { Input::GamepadButtonDown(GamepadButton::East); },
  };
  const auto release = [] {
    Input::KeyUp(KeyCode::Escape);
    Input::GamepadButtonUp(GamepadButton::Back);
    Input::GamepadButtonUp(GamepadButton::East);
  };
  for (const auto& press : presses) {
    // The colour screen asks for its ad straight away, with no 1.5 s card before it, so one frame
    // is enough for the ad to be up.
    gm->OnSkinsClick();
    p.Frame();
    ASSERT_EQ(house->card(), HouseAds::Kind::Interstitial);
    p.Frame(press);
    p.Frame(release);
    EXPECT_EQ(house->card(), HouseAds::Kind::Interstitial) << "closed before its wait";
    EXPECT_EQ(view->interstitialHowToClose->text, "The ad can be closed in 2 s") << "the wait is said";
    EXPECT_TRUE(On(gm->skinsCanvas)) << "the back request went to the screen under the ad";
    ASSERT_TRUE(p.FramesUntil([&] { return house->canClose(); }, 200));
    p.Frame();
    EXPECT_EQ(view->interstitialHowToClose->text.rfind("Esc, the gamepad's Back or ", 0), 0u);
    p.Frame(press);
    p.Frame(release);
    EXPECT_FALSE(house->card().has_value()) << "the ad over the colour screen did not close";
    EXPECT_TRUE(On(gm->skinsCanvas)) << "one back request closed the ad and the screen under it";
    gm->GoToHome();
    p.Frame();
  }
  PlayAndDie();
  WaitForTheAd();
  ASSERT_TRUE(p.FramesUntil([&] { return house->canClose(); }, 200));
  p.Frame();
  p.Frame(presses[0]);
  p.Frame(release);
  EXPECT_FALSE(house->card().has_value());
  EXPECT_TRUE(On(gm->gameOverCanvas)) << "Esc closed the ad, not the game-over card too";
}

// The game's own cap, over one session on the game's clock.
class AdCapFlowTest : public AdFlowTest {
 protected:
  AdCapFlowTest() : AdFlowTest(true) {}
  void Replay() {
    gm->OnReplayButtonPressed();
    ASSERT_TRUE(s.StepUntil([&] { return gm->isPlayerActive; }, 300));
  }
  // Two seconds outlast the card's 1.5 s, so no ad by then means the cap refused it. An ad that
  // did come is closed, to leave the game-over card ready for the next step.
  bool AdAfterTheCard() {
    s.StepSeconds(2.0f);
    const bool shown = house->card().has_value();
    if (shown) CloseInterstitial();
    return shown;
  }
  void Die() {
    Snake::player->DeathRoutine();
    ASSERT_TRUE(s.StepUntil([&] { return On(gm->gameOverCanvas); }, 300));
  }
};

TEST_F(AdCapFlowTest, NoInterstitialInASessionsFirstThreeMinutesThenAtMostOneEveryFour) {
  const Tuning& t = s.tuning();
  EXPECT_EQ(house->cap.firstAfterSeconds, t.interstitialFirstAfterSeconds);
  EXPECT_EQ(house->cap.everySeconds, t.interstitialEverySeconds);
  PlayAndDie();  // the first death, seconds into the session
  EXPECT_FALSE(AdAfterTheCard());
  Replay();
  Die();
  EXPECT_FALSE(AdAfterTheCard()) << "the second death, moments later";
  gm->OnGameOverPlayButton();
  ASSERT_TRUE(s.StepUntil([&] { return On(gm->mainMenuCanvas) && !On(gm->loadingGUI); }, 600));
  gm->OnSkinsClick();
  s.StepFrame();
  EXPECT_FALSE(house->card().has_value()) << "the colour screen's break is capped too";
  gm->GoToHome();
  gm->OnPlayButton();
  ASSERT_TRUE(s.StepUntil([&] { return gm->isPlayerActive; }, 300));
  // Moves the clock without playing any frames, so minutes of the session pass while the match
  // stands still.
  s.clock().AdvanceSeconds(t.interstitialFirstAfterSeconds);
  Die();
  EXPECT_TRUE(AdAfterTheCard()) << "past the first three minutes";
  Replay();
  // With 240 s between ads, this lands 210 s plus a few seconds of play after the last one, still
  // too early. The 30 s added below bring the total past 240.
  s.clock().AdvanceSeconds(t.interstitialEverySeconds - 30.0);
  Die();
  EXPECT_FALSE(AdAfterTheCard()) << "within four minutes of the last";
  Replay();
  s.clock().AdvanceSeconds(30.0);
  Die();
  EXPECT_TRUE(AdAfterTheCard());
  // Five game overs are played, the first by PlayAndDie() and four by Die(), and only two of them
  // get an ad.
  EXPECT_EQ(Count("Ads: interstitial opened"), 2);
  EXPECT_EQ(Count("Ads: interstitial requested, due once the game-over card has been read"), 5)
      << "every game over asks; the service decides";
  EXPECT_EQ(Count("Ads: interstitial requested"), 1) << "the colour screen's break";
}

}  // namespace
}  // namespace wl
