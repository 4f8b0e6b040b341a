#include "support/kill_during_saves.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>

namespace wl {
namespace {

// Reads generation reports until `wanted` is reached or the pipe closes; returns the last one read.
int32_t ReadReports(int fd, int32_t last, int32_t wanted) {
  while (last < wanted) {
    int32_t generation;
    // The child writes each report whole in one call below the pipe's atomic size, so a read gets
    // all four bytes or none.
    if (::read(fd, &generation, sizeof generation) != sizeof generation) break;
    last = generation;
  }
  return last;
}

}  // namespace

KilledSaves KillDuringSaves(const std::function<void(int reportFd)>& saver, int32_t savesBeforeKill,
                            unsigned delayMicros) {
  KilledSaves out;
  int reports[2];
  if (::pipe(reports) != 0) {
    ADD_FAILURE() << "no pipe for the saver's reports";
    return out;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "the saver could not be started";
    return out;
  }
  if (child == 0) {
    ::close(reports[0]);
    saver(reports[1]);
    ::_exit(4);  // a saver only ends by being killed
  }
  ::close(reports[1]);
  out.beforeKill = ReadReports(reports[0], 0, savesBeforeKill);
  ::usleep(static_cast<useconds_t>(delayMicros));
  ::kill(child, SIGKILL);
  int status = 0;
  if (::waitpid(child, &status, 0) != child) {
    ADD_FAILURE() << "the saver could not be waited for";
  } else if (!WIFSIGNALED(status)) {
    ADD_FAILURE() << "the saver exited with " << WEXITSTATUS(status);
  } else {
    out.killed = true;
  }
  out.last = ReadReports(reports[0], out.beforeKill, INT32_MAX);
  ::close(reports[0]);
  return out;
}

}  // namespace wl
