#include "menus/main_menu_gui.h"

#include "ads/ad_manager.h"
#include "debug/debugger.h"
#include "match/constants.h"
#include "match/player_name.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_services.h"
#include "platform/ui/input_field.h"

namespace wl {
namespace {

void ShowAuthenticationFailed() {
  if (Debugger::instance != nullptr) Debugger::instance->DebugLog("Authentication failed");
}

}  // namespace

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
  if (name.empty()) return;
  PlayerPrefs::SetString(Constants::prefstr_Username, name);
  PlayerPrefs::Save();
}

void MainMenuGUI::OnLeaderboardClick() {
  if (GameServices::IsSignedIn()) {
    GameServices::ShowLeaderboard();
    return;
  }
  Log::Info("Inside leaderboard else");
  GameServices::SignIn([](bool success) {
    if (success) {
      GameServices::ShowLeaderboard();
    } else {
      ShowAuthenticationFailed();
    }
  });
}

void MainMenuGUI::OnAchievementButtonClicked() {
  Log::Info("Achievement button clicked");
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

}  // namespace wl
