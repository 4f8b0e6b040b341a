#include "menus/main_menu_gui.h"

#include "match/constants.h"
#include "match/player_name.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/input_field.h"

namespace wl {

void MainMenuGUI::Start() {
  const std::string stored = StoredPlayerName("");
  if (!stored.empty() && nameField != nullptr) nameField->SetText(stored);
  if (nameField != nullptr) {
    // A fresh event: the field answers to this menu alone.
    nameField->onEndEdit = UiEvent<const std::string&>();
    nameField->onEndEdit.AddListener([this](const std::string& name) { OnNameEnter(name); });
  }
}

void MainMenuGUI::OnNameEnter(const std::string& name) {
  if (name.empty()) return;
  PlayerPrefs::SetString(Constants::prefstr_Username, name);
  PlayerPrefs::Save();
}

}  // namespace wl
