/*
 * Turns each tween request into a Tweener job and gives it to the Tweener on the target's object,
 * which runs it. Start values are read from the target at the time of the call. Kill and IsActive
 * find the Tweener by the handle's id and KillAll by the object, and none of them adds a Tweener
 * where there is none.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/tween/tweener.h"
#include "platform/ui/rect_transform.h"

namespace wl {
namespace {

Tweener* TweenerOf(GameObject* object) {
  if (Tweener* t = object->GetComponent<Tweener>()) return t;
  return object->AddComponent<Tweener>();
}

// A small generator of its own, so a shake neither draws from nor disturbs the game's random
// sequence: a run replays the same with or without its effects.
struct ShakeRandom {
  uint64_t state;
  float Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);  // [0, 1)
  }
};

// With vibrato 10 and duration 2 there are 20 shakes and the closing zero, 21 targets. Signs
// alternate, starting positive, and with fadeOut the factor falls from 1 at the first shake to
// 0.05 at the last.
std::vector<Vector3> ShakeTargets(const ShakeSettings& s, uint64_t seed) {
  const int shakes = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.vibrato) * s.duration)));
  // A randomness of 90 gives 0.5, so each axis turns by between half and all of its faded
  // strength; 0 gives the full strength each time.
  const float shortfall = std::clamp(s.randomness, 0.0f, 180.0f) / 180.0f;
  ShakeRandom random{seed};
  std::vector<Vector3> targets;
  for (int k = 0; k < shakes; ++k) {
    const float fade = s.fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(shakes) : 1.0f;
    const float sign = k % 2 == 0 ? 1.0f : -1.0f;
    auto axis = [&](float strength) { return strength * sign * fade * (1.0f - shortfall * random.Next()); };
    // Braces evaluate left to right, so x, y and z draw in that order and a seed gives the same
    // targets again.
    targets.push_back({axis(s.strength.x), axis(s.strength.y), axis(s.strength.z)});
  }
  targets.push_back(Vector3::zero());  // and back to where it stood
  return targets;
}

}  // namespace

TweenHandle Tween::ShakeRotation(Transform* target, const ShakeSettings& settings) {
  Tweener::Job job;
  job.kind = Tweener::Job::Kind::Shake;
  job.duration = settings.duration;
  job.baseRotation = target->localRotation();
  // Counts the shakes started on this thread, so each has its own seed and successive shakes
  // differ.
  static thread_local uint64_t shakes = 0;
  job.shakeTargets = ShakeTargets(settings, ++shakes);
  return TweenerOf(target->gameObject())->Add(std::move(job));
}

TweenHandle Tween::AnchoredPosition(RectTransform* target, Vector2 to, float duration, int loops, LoopType loopType,
                                    Ease ease) {
  Tweener::Job job;
  job.kind = Tweener::Job::Kind::Anchored;
  job.duration = duration;
  // A count of zero, or a negative one other than kForever, becomes a single leg.
  job.loops = loops == kForever ? kForever : std::max(1, loops);
  job.loopType = loopType;
  job.ease = ease;
  job.rect = target;
  job.fromAnchored = target->anchoredPosition;
  job.toAnchored = to;
  return TweenerOf(target->gameObject())->Add(std::move(job));
}

TweenHandle Tween::Move(Transform* target, Vector3 to, float duration) {
  Tweener::Job job;
  job.kind = Tweener::Job::Kind::Move;
  job.duration = duration;
  job.fromPosition = target->position();
  job.toPosition = to;
  return TweenerOf(target->gameObject())->Add(std::move(job));
}

void Tween::Kill(TweenHandle handle, bool complete) {
  if (Tweener* owner = Tweener::Owner(handle.id)) owner->Kill(handle.id, complete);
}

void Tween::KillAll(GameObject* object, bool complete) {
  if (Tweener* t = object->GetComponent<Tweener>()) t->KillAll(complete);
}

bool Tween::IsActive(TweenHandle handle) { return Tweener::Owner(handle.id) != nullptr; }

}  // namespace wl
