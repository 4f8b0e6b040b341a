#pragma once
// Frame and physics time of the running scene. Inside FixedUpdate (and contact callbacks)
// deltaTime() is the fixed step, so code that scales by deltaTime works in either place.
#include <cstdint>

namespace wl {

struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  // Longest stretch of scaled time one frame may simulate; a long stall runs at most this
  // many fixed steps instead of spiralling.
  float maximumDeltaTime = 1.0f / 3.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float time();
  static float unscaledTime();
  static double timeAsDouble();
  static int64_t frameCount();
  static int64_t fixedStepCount();

  // The state read by the accessors above; the running scene installs its own. Installed per
  // thread: each thread reads the time of the scene it steps.
  static TimeState& State();
  static void Install(TimeState* state);
};

}  // namespace wl
