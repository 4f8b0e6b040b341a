// Stored and typed text reaches the log; it must not reach a terminal as escape sequences nor
// forge lines of its own.
#include "platform/core/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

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
  std::string dir = ::testing::TempDir() + "wl_log_XXXXXX";
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  const std::string path = dir + "/wrenloop.log";
  std::vector<std::string> heard;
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
  ASSERT_TRUE(Log::OpenFile(path));
  constexpr int kThreads = 4;
  constexpr int kLines = 500;
  std::vector<std::vector<std::string>> heard(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&heard, t] {
      std::vector<std::string>& mine = heard[static_cast<size_t>(t)];
      const int id = Log::AddListener([&mine](LogLevel, std::string_view line) { mine.emplace_back(line); });
      for (int i = 0; i < kLines; ++i) Log::DebugLine("match " + std::to_string(t) + " line " + std::to_string(i));
      Log::RemoveListener(id);
    });
  }
  for (std::thread& t : threads) t.join();
  Log::CloseFile();

  for (int t = 0; t < kThreads; ++t) {
    const std::vector<std::string>& mine = heard[static_cast<size_t>(t)];
    ASSERT_EQ(mine.size(), static_cast<size_t>(kLines)) << "thread " << t;
    for (int i = 0; i < kLines; ++i) {
      EXPECT_EQ(mine[static_cast<size_t>(i)], "match " + std::to_string(t) + " line " + std::to_string(i));
    }
  }
  std::ifstream in(path);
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

}  // namespace
}  // namespace wl
