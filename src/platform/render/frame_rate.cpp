/*
 * Keeps a separate frame rate target for each thread.
 */
#include "platform/render/frame_rate.h"

namespace wl {
namespace {
// A thread that never sets one reads 60.
constinit thread_local int g_target = 60;
}  // namespace

void FrameRate::SetTarget(int framesPerSecond) { g_target = framesPerSecond; }
int FrameRate::target() { return g_target; }

}  // namespace wl
