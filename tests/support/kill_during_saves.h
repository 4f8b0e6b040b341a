#pragma once
// Kills a saver in the middle of its saves: `saver` runs in a child process, saves generation
// after generation (1, 2, ...) and writes each finished one, an int32, to the file descriptor it
// is given; it never returns. Once `savesBeforeKill` are reported done and `delayMicros` more
// have passed, the child gets SIGKILL, wherever it is.
#include <cstdint>
#include <functional>

namespace wl {

struct KilledSaves {
  int32_t beforeKill = 0;  // the last generation reported when the kill was sent
  int32_t last = 0;        // the last one reported at all: done, so it must be on disk
  bool killed = false;     // false when the child ended on its own (then a test failure is added)
};

KilledSaves KillDuringSaves(const std::function<void(int reportFd)>& saver, int32_t savesBeforeKill,
                            unsigned delayMicros);

}  // namespace wl
