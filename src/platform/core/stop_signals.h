#pragma once
// A request to stop from outside: SIGTERM (a shutdown, a service manager), SIGINT (Ctrl-C),
// SIGHUP (the terminal closed). The handler only notes which signal came; the program's loop
// looks between frames and closes the game as if its window were closed, save included.
//
//   StopSignals::Install();                            // first thing in main
//   while (StopSignals::Received() == 0) RunAFrame();
//   game.Close();
//   return StopSignals::ExitStatus();
#include <csignal>

namespace wl {

class StopSignals {
 public:
  // Before any library that might install handlers of its own (SDL leaves a handler that is
  // already there alone).
  static void Install();
  // The signal that asked to stop, or 0.
  static int Received();
  // "SIGTERM", "SIGINT", "SIGHUP", or "signal N".
  static const char* Name(int signal);
  // 0 when no signal came, else 128 + its number, as a shell reports a signal.
  static int ExitStatus();
};

}  // namespace wl
