#include "platform/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  std::FILE* file = nullptr;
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

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  const std::string line = Escaped(message);
  std::vector<Listener> heard;
  {
    const std::lock_guard lock(s.mutex);
    if (level >= LogLevel::Warning) ++s.warnings;
    if (level >= s.stderrLevel) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
    if (s.file) {
      std::fprintf(s.file, "[%s] %s\n", LevelName(level), line.c_str());
      std::fflush(s.file);
    }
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

namespace {

// O_NOFOLLOW: a link planted under the log's name must not make the game append to another
// file, nor may a second name of another file (a hard link). O_NONBLOCK: neither may a pipe
// planted there hang the start-up.
std::FILE* OpenLogFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "a");
  if (file == nullptr) ::close(fd);
  return file;
}

}  // namespace

bool Log::OpenFile(const std::string& path) {
  CloseFile();
  if (path.empty()) return true;
  std::FILE* file = OpenLogFile(path);
  const std::lock_guard lock(State().mutex);
  State().file = file;
  return file != nullptr;
}

void Log::CloseFile() {
  const std::lock_guard lock(State().mutex);
  if (State().file) std::fclose(State().file);
  State().file = nullptr;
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
