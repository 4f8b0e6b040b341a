#pragma once
// The real game program run as a child process, for what only a whole process shows: how it
// ends on a signal or a kill, and what it leaves in its data folder.
//
//   GameProcess game({"--headless", "--frames", "600", "--data-dir", dir});
//   LogFollower log(dir + "/wrenloop.log");
//   log.WaitFor([](std::string_view line) { return line.find("Playing") != npos; }, game);
//   game.Signal(SIGTERM);
//   int status = game.Wait();
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

class GameProcess {
 public:
  // Starts the game program with `args`; its standard output and error go to `outputPath`
  // (appended), or nowhere when it is empty. `environment` entries ("NAME=value") are added to
  // the test's own environment, replacing a variable of the same name. `program` is another
  // program to run instead of the game (a path).
  explicit GameProcess(const std::vector<std::string>& args, const std::string& outputPath = "",
                       const std::vector<std::string>& environment = {}, const std::string& program = WRENLOOP_BINARY);
  // A child still running is killed and reaped.
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool started() const { return pid_ > 0; }
  void Signal(int signal);
  // Waits for the child to end and returns its wait status (see WIFEXITED and friends).
  int Wait();
  // True once the child has ended; then Wait returns at once.
  bool Ended();

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = 0;
};

// Reads the lines a running program appends to a file, from where the file ended when the
// follower was made.
class LogFollower {
 public:
  explicit LogFollower(std::string path);

  // Complete lines added since the last call.
  std::vector<std::string> NewLines();
  // Reads lines until one satisfies `wanted` (it is returned) or `process` has ended and the
  // file holds no more lines (an empty text is returned). Waits only for the child, never for a
  // time.
  std::string WaitFor(const std::function<bool(std::string_view)>& wanted, GameProcess& process);

 private:
  std::string path_;
  uint64_t offset_ = 0;
  std::string partial_;
};

// The whole content of a file, or an empty text when it cannot be read.
std::string ReadFileBytes(const std::string& path);

}  // namespace wl
