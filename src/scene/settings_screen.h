#pragma once
// The settings screen, laid out on the 1920 x 1080 reference canvas inside the match
// controller's settingsCanvas: a card with three tabs (sound, controls, more), each option a
// pair of buttons whose chosen one is filled, the volume slider, and a close button that
// Escape and the gamepad's back button press. The sound effects' switch stands under Sound,
// the mouse steering under Controls; the more tab holds the other desktop choices, the online
// server, the data folder and the credits.
#include "platform/core/scene.h"
#include "scene/tuning.h"

namespace wl {

class AudioSource;
class Button;
class GameObject;
class InputField;
class MoreSettings;
class SettingsManager;
class Slider;

struct SettingsScreen {
  SettingsManager* manager = nullptr;
  MoreSettings* more = nullptr;
  InputField* serverField = nullptr;  // the online server's address, on the more tab
  Button* soundTab = nullptr;
  Button* controlsTab = nullptr;
  Button* moreTab = nullptr;
  Button* closeButton = nullptr;
  Slider* volumeSlider = nullptr;
  Button* musicToggle = nullptr;
  Button* musicOn = nullptr;
  Button* musicOff = nullptr;
  Button* fixedJoystick = nullptr;
  Button* freeSteering = nullptr;
  Button* leftHand = nullptr;
  Button* rightHand = nullptr;
  Button* pointerOn = nullptr;
  Button* pointerOff = nullptr;
  Button* effectsOn = nullptr;
  Button* effectsOff = nullptr;
  Button* fullscreenOn = nullptr;
  Button* fullscreenOff = nullptr;
};

// `screen` is the (inactive) settings canvas the match controller switches.
SettingsScreen BuildSettingsScreen(Scene& scene, const Tuning& tuning, GameObject* screen, AudioSource* bgMusic);

}  // namespace wl
