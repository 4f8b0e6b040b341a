#include "platform/core/stop_signals.h"

#include <signal.h>

#include <cstdio>
#include <initializer_list>

namespace wl {
namespace {

volatile std::sig_atomic_t g_received = 0;

// Only what is safe inside a handler: one write of a sig_atomic_t.
void Note(int signal) { g_received = signal; }

}  // namespace

void StopSignals::Install() {
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  // Interrupted reads and writes go on by themselves; the loop sees the request at its next frame.
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    // A signal the program was started with ignored stays ignored: that is how nohup keeps a
    // game running after its terminal closes.
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

int StopSignals::Received() { return g_received; }

const char* StopSignals::Name(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
  }
  static char other[24];
  std::snprintf(other, sizeof other, "signal %d", signal);
  return other;
}

int StopSignals::ExitStatus() { return g_received == 0 ? 0 : 128 + g_received; }

}  // namespace wl
