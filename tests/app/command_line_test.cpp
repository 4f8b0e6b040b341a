/*
 * Checks the command line at two levels. The first tests call ParseCommandLine() directly: an
 * empty error means the options can be used, a filled one gives the reason for the refusal, and
 * UsageText() has to name the options it is searched for. The later tests start the built program
 * through a shell and judge it by its exit status and by the summary line it prints on standard
 * output.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/command_line.h"
#include "support/platform_limits.h"

namespace wl {
namespace {

TEST(CommandLineTest, ParsesTheHeadlessRun) {
  // The seed is 2^64 - 1, the largest value 64 unsigned bits hold, so it has to be read without
  // passing through a signed or narrower type. The rejection test has the other side:
  // 99999999999999999999 does not fit.
  ParseResult r =
      ParseCommandLine({"--headless", "--frames", "120", "--seed", "18446744073709551615", "--data-dir", "/tmp/x"});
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

TEST(CommandLineTest, DuelStartsADuelAndIsListedByHelp) {
  ParseResult r = ParseCommandLine({"--headless", "--duel", "--autoplay"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.duel);
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_FALSE(ParseCommandLine({"--headless"}).options.duel);
  EXPECT_NE(UsageText().find("--duel"), std::string::npos);
  EXPECT_NE(UsageText().find("duel-won"), std::string::npos);
  EXPECT_NE(ParseCommandLine({"--duel", "--screenshot", "x.png"}).error, "") << "a screenshot opens its screen by name";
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

TEST(CommandLineTest, BotsSetsTheComputerPopulationAndIsListedByHelp) {
  ParseResult r = ParseCommandLine({"--headless", "--bots", "3000", "--frames", "600"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.bots, 3000);
  // One is the lowest count accepted; 0 and 20001 are refused in the rejection test. Without the
  // option `bots` stays empty, which is not the same as zero.
  EXPECT_EQ(ParseCommandLine({"--bots", "1"}).options.bots, 1);
  EXPECT_FALSE(ParseCommandLine({"--headless"}).options.bots.has_value());
  EXPECT_NE(UsageText().find("--bots N"), std::string::npos);
}

// A run that starts on a named screen, and a phone's insets for a window or a screenshot.
TEST(CommandLineTest, OpenNamesAScreenAndSafeAreaGivesFourInsets) {
  // The insets run clockwise from the top: 141 top, 0 right, 102 bottom, 12 left. Zero is
  // accepted, a negative number is not.
  ParseResult r = ParseCommandLine({"--open", "menu-gear", "--safe-area", "141,0,102,12"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.open, "menu-gear");
  ASSERT_TRUE(r.options.safeArea.has_value());
  EXPECT_EQ(*r.options.safeArea, (SafeInsets{141, 0, 102, 12}));
  EXPECT_FALSE(ParseCommandLine({"--headless"}).options.safeArea.has_value());
  EXPECT_NE(UsageText().find("--safe-area T,R,B,L"), std::string::npos);
}

TEST(CommandLineTest, RejectsBadInputWithAReason) {
  // Each row breaks a rule: an unknown option, a value missing or empty, a sign or letters in a
  // number, a number out of range, the wrong count of insets, or options that do not go together
  // or cannot stand alone.
  const std::vector<std::vector<std::string>> bad = {{"--bogus"},
                                                     {"--frames"},
                                                     {"--frames", "-1"},
                                                     {"--frames", "12x"},
                                                     {"--frames", ""},
                                                     {"--seed", "-3"},
                                                     {"--seed", "99999999999999999999"},
                                                     {"--data-dir", ""},
                                                     {"--data-dir"},
                                                     {"--screenshot", "x.png", "--screen", "nowhere"},
                                                     {"--screen", "menu"},
                                                     {"--bots"},
                                                     {"--bots", "0"},
                                                     {"--bots", "-5"},
                                                     {"--bots", "20001"},
                                                     {"--bots", "3e3"},
                                                     {"--bots", ""},
                                                     {"--open", "nowhere"},
                                                     {"--open", "menu", "--screenshot", "x.png"},
                                                     {"--safe-area", "1,2,3"},
                                                     {"--safe-area", "1,2,3,4,5"},
                                                     {"--safe-area", "a,b,c,d"},
                                                     {"--safe-area", "0,-1,0,0"},
                                                     {"--safe-area", "0,0,0,2001"}};
  for (const auto& args : bad) { EXPECT_NE(ParseCommandLine(args).error, "") << args[0]; }
}

std::string Binary() { return WRENLOOP_BINARY; }

TEST(WrenloopProgramTest, HeadlessRunExitsZeroAndBadOptionExitsTwo) {
  SKIP_WITHOUT_PROCESSES();
  std::string dir = ::testing::TempDir() + "wrenloop_cli";
  std::string run = Binary() + " --headless --frames 30 --seed 3 --data-dir '" + dir + "' >/dev/null 2>&1";
  // system() gives back a wait status, not an exit code. Zero means a normal exit with code 0, but
  // the 2 below has to be taken out with WEXITSTATUS, which is valid only after WIFEXITED.
  EXPECT_EQ(std::system(run.c_str()), 0);
  std::string bad = Binary() + " --frobnicate >/dev/null 2>&1";
  int status = std::system(bad.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

// A headless run with more bots than the default arena holds ends with the usual exit line,
// its arena as full as it can be after 20 s of waves.
TEST(WrenloopProgramTest, AHeadlessRunWithBotsFillsTheScaledArenaAndPrintsTheUsualLine) {
  SKIP_WITHOUT_PROCESSES();
  std::string dir = ::testing::TempDir() + "wrenloop_cli_bots";
  // 93 bots are three times the 31 snakes of the default arena, so the food is expected to grow
  // with them: 3 x 600 = 1800 pellets. 1200 frames are 20 s at 60 a second. Standard error is
  // dropped so that it cannot mix with the line read here.
  std::string run = Binary() + " --headless --bots 93 --frames 1200 --seed 3 --data-dir '" + dir + "' 2>/dev/null";
  FILE* out = popen(run.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string line;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) line += buffer;
  // The output is read to its end first; pclose() then waits for the program and returns its wait
  // status, 0 for a normal exit with code 0.
  ASSERT_EQ(pclose(out), 0);
  int frames = 0, alive = 0, pellets = 0, points = 0, deaths = 0;
  ASSERT_EQ(std::sscanf(line.c_str(), "frames %d, snakes alive %d, pellets %d, player points %d, player deaths %d",
                        &frames, &alive, &pellets, &points, &deaths),
            5)
      << line;
  EXPECT_EQ(frames, 1200);
  EXPECT_GT(alive, 31) << "more snakes than the default arena holds";
  EXPECT_LE(alive, 93);
  EXPECT_GT(pellets, 1800) << "the food field of three default arenas";
}

// The exit line of a headless duel run says how the duels went: their count by result, and
// how the last one ended, with its time and the player's points.
TEST(WrenloopProgramTest, AHeadlessDuelRunTellsHowTheDuelsEnded) {
  SKIP_WITHOUT_PROCESSES();
  std::string dir = ::testing::TempDir() + "wrenloop_cli_duel";
  // With --autoplay the player is steered for the whole 150 s, 9000 frames at 60 a second; at
  // least one duel has to end in that time.
  std::string run =
      Binary() + " --headless --duel --autoplay --frames 9000 --seed 3 --data-dir '" + dir + "' 2>/dev/null";
  FILE* out = popen(run.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string line;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) line += buffer;
  ASSERT_EQ(pclose(out), 0);
  // ", duels N (won W, tie-won T, lost L), last duel RESULT at S.S s with P points[, another in progress]"
  const size_t at = line.find(", duels ");
  ASSERT_NE(at, std::string::npos) << line;
  int duels = 0, won = 0, tieWon = 0, lost = 0, points = 0, read = 0;
  // %15s writes at most 15 characters and the terminator, which fills exactly these 16.
  char result[16] = {};
  float seconds = 0.0f;
  // %n stores how many characters were read so far but is not counted in the return value, so
  // seven is the full score for eight targets. `read` is counted from `at`, not from the start of
  // the line.
  ASSERT_EQ(std::sscanf(line.c_str() + at,
                        ", duels %d (won %d, tie-won %d, lost %d), last duel %15s at %f s with %d points%n", &duels,
                        &won, &tieWon, &lost, result, &seconds, &points, &read),
            7)
      << line;
  EXPECT_GE(duels, 1);
  EXPECT_EQ(duels, won + tieWon + lost);
  EXPECT_TRUE(std::string(result) == "won" || std::string(result) == "tie-won" || std::string(result) == "lost")
      << result;
  EXPECT_GT(seconds, 0.0f);
  EXPECT_GE(points, 0);
  // What follows the word "points" must be the end of the line or the note on a duel still
  // running, so extra text fails the test.
  const std::string rest = line.substr(at + static_cast<size_t>(read));
  EXPECT_TRUE(rest == "\n" || rest == ", another in progress\n") << rest;
}

}  // namespace
}  // namespace wl
