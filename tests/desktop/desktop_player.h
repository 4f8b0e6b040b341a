#pragma once
// Plays a headless game scene the way the desktop window does, frame by frame: it starts
// each frame's input, feeds the pointer, key and text events a test asks for and steps the
// scene (the player's controller reads the keys as the snake steers). Controls are found on screen by their rect,
// so a click lands where a player would click, at the window size the player has.
//
//   Scenario s;
//   DesktopPlayer p(s);
//   p.Click(s.objects().playButton->gameObject());
//   p.HoldKey(KeyCode::Space);  p.Frames(30);  p.ReleaseKey(KeyCode::Space);
#include <functional>
#include <string>

#include "platform/input/key_code.h"
#include "platform/math/vector2.h"
#include "support/scenario.h"

namespace wl {

class GameObject;

// A player who accepted the terms at an earlier start: no consent window covers the menu.
ScenarioOptions ReturningPlayer(ScenarioOptions options = {});

class DesktopPlayer {
 public:
  explicit DesktopPlayer(Scenario& scenario);
  ~DesktopPlayer();
  DesktopPlayer(const DesktopPlayer&) = delete;
  DesktopPlayer& operator=(const DesktopPlayer&) = delete;

  // One frame; `feed` reports this frame's input (Input::PointerDown, KeyDown, ...).
  void Frame(const std::function<void()>& feed = {});
  void Frames(int count);
  // Frames until `condition` holds (checked before each), at most `maxFrames`.
  bool FramesUntil(const std::function<bool()>& condition, int maxFrames);

  // The centre of a control's rect in screen pixels (origin bottom-left, y up).
  static Vector2 ScreenCentre(const GameObject* control);
  // True when a press at the control's centre would reach it (it is the topmost target there
  // or inside it).
  static bool Reachable(const GameObject* control);

  // Mouse down on the control in one frame, up in the next.
  void Click(const GameObject* control);
  void PressKey(KeyCode key);  // down in one frame, up in the next
  void HoldKey(KeyCode key);   // down in one frame; stays held
  void ReleaseKey(KeyCode key);
  void Type(const std::string& utf8);  // one frame of typed text
  // Finger (or mouse) down, moves and up in separate frames.
  void PointerDown(int pointerId, Vector2 at);
  void PointerMove(int pointerId, Vector2 to);
  void PointerUp(int pointerId, Vector2 at);

 private:
  Scenario& scenario_;
};

}  // namespace wl
