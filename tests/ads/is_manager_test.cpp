/*
 * Checks the two ad components on a bare scene, without the rest of the game. The fixture puts a
 * fresh preference store behind PlayerPrefs, so WatchedAd starts out missing in each test. Flags
 * set on the holder are acted on in the next scene frame, so each check follows a Frame call.
 */
#include <gtest/gtest.h>

#include "ads/ad_manager.h"
#include "ads/is_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_store.h"

namespace wl {
namespace {

class AdHoldersTest : public ::testing::Test {
 protected:
  AdHoldersTest() { PlayerPrefs::Use(&store); }
  // Detaches the store while it still exists; members are destroyed after this body.
  ~AdHoldersTest() override { PlayerPrefs::Use(nullptr); }
  PreferenceStore store;
  Scene scene;
};

TEST_F(AdHoldersTest, ASecondHolderRemovesItsOwnObjectAndTheFirstKeepsWorking) {
  GameObject* first = scene.CreateGameObject("Ads");
  ISManager* holder = first->AddComponent<ISManager>();
  AdManager* ads = first->AddComponent<AdManager>();
  GameObject* second = scene.CreateGameObject("MoreAds");
  second->AddComponent<ISManager>();
  GameObject* third = scene.CreateGameObject("EvenMoreAds");
  third->AddComponent<AdManager>();
  scene.Frame(1.0f / 60.0f);
  EXPECT_EQ(ISManager::instance, holder);
  EXPECT_EQ(AdManager::instance, ads);
  EXPECT_EQ(scene.Find("MoreAds"), nullptr);
  EXPECT_EQ(scene.Find("EvenMoreAds"), nullptr);
  EXPECT_NE(scene.Find("Ads"), nullptr);
}

TEST_F(AdHoldersTest, AGrantIsActedOnOnceAndAClosedAdWithoutRewardOnlyClearsTheFlag) {
  ISManager* holder = scene.CreateGameObject("Ads")->AddComponent<ISManager>();
  holder->isAdClosed = true;  // closed without a reward
  scene.Frame(1.0f / 60.0f);
  EXPECT_FALSE(holder->isAdClosed);
  EXPECT_FALSE(PlayerPrefs::HasKey("WatchedAd"));

  // Two grants before one frame must merge into a single WatchedAd of 1.
  holder->dummmyCall();
  holder->dummmyCall();
  scene.Frame(1.0f / 60.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("WatchedAd"), 1);
  EXPECT_FALSE(holder->isAdClosed);
  EXPECT_FALSE(holder->isRewarded);
  // Zeroed by hand as a marker: a grant acted on again would turn it back to 1.
  PlayerPrefs::SetInt("WatchedAd", 0);
  scene.Frame(1.0f / 60.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("WatchedAd"), 0);  // acted on once
}

}  // namespace
}  // namespace wl
