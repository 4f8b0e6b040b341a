#include "platform/core/log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/utf8.h"

namespace wl {
namespace {

struct Subscriber {
  std::thread::id thread;
  Log::Listener listener;
};

// One log for the process: matches stepped on several threads write to the same terminal and
// file, a line at a time.
struct LogState {
  std::mutex mutex;
  LogLevel stderrLevel = LogLevel::Info;
  LogLevel fileLevel = LogLevel::Debug;
  LogFile file;
  std::map<int, Subscriber> listeners;
  int nextId = 1;
  int warnings = 0;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void AppendByteEscape(std::string& out, unsigned char c) {
  char escaped[5];
  std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
  out += escaped;
}

std::string Escaped(std::string_view message) {
  std::string out;
  out.reserve(message.size());
  for (size_t i = 0; i < message.size();) {
    const auto c = static_cast<unsigned char>(message[i]);
    const size_t n = Utf8SequenceLength(message, i);
    // U+0080 to U+009F, the C1 controls, are the two bytes C2 80 to C2 9F.
    const bool c1 = n == 2 && c == 0xC2 && static_cast<unsigned char>(message[i + 1]) < 0xA0;
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (n == 0) {
      AppendByteEscape(out, c);  // not UTF-8: this byte alone
    } else if (c < 0x20 || c == 0x7F || c1) {
      for (size_t k = 0; k < n; ++k) AppendByteEscape(out, static_cast<unsigned char>(message[i + k]));
    } else {
      out.append(message.substr(i, n));
    }
    i += n == 0 ? 1 : n;
  }
  return out;
}

// The message as every output shows it: escaped, and cut when long. Escaping never shortens a
// text, so a start of it four times the longest line is all that needs escaping.
std::string LineFor(std::string_view message) {
  std::string line = Escaped(message.substr(0, 4 * Log::kLongestLine));
  if (line.size() <= Log::kLongestLine) return line;
  // Cut on a character's first byte: the escaped text is well-formed UTF-8.
  size_t cut = Log::kLongestLine;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  line.resize(cut);
  line += "\u2026 (" + std::to_string(message.size()) + " bytes in all)";
  return line;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  const std::string line = LineFor(message);
  const std::string shown = std::string("[") + LevelName(level) + "] " + line + "\n";
  std::vector<Listener> heard;
  {
    const std::lock_guard lock(s.mutex);
    if (level >= LogLevel::Warning) ++s.warnings;
    if (level >= s.stderrLevel && level != LogLevel::Debug) std::fputs(shown.c_str(), stderr);
    if (level >= s.fileLevel && s.file.Append(shown)) ++s.warnings;
    const std::thread::id self = std::this_thread::get_id();
    for (const auto& [id, subscriber] : s.listeners) {
      if (subscriber.thread == self) heard.push_back(subscriber.listener);
    }
  }
  // Called outside the lock, so a listener may log or remove itself; a copy, as it may remove
  // itself while being called.
  for (const Listener& listener : heard) listener(level, line);
}

void Log::SetStderrLevel(LogLevel level) {
  const std::lock_guard lock(State().mutex);
  State().stderrLevel = level;
}

void Log::SetFileLevel(LogLevel level) {
  const std::lock_guard lock(State().mutex);
  State().fileLevel = level;
}

bool Log::OpenFile(const std::string& path, LogFileLimits limits) {
  const std::lock_guard lock(State().mutex);
  if (path.empty()) {
    State().file.Close();
    return true;
  }
  return State().file.Open(path, limits);
}

void Log::CloseFile() {
  const std::lock_guard lock(State().mutex);
  State().file.Close();
}

int Log::AddListener(Listener listener) {
  const std::lock_guard lock(State().mutex);
  int id = State().nextId++;
  State().listeners.emplace(id, Subscriber{std::this_thread::get_id(), std::move(listener)});
  return id;
}

void Log::RemoveListener(int id) {
  const std::lock_guard lock(State().mutex);
  State().listeners.erase(id);
}

int Log::WarningCount() {
  const std::lock_guard lock(State().mutex);
  return State().warnings;
}

}  // namespace wl
