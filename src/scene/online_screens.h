#pragma once
// Online play on the screen: the online match (which drives the game's snakes and pellets
// from a server) and its notice, a card over everything that says "Joining …" while the
// menu's Online control connects, or why an online game ended, with a way back to the menu.
#include <string>

#include "platform/core/scene.h"
#include "scene/tuning.h"

namespace wl {

class Button;
class GameObject;
class OnlineLeaderboard;
class OnlineMatch;
class Text;
struct GameSceneObjects;

struct OnlineSceneObjects {
  OnlineMatch* match = nullptr;
  GameObject* notice = nullptr;  // inactive unless it has something to say
  Text* noticeText = nullptr;
  Button* noticeMenuButton = nullptr;        // closes the notice (and stops joining)
  OnlineLeaderboard* leaderboard = nullptr;  // everyone's boards for the leaderboard screen
};

// `objects` must already hold the start screens and the match objects.
OnlineSceneObjects BuildOnlineScreens(Scene& scene, const Tuning& tuning, const GameSceneObjects& objects);

// The text the notice shows while joining `url`.
std::string JoiningText(const std::string& url);

}  // namespace wl
