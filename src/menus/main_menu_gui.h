#pragma once
// The main menu's own behaviour: the player's name field, the sign-in to the game services
// and the banner ad when the menu first starts, the look check a second after each showing,
// and the menu's buttons: rate and new game (the store page), share, settings, leaderboard and
// achievements, and the partner tournament's entries.
//
// The stored name fills the field when the menu first starts. Leaving the field stores what
// was typed, cleaned: spaces trimmed, control characters dropped, at most the field's length;
// a field left empty (or holding only spaces) keeps the stored name and shows it again. The
// snake goes by this name on the scoreboard ("You" while none is stored).
//
// The leaderboard and achievements buttons open the platform's screens at once when the
// player is signed in, else after a sign-in; a failed one shows "Authentication failed" on the
// status line.
//
// Share has no outside service here: it copies a line with the player's best length to the
// clipboard, unlocks the sharing achievement, and the menu says what it did.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

namespace wl {

class GameObject;
class InputField;
class Text;

class MainMenuGUI : public Behaviour {
 public:
  InputField* nameField = nullptr;
  std::string androidNewAppLink;
  std::string iosNewAppLink;  // the other store's page; this build opens the first
  GameObject* normalPlayButton = nullptr;
  GameObject* dummyVantorButton = nullptr;
  GameObject* vantorTournamentButton = nullptr;
  GameObject* settingsPanel = nullptr;
  GameObject* vantorPromotionPage = nullptr;
  // Where the menu says what share did, and that a page was opened; hidden again after
  // shareNoticeSeconds.
  Text* shareNotice = nullptr;
  GameObject* shareNoticeBox = nullptr;  // shown and hidden with the notice, which it holds
  float shareNoticeSeconds = 4.0f;

  // The name field's end of editing.
  void OnNameEnter(const std::string& name);
  void OnRateButtonClick();
  // Copies the share line, unlocks the achievement; returns the line copied.
  static std::string OnShareButtonClick();
  // The share button as the menu binds it: the above, then the notice.
  void ShareAndSaySo();
  // After the rate or new-game button: the notice that `page` was opened in the browser (or
  // that this build has no address to open).
  void SayPageOpened(const std::string& page);
  void OnClickNewGame();
  void OnSettingsButtonClicked();
  void OnLeaderboardClick();
  void OnAchievementButtonClicked();
  void CheckVantorAvailability() {}
  void InitializePlayVersion();
  void CheckVantorTournament();

  Routine CheckIfColorAndMaskChangedNow();

  void OnEnable() override;
  void Start() override;

 private:
  void Say(const std::string& line);
};

}  // namespace wl
