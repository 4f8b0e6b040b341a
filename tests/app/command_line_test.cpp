#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "app/command_line.h"
#include "support/platform_limits.h"

namespace wl {
namespace {

TEST(CommandLineTest, ParsesTheHeadlessRun) {
  ParseResult r = ParseCommandLine({"--headless", "--frames", "120", "--seed", "18446744073709551615", "--data-dir", "/tmp/x"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.seed, 18446744073709551615ull);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
}

TEST(CommandLineTest, TakesANamedScreenForTheScreenshot) {
  ParseResult r = ParseCommandLine({"--screen", "gameover", "--screenshot", "shot.png"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.screen, "gameover");
  EXPECT_NE(UsageText().find("gameover"), std::string::npos);
}

TEST(CommandLineTest, OfflineAndDebugAreSwitchesListedByHelp) {
  ParseResult r = ParseCommandLine({"--offline", "--debug"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.offline);
  EXPECT_TRUE(r.options.debug);
  EXPECT_FALSE(ParseCommandLine({}).options.offline);
  EXPECT_FALSE(ParseCommandLine({}).options.debug);
  EXPECT_NE(UsageText().find("--offline"), std::string::npos);
  EXPECT_NE(UsageText().find("--debug"), std::string::npos);
}

TEST(CommandLineTest, RejectsBadInputWithAReason) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"}, {"--frames"}, {"--frames", "-1"}, {"--frames", "12x"}, {"--frames", ""},
      {"--seed", "-3"}, {"--seed", "99999999999999999999"}, {"--data-dir", ""}, {"--data-dir"},
      {"--screenshot", "x.png", "--screen", "nowhere"}, {"--screen", "menu"}};
  for (const auto& args : bad) {
    EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
  }
}

std::string Binary() { return WRENLOOP_BINARY; }

TEST(WrenloopProgramTest, HeadlessRunExitsZeroAndBadOptionExitsTwo) {
  SKIP_WITHOUT_PROCESSES();
  std::string dir = ::testing::TempDir() + "wrenloop_cli";
  std::string run = Binary() + " --headless --frames 30 --seed 3 --data-dir '" + dir + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(run.c_str()), 0);
  std::string bad = Binary() + " --frobnicate >/dev/null 2>&1";
  int status = std::system(bad.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace wl
