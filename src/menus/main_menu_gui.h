#pragma once
// The main menu's own behaviour: the player's name field, the sign-in to the game services
// and the banner ad when the menu first starts, and the leaderboard and achievements buttons.
//
// The stored name fills the field when the menu first starts, and leaving the field stores
// what was typed, unless it is empty: clearing the field keeps the name the player had. The
// snake goes by this name on the scoreboard ("You" while none is stored).
//
// The leaderboard and achievements buttons open the platform's screens at once when the
// player is signed in, else after a sign-in; a failed one shows "Authentication failed" on the
// status line.
#include <string>

#include "platform/core/behaviour.h"

namespace wl {

class InputField;

class MainMenuGUI : public Behaviour {
 public:
  InputField* nameField = nullptr;

  // The name field's end of editing.
  void OnNameEnter(const std::string& name);
  void OnLeaderboardClick();
  void OnAchievementButtonClicked();

  void Start() override;
};

}  // namespace wl
