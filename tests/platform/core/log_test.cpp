// Stored and typed text reaches the log; it must not reach a terminal as escape sequences nor
// forge lines of its own.
#include "platform/core/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace wl
