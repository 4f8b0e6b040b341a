// What --redis and the fleet's options take, and what they refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/fleet/redis_link.h"
#include "server/game_server.h"
#include "server/server_options.h"

namespace wl::server {
namespace {

#if WRENLOOP_HAS_REDIS
TEST(FleetOptionsTest, ARedisAddressIsAHostAndAPortAndNeverCarriesAPassword) {
  struct Case {
    const char* url;
    bool ok;
    const char* host;
    uint16_t port;
  };
  for (const Case& c :
       {Case{"redis://10.0.0.10:6379", true, "10.0.0.10", 6379},
        Case{"redis://cache.example.org:7000/", true, "cache.example.org", 7000},
        Case{"redis://[::1]:6380", true, "::1", 6380}, Case{"redis://:secret@10.0.0.1:6379", false, "", 0},
        Case{"redis://user:secret@host:6379", false, "", 0}, Case{"redis://host", false, "", 0},
        Case{"redis://host:0", false, "", 0}, Case{"redis://host:99999", false, "", 0},
        Case{"redis://host:6379/0", false, "", 0}, Case{"http://host:6379", false, "", 0}}) {
    RedisAddress address;
    std::string error;
    EXPECT_EQ(ParseRedisUrl(c.url, address, error), c.ok) << c.url;
    if (c.ok) {
      EXPECT_EQ(address.host, c.host) << c.url;
      EXPECT_EQ(address.port, c.port) << c.url;
    } else {
      EXPECT_NE(error.find("WRENLOOP_REDIS_PASSWORD"), std::string::npos) << "the error says where the password goes";
    }
  }
}
#endif

TEST(FleetOptionsTest, TheServerTakesTheFleetsOptionsAndKeepsTheHeartbeatWithinTheTimeToLive) {
  ServerCommandLine c;
  std::string error;
  ASSERT_TRUE(
      ParseServerCommandLine({"--redis", "redis://127.0.0.1:6379", "--public-address", "wss://a.example.org:7400",
                              "--registry-ttl", "3", "--heartbeat", "1.5", "--redis-password-file", "/etc/pw"},
                             c, error))
      << error;
  EXPECT_EQ(c.server.fleet.redisUrl, "redis://127.0.0.1:6379");
  EXPECT_EQ(c.server.fleet.publicAddress, "wss://a.example.org:7400");
  EXPECT_EQ(c.server.fleet.ttlSeconds, 3.0);
  EXPECT_EQ(c.server.fleet.heartbeatSeconds, 1.5);
  EXPECT_EQ(c.redisPasswordFile, "/etc/pw");
  EXPECT_TRUE(c.server.fleet.redisPassword.empty()) << "never from the command line";
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--registry-ttl", "2", "--heartbeat", "1.5"},
                                              {"--public-address", "10.0.0.1:7400"},
                                              {"--redis", "10.0.0.1:6379"},
                                              {"--registry-ttl", "0"},
                                              {"--heartbeat", "-1"}}) {
    ServerCommandLine out;
    EXPECT_FALSE(ParseServerCommandLine(bad, out, error)) << bad[0] << " " << bad[1];
  }
}

TEST(FleetOptionsTest, AServerIsNamedByItsPublicHostAndPortSoARestartIsTheSameEntry) {
  EXPECT_EQ(ServerIdOf("ws://10.0.0.2:7400"), "10.0.0.2:7400");
  EXPECT_EQ(ServerIdOf("wss://arena-1.example.org:7400/"), "arena-1.example.org:7400");
  GameServerOptions o;
  EXPECT_EQ(DefaultPublicAddress(o, 7400), "ws://127.0.0.1:7400") << "listening everywhere: loopback";
  o.address = "10.0.0.3";
  o.certificateFile = "cert.pem";
  EXPECT_EQ(DefaultPublicAddress(o, 7401), "wss://10.0.0.3:7401");
  o.address = "::1";
  EXPECT_EQ(DefaultPublicAddress(o, 7402), "wss://[::1]:7402");
  EXPECT_EQ(ServerIdOf(DefaultPublicAddress(o, 7402)), "[::1]:7402");
}

}  // namespace
}  // namespace wl::server
