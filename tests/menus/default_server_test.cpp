/*
 * Checks how a web page's protocol and host become the game server's address, and what the desktop
 * uses instead.
 */
#include "menus/default_server.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

TEST(DefaultServerTest, APageJoinsTheServerOnItsOwnHostAtTheGamesPort) {
  struct Case {
    const char* protocol;
    const char* host;
    const char* expected;
  };
  const Case cases[] = {
      {"http:", "play.example.org", "ws://play.example.org:7400"},
      {"https:", "play.example.org", "wss://play.example.org:7400"},  // an https page opens no ws://
      {"http:", "192.168.1.20", "ws://192.168.1.20:7400"},
      {"http:", "[::1]", "ws://[::1]:7400"},
      {"http:", "::1", "ws://[::1]:7400"},
      {"file:", "", "ws://127.0.0.1:7400"},  // a page opened from a file has no host
      {"http:", "evil/x?y", "ws://127.0.0.1:7400"},
  };
  // A bare IPv6 host gains brackets, since its colons would run into the port. An empty or
  // malformed host yields the first argument unchanged.
  for (const Case& c : cases) {
    EXPECT_EQ(OnlineServerForPage("ws://127.0.0.1:7400", c.protocol, c.host), c.expected) << c.protocol << c.host;
  }
}

TEST(DefaultServerTest, TheDesktopJoinsTheServerOnThisMachine) {
  EXPECT_EQ(DefaultOnlineServer(), "ws://127.0.0.1:7400");
}

}  // namespace
}  // namespace wl
