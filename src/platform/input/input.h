#pragma once
// What the player's devices are doing this frame, whatever the backend: pointers (mouse and
// touches), keys, typed text, one gamepad and the system's back request. The backend (or a
// test) calls BeginFrame, then reports what happened; the game reads it during the frame.
//
// Pointer events are also kept in order, so a press and release within one frame (a quick
// tap) still reach the user interface as a click.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/gamepad_button.h"
#include "platform/input/key_code.h"
#include "platform/input/pointer_event.h"
#include "platform/math/vector2.h"

namespace wl {

// The kind of device the player last used: hints and focus outlines follow it.
enum class InputDevice { None, Mouse, Keyboard, Touch, Gamepad };

struct PointerState {
  int pointerId = 0;
  Vector2 position;
  bool held = false;
};

class Input {
 public:
  static constexpr int kMousePointerId = -1;

  // --- fed by the backend or a test ---
  // Starts a new frame: clears this frame's key presses, pointer events and typed text.
  static void BeginFrame();
  static void PointerDown(int pointerId, Vector2 position);
  static void PointerMove(int pointerId, Vector2 position);
  static void PointerUp(int pointerId, Vector2 position);
  // The system took the pointer away (window lost focus mid-drag): like up, but no click.
  static void PointerCancel(int pointerId);
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  // UTF-8 text as the platform's text input produced it.
  static void TextTyped(std::string_view utf8);
  static void SetGamepadConnected(bool connected);
  // Left stick, each -1..1, y up.
  static void SetGamepadStick(float x, float y);
  // Right trigger 0..1.
  static void SetGamepadTrigger(float value);
  static void GamepadButtonDown(GamepadButton button);
  static void GamepadButtonUp(GamepadButton button);
  // Releases everything held (keys, buttons, pointers), as when the window loses focus.
  static void ReleaseAll();
  // What the platform knows before any input (a phone's page starts as a touch screen).
  static void AssumeDevice(InputDevice device);
  // Forgets all state (tests start clean).
  static void Reset();

  // --- read by the game ---
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static const std::string& typedText();

  static const std::vector<PointerEvent>& pointerEvents();
  // Grows by one at every BeginFrame, so a reader can tell this frame's events from the last.
  static uint64_t frameGeneration();
  // Pointers down now (touches and a held mouse button), in the order they went down.
  static const std::vector<PointerState>& heldPointers();
  static Vector2 mousePosition();
  // A finger has touched the screen since the program started (a mouse never counts).
  static bool touchSeen();

  static bool gamepadConnected();
  static Vector2 gamepadStick();
  static float gamepadTrigger();
  static bool GetGamepadButton(GamepadButton button);
  static bool GetGamepadButtonDown(GamepadButton button);
  // The device of the latest press, touch, mouse movement or stick push. A key that typed
  // text (a phone's on-screen keyboard, a name being typed) and a mouse event at the place a
  // finger just was (a browser's copy of a tap) do not count.
  static InputDevice deviceInUse();
};

}  // namespace wl
