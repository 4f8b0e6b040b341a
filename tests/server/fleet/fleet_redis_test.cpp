// The fleet on a real Redis: two wrenloop-server processes on a redis-server of the test's own,
// a client placed by the lobby, a server killed, a Redis stopped; what the registry and the
// leaderboards hold after each.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "online/client/lobby_query.h"
#include "online/client/message_link.h"
#include "server/fleet/fleet.h"
#include "server/fleet/fleet_test_support.h"
#include "server/load_client.h"
#include "server/server_test_support.h"
#include "support/platform_limits.h"

namespace wl::server {
namespace {

using testing::RedisProcess;
using testing::ServerProcess;

constexpr int kRounds = 30000;  // of about a millisecond each: generous on a loaded machine

class FleetRedisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_PROCESSES();
#if !WRENLOOP_HAS_REDIS
    GTEST_SKIP() << "built without hiredis";
#endif
    const std::string program = testing::FindRedisServer();
    if (program.empty()) GTEST_SKIP() << "redis-server is not installed (scripts/setup.sh installs it)";
    folder_ =
        ::testing::TempDir() + "wrenloop_fleet_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder_);
    redis_ = std::make_unique<RedisProcess>(program, folder_ + "/redis");
    ASSERT_TRUE(redis_->Start()) << "redis-server did not answer on port " << redis_->port();
    for (const char* name : {"a", "b"}) {
      servers_.push_back(std::make_unique<ServerProcess>(redis_->url(), folder_ + "/" + name));
      ASSERT_NE(servers_.back()->WaitForPort(), 0) << "server " << name << " did not start";
    }
    ASSERT_TRUE(Until([&] { return redis_->Keys("wl:arena:*").size() == 2; })) << "both arenas listed";
    for (auto& server : servers_) ASSERT_TRUE(server->WaitForLine("arenas listed 2,")) << "each lobby has read both";
  }

  void TearDown() override {
    servers_.clear();
    if (redis_) redis_->Stop();
  }

  bool Until(
      const std::function<bool()>& done, const std::function<void()>& round = [] {}) {
    return PollUntil(round, done, kRounds);
  }

  // Asks the lobby at `url` where to play.
  protocol::LobbyAnswer Place(const std::string& url) {
    protocol::LobbyAsk ask;
    ask.name = "asker";
    LobbyQuery query(MakeWebSocketLink(url), ask);
    EXPECT_TRUE(Until([&] { return query.phase() != LobbyQuery::Phase::Asking; }, [&] { query.Poll(); }));
    EXPECT_EQ(query.phase(), LobbyQuery::Phase::Answered) << query.failure();
    return query.answer();
  }

  ServerProcess& ServerAt(const std::string& address) {
    for (auto& server : servers_) {
      if (server->url() == address) return *server;
    }
    ADD_FAILURE() << "no server at " << address;
    return *servers_[0];
  }

  // A client placed at `address` that plays until it is welcomed and has seen the arena move.
  std::unique_ptr<LoadClient> Play(const std::string& address, const std::string& name) {
    LoadClientOptions options;
    options.name = name;
    auto client = std::make_unique<LoadClient>(address + "/", options);
    EXPECT_TRUE(Until([&] { return client->counts().snapshots >= 5 || client->closed(); },
                      [&] { client->Poll(SteadySeconds()); }))
        << name << " never played at " << address;
    return client;
  }

  // Its run ends: it leaves, and its snake dies into food.
  void EndRun(LoadClient& client) {
    client.Leave();
    Until([&] { return client.closed(); }, [&] { client.Poll(SteadySeconds()); });
  }

  // The run ids written for `name`.
  size_t RunsOf(const std::string& name) {
    const std::vector<std::string> runs = redis_->Keys("wl:run:*");
    return static_cast<size_t>(std::count_if(runs.begin(), runs.end(), [&](const std::string& key) {
      return redis_->Ask({"GET", key}) == name;
    }));
  }

  bool OnBoards(const std::string& name) {
    return !redis_->Ask({"ZSCORE", "wl:lb:all", name}).empty() &&
           !redis_->Ask({"ZSCORE", "wl:lb:day:" + Fleet::Today(), name}).empty();
  }

  std::string folder_;
  std::unique_ptr<RedisProcess> redis_;
  std::vector<std::unique_ptr<ServerProcess>> servers_;
};

TEST_F(FleetRedisTest, AKilledServerLeavesTheRegistryItsClientIsPlacedAgainAndTheRunLandsOnce) {
  const protocol::LobbyAnswer first = Place(servers_[0]->url());
  ASSERT_EQ(first.outcome, protocol::PlaceOutcome::Placed);
  ASSERT_EQ(first.lobbies.size(), 1u) << "the other server's lobby is named for later";
  std::unique_ptr<LoadClient> client = Play(first.address, "placed first");
  ASSERT_TRUE(client->welcomed());

  ServerProcess& lost = ServerAt(first.address);
  ServerProcess& other = &lost == servers_[0].get() ? *servers_[1] : *servers_[0];
  // Every entry has a time to live of at most the two seconds the servers were given.
  const long long ttl = std::atoll(redis_->Ask({"PTTL", "wl:arena:" + other.id() + "-0"}).c_str());
  EXPECT_GT(ttl, 0);
  EXPECT_LE(ttl, 2000);

  lost.Kill();
  EXPECT_TRUE(Until([&] { return client->closed(); }, [&] { client->Poll(SteadySeconds()); }))
      << "the client hears its server is gone";
  EXPECT_TRUE(Until([&] {
    return redis_->Ask({"EXISTS", "wl:arena:" + lost.id() + "-0"}) == "0";
  })) << "the killed server's entry expires";
  EXPECT_EQ(redis_->Keys("wl:arena:*"), std::vector<std::string>{"wl:arena:" + other.id() + "-0"});

  // Through the lobby the first answer named, into the arena left.
  const protocol::LobbyAnswer again = Place(first.lobbies[0]);
  ASSERT_EQ(again.outcome, protocol::PlaceOutcome::Placed);
  EXPECT_EQ(again.address, other.url());
  std::unique_ptr<LoadClient> back = Play(again.address, "placed again");
  ASSERT_TRUE(back->welcomed());
  EndRun(*back);
  EXPECT_TRUE(Until([&] { return OnBoards("placed again"); })) << "the run reaches both boards";
  EXPECT_TRUE(other.WaitForLine("runs waiting 0,")) << "nothing of it left to write";
  EXPECT_EQ(RunsOf("placed again"), 1u);
  EXPECT_EQ(RunsOf("placed first"), 0u) << "a run its killed server never wrote";
}

TEST_F(FleetRedisTest, WithRedisStoppedArenasPlayOnTheLobbyPlacesAndTheRunLandsOnceWhenItIsBack) {
  const protocol::LobbyAnswer first = Place(servers_[0]->url());
  ASSERT_EQ(first.outcome, protocol::PlaceOutcome::Placed);
  std::unique_ptr<LoadClient> client = Play(first.address, "waits for redis");
  ASSERT_TRUE(client->welcomed());
  ServerProcess& host = ServerAt(first.address);

  redis_->Stop();
  EXPECT_TRUE(host.WaitForLine("fleet: redis down")) << "the server notices";
  EndRun(*client);
  EXPECT_TRUE(host.WaitForLine("runs waiting 1,")) << "the run waits in the queue";
  // Play goes on: the lobby places from the registry it last read, and the arena plays.
  const protocol::LobbyAnswer during = Place(servers_[1]->url());
  ASSERT_EQ(during.outcome, protocol::PlaceOutcome::Placed);
  std::unique_ptr<LoadClient> meanwhile = Play(during.address, "plays meanwhile");
  EXPECT_TRUE(meanwhile->welcomed());
  EXPECT_GE(meanwhile->counts().snapshots, 5u);
  // Redis stays away ten seconds in all, many retries' worth, while the client plays on.
  const auto back = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < back) {
    meanwhile->Poll(SteadySeconds());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

  ASSERT_TRUE(redis_->Start());  // empty, on the same port
  const auto playing = [&] { meanwhile->Poll(SteadySeconds()); };
  EXPECT_TRUE(Until([&] { return OnBoards("waits for redis"); }, playing)) << "the queue drains";
  // (A client playing on may die meanwhile: its run is written too, under its own name.)
  EXPECT_TRUE(host.WaitForLine("runs waiting 0,"));
  EXPECT_EQ(RunsOf("waits for redis"), 1u);
  EXPECT_TRUE(Until([&] { return redis_->Keys("wl:arena:*").size() == 2; }, playing)) << "both servers listed again";
  EXPECT_TRUE(meanwhile->welcomed() && !meanwhile->closed()) << "the arena played through";
}

}  // namespace
}  // namespace wl::server
