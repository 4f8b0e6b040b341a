#pragma once
// Levelled log, one for the process and safe to write from any thread: every line goes to
// stderr (from the stderr threshold up, never a debug line), to the log file (from the file's
// threshold up; see log_file.h for its cap), and to subscribers such as the in-game log viewer.
// A subscriber hears the lines written on the thread that subscribed it, the thread that steps
// its scene, so matches on other threads never call into it; it is called on that thread, and
// is removed from it.
//
// Messages carry text from outside (a stored name, a path, a damaged file), so nothing logged may
// steer the terminal it is shown on or start a line of its own that looks like the game's. Every
// output gets each message with newline, tab and carriage return as \n \t \r, and the other
// control characters (C0, DEL, C1) and bytes that are not well-formed UTF-8 as \xNN; a message
// longer than kLongestLine bytes is cut there, with a note of how much was left out.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/log_file.h"

namespace wl {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
 public:
  using Listener = std::function<void(LogLevel, std::string_view)>;

  static constexpr size_t kLongestLine = 8 * 1024;

  static void Write(LogLevel level, std::string_view message);
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void DebugLine(std::string_view message) { Write(LogLevel::Debug, message); }

  // Lines below this level are kept off stderr (they still reach the file and listeners).
  // Debug lines never reach it, whatever the level: they are the developers' own.
  static void SetStderrLevel(LogLevel level);
  // Lines below this level are kept out of the file (everything is kept until this is set).
  static void SetFileLevel(LogLevel level);
  // Opens (appending) the log file; an empty path closes it. Returns false when it cannot be opened.
  static bool OpenFile(const std::string& path, LogFileLimits limits = {});
  static void CloseFile();

  // Returns an id for RemoveListener. The listener hears the lines this thread writes.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  // Lines written so far at Warning or above, on every thread; tests read it to check that a
  // fault was reported.
  static int WarningCount();
};

}  // namespace wl
