#pragma once
// Tweens: values of a transform or an interface element driven over time, the few kinds the
// game's effects need.
//
//   TweenHandle h = Tween::ShakeRotation(badge->transform(), {.duration = 2, .strength = {0, 0, 45}});
//   Tween::AnchoredPosition(rect, {rect->anchoredPosition.x, -1}, 0.3f, Tween::kForever, LoopType::Yoyo);
//   Tween::Kill(h);
//
// A tween runs on its target's own object (a Tweener component added there on first use), in
// scaled game time, after the object's Update. So it pauses while the object is inactive and
// dies with the object; a handle to a dead tween is simply no longer active. Several tweens
// may drive one target at once; each writes its value every frame, the last started winning.
#include <cstdint>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace wl {

class GameObject;
class RectTransform;
class Transform;

struct TweenHandle {
  uint64_t id = 0;
  bool operator==(const TweenHandle&) const = default;
};

enum class Ease { Linear, InOutSine };
// After each leg a looping tween starts again from its start (Restart) or runs back (Yoyo).
enum class LoopType { Restart, Yoyo };

struct ShakeSettings {
  float duration = 1.0f;
  Vector3 strength{0.0f, 0.0f, 90.0f};  // greatest turn about each local axis, in degrees
  int vibrato = 10;                     // shakes per second
  float randomness = 90.0f;             // 0..180: how much each shake may fall short of full strength
  bool fadeOut = true;                  // the shakes die down towards the end
};

class Tween {
 public:
  static constexpr int kForever = -1;

  // Turns the local rotation back and forth about where it stands, and back to it at the end.
  static TweenHandle ShakeRotation(Transform* target, const ShakeSettings& settings);
  // Moves the anchored position from where it stands to `to` in `duration` seconds per leg,
  // `loops` legs (kForever: without end).
  static TweenHandle AnchoredPosition(RectTransform* target, Vector2 to, float duration, int loops = 1,
                                      LoopType loopType = LoopType::Restart, Ease ease = Ease::InOutSine);
  // Moves the world position from where it stands to `to` at an even speed.
  static TweenHandle Move(Transform* target, Vector3 to, float duration);

  // Stops the tween where it is, or with `complete` at its end value.
  static void Kill(TweenHandle handle, bool complete = false);
  static void KillAll(GameObject* object, bool complete = false);
  static bool IsActive(TweenHandle handle);
};

}  // namespace wl
