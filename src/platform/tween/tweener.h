#pragma once
// Runs the tweens of one object (see tween.h); Tween adds it to the object on first use.
#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/tween/tween.h"

namespace wl {

class RectTransform;

class Tweener : public Behaviour {
 public:
  struct Job {
    enum class Kind { Shake, Anchored, Move };
    Kind kind = Kind::Move;
    uint64_t id = 0;
    float duration = 0.0f;  // of one leg
    float elapsed = 0.0f;   // in the current leg
    int loops = 1;
    int legsDone = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    RectTransform* rect = nullptr;
    Vector2 fromAnchored, toAnchored;
    Vector3 fromPosition, toPosition;
    Quaternion baseRotation;
    std::vector<Vector3> shakeTargets;  // the turn at the end of each shake; the last is zero
  };

  // Takes the job and gives it an id.
  TweenHandle Add(Job job);
  bool Kill(uint64_t id, bool complete);
  void KillAll(bool complete);
  bool Has(uint64_t id) const;

  // The tweener holding a tween, or nullptr once it is gone.
  static Tweener* Owner(uint64_t id);

  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // Writes the job's value at its current time; returns false once it has ended.
  bool Apply(Job& job);
  void Finish(Job& job);

  std::vector<Job> jobs_;
};

}  // namespace wl
