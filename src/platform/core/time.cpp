/*
 * Every accessor reads one TimeState per thread: the installed one, or a fallback with default
 * values while none is installed.
 */
#include "platform/core/time.h"

namespace wl {
namespace {

// Per thread: each thread steps its own scene, and reads its own scene's time.
constinit thread_local TimeState g_fallback;
// Not owned: whoever installs a state must install another, or null, before destroying it.
constinit thread_local TimeState* g_installed = nullptr;

TimeState& S() { return g_installed != nullptr ? *g_installed : g_fallback; }

}  // namespace

TimeState& Time::State() { return S(); }
void Time::Install(TimeState* state) { g_installed = state; }

float Time::deltaTime() { return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime; }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return S().fixedDeltaTime; }
float Time::timeScale() { return S().timeScale; }
void Time::SetTimeScale(float scale) { S().timeScale = scale < 0.0f ? 0.0f : scale; }
// Narrowing to float coarsens a long-running clock: from 262144 s on, neighbouring floats are 1/32
// s apart, where timeAsDouble() stays fine.
float Time::time() { return static_cast<float>(S().inFixedStep ? S().fixedTime : S().time); }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
double Time::timeAsDouble() { return S().inFixedStep ? S().fixedTime : S().time; }
int64_t Time::frameCount() { return S().frameCount; }
int64_t Time::fixedStepCount() { return S().fixedStepCount; }

}  // namespace wl
