/*
 * Shows and stores the player's choices kept in PlayerPrefs, plus the window's fullscreen state.
 * Each on/off handler applies its change first and then calls Refresh, which rereads the current
 * values, so the buttons show what was kept rather than what was clicked. Update polls fullscreen
 * alone.
 */
#include "menus/more_settings.h"

#include "match/game_utils.h"
#include "match/pointer_steering_choice.h"
#include "menus/audio_script.h"
#include "menus/default_server.h"
#include "platform/core/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace wl {

void MoreSettings::OnEnable() {
  Refresh();
  if (serverField != nullptr) serverField->SetText(ServerAddress());
}

// F11 changes fullscreen behind the tab's back.
void MoreSettings::Update() {
  if (Screen::fullScreen() != shownFullScreen_) Refresh();
}

void MoreSettings::Refresh() {
  ShowChosen(pointerOnButton, pointerOffButton, PointerSteeringChosen());
  // With nothing stored, the default of 1 shows effects as on.
  ShowChosen(effectsOnButton, effectsOffButton, PlayerPrefs::GetInt(GameUtils::PREFS_EFFECTS_TOGGLE, 1) != 0);
  // Remembered so Update can tell a later change from the state already shown.
  shownFullScreen_ = Screen::fullScreen();
  ShowChosen(fullscreenOnButton, fullscreenOffButton, shownFullScreen_);
  if (fullscreenRow != nullptr) fullscreenRow->SetActive(Screen::canChangeFullScreen());
  if (dataFolderText != nullptr) dataFolderText->text = DataFolderLine();
}

void MoreSettings::PointerSteeringClicked(bool on) {
  PlayerPrefs::SetInt(GameUtils::PREFS_POINTER_STEERING, on ? 1 : 0);
  PlayerPrefs::Save();
  Refresh();
}

void MoreSettings::EffectsClicked(bool on) {
  PlayerPrefs::SetInt(GameUtils::PREFS_EFFECTS_TOGGLE, on ? 1 : 0);
  PlayerPrefs::Save();
  AudioScript::ApplyEffectsSwitch();
  Refresh();
}

std::string MoreSettings::ServerAddress() {
  return PlayerPrefs::GetString(GameUtils::PREFS_ONLINE_SERVER, DefaultOnlineServer());
}

void MoreSettings::ServerAddressEntered(const std::string& typed) {
  const size_t first = typed.find_first_not_of(' ');
  const size_t last = typed.find_last_not_of(' ');
  // For "  host:7000 ", first is 2 and last is 10, so 9 characters are kept; a field of spaces
  // alone gives npos and counts as empty.
  std::string address = first == std::string::npos ? "" : typed.substr(first, last - first + 1);
  if (address.empty()) {
    address = DefaultOnlineServer();
  } else if (!address.starts_with("ws://") && !address.starts_with("wss://")) {
    address = "ws://" + address;
  }
  PlayerPrefs::SetString(GameUtils::PREFS_ONLINE_SERVER, address);
  PlayerPrefs::Save();
  if (serverField != nullptr) serverField->SetText(address);
}

void MoreSettings::FullscreenClicked(bool on) {
  Screen::SetFullScreen(on);
  Refresh();
}

std::string MoreSettings::DataFolderLine() {
  const PreferenceStore& store = PlayerPrefs::Current();
  // Checked first, so a reason for not saving wins over any path.
  if (!store.savingOffReason().empty()) return store.savingOffReason();
  const std::string& path = store.path();
  if (path.empty()) return "This run keeps nothing on disk.";
  const size_t slash = path.find_last_of('/');
  // Drops the file name: "data/prefs" gives "Saved in data", and a path without a slash is shown
  // whole.
  return "Saved in " + (slash == std::string::npos ? path : path.substr(0, slash));
}

void MoreSettings::ShowChosen(Button* on, Button* off, bool isOn) {
  if (Image* image = on != nullptr ? on->GetComponent<Image>() : nullptr) {
    image->sprite = isOn ? OnButtonSprite : OffButtonSprite;
  }
  // The off button wears the opposite sprite, so the chosen one of the pair has OnButtonSprite.
  if (Image* image = off != nullptr ? off->GetComponent<Image>() : nullptr) {
    image->sprite = isOn ? OffButtonSprite : OnButtonSprite;
  }
}

}  // namespace wl
