#pragma once
// The screens and effects of the outside services and the side features, laid out on the
// 1920 x 1080 reference canvas in the house style:
// - the game services' leaderboard and achievements screens (modal, over the menu);
// - the house ads: the banner strip, the interstitial and the rewarded cards;
// - the consent window of the first launch, the praise texts of a kill, the toast of a due
//   notification;
// - the debug status line and the paged log viewer;
// and the keepers behind them: the service pump, the rate link, the praise-text keeper.
// Canvases draw praise texts inside the in-game screen, the banner (55) < services (60) <
// the ads' cards (70) < consent (80) < toast (90) < start-up loading (100) < debug (110).
#include "platform/core/scene.h"
#include "scene/tuning.h"
#include "scene/ui_kit.h"

namespace wl {

class Button;
class DebugManager;
class Debugger;
class GameServicesScreens;
class HouseAdView;
class NotificationToast;
class OpenLink;
class RateManager;
class ServicePump;
class TextEffect;
struct GameSceneObjects;

struct ServiceSceneObjects {
  ServicePump* pump = nullptr;
  GameServicesScreens* servicesScreens = nullptr;
  Button* leaderboardClose = nullptr;
  Button* achievementsClose = nullptr;
  HouseAdView* adView = nullptr;
  Button* interstitialClose = nullptr;
  Button* rewardedClose = nullptr;
  GameObject* consentWindow = nullptr;
  OpenLink* consent = nullptr;
  Button* termsButton = nullptr;
  Button* privacyButton = nullptr;
  Button* acceptButton = nullptr;
  RateManager* rateManager = nullptr;
  TextEffect* textEffect = nullptr;
  NotificationToast* toast = nullptr;
  Debugger* debugger = nullptr;
  DebugManager* debugManager = nullptr;
  Button* debugPrevious = nullptr;
  Button* debugNext = nullptr;
  Button* debugStop = nullptr;
};

// `objects` must already hold the start screens and the match objects. Also hands the ads
// their timings and the rewarded video its grant.
ServiceSceneObjects BuildServiceScreens(Scene& scene, const Tuning& tuning, const GameSceneObjects& objects);

// The main menu's leaderboard and achievements buttons, one above the other at its right.
struct ServiceMenuButtons {
  ui::ButtonParts leaderboard;
  ui::ButtonParts achievements;
};
ServiceMenuButtons BuildServiceMenuButtons(Scene& scene, const Tuning& tuning, GameObject* menu);

}  // namespace wl
