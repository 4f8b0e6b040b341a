/*
 * Builds the notice card and ties the online match, the game manager and the leaderboard screen
 * together through callbacks. The Online button puts up the joining text and calls Join;
 * onWelcomed then hides the card and may start a run, while onEnded puts its message on the same
 * card. The leaderboard has a path of its own: showing the screen sends a request, and the reply
 * is converted and handed back to that screen.
 */
#include "scene/online_screens.h"

#include "match/game_manager.h"
#include "menus/back_key.h"
#include "menus/keyboard_navigation.h"
#include "menus/more_settings.h"
#include "online_play/online_leaderboard.h"
#include "online_play/online_match.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "population/player_name.h"
#include "scene/game_scene.h"
#include "scene/game_services_screens.h"
#include "scene/ui_kit.h"

namespace wl {
namespace {

using ui::anchor::kCentre;

// Fills the notice fields of `out`, which BuildOnlineScreens copies for its callbacks, so it has
// to run before they are wired.
void BuildNotice(Scene& scene, OnlineSceneObjects& out) {
  GameObject* canvas = ui::MakeCanvas(scene, "OnlineCanvas", 85);
  GameObject* notice = out.notice = ui::FullNode(scene, "OnlineNotice", canvas, false);
  ui::AddImage(notice, "", ui::kShade, true);
  GameObject* card = ui::Panel(scene, "OnlineNoticeCard", notice, kCentre, kCentre, {0, 0}, {1000, 460},
                               Color::FromBytes(22, 26, 40), 36);
  ui::Label(scene, "OnlineNoticeTitle", card, kCentre, kCentre, {0, 150}, {900, 80}, "ONLINE", 60,
            TextAnchor::MiddleCenter, ui::kText, true);
  out.noticeText = ui::Label(scene, "OnlineNoticeText", card, kCentre, kCentre, {0, 20}, {900, 160}, "", 36,
                             TextAnchor::MiddleCenter, ui::kMuted);
  ui::ButtonParts menu = ui::MakeButton(scene, "OnlineNoticeMenu", card, kCentre, {0, -150}, {320, 92}, "Menu",
                                        "icon_close", ui::kBack, 38);
  out.noticeMenuButton = menu.button;
  menu.button->gameObject()->AddComponent<BackKey>();
  auto* keys = notice->AddComponent<KeyboardNavigation>();
  keys->items = {{menu.button->gameObject(), menu.focusRing}};
}

// The leaderboard asks the online server for everyone's boards each time it opens.
void WireOnlineLeaderboard(Scene& scene, const GameSceneObjects& objects, OnlineSceneObjects& out) {
  GameServicesScreens* screens = objects.services.servicesScreens;
  if (screens == nullptr) return;
  OnlineLeaderboard* board = out.leaderboard =
      scene.CreateGameObject("OnlineLeaderboard")->AddComponent<OnlineLeaderboard>();
  // The address and the name are read at each showing rather than captured here, so a changed
  // setting counts from the next opening.
  screens->onLeaderboardShown = [board] { board->Ask(MoreSettings::ServerAddress(), StoredPlayerName("You")); };
  board->onBoards = [screens](const OnlineLeaderboard::Board& allTime, const OnlineLeaderboard::Board& today) {
    // The reply may come after the player has closed the screen; it is dropped then, and the next
    // opening asks again.
    if (screens->leaderboardScreen == nullptr || !screens->leaderboardScreen->activeInHierarchy()) return;
    const auto convert = [](const OnlineLeaderboard::Board& b) {
      GameServicesScreens::OnlineBoard out{{}, b.ownRank, b.ranked};
      for (const OnlineLeaderboard::Row& row : b.rows) out.rows.push_back({row.name, row.points});
      return out;
    };
    screens->ShowOnline(convert(allTime), convert(today), StoredPlayerName("You"));
  };
}

}  // namespace

std::string JoiningText(const std::string& url) { return "Joining the arena at " + url + " ..."; }

OnlineSceneObjects BuildOnlineScreens(Scene& scene, const Tuning& tuning, const GameSceneObjects& objects) {
  OnlineSceneObjects out;
  out.match = scene.CreateGameObject("OnlineMatch")->AddComponent<OnlineMatch>();
  out.match->unchosenRing = tuning.defaultSkinColor;
  BuildNotice(scene, out);
  // The callbacks below outlive this function, so they capture copies of these pointers; a
  // reference to the local `out` would dangle after the return.
  OnlineMatch* match = out.match;
  GameObject* notice = out.notice;
  Text* text = out.noticeText;
  GameManager* gm = objects.match.gameManager;
  // From the menu the run starts at once; while the game is still loading, the menu's Play
  // starts it when the menu comes.
  GameObject* menu = objects.menuUI;
  match->onWelcomed = [notice, gm, menu] {
    notice->SetActive(false);
    // A run already under way is not started a second time.
    if (gm != nullptr && !gm->IsPlayerActive() && menu != nullptr && menu->activeInHierarchy()) gm->OnPlayButton();
  };
  match->onEnded = [notice, text](const std::string& message) {
    text->text = message;
    notice->SetActive(true);
  };
  out.noticeMenuButton->onClick.AddListener([match, notice] {
    // During play the button just hides the card; in any other state, such as a join still
    // waiting, it also leaves the match.
    if (!match->playing()) match->Leave();
    notice->SetActive(false);
  });
  if (objects.onlineButton != nullptr) {
    objects.onlineButton->onClick.AddListener([match, notice, text] {
      const std::string url = MoreSettings::ServerAddress();
      // The text and the card are set before Join, so that a message from onEnded, even one raised
      // inside Join, replaces the joining text instead of being overwritten by it.
      text->text = JoiningText(url);
      notice->SetActive(true);
      match->Join(url);
    });
  }
  WireOnlineLeaderboard(scene, objects, out);
  return out;
}

}  // namespace wl
