/*
 * Runs the main menu: Start fills the name field, signs in and shows the banner, while OnEnable
 * repeats its work at each showing. Edits reach OnNameEnter, which stores the cleaned name and
 * writes back to the field what was kept. Store pages open through UrlOpener, and notices to the
 * player go through Say, which shows a line and hides it after a while. Game service screens open
 * directly or from the callback of a sign-in.
 */
#include "menus/main_menu_gui.h"

#include <string>

#include "ads/ad_manager.h"
#include "debug/debugger.h"
#include "match/player_stats_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/clipboard.h"
#include "platform/services/game_services.h"
#include "platform/services/url_opener.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "population/player_name.h"
#include "progress/achievement_manager.h"
#include "snake/constants.h"

namespace wl {
namespace {

void ShowAuthenticationFailed() {
  if (Debugger::instance != nullptr) Debugger::instance->DebugLog("Authentication failed");
}

void Hide(GameObject* o) {
  if (o != nullptr) o->SetActive(false);
}

}  // namespace

void MainMenuGUI::OnEnable() {
  StartCoroutine("CheckIfColorAndMaskChangedNow", CheckIfColorAndMaskChangedNow());
  Hide(vantorPromotionPage);
}

Routine MainMenuGUI::CheckIfColorAndMaskChangedNow() {
  co_await WaitSeconds(1.0f);
  // Looked up after the wait, so the instance is the one present then.
  if (AchievementManager::_instance != nullptr) AchievementManager::_instance->CheckIfColorAndMaskChanged();
}

void MainMenuGUI::Start() {
  const std::string stored = StoredPlayerName("");
  if (!stored.empty() && nameField != nullptr) nameField->SetText(stored);
  if (nameField != nullptr) {
    // A fresh event: the field answers to this menu alone.
    nameField->onEndEdit = UiEvent<const std::string&>();
    nameField->onEndEdit.AddListener([this](const std::string& name) { OnNameEnter(name); });
  }
  Log::Info("Game services: signing in to the local game services platform");
  GameServices::SignIn([](bool success) {
    if (success) {
      Log::Info("Game services: signed in");
    } else {
      Log::Warning("Game services: sign-in failed");
    }
  });
  if (AdManager::instance != nullptr) AdManager::instance->ShowBanner();
}

void MainMenuGUI::OnNameEnter(const std::string& name) {
  // A field limit of 0 or less counts as none set, and kPlayerNameCharacterLimit applies instead.
  const size_t limit = nameField != nullptr && nameField->characterLimit > 0
                           ? static_cast<size_t>(nameField->characterLimit)
                           : static_cast<size_t>(kPlayerNameCharacterLimit);
  const std::string cleaned = CleanPlayerName(name, limit);
  if (cleaned.empty()) {
    // The stored name stays the player's, so the field shows it rather than the placeholder.
    if (nameField != nullptr) nameField->SetText(StoredPlayerName(""));
    return;
  }
  PlayerPrefs::SetString(Constants::prefstr_Username, cleaned);
  PlayerPrefs::Save();
  // Typing "  Ann " stores and shows "Ann"; a name that cleaning left alone is not written again.
  if (nameField != nullptr && nameField->text() != cleaned) nameField->SetText(cleaned);
}

void MainMenuGUI::OnRateButtonClick() { UrlOpener::Open(androidNewAppLink); }

void MainMenuGUI::OnClickNewGame() { UrlOpener::Open(androidNewAppLink); }

std::string MainMenuGUI::OnShareButtonClick() {
  // With no score stored this gives 0, which picks the second line, so the text does not boast of
  // a length of 0.
  const int32_t best = PlayerPrefs::GetInt(PlayerStatsManager::KEY_BEST_SCORE, 0);
  std::string line =
      best > 0 ? "My snake grew to a length of " + std::to_string(best) + " in Wrenloop. Can you grow a longer one?"
               : "I'm playing Wrenloop, the snake arena game. Come and grow a longer snake!";
  // A refusal is only logged: the achievement call and the returned line do not depend on it.
  if (!Clipboard::SetText(line)) Log::Warning("Share: the clipboard refused the text");
  if (AchievementManager::_instance != nullptr) AchievementManager::_instance->SocialMediaShare();
  return line;
}

void MainMenuGUI::ShareAndSaySo() {
  OnShareButtonClick();
  Say("Copied to your clipboard: your best length, ready to paste and share.");
}

// Opens nothing itself; it judges by the address both buttons use, so it belongs after one of
// them.
void MainMenuGUI::SayPageOpened(const std::string& page) {
  Say(UrlOpener::IsAllowed(androidNewAppLink) ? "Opened " + page + " in your web browser."
                                              : "This build has no address for " + page + ".");
}

void MainMenuGUI::Say(const std::string& line) {
  if (shareNotice == nullptr) return;
  shareNotice->text = line;
  GameObject* notice = shareNoticeBox != nullptr ? shareNoticeBox : shareNotice->gameObject();
  notice->SetActive(true);
  // Restarts the countdown. With 4 seconds, a notice at 0 and another at 3 would otherwise let the
  // first timer hide the second at 4 instead of 7.
  CancelInvoke("HideShareNotice");
  Invoke("HideShareNotice", shareNoticeSeconds, [notice] { notice->SetActive(false); });
}

void MainMenuGUI::OnSettingsButtonClicked() {
  if (settingsPanel != nullptr) settingsPanel->SetActive(true);
}

void MainMenuGUI::OnLeaderboardClick() {
  if (GameServices::IsSignedIn()) {
    GameServices::ShowLeaderboard();
    return;
  }
  Log::DebugLine("Inside leaderboard else");
  // The callback captures nothing of the menu, so it needs no menu object when the sign-in
  // answers.
  GameServices::SignIn([](bool success) {
    if (success) {
      GameServices::ShowLeaderboard();
    } else {
      ShowAuthenticationFailed();
    }
  });
}

void MainMenuGUI::OnAchievementButtonClicked() {
  Log::DebugLine("Achievement button clicked");
  if (GameServices::IsSignedIn()) {
    GameServices::ShowAchievements();
    return;
  }
  GameServices::SignIn([](bool success) {
    if (success) {
      Log::Info("Login Sucess");
      GameServices::ShowAchievements();
    } else {
      ShowAuthenticationFailed();
      Log::Info("Login failed");
    }
  });
}

void MainMenuGUI::InitializePlayVersion() {
  // Tests the menu's own active flag, not whether its parents show.
  if (gameObject()->activeSelf()) Hide(vantorTournamentButton);
}

void MainMenuGUI::CheckVantorTournament() {
  Hide(vantorTournamentButton);
  Hide(vantorPromotionPage);
}

}  // namespace wl
