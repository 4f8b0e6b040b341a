#pragma once
// Drives a game with no window: a fixed frame time, as many frames as asked, no real time.
#include <cstdint>
#include <functional>

namespace wl {

inline constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

// Calls `frame` `frames` times with `frameTime`; stops early if `frame` returns false.
// Returns the number of frames run.
int64_t RunHeadless(int64_t frames, float frameTime, const std::function<bool(float)>& frame);

}  // namespace wl
