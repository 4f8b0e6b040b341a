// The game in a real desktop window: the program is started with SDL's offscreen video
// driver (no display needed), and under a virtual X display when xvfb-run is installed. It
// must open its window, run its frames with the built-in pilot at the controls, log no
// error and exit cleanly. The runs check what happened, never how long it took.
#if WRENLOOP_HAS_SDL
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/game_process.h"

namespace wl {
namespace {

struct WindowRun {
  const char* name;
  const char* prefix;  // how the program is started
  bool needsXvfb;
};

class WindowTest : public ::testing::TestWithParam<WindowRun> {};

TEST_P(WindowTest, TheGameOpensItsWindowPlaysAndClosesCleanly) {
  const WindowRun run = GetParam();
  if (run.needsXvfb && std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it with WRENLOOP_WITH_XVFB=1)";
  }
  // A folder of this run's own: runs of the suite in other checkouts share the temporary folder.
  std::string made = ::testing::TempDir() + "wrenloop-window-" + run.name + "-XXXXXX";
  ASSERT_NE(::mkdtemp(made.data()), nullptr);
  const std::filesystem::path dir = made;
  // The graphics drivers a window loads keep some allocations of their own to the end; in a
  // sanitizer build the child would report them as leaks. The game's own code is leak-checked
  // by the tests that run in this process.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(run.prefix) +
                              " '" WRENLOOP_BINARY "' --autoplay --frames 180 --seed 5" +
                              " --size 1280x720 --data-dir '" + dir.string() + "' > '" + (dir / "out.txt").string() +
                              "' 2> '" + (dir / "err.txt").string() + "'";
  const int status = std::system(command.c_str());
  const std::string err = ReadFileBytes(dir / "err.txt");
  const std::string log = ReadFileBytes(dir / "wrenloop.log");
  EXPECT_EQ(status, 0) << command << "\n" << err;
  EXPECT_EQ(err.find("no window could be opened"), std::string::npos) << err;
  EXPECT_NE(log.find("Window renderer"), std::string::npos) << log;
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Displays, WindowTest,
                         ::testing::Values(WindowRun{"OffscreenVideoDriver", "SDL_VIDEODRIVER=offscreen", false},
                                           WindowRun{"VirtualXDisplay",
                                                     "env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1280x720x24'",
                                                     true}),
                         [](const ::testing::TestParamInfo<WindowRun>& info) { return info.param.name; });

}  // namespace
}  // namespace wl
#endif
