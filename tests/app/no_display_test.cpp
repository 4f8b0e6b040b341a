// The program started for a window where there is no display at all: it says so and what to
// do, exits with a failure status, and leaves the data folder as it was (nothing made, nothing
// saved), instead of playing unseen.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/game_process.h"
#include "support/platform_limits.h"

namespace wl {
namespace {

struct NoDisplayRun {
  // Becomes the last part of the test's name through the generator below, so it may hold only
  // letters and digits.
  const char* name;
  // Pasted into the shell command without quotes, so that "--autoplay --seed 3" splits into three
  // arguments and an empty string adds none.
  const char* args;
};

class NoDisplayTest : public ::testing::TestWithParam<NoDisplayRun> {};

TEST_P(NoDisplayTest, SaysNoDisplayFoundWhatToDoAndExitsWithoutTouchingTheDataFolder) {
  SKIP_WITHOUT_PROCESSES();
  std::string made = ::testing::TempDir() + "wrenloop-no-display-XXXXXX";
  // mkdtemp writes the unique name over the X's in place, so from here on the string holds the
  // real path.
  ASSERT_NE(::mkdtemp(made.data()), nullptr);
  const std::filesystem::path dir = made;
  // Only named here, not created: if it exists after the run, the program made it. The two output
  // files go beside it for the same reason.
  const std::filesystem::path data = dir / "data";
  // The variables are removed for the child alone, so the test behaves the same from a desktop
  // session. SDL_VIDEODRIVER goes too, since it could pick a driver that needs no display, such as
  // offscreen.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" WRENLOOP_BINARY "' " +
                              std::string(GetParam().args) + " --data-dir '" + data.string() + "' > '" +
                              (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
  // This is a wait status, not the exit code: on Linux an exit with 1 comes back as 256.
  // WEXITSTATUS means something only once WIFEXITED holds, hence the ASSERT before it.
  const int status = std::system(command.c_str());
  const std::string err = ReadFileBytes((dir / "err.txt").string());
  ASSERT_TRUE(WIFEXITED(status)) << command;
  EXPECT_NE(WEXITSTATUS(status), 0) << err;
  EXPECT_NE(err.find("no display found"), std::string::npos) << err;
  EXPECT_NE(err.find("desktop session"), std::string::npos) << err;
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
  EXPECT_EQ(err.find("ALSA"), std::string::npos) << "no sound device is opened: " << err;
  EXPECT_FALSE(std::filesystem::exists(data)) << "the data folder is left alone";
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Runs, NoDisplayTest,
                         ::testing::Values(NoDisplayRun{"Plain", ""},
                                           NoDisplayRun{"WithThePilot", "--autoplay --seed 3"},
                                           NoDisplayRun{"AWalk", "--walk"}),
                         [](const ::testing::TestParamInfo<NoDisplayRun>& info) { return info.param.name; });

TEST(NoDisplayHeadlessTest, AHeadlessRunNeedsNoDisplay) {
  SKIP_WITHOUT_PROCESSES();
  std::string made = ::testing::TempDir() + "wrenloop-headless-no-display-XXXXXX";
  ASSERT_NE(::mkdtemp(made.data()), nullptr);
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" WRENLOOP_BINARY
                              "' --headless --frames 30 --seed 3 --data-dir '" +
                              made + "' > /dev/null 2>&1";
  // A wait status of 0 means both a normal exit and code 0, so it needs no decoding.
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::filesystem::remove_all(made);
}

}  // namespace
}  // namespace wl
