/*
 * Answers time queries from whichever TimeState is installed; inside a fixed step, time() and
 * deltaTime() switch to the fixed clock. Until a state is installed, or after null is, a
 * file-local fallback is read and written instead.
 */
#include "platform/core/time.h"

namespace wl {
namespace {

TimeState g_fallback;
TimeState* g_state = &g_fallback;

}  // namespace

TimeState& Time::State() { return *g_state; }
// Only the pointer is kept, so the state must stay alive until another, or null, is installed.
void Time::Install(TimeState* state) { g_state = state ? state : &g_fallback; }

float Time::deltaTime() { return g_state->inFixedStep ? g_state->fixedDeltaTime : g_state->deltaTime; }
float Time::unscaledDeltaTime() { return g_state->unscaledDeltaTime; }
float Time::fixedDeltaTime() { return g_state->fixedDeltaTime; }
float Time::timeScale() { return g_state->timeScale; }
void Time::SetTimeScale(float scale) { g_state->timeScale = scale < 0.0f ? 0.0f : scale; }
float Time::time() { return static_cast<float>(g_state->inFixedStep ? g_state->fixedTime : g_state->time); }
float Time::unscaledTime() { return static_cast<float>(g_state->unscaledTime); }
double Time::timeAsDouble() { return g_state->inFixedStep ? g_state->fixedTime : g_state->time; }
int64_t Time::frameCount() { return g_state->frameCount; }
int64_t Time::fixedStepCount() { return g_state->fixedStepCount; }

}  // namespace wl
