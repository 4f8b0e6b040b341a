/*
 * Checks ParseWebSocketUrl against two tables: addresses it must split into security flag, host,
 * port and target, and strings for which it must return an empty optional.
 */
#include "platform/net/websocket_url.h"

#include <gtest/gtest.h>

namespace wl::net {
namespace {

struct UrlCase {
  const char* url;
  bool secure;
  // Expected without the brackets of an IPv6 literal: "[::1]:9000" gives "::1".
  const char* host;
  // With no port in the address, 80 is expected for ws and 443 for wss.
  uint16_t port;
  const char* target;
};

TEST(WebSocketUrl, TakesApartTheAddressesAPlayerTypes) {
  const UrlCase cases[] = {
      {"ws://127.0.0.1:7450", false, "127.0.0.1", 7450, "/"},
      {"ws://localhost", false, "localhost", 80, "/"},
      {"wss://play.example.org", true, "play.example.org", 443, "/"},
      {"wss://play.example.org:8443/arena/2?name=x", true, "play.example.org", 8443, "/arena/2?name=x"},
      {"ws://[::1]:9000/", false, "::1", 9000, "/"},
      {"ws://[::1]", false, "::1", 80, "/"},
      {"ws://host?x=1", false, "host", 80, "/?x=1"},
  };
  for (const UrlCase& c : cases) {
    const std::optional<WebSocketUrl> url = ParseWebSocketUrl(c.url);
    // Must stop the test on failure, because the checks below dereference the optional.
    ASSERT_TRUE(url.has_value()) << c.url;
    EXPECT_EQ(url->secure, c.secure) << c.url;
    EXPECT_EQ(url->host, c.host) << c.url;
    EXPECT_EQ(url->port, c.port) << c.url;
    EXPECT_EQ(url->target, c.target) << c.url;
  }
}

TEST(WebSocketUrl, RefusesWhatIsNotAWebSocketAddress) {
  // Ports 0 and 65536 lie just outside the accepted ends.
  const char* refused[] = {"",
                           "http://127.0.0.1:80/",
                           "127.0.0.1:7450",
                           "ws://",
                           "ws://:7450",
                           "ws://host:",
                           "ws://host:0",
                           "ws://host:65536",
                           "ws://host:12ab",
                           "ws://host:-1",
                           "ws://[::1",
                           "ws://[::1]x",
                           "ws://[]:80",
                           "ws://user@host",
                           "ws://ho st",
                           "ws://host/\n"};
  for (const char* url : refused) EXPECT_FALSE(ParseWebSocketUrl(url).has_value()) << url;
}

}  // namespace
}  // namespace wl::net
