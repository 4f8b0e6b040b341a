/*
 * Starts a program as a child process, signals and reaps it, and follows a file it appends to. The
 * child's pid and a reaped flag steer every later call: a failed spawn leaves the pid at -1, and
 * once the child is reaped its stored status answers instead of the system. The follower polls the
 * file and the child in turn, so its wait ends with a matching line or with the child's end.
 */
#include "support/game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <iterator>

extern char** environ;

namespace wl {

GameProcess::GameProcess(const std::vector<std::string>& args, const std::string& outputPath,
                         const std::vector<std::string>& environment, const std::string& program) {
  std::vector<std::string> argvText{program};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers aim into the strings themselves, so argvText must be complete before this loop:
  // growing it later could move the strings and leave argv dangling.
  for (std::string& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The test's own environment, less what `environment` sets anew.
  const auto setAnew = [&](std::string_view entry) {
    // The name keeps its '=', so a new "PATH=/x" replaces "PATH=/bin" but leaves "PATHS=1" alone.
    const std::string_view name = entry.substr(0, entry.find('=') + 1);
    return std::any_of(environment.begin(), environment.end(),
                       [&](const std::string& e) { return std::string_view(e).starts_with(name); });
  };
  std::vector<std::string> envText;
  for (char** e = environ; *e != nullptr; ++e) {
    if (!setAnew(*e)) envText.emplace_back(*e);
  }
  envText.insert(envText.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (std::string& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  const std::string output = outputPath.empty() ? "/dev/null" : outputPath;
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  // File actions run in the order added, so stdout is already open here and both streams share one
  // appending file description.
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  // The child starts with the stop signals at their defaults and none blocked, whatever the test
  // runner left them as (a runner started in the background has SIGINT ignored).
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&defaults, signal);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  // Without these flags the spawn would ignore the signal sets stored above.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  if (::posix_spawn(&pid_, argv[0], &files, &attributes, argv.data(), envp.data()) != 0) pid_ = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
}

GameProcess::~GameProcess() {
  if (pid_ <= 0 || reaped_) return;
  ::kill(pid_, SIGKILL);
  Wait();
}

void GameProcess::Signal(int signal) {
  // A reaped pid may be reused by the system, so it is never signalled again.
  if (pid_ > 0 && !reaped_) ::kill(pid_, signal);
}

int GameProcess::Wait() {
  if (pid_ <= 0) return -1;
  // An interrupted waitpid returns -1 and is tried again; a child already reaped by Ended skips
  // the loop.
  while (!reaped_) {
    if (::waitpid(pid_, &status_, 0) == pid_) reaped_ = true;
  }
  return status_;
}

bool GameProcess::Ended() {
  if (pid_ <= 0) return true;
  // WNOHANG gives 0 while the child runs; when it has ended, this call reaps it and keeps the
  // status for Wait.
  if (!reaped_ && ::waitpid(pid_, &status_, WNOHANG) == pid_) reaped_ = true;
  return reaped_;
}

LogFollower::LogFollower(std::string path) : path_(std::move(path)) {
  std::ifstream in(path_, std::ios::binary | std::ios::ate);
  // A file that does not exist yet leaves the offset at 0, so it is later read from its start.
  if (in) offset_ = static_cast<uint64_t>(in.tellg());
}

std::vector<std::string> LogFollower::NewLines() {
  std::vector<std::string> lines;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return lines;
  in.seekg(static_cast<std::streamoff>(offset_));
  std::string more((std::istreambuf_iterator<char>(in)), {});
  // The offset counts unfinished text too, which waits in partial_: "ab\ncd" yields "ab", and a
  // later "ef\n" yields "cdef".
  offset_ += more.size();
  partial_ += more;
  for (size_t newline; (newline = partial_.find('\n')) != std::string::npos;) {
    lines.push_back(partial_.substr(0, newline));
    partial_.erase(0, newline + 1);
  }
  return lines;
}

std::string LogFollower::WaitFor(const std::function<bool(std::string_view)>& wanted, GameProcess& process) {
  for (;;) {
    // Looked at before reading, so lines written just before the end are still read.
    const bool ended = process.Ended();
    for (const std::string& line : NewLines()) {
      if (wanted(line)) return line;
    }
    if (ended) return {};
    ::usleep(200);
  }
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace wl
