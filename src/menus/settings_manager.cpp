/*
 * Keeps the settings widgets, the flags behind them and the stored preferences in step. On each
 * showing CheckForSavedSettings loads the store into the flags and the volume, then runs the same
 * apply methods the buttons use, which set the widgets and write the values back. Clicks change a
 * flag first and then apply it, so the flags are what the rest works from. Update copies the
 * slider's value to the music every frame, which ties the slider's position to what is heard even
 * while the music is off.
 */
#include "menus/settings_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "match/game_utils.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace wl {
namespace {

// Scene references may be left unset: the helpers here and the methods below skip a null one, so a
// screen without some widget still works.
void Show(GameObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

Image* ImageOf(Button* button) { return button != nullptr ? button->GetComponent<Image>() : nullptr; }

// 1.7 becomes 1 and -0.2 becomes 0. NaN would pass through std::clamp unchanged, so anything not
// finite is replaced by full volume first.
float ClampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

}  // namespace

void SettingsManager::OnEnable() {
  SoundSettingsButtonClicked();
  CheckForSavedSettings();
}

void SettingsManager::Start() {
  if (soundVolumeSlider != nullptr)
    soundVolumeSlider->onValueChanged.AddListener([this](float) { SliderValueChangeCheck(); });
}

void SettingsManager::Update() {
  // This is why switching off has to move the slider to 0: left at 0.6, it would make the music
  // audible again on the next frame.
  if (bgMusic != nullptr && soundVolumeSlider != nullptr) bgMusic->SetVolume(soundVolumeSlider->value());
}

void SettingsManager::DisableAll() {
  Show(soundsElement, false);
  Show(controlsElement, false);
  Show(moreElement, false);
  Show(soundsUnSelectedHighlight, true);
  Show(controlsUnSelectedHighlight, true);
  Show(moreUnSelectedHighlight, true);
}

void SettingsManager::Select(GameObject* element, GameObject* unselectedHighlight) {
  // Everything is reset first, which turns all three "unselected" highlights on; only then is the
  // chosen tab's highlight hidden and its page shown. The other way round, the reset would undo
  // the choice.
  DisableAll();
  Show(unselectedHighlight, false);
  Show(element, true);
}

void SettingsManager::SoundSettingsButtonClicked() { Select(soundsElement, soundsUnSelectedHighlight); }

void SettingsManager::ControlSettingsButtonClicked() { Select(controlsElement, controlsUnSelectedHighlight); }

void SettingsManager::MoreSettingsButtonClicked() { Select(moreElement, moreUnSelectedHighlight); }

void SettingsManager::CheckForSavedSettings() {
  // This one key stands for all four settings. When it is present but another is missing, that one
  // falls back to the default given in its own read.
  if (PlayerPrefs::HasKey(GameUtils::PREFS_SOUND_TOGGLE)) {
    const int toggle = PlayerPrefs::GetInt(GameUtils::PREFS_SOUND_TOGGLE, 1);
    bgMusicVolume = ClampVolume(PlayerPrefs::GetFloat(GameUtils::PREFS_SOUND_VOLUME, 0.0f));
    // An absent mode is the fixed joystick, as the steering controls read it.
    ifFreeJoyStickControlMode = PlayerPrefs::GetInt(GameUtils::PREFS_JOYSTICK_CONTROL_MODE, 1) != 1;
    isLeftHand = PlayerPrefs::GetInt(GameUtils::PREFS_JOYSTICK_CONTROL_HAND, 0) == 1;
    // Only a stored 0 means off; any other number counts as on.
    ifMusicOff = toggle == 0;
  } else {
    PlayerPrefs::SetInt(GameUtils::PREFS_SOUND_TOGGLE, 1);
    PlayerPrefs::SetFloat(GameUtils::PREFS_SOUND_VOLUME, 1.0f);
    PlayerPrefs::SetInt(GameUtils::PREFS_JOYSTICK_CONTROL_MODE, 1);
    PlayerPrefs::SetInt(GameUtils::PREFS_JOYSTICK_CONTROL_HAND, 0);
    PlayerPrefs::Save();
    bgMusicVolume = 1.0f;
    ifFreeJoyStickControlMode = false;
    isLeftHand = false;
    ifMusicOff = false;
  }
  // Set without the listener: the volume just read is stored by SetSound below, once.
  if (soundVolumeSlider != nullptr) soundVolumeSlider->SetValueWithoutNotify(bgMusicVolume);
  // The flags and bgMusicVolume must be final by here, because these four calls set the widgets
  // and write the store from them. With the music off, ToggleSoundOnOff leaves the stored volume
  // alone, so it is SetSound that writes the clamped value back.
  ToggleSoundOnOff();
  SetSound();
  SetJoyStickControlMode();
  SetControlLayoutMode();
}

void SettingsManager::SoundTogglButtonClicked() {
  // ToggleSoundOnOff applies the flag and does not flip it, which lets loading call it too without
  // changing the setting.
  ifMusicOff = !ifMusicOff;
  ToggleSoundOnOff();
}

void SettingsManager::ToggleSoundOnOff() {
  if (ifMusicOff) {
    PlayerPrefs::SetInt(GameUtils::PREFS_SOUND_TOGGLE, 0);
    PlayerPrefs::Save();
    if (soundVolumeSlider != nullptr) {
      soundVolumeSlider->interactable = false;
      // Parked at 0 without the listener, so the stored volume is kept for switching on.
      soundVolumeSlider->SetValueWithoutNotify(0.0f);
    }
    ShowChosen(musicOffButton, musicOnButton);
  } else {
    PlayerPrefs::SetInt(GameUtils::PREFS_SOUND_TOGGLE, 1);
    PlayerPrefs::Save();
    if (soundVolumeSlider != nullptr) {
      soundVolumeSlider->interactable = true;
      // bgMusicVolume was not touched while the music was off, so a slider that stood at 0.6
      // before returns to 0.6.
      soundVolumeSlider->SetValueWithoutNotify(bgMusicVolume);
    }
    SetSound();
    ShowChosen(musicOnButton, musicOffButton);
  }
  if (bgMusic != nullptr) bgMusic->SetVolume(ifMusicOff ? 0.0f : bgMusicVolume);
  ShowPercent();
}

void SettingsManager::SetSound() {
  bgMusicVolume = ClampVolume(bgMusicVolume);
  // While the music is off the volume is still clamped and stored, but not sent to the source,
  // which stays silent.
  if (!ifMusicOff && bgMusic != nullptr) bgMusic->SetVolume(bgMusicVolume);
  PlayerPrefs::SetFloat(GameUtils::PREFS_SOUND_VOLUME, bgMusicVolume);
  PlayerPrefs::Save();
}

void SettingsManager::SliderValueChangeCheck() {
  if (soundVolumeSlider == nullptr) return;
  // The slider is parked at 0 while the music is off; only the player moves it then, and it
  // cannot be moved (not interactable).
  if (ifMusicOff) return;
  bgMusicVolume = soundVolumeSlider->value();
  SetSound();
  ShowPercent();
}

void SettingsManager::FixedJoyStickSelectedClicked() {
  ifFreeJoyStickControlMode = false;
  PlayerPrefs::SetInt(GameUtils::PREFS_JOYSTICK_CONTROL_MODE, 1);
  PlayerPrefs::Save();
  ShowChosen(fixedJoystickButton, freeJoystickButton);
}

void SettingsManager::FreeJoyStickSelectedClicked() {
  ifFreeJoyStickControlMode = true;
  PlayerPrefs::SetInt(GameUtils::PREFS_JOYSTICK_CONTROL_MODE, 0);
  PlayerPrefs::Save();
  ShowChosen(freeJoystickButton, fixedJoystickButton);
}

void SettingsManager::SetJoyStickControlMode() {
  if (ifFreeJoyStickControlMode) {
    // Loading goes through the click handlers, so the button sprites and the stored mode are set
    // in one place: 1 for fixed, 0 for free.
    FreeJoyStickSelectedClicked();
  } else {
    FixedJoyStickSelectedClicked();
  }
}

void SettingsManager::LeftHandLayoutSelectedClicked() {
  isLeftHand = true;
  SetControlLayoutMode();
}

void SettingsManager::RightHandLayoutSelectedClicked() {
  isLeftHand = false;
  SetControlLayoutMode();
}

// Serves both the layout buttons and loading: isLeftHand must be set before the call, and the
// markers and the stored value follow from it.
void SettingsManager::SetControlLayoutMode() {
  Log::DebugLine(isLeftHand ? "Left Hand" : "Right Hand");
  Show(leftHandSelected, isLeftHand);
  Show(rightHandSelected, !isLeftHand);
  PlayerPrefs::SetInt(GameUtils::PREFS_JOYSTICK_CONTROL_HAND, isLeftHand ? 1 : 0);
  PlayerPrefs::Save();
}

void SettingsManager::SetButtonAlpha(Button* button, bool shouldIncrease) {
  if (Image* image = ImageOf(button)) image->color = Color(1, 1, 1, shouldIncrease ? 1.0f : 0.0f);
}

void SettingsManager::ShowChosen(Button* chosen, Button* other) {
  if (Image* image = ImageOf(chosen)) image->sprite = OnButtonSprite;
  if (Image* image = ImageOf(other)) image->sprite = OffButtonSprite;
}

void SettingsManager::ShowPercent() {
  if (soundPercent == nullptr) return;
  const float shown = ifMusicOff ? 0.0f : bgMusicVolume;
  // Rounded to the nearest whole number, so 0.756 shows as "76%" where a plain cast would give 75.
  soundPercent->text = ifMusicOff ? "Off" : std::to_string(static_cast<int>(std::lround(shown * 100.0f))) + "%";
}

}  // namespace wl
