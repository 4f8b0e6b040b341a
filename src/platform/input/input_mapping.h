#pragma once
// Maps the keyboard and the gamepad onto what the game reads: the steering axes
// "Horizontal"/"Vertical" (arrows or WASD, or the left stick), the sprint request (Space or
// either Shift, or the South button or the right trigger) and the back request (Escape, or
// the East or Back button). Apply() runs once a frame after the input is in and before the
// scene's frame.
//
// The axes are written only while a key or the stick gives a direction; on release they keep
// their last value, like the free-steering control, so the snake keeps its heading. Writes
// reach only axes a steering control has registered.
namespace wl {

class InputMapping {
 public:
  static constexpr float kStickDeadZone = 0.25f;
  static constexpr float kTriggerThreshold = 0.5f;

  static void Apply();
  static bool sprintRequested();
  static bool backRequested();
  // The direction the keys and stick give this frame (length 1, or 0 when none).
  static float horizontal();
  static float vertical();
};

}  // namespace wl
