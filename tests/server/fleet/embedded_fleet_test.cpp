// One server alone is a whole online world: its lobby places clients in its own arena, says when
// it is full, and the runs that end there are on its leaderboard, kept in its data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "online/client/lobby_query.h"
#include "online/client/message_link.h"
#include "server/fleet/local_store.h"
#include "server/game_server.h"
#include "server/load_client.h"
#include "server/server_test_support.h"
#include "support/game_process.h"
#include "support/platform_limits.h"

namespace wl::server {
namespace {

class EmbeddedFleetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_THREADS();
    folder_ = ::testing::TempDir() + "wrenloop_embedded_fleet";
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    GameServerOptions o;
    o.address = "127.0.0.1";
    o.population = 10;
    o.maxPlayers = 1;
    o.maxPerAddress = 64;
    o.fleet.dataDir = folder_;
    o.fleet.heartbeatSeconds = 0.1;
    o.fleet.ttlSeconds = 1.0;
    server_ = std::make_unique<GameServer>(o);
    std::string error;
    ASSERT_TRUE(server_->Start(error)) << error;
    ASSERT_TRUE(Until([&] { return server_->Ready() && server_->FleetState().listed == 1; }));
  }
  void TearDown() override {
    client_.reset();
    if (server_) server_->Stop();
  }

  bool Until(const std::function<bool()>& done) {
    return PollUntil(
        [&] {
          server_->Poll(SteadySeconds());
          if (client_) client_->Poll(SteadySeconds());
        },
        done);
  }

  protocol::LobbyAnswer Ask(bool wantsScores, const std::string& name = "") {
    LobbyQuery query(MakeWebSocketLink(LoopbackUrl(server_->Port())), {protocol::kProtocolVersion, wantsScores, name});
    EXPECT_TRUE(Until([&] {
      query.Poll();
      return query.phase() != LobbyQuery::Phase::Asking;
    }));
    EXPECT_EQ(query.phase(), LobbyQuery::Phase::Answered) << query.failure();
    return query.answer();
  }

  std::string folder_;
  std::unique_ptr<GameServer> server_;
  std::unique_ptr<LoadClient> client_;
};

TEST_F(EmbeddedFleetTest, TheLobbyPlacesInItsOwnArenaSaysWhenFullAndItsBoardKeepsTheRun) {
  const protocol::LobbyAnswer placed = Ask(false);
  ASSERT_EQ(placed.outcome, protocol::PlaceOutcome::Placed);
  EXPECT_EQ(placed.address, "ws://127.0.0.1:" + std::to_string(server_->Port()));
  EXPECT_TRUE(placed.lobbies.empty());
  EXPECT_FALSE(placed.hasScores);

  LoadClientOptions options;
  options.name = "  Embedded\tZoe ";
  client_ = std::make_unique<LoadClient>(placed.address, options);
  ASSERT_TRUE(Until([&] { return client_->counts().snapshots >= 5 || client_->closed(); }));
  ASSERT_FALSE(client_->closed());
  // Its one place is taken (the registry is read a tenth of a second later).
  EXPECT_TRUE(
      Until([&] { return server_->FleetState().listed == 1 && Ask(false).outcome == protocol::PlaceOutcome::Full; }));

  client_->Leave();
  ASSERT_TRUE(Until([&] { return server_->FleetState().written == 1; }));
  const protocol::LobbyAnswer scores = Ask(true, "EmbeddedZoe");
  ASSERT_TRUE(scores.hasScores);
  ASSERT_EQ(scores.allTime.rows.size(), 1u);
  EXPECT_EQ(scores.allTime.rows[0].name, "EmbeddedZoe") << "the name as the arena cleaned it";
  EXPECT_EQ(scores.allTime.ownRank, 1u);
  EXPECT_EQ(scores.today, scores.allTime);
  EXPECT_EQ(Ask(true, "Somebody").allTime.ownRank, 0u);
  const std::string saved = ReadFileBytes(folder_ + "/" + LocalStore::kFileName);
  EXPECT_NE(saved.find("best \"EmbeddedZoe\" "), std::string::npos) << saved;
}

}  // namespace
}  // namespace wl::server
