// Stored and typed text reaches the log; it must not reach a terminal as escape sequences nor
// forge lines of its own.
#include "platform/core/log.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/platform_limits.h"

namespace wl {
namespace {

TEST(LogTest, ControlCharactersAreEscapedInTheFileAndForListeners) {
  // The X's are filled in by mkdtemp in place, which is why it gets the string's own buffer.
  std::string dir = ::testing::TempDir() + "wl_log_XXXXXX";
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  const std::string path = dir + "/wrenloop.log";
  std::vector<std::string> heard;
  // The listener takes the level as a separate argument, so its line has no "[info] " in front,
  // unlike the file's.
  const int id = Log::AddListener([&](LogLevel, std::string_view line) { heard.emplace_back(line); });
  ASSERT_TRUE(Log::OpenFile(path));
  // A name as it could be stored: a colour escape, a forged line, a bell, a C1 CSI in UTF-8 and
  // as a lone byte, a DEL; then well-formed text that must stay as it is.
  Log::Info(
      "Name \x1b[31mred\n[error] forged\r\a\xc2\x9b"
      "2J\x9b\x7f"
      " end Zo\xc3\xab \xf0\x9f\x90\x8d\t\\x41");
  Log::CloseFile();
  Log::RemoveListener(id);

  // Read as binary, so that the bytes compared are exactly those written.
  std::ifstream in(path, std::ios::binary);
  const std::string file(std::istreambuf_iterator<char>(in), {});
  const std::string expected =
      "Name \\x1b[31mred\\n[error] forged\\r\\x07\\xc2\\x9b2J\\x9b\\x7f end Zo\xc3\xab \xf0\x9f\x90\x8d\\t\\x41";
  EXPECT_EQ(file, "[info] " + expected + "\n");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], expected);
  std::filesystem::remove_all(dir);
}

// Matches on four threads log at once: the file gets every line whole, and each thread's
// listener hears its own thread's lines and no other's.
TEST(LogThreadTest, EveryThreadsLinesReachTheFileWholeAndOnlyItsOwnListener) {
  SKIP_WITHOUT_THREADS();
  std::string dir = ::testing::TempDir() + "wl_log_XXXXXX";
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  const std::string path = dir + "/wrenloop.log";
  Log::SetFileLevel(LogLevel::Debug);  // a game run before may have left it higher
  ASSERT_TRUE(Log::OpenFile(path));
  constexpr int kThreads = 4;
  constexpr int kLines = 500;
  // Sized before the threads start and never resized, so each thread's reference stays valid; each
  // writes only its own entry and needs no lock.
  std::vector<std::vector<std::string>> heard(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop goes on changing it while the threads run.
    threads.emplace_back([&heard, t] {
      std::vector<std::string>& mine = heard[static_cast<size_t>(t)];
      const int id = Log::AddListener([&mine](LogLevel, std::string_view line) { mine.emplace_back(line); });
      for (int i = 0; i < kLines; ++i) Log::DebugLine("match " + std::to_string(t) + " line " + std::to_string(i));
      Log::RemoveListener(id);
    });
  }
  // All writers must be done before the file is closed and before their lists are read here.
  for (std::thread& t : threads) t.join();
  Log::CloseFile();

  for (int t = 0; t < kThreads; ++t) {
    const std::vector<std::string>& mine = heard[static_cast<size_t>(t)];
    // An exact count catches both a lost line and one heard from another thread.
    ASSERT_EQ(mine.size(), static_cast<size_t>(kLines)) << "thread " << t;
    for (int i = 0; i < kLines; ++i) {
      EXPECT_EQ(mine[static_cast<size_t>(i)], "match " + std::to_string(t) + " line " + std::to_string(i));
    }
  }
  std::ifstream in(path);
  // The line number due next from each thread. Threads may interleave in the file in any way, but
  // each one's own numbers must run 0, 1, 2 and so on.
  std::vector<int> next(kThreads, 0);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    int t = -1;
    int i = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "[debug] match %d line %d", &t, &i), 2) << line;
    ASSERT_TRUE(t >= 0 && t < kThreads) << line;
    EXPECT_EQ(i, next[static_cast<size_t>(t)]++) << "each thread's lines in order";
    ++lines;
  }
  EXPECT_EQ(lines, kThreads * kLines);
  std::filesystem::remove_all(dir);
}

// Gives the whole file as raw bytes, or an empty string if it cannot be opened.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Gives each test a new directory. The open file and the levels belong to the whole process, so
// TearDown closes the file before removing its directory and sets the levels again for the next
// test.
class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ::testing::TempDir() + "wl_logfile_XXXXXX";
    ASSERT_NE(::mkdtemp(dir_.data()), nullptr);
    path = dir_ + "/wrenloop.log";
  }
  void TearDown() override {
    Log::CloseFile();
    Log::SetStderrLevel(LogLevel::Info);
    Log::SetFileLevel(LogLevel::Debug);
    std::filesystem::remove_all(dir_);
  }
  // A cap of 1000 bytes is passed within a few lines, and asking for no free space keeps the
  // host's disk out of the result.
  static constexpr LogFileLimits kSmall{.maxBytes = 1000, .keepFreeBytes = 0};
  std::string path;

 private:
  std::string dir_;
};

TEST_F(LogFileTest, PastItsCapTheFileBecomesTheOnePreviousFileAndAFreshOneStarts) {
  ASSERT_TRUE(Log::OpenFile(path, kSmall));
  // Each line takes 54 or 55 bytes with its "[info] " and newline, so about 18 fit under the cap
  // and 100 lines fill the file several times over.
  for (int i = 0; i < 100; ++i) Log::Info("line " + std::to_string(i) + std::string(40, '.'));
  Log::CloseFile();
  const std::string current = ReadFile(path);
  const std::string previous = ReadFile(LogFile::PreviousPath(path));
  EXPECT_LE(current.size(), 1000u);
  EXPECT_LE(previous.size(), 1000u);
  EXPECT_GT(previous.size(), 900u) << "a file is moved aside only when the next line would not fit";
  EXPECT_NE(current.find("[info] line 99."), std::string::npos) << "the newest line is in the current file";
  EXPECT_EQ(current.find("[info] line 0."), std::string::npos);
  EXPECT_EQ(previous.back(), '\n');
  EXPECT_FALSE(std::filesystem::exists(path + ".2")) << "one previous file, no more";
}

TEST_F(LogFileTest, AFileOverItsCapAtTheStartIsMovedAsideOrDroppedWhenFarOver) {
  struct Case {
    size_t bytes;
    bool kept;
  };
  // Against a cap of 1000, a leftover of 1500 bytes becomes the previous file, while one of 50,000
  // is deleted.
  for (const Case c : {Case{1500, true}, Case{50'000, false}}) {
    // Clears what the case before left, or the check for a previous file would find the wrong one.
    std::filesystem::remove(LogFile::PreviousPath(path));
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the log opens the file.
    std::ofstream(path, std::ios::binary) << std::string(c.bytes, 'x');
    ASSERT_TRUE(Log::OpenFile(path, kSmall));
    Log::Info("fresh");
    Log::CloseFile();
    EXPECT_EQ(ReadFile(path), "[info] fresh\n") << c.bytes;
    EXPECT_EQ(std::filesystem::exists(LogFile::PreviousPath(path)), c.kept) << c.bytes;
  }
}

TEST_F(LogFileTest, ADiskWithoutRoomToSpareForTheSavesGetsNoLogFile) {
  // No disk has INT64_MAX bytes free, so this asks for room that cannot be had.
  EXPECT_FALSE(Log::OpenFile(path, {.maxBytes = 1000, .keepFreeBytes = INT64_MAX}));
  Log::Info("still logged elsewhere");
  // The file exists but stays empty; file_size would throw if it were absent.
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

// A file that cannot grow (the disk is full; here the process's file size limit): the line the
// write could not finish is taken back, one notice says the file stops, and the log goes on.
TEST_F(LogFileTest, AFailedWriteStopsTheFileWithOneNoticeAndTakesBackItsHalfLine) {
#if GTEST_HAS_DEATH_TEST
  // Runs in the child process that EXPECT_EXIT starts: the size limit and the ignored signal would
  // otherwise stay in force for the tests that follow.
  const auto fillPastTheLimit = [this] {
    Log::SetStderrLevel(LogLevel::Error);  // the limit holds for the captured stderr too
    // Writing past the limit raises SIGXFSZ, which ends the process by default; ignored, it leaves
    // the write to fail with an error.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The cap of 1 MiB lies far above the 4096-byte limit, so the write fails before the file
    // would be moved aside. Code 2 tells a failed open from a failed check.
    if (!Log::OpenFile(path, {.maxBytes = 1 << 20, .keepFreeBytes = 0})) std::_Exit(2);
    const int warnings = Log::WarningCount();
    for (int i = 0; i < 200; ++i) Log::Info("line " + std::to_string(i) + std::string(90, '.'));
    const std::string kept = ReadFile(path);
    // 4096 is no multiple of the line length, so a newline at the end shows that the half line was
    // taken back.
    const bool whole = !kept.empty() && kept.back() == '\n' && kept.size() <= 4096;
    // Exactly one more warning, although many of the 200 lines come after the failure.
    std::_Exit(whole && Log::WarningCount() == warnings + 1 ? 0 : 1);
  };
  EXPECT_EXIT(fillPastTheLimit(), ::testing::ExitedWithCode(0), "The log file stops here: a write failed");
#else
  GTEST_SKIP() << "the file size limit is tried in another process, which this platform cannot start";
#endif
}

TEST_F(LogFileTest, DebugLinesNeverReachStderrAndReachTheFileOnlyWhenItKeepsThem) {
  SKIP_WITHOUT_CAPTURED_STDERR();
  ASSERT_TRUE(Log::OpenFile(path, kSmall));
  // Set as low as it goes, to show that debug lines stay off stderr even then.
  Log::SetStderrLevel(LogLevel::Debug);
  ::testing::internal::CaptureStderr();
  Log::SetFileLevel(LogLevel::Info);
  Log::DebugLine("MaskScript-Else called");
  Log::Info("kept");
  Log::SetFileLevel(LogLevel::Debug);
  Log::DebugLine("banner shown.....");
  const std::string terminal = ::testing::internal::GetCapturedStderr();
  Log::CloseFile();
  EXPECT_EQ(terminal, "[info] kept\n");
  // The first debug line came while the file kept only Info and above, and raising the detail
  // later does not bring it back.
  EXPECT_EQ(ReadFile(path), "[info] kept\n[debug] banner shown.....\n");
}

TEST(LogTest, AVeryLongMessageIsCutForEveryOutputOnACharacter) {
  std::vector<std::string> heard;
  const int id = Log::AddListener([&](LogLevel, std::string_view line) { heard.emplace_back(line); });
  std::string name;
  for (int i = 0; i < 100'000; ++i) name += "\xc3\xab";  // ë, two bytes each
  Log::Info("Signed in as " + name);
  Log::RemoveListener(id);
  ASSERT_EQ(heard.size(), 1u);
  const std::string& line = heard[0];
  // The 40 bytes leave room for the ellipsis and the note about the full length.
  EXPECT_LE(line.size(), Log::kLongestLine + 40);
  // 13 bytes of "Signed in as " and 200,000 of name make 200,013. A whole ë right before the
  // ellipsis shows that the cut did not split a character.
  EXPECT_NE(line.find("\xc3\xab\u2026 (200013 bytes in all)"), std::string::npos) << line.substr(line.size() - 40);
}

}  // namespace
}  // namespace wl
