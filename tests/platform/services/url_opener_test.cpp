/*
 * Checks which addresses the opener lets through and exactly what it hands to the launcher. The
 * fixture installs a launcher that records argument lists instead of starting a program, so a test
 * can compare the arguments or see that nothing was sent. Refusals are observed through the log's
 * running warning count, and the case with no launcher through a log listener.
 */
#include "platform/services/url_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"

namespace wl {
namespace {

struct RecordingLauncher : UrlOpener::Launcher {
  std::vector<std::vector<std::string>> launched;
  bool Launch(const std::vector<std::string>& argv) override {
    launched.push_back(argv);
    return true;
  }
};

class UrlOpenerTest : public ::testing::Test {
 protected:
  UrlOpenerTest() { UrlOpener::SetLauncher(&launcher); }
  // The destructor body runs before the members are destroyed, so the opener lets go of the
  // launcher while it still exists, and no later test inherits the pointer.
  ~UrlOpenerTest() override { UrlOpener::SetLauncher(nullptr); }
  RecordingLauncher launcher;
};

TEST_F(UrlOpenerTest, APlainWebAddressGoesToTheDesktopOpenerAsOneArgument) {
  const std::string url = "https://wrenloop.example/privacy?lang=en#top";
  EXPECT_TRUE(UrlOpener::Open(url));
  // An upper-case scheme is accepted too, and the address must reach the opener with its case
  // unchanged.
  EXPECT_TRUE(UrlOpener::Open("HTTP://wrenloop.example/terms"));
  ASSERT_EQ(launcher.launched.size(), 2u);
  EXPECT_EQ(launcher.launched[0], (std::vector<std::string>{"xdg-open", url}));
  EXPECT_EQ(launcher.launched[1], (std::vector<std::string>{"xdg-open", "HTTP://wrenloop.example/terms"}));
}

TEST_F(UrlOpenerTest, EverythingButAPlainWebAddressIsRefusedAndLogged) {
  // The explicit length 22 keeps the zero byte inside the string: 20 characters of address, the
  // zero byte and the x. Without it the string would stop before the zero byte and be an ordinary
  // address.
  const std::string refused[] = {
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "mailto:someone@example.com",
      "ftp://example.com/",
      "https://",
      "https:///no-host",
      "wrenloop.example/no-scheme",
      " https://example.com",
      "https://example.com/a b",
      "https://example.com/$(reboot)",
      "https://example.com/`id`",
      "https://example.com/;rm",
      "https://example.com/a|b",
      "https://example.com/a&b",
      "https://example.com/<x>",
      "https://example.com/'q'",
      "https://example.com/\"q\"",
      "https://example.com/a\\b",
      "https://example.com/*",
      "https://example.com/\n--help",
      "https://example.com/\t",
      std::string("https://example.com/\0x", 22),
      "https://example.com/\x7f",
      "https://ex\xc3\xa4mple.com/",
  };
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    const int warnings = Log::WarningCount();
    EXPECT_FALSE(UrlOpener::IsAllowed(url));
    EXPECT_FALSE(UrlOpener::Open(url));
    // One warning for both calls together: asking IsAllowed and then Open about the same address
    // must not log twice.
    EXPECT_EQ(Log::WarningCount(), warnings + 1);
  }
  EXPECT_TRUE(launcher.launched.empty());
}

TEST_F(UrlOpenerTest, WithoutALauncherAnAddressIsOnlyLogged) {
  UrlOpener::SetLauncher(nullptr);
  std::vector<std::string> lines;
  const int id = Log::AddListener([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  EXPECT_FALSE(UrlOpener::Open("https://wrenloop.example/"));
  // The listener holds a reference to lines, so it has to go before lines leaves scope.
  Log::RemoveListener(id);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("https://wrenloop.example/"), std::string::npos);
  EXPECT_TRUE(launcher.launched.empty());
}

}  // namespace
}  // namespace wl
