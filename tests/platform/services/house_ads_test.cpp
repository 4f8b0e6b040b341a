/*
 * Checks HouseAds by showing, advancing and closing ads, then comparing its state with what its
 * listeners heard. State changes inside the call, but listener events wait until Frame() runs the
 * scene, so the tests read state first and the shared heard list after a frame. Time on a card
 * moves through Advance(), without real waiting. The cap tests add a clock set by hand, which
 * decides when an interstitial may fill.
 */
#include "platform/services/house_ads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/service_pump.h"

namespace wl {
namespace {

using Event = HouseAds::Event;
using Kind = HouseAds::Kind;

class HouseAdsTest : public ::testing::Test {
 protected:
  HouseAdsTest() {
    // Listener events come out when the scene runs, so the pump has to be in the scene before a
    // test calls Frame().
    scene.CreateGameObject("Services")->AddComponent<ServicePump>();
    ads.Init();
    for (Kind kind : {Kind::Banner, Kind::Interstitial, Kind::Rewarded}) {
      // The kind is captured by value because the listener is called long after the loop variable
      // is gone.
      ads.SetListener(kind, [this, kind](Event e, const std::string& error) { heard.push_back({kind, e, error}); });
    }
    // Grants are counted apart from the Reward event: onReward runs inside Advance(), while the
    // event waits for a frame.
    ads.onReward = [this] { ++grants; };
  }
  void Frame() { scene.Frame(1.0f / 60.0f); }

  struct Heard {
    Kind kind;
    Event event;
    std::string error;
    bool operator==(const Heard&) const = default;
  };
  Scene scene;
  HouseAds ads;
  std::vector<Heard> heard;
  int grants = 0;
};

TEST_F(HouseAdsTest, EventsReachTheListenerOnALaterFrame) {
  ads.ShowBanner(HouseAds::BannerPosition::Top);
  EXPECT_TRUE(ads.bannerShown());
  EXPECT_TRUE(heard.empty());
  Frame();
  EXPECT_EQ(heard, (std::vector<Heard>{{Kind::Banner, Event::Opened, ""}}));
  ads.ShowBanner(HouseAds::BannerPosition::Top);  // already up: nothing new
  ads.DismissBanner();
  Frame();
  EXPECT_EQ(heard.back(), (Heard{Kind::Banner, Event::Closed, ""}));
  // Two events in all show that the repeated ShowBanner() queued nothing.
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(HouseAdsTest, AnInterstitialClosesOnlyFromItsCloseDelayOn) {
  ads.ShowInterstitial();
  ASSERT_EQ(ads.card(), Kind::Interstitial);
  ads.Advance(1.9f);
  EXPECT_FALSE(ads.canClose());
  // Too early, so the call is ignored and the card stays. Once 1.9 + 0.1 = 2.0 s have passed, the
  // same call takes it down.
  ads.Close();
  EXPECT_EQ(ads.card(), Kind::Interstitial);
  ads.Advance(0.1f);
  EXPECT_TRUE(ads.canClose());
  ads.Close();
  EXPECT_FALSE(ads.card().has_value());
  Frame();
  EXPECT_EQ(heard,
            (std::vector<Heard>{{Kind::Interstitial, Event::Opened, ""}, {Kind::Interstitial, Event::Closed, ""}}));
}

TEST_F(HouseAdsTest, ARewardedCardGrantsOnceWhenItsCountdownEndsAndNothingWhenClosedEarly) {
  ads.ShowRewardedVideo();
  EXPECT_EQ(ads.rewardSecondsLeft(), 5);
  ads.Advance(0.5f);
  // Seconds left are rounded up: 5 - 0.5 = 4.5 reads as 5, and 4.0 s later the remaining 0.5 reads
  // as 1.
  EXPECT_EQ(ads.rewardSecondsLeft(), 5);
  ads.Advance(4.0f);
  EXPECT_EQ(ads.rewardSecondsLeft(), 1);
  EXPECT_EQ(grants, 0);
  ads.Advance(0.5f);
  EXPECT_EQ(grants, 1);
  EXPECT_FALSE(ads.card().has_value());
  // No card is up any more, so further time must not grant a second reward.
  ads.Advance(10.0f);
  EXPECT_EQ(grants, 1);
  Frame();
  EXPECT_EQ(heard, (std::vector<Heard>{{Kind::Rewarded, Event::Opened, ""},
                                       {Kind::Rewarded, Event::Reward, ""},
                                       {Kind::Rewarded, Event::Closed, ""}}));

  heard.clear();
  ads.ShowRewardedVideo();
  // This stops 0.1 s short of the countdown's end. Closing here gives up the reward, and the later
  // Advance() must not bring it back.
  ads.Advance(4.9f);
  ads.Close();
  ads.Advance(1.0f);
  EXPECT_EQ(grants, 1);
  Frame();
  EXPECT_EQ(heard, (std::vector<Heard>{{Kind::Rewarded, Event::Opened, ""}, {Kind::Rewarded, Event::Closed, ""}}));
}

TEST_F(HouseAdsTest, ShowsFailWithAnErrorWhenFailingBusyOrNotInitialised) {
  ads.failing = true;
  ads.ShowRewardedVideo();
  ads.ShowBanner(HouseAds::BannerPosition::Top);
  EXPECT_FALSE(ads.card().has_value());
  EXPECT_FALSE(ads.bannerShown());
  ads.failing = false;
  ads.ShowInterstitial();
  ads.ShowRewardedVideo();  // the interstitial is still up
  EXPECT_EQ(ads.card(), Kind::Interstitial);
  // Init() is left out on purpose. Both objects write into heard, so the prefix marks which one
  // spoke.
  HouseAds fresh;
  fresh.SetListener(Kind::Interstitial, [this](Event e, const std::string& error) {
    heard.push_back({Kind::Interstitial, e, "fresh: " + error});
  });
  fresh.ShowInterstitial();
  EXPECT_FALSE(fresh.card().has_value());
  Frame();
  // Events arrive in the order of the requests, across kinds and across both objects, so each
  // index below matches one request above.
  ASSERT_EQ(heard.size(), 5u);
  EXPECT_EQ(heard[0], (Heard{Kind::Rewarded, Event::Error, "no ad to show"}));
  EXPECT_EQ(heard[1], (Heard{Kind::Banner, Event::Error, "no ad to show"}));
  EXPECT_EQ(heard[2], (Heard{Kind::Interstitial, Event::Opened, ""}));
  EXPECT_EQ(heard[3], (Heard{Kind::Rewarded, Event::Error, "another ad is showing"}));
  EXPECT_EQ(heard[4], (Heard{Kind::Interstitial, Event::Error, "fresh: the ad service is not initialised"}));
}

// The cap is kept on the game's clock: a manual one here, moved by hand.
class HouseAdsCapTest : public HouseAdsTest {
 protected:
  HouseAdsCapTest() {
    // The clock goes in before Init(), which takes the session's start from it.
    Clock::Install(&clock);
    capped.cap = {180.0, 240.0};
    capped.Init();  // the session starts now, at 1000 s on the clock
    capped.SetListener(Kind::Interstitial, [this](Event e, const std::string& error) {
      heard.push_back({Kind::Interstitial, e, error});
    });
  }
  // The destructor body runs before the clock member is destroyed, so Clock is not left pointing
  // at a dead object.
  ~HouseAdsCapTest() override { Clock::Install(nullptr); }
  // Asks for an interstitial at `seconds` into the session; true when it opened (and closes it).
  bool FillsAt(double seconds) {
    clock.Set(static_cast<int64_t>((1000.0 + seconds) * kTicksPerSecond));
    // Read before the show, because a show that opens starts a new stretch and would change the
    // answer.
    const bool ready = capped.interstitialReady();
    capped.ShowInterstitial();
    const bool opened = capped.card() == Kind::Interstitial;
    EXPECT_EQ(ready, opened) << "interstitialReady() said otherwise at " << seconds << " s";
    // A card left up would make the next request fail as busy instead of testing the cap.
    capped.Advance(capped.closeDelay);
    capped.Close();
    return opened;
  }

  ManualClock clock{1000 * kTicksPerSecond};
  HouseAds capped;
};

TEST_F(HouseAdsCapTest, NoInterstitialFillsInTheSessionsFirstStretchThenAtMostOnePerStretch) {
  struct Ask {
    double at;
    bool fills;
  };
  // The rows must run in order, since each fill starts the next stretch: 419.9 - 180 = 239.9 is
  // refused, 420 - 180 = 240 fills, and 939 - 700 = 239 is refused again.
  const Ask asks[] = {
      {0.0, false},  {11.0, false},  {179.9, false},  // the first three minutes
      {180.0, true}, {181.0, false}, {419.9, false},  // four minutes from the one shown
      {420.0, true}, {700.0, true},  {939.0, false},
  };
  for (const Ask& a : asks) EXPECT_EQ(FillsAt(a.at), a.fills) << "asked at " << a.at << " s";
  Frame();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(),
            (Heard{Kind::Interstitial, Event::Error, "no fill: none in the session's first 180 s (180 s to go)"}));
  // This comes from the request at 181 s, one second after the fill at 180: 240 - 1 = 239.
  const Heard spaced{Kind::Interstitial, Event::Error, "no fill: at most one every 240 s (239 s to go)"};
  EXPECT_NE(std::find(heard.begin(), heard.end(), spaced), heard.end());
}

TEST_F(HouseAdsCapTest, ARefusedRequestDoesNotMoveTheCapOnAndTheRewardedVideoIsNeverCapped) {
  EXPECT_FALSE(FillsAt(100.0));
  // Had the refusal at 100 s counted, the next fill would have had to wait until 340 s.
  EXPECT_TRUE(FillsAt(200.0)) << "the refused request started no stretch of its own";
  // That is 201 s into the session, one second after the interstitial, when another interstitial
  // would be refused.
  clock.Set(static_cast<int64_t>(1201.0 * kTicksPerSecond));
  capped.ShowRewardedVideo();
  EXPECT_EQ(capped.card(), Kind::Rewarded) << "the player asked for it";
}

TEST_F(HouseAdsTest, TheBannerStepsAsideWhileACardShowsAndComesBackAfter) {
  ads.ShowBanner(HouseAds::BannerPosition::Top);
  EXPECT_TRUE(ads.bannerVisible());
  for (bool rewarded : {false, true}) {
    if (rewarded) {
      ads.ShowRewardedVideo();
    } else {
      ads.ShowInterstitial();
    }
    EXPECT_TRUE(ads.bannerShown()) << "still up with the service";
    EXPECT_FALSE(ads.bannerVisible()) << "never two ads at once";
    // After this delay Close() works on either kind of card, so one loop body serves both.
    ads.Advance(ads.closeDelay);
    ads.Close();
    EXPECT_TRUE(ads.bannerVisible());
  }
}

}  // namespace
}  // namespace wl
