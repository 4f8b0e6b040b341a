#pragma once
// Preference keys of the achievements and the settings. Each constant's value is its own
// name, so a key reads the same in code and in the save file.
#include <string_view>

namespace wl {

class GameUtils {
 public:
  static constexpr std::string_view PREFS_FIRST_KILL = "PREFS_FIRST_KILL";
  static constexpr std::string_view PREFS_FIVE_KILL = "PREFS_FIVE_KILL";
  static constexpr std::string_view PREFS_TEN_KILL = "PREFS_TEN_KILL";
  static constexpr std::string_view PREFS_HUNDRED_KILL = "PREFS_HUNDRED_KILL";
  static constexpr std::string_view PREFS_EDIT_SNAKE = "PREFS_EDIT_SNAKE";
  static constexpr std::string_view PREFS_SOCIAL_MEDIA = "PREFS_SOCIAL_MEDIA";
  static constexpr std::string_view PREFS_TWO_HUNDRED_POINTS = "PREFS_TWO_HUNDRED_POINTS";
  static constexpr std::string_view PREFS_ONE_LAKH_POINTS = "PREFS_ONE_LAKH_POINTS";
  static constexpr std::string_view PREFS_SECOND_PLAY = "PREFS_SECOND_PLAY";
  static constexpr std::string_view PREFS_KILL_COUNTER = "PREFS_KILL_COUNTER";
  static constexpr std::string_view PREFS_MASK_CHANGED = "PREFS_MASK_CHANGED";
  static constexpr std::string_view PREFS_PLAY_SECOND_TIME = "PREFS_PLAY_SECOND_TIME";
  static constexpr std::string_view PREFS_INITIAL_SNAKE_COLOUR = "PREFS_INITIAL_SNAKE_COLOUR";
  static constexpr std::string_view PREFS_CURRENT_SNAKE_COLOUR = "PREFS_CURRENT_SNAKE_COLOUR";
  static constexpr std::string_view PREFS_SOUND_TOGGLE = "PREFS_SOUND_TOGGLE";
  static constexpr std::string_view PREFS_SOUND_VOLUME = "PREFS_SOUND_VOLUME";
  static constexpr std::string_view PREFS_JOYSTICK_CONTROL_MODE = "PREFS_JOYSTICK_CONTROL_MODE";
  static constexpr std::string_view PREFS_JOYSTICK_CONTROL_HAND = "PREFS_JOYSTICK_CONTROL_HAND";
  // The desktop's own settings: steering towards the mouse pointer (1) or not (0; with none
  // stored, on while no touch has been seen: pointer_steering_choice.h), and the sound effects
  // on (1, the default) or off (0).
  static constexpr std::string_view PREFS_POINTER_STEERING = "PREFS_POINTER_STEERING";
  static constexpr std::string_view PREFS_EFFECTS_TOGGLE = "PREFS_EFFECTS_TOGGLE";
  // 1 once the player has answered the review question: it is not asked again.
  static constexpr std::string_view PREFS_REVIEW_ASKED = "PREFS_REVIEW_ASKED";
  // The online server the menu's Online control joins (a ws:// or wss:// address).
  static constexpr std::string_view PREFS_ONLINE_SERVER = "PREFS_ONLINE_SERVER";
  static constexpr std::string_view kDefaultOnlineServer = "ws://127.0.0.1:7400";
};

}  // namespace wl
