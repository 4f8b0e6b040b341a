// The scripted walk through every screen in a real window under a virtual X display: the
// program's --walk clicks, types and presses its way through the game as drawn, and exits
// with 0 only when every screen opened and closed as it should.
#if WRENLOOP_HAS_SDL
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/game_process.h"

namespace wl {
namespace {

TEST(WalkWindowTest, UnderAVirtualDisplayTheWalkVisitsEveryScreenAndLeavesNothingOpen) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it with WRENLOOP_WITH_XVFB=1)";
  }
  std::string made = ::testing::TempDir() + "wrenloop-walk-XXXXXX";
  ASSERT_NE(::mkdtemp(made.data()), nullptr);
  const std::filesystem::path dir = made;
  // As the window test: the display's drivers keep allocations a sanitizer would call leaks.
  const std::string command =
      "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1280x720x24' "
      "'" WRENLOOP_BINARY "' --walk --duel-seconds 6 --seed 7 --size 1280x720 --data-dir '" +
      dir.string() + "' > '" + (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
  const int status = std::system(command.c_str());
  const std::string log = ReadFileBytes(dir / "wrenloop.log");
  EXPECT_EQ(status, 0) << ReadFileBytes(dir / "err.txt") << log;
  EXPECT_NE(log.find("Window renderer"), std::string::npos) << "drawn in a window";
  EXPECT_NE(log.find("Walk: every screen visited, nothing left open"), std::string::npos) << log;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wl
#endif
