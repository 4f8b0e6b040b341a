#pragma once
// The settings screen: three tabs (sound, controls, more), the music switch and volume, the
// choice of fixed joystick or free steering and of the left- or right-hand layout. Every
// change is stored at once and the store saved; the steering controls read the joystick
// choices when they are next shown. The screen rebuilds itself from the store each time it is
// shown, on its sound tab; a device that has never stored "PREFS_SOUND_TOGGLE" gets the four
// defaults stored the first time (music on at volume 1, fixed joystick, right hand).
//
// Switching the music off silences it and parks the slider at 0 without storing that: the
// player's volume stays stored, and switching on brings the slider back to it. A stored volume
// outside 0..1 is read and stored clamped. While the screen is up the music plays at the
// slider's value.
#include <string>

#include "platform/core/behaviour.h"

namespace wl {

class AudioSource;
class Button;
class GameObject;
class Slider;
class Text;

class SettingsManager : public Behaviour {
 public:
  GameObject* soundsElement = nullptr;
  GameObject* controlsElement = nullptr;
  GameObject* moreElement = nullptr;
  Button* soundsSettingsButton = nullptr;
  GameObject* soundsUnSelectedHighlight = nullptr;
  Button* controlsSettingsButton = nullptr;
  GameObject* controlsUnSelectedHighlight = nullptr;
  Button* moreSettingsButton = nullptr;
  GameObject* moreUnSelectedHighlight = nullptr;
  AudioSource* bgMusic = nullptr;
  Button* musicToggleButton = nullptr;
  Button* musicOnButton = nullptr;
  Button* musicOffButton = nullptr;
  bool ifMusicOff = false;
  float bgMusicVolume = 1.0f;
  std::string OnButtonSprite;
  std::string OffButtonSprite;
  Slider* soundVolumeSlider = nullptr;
  Text* soundPercent = nullptr;  // "75%" beside the slider
  bool ifFreeJoyStickControlMode = false;
  Button* freeJoystickButton = nullptr;
  Button* fixedJoystickButton = nullptr;
  bool isLeftHand = false;
  GameObject* leftHandSelected = nullptr;
  GameObject* rightHandSelected = nullptr;

  // The tab buttons.
  void SoundSettingsButtonClicked();
  void ControlSettingsButtonClicked();
  void MoreSettingsButtonClicked();
  void SoundTogglButtonClicked();
  void FixedJoyStickSelectedClicked();
  void FreeJoyStickSelectedClicked();
  void LeftHandLayoutSelectedClicked();
  void RightHandLayoutSelectedClicked();
  // The slider's change listener.
  void SliderValueChangeCheck();
  // White, opaque when `shouldIncrease`, else see-through.
  void SetButtonAlpha(Button* button, bool shouldIncrease);

  void DisableAll();
  void CheckForSavedSettings();
  void ToggleSoundOnOff();
  void SetSound();
  void SetJoyStickControlMode();
  void SetControlLayoutMode();

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void Select(GameObject* element, GameObject* unselectedHighlight);
  void ShowChosen(Button* chosen, Button* other);
  void ShowPercent();
};

}  // namespace wl
