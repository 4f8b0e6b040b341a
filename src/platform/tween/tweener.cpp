/*
 * Keeps the running tweens of one object and advances them in LateUpdate. Add stores a job and
 * enters its id in a per-thread table of owners, through which a bare handle finds its Tweener.
 * Wherever a job is removed, its table entry goes too: Owner must not lead to a Tweener that no
 * longer holds the job or is itself gone.
 */
#include "platform/tween/tweener.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/ui/rect_transform.h"

namespace wl {
namespace {

std::unordered_map<uint64_t, Tweener*>& Owners() {
  static thread_local std::unordered_map<uint64_t, Tweener*> owners;
  return owners;
}

// Starts at 1, so the id 0 of a default handle matches no job.
constinit thread_local uint64_t gNextId = 1;

float Eased(Ease ease, float t) {
  // Half a cosine wave: 0, 0.5 and 1 stay put, while 0.25 becomes about 0.146, a slow start and a
  // slow end.
  if (ease == Ease::InOutSine) return 0.5f - 0.5f * std::cos(t * Mathf::PI);
  return t;
}

Vector3 LerpVector(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

}  // namespace

TweenHandle Tweener::Add(Job job) {
  job.id = gNextId++;
  Owners()[job.id] = this;
  jobs_.push_back(std::move(job));
  return {jobs_.back().id};
}

bool Tweener::Has(uint64_t id) const {
  return std::any_of(jobs_.begin(), jobs_.end(), [id](const Job& j) { return j.id == id; });
}

Tweener* Tweener::Owner(uint64_t id) {
  const auto it = Owners().find(id);
  return it != Owners().end() ? it->second : nullptr;
}

// Writes the end value whatever leg the job is on: an anchored tween goes to `toAnchored` even
// while a Yoyo is running back.
void Tweener::Finish(Job& job) {
  switch (job.kind) {
    case Job::Kind::Shake: transform()->SetLocalRotation(job.baseRotation); break;
    case Job::Kind::Anchored:
      if (job.rect != nullptr) job.rect->anchoredPosition = job.toAnchored;
      break;
    case Job::Kind::Move: transform()->SetPosition(job.toPosition); break;
  }
}

bool Tweener::Kill(uint64_t id, bool complete) {
  const auto it = std::find_if(jobs_.begin(), jobs_.end(), [id](const Job& j) { return j.id == id; });
  if (it == jobs_.end()) return false;
  if (complete) Finish(*it);
  Owners().erase(id);
  jobs_.erase(it);
  return true;
}

void Tweener::KillAll(bool complete) {
  for (Job& job : jobs_) {
    if (complete) Finish(job);
    Owners().erase(job.id);
  }
  jobs_.clear();
}

bool Tweener::Apply(Job& job) {
  // A leg of no length ends at once.
  const float t = job.duration > 0.0f ? std::min(1.0f, job.elapsed / job.duration) : 1.0f;
  switch (job.kind) {
    case Job::Kind::Shake: {
      if (t >= 1.0f) {
        Finish(job);
        return false;
      }
      // Straight from one shake's turn to the next: a vibration, not a swing.
      const float segments = static_cast<float>(job.shakeTargets.size());
      const float at = t * segments;
      // With 21 targets and t = 0.5, `at` is 10.5: index 10, halfway from target 9 to target 10.
      // The min keeps the index in range should rounding lift `at` to the count.
      const size_t index = std::min(job.shakeTargets.size() - 1, static_cast<size_t>(at));
      const Vector3 from = index == 0 ? Vector3::zero() : job.shakeTargets[index - 1];
      const Vector3 turn = LerpVector(from, job.shakeTargets[index], at - static_cast<float>(index));
      // Each frame turns from the stored base and not from the current rotation, so the shakes do
      // not add up.
      transform()->SetLocalRotation(job.baseRotation * Quaternion::Euler(turn));
      return true;
    }
    case Job::Kind::Anchored: {
      // Legs count from zero, so in a Yoyo the odd ones run from `toAnchored` back to
      // `fromAnchored`.
      const bool back = job.loopType == LoopType::Yoyo && job.legsDone % 2 == 1;
      const float k = Eased(job.ease, back ? 1.0f - t : t);
      if (job.rect != nullptr) job.rect->anchoredPosition = job.fromAnchored + (job.toAnchored - job.fromAnchored) * k;
      break;
    }
    case Job::Kind::Move: transform()->SetPosition(LerpVector(job.fromPosition, job.toPosition, t)); break;
  }
  if (t < 1.0f) return true;
  ++job.legsDone;
  if (job.loops != Tween::kForever && job.legsDone >= job.loops) return false;
  // Time past the leg's end carries into the next: 0.35 elapsed of a 0.3 leg leaves 0.05, so a
  // loop does not drift with the frame rate.
  job.elapsed = std::max(0.0f, job.elapsed - job.duration);
  return true;
}

void Tweener::LateUpdate() {
  const float dt = Time::deltaTime();
  // By index: a tween may start or kill another on this object only from outside this loop.
  for (size_t i = 0; i < jobs_.size();) {
    Job& job = jobs_[i];
    job.elapsed += dt;
    if (Apply(job)) {
      ++i;
    } else {
      // `job` refers into the vector, so its id is used before the erase. The index stays, as the
      // next job moves into this place.
      Owners().erase(job.id);
      jobs_.erase(jobs_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void Tweener::OnDestroy() {
  for (const Job& job : jobs_) Owners().erase(job.id);
  jobs_.clear();
}

}  // namespace wl
