#pragma once
// The platform's URL opener: hands a web address to the desktop's opener (xdg-open), started
// directly with an argument vector, never through a shell.
//
// Only plain web addresses pass: http or https, a host, and nothing but printable ASCII
// without spaces, quotes or the characters a shell or the opener's own scripts give a
// meaning (` $ ; | & < > ( ) { } [ ] \ ' " * !). Anything else is refused and logged, and so
// is every address while no launcher is installed (headless runs, tests): those only log.
#include <string>
#include <string_view>
#include <vector>

namespace wl {

class UrlOpener {
 public:
  // Starts a program with exactly these arguments; argv[0] is the program, looked up on PATH.
  class Launcher {
   public:
    virtual ~Launcher() = default;
    virtual bool Launch(const std::vector<std::string>& argv) = 0;
  };

  // Launches with posix_spawnp and collects the finished children at the next launch.
  class SpawnLauncher final : public Launcher {
   public:
    ~SpawnLauncher() override;
    bool Launch(const std::vector<std::string>& argv) override;

   private:
    // Collects the children that have finished, without waiting for the others.
    void Reap();
    std::vector<int> children_;
  };

  static bool IsAllowed(std::string_view url);
  // True when the address was handed to the opener.
  static bool Open(std::string_view url);
  // Not owned; nullptr (the default) only logs.
  static void SetLauncher(Launcher* launcher);
};

}  // namespace wl
