// An arena stepped on the test's thread with real protocol clients on loopback: what each
// client rebuilds from its snapshots is the server's world at that tick, within the steps of
// the quantisation, and it holds only what lies in its area of interest.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "online/protocol/any_message.h"
#include "online/protocol/quantization.h"
#include "platform/net/websocket_server.h"
#include "server/arena_host.h"
#include "server/load_client.h"
#include "server_test_support.h"
#include "support/platform_limits.h"

namespace wl::server {
namespace {

// A small arena, fed its people through hellos read here as the admission reads them.
class ArenaHostTest : public ::testing::Test {
 protected:
  ArenaHostTest() : host_(Options()) {
    net::ServerSettings settings;
    settings.address = "127.0.0.1";
    listener_ = std::make_unique<net::WebSocketServer>(settings);
    std::string error;
    started_ = listener_->Start(error);
    host_.WarmUp();
  }
  ~ArenaHostTest() override { listener_->Stop(); }

  static ArenaOptions Options() {
    ArenaOptions o;
    o.seed = 11;
    o.population = 12;
    o.maxPlayers = 4;
    return o;
  }

  // Accepts, reads hellos, steps the arena and records its world at each snapshot tick.
  void Round() {
    while (auto connection = listener_->Accept()) doors_.push_back(connection);
    std::erase_if(doors_, [&](const std::shared_ptr<net::ServerConnection>& c) {
      std::vector<uint8_t> bytes;
      if (!c->Receive(bytes)) return false;
      protocol::ClientMessage message;
      EXPECT_EQ(protocol::DecodeClientMessage(bytes, message), protocol::DecodeError::None);
      host_.Admit({c, std::get<protocol::Hello>(message), "bot"});
      return true;
    });
    host_.Step(SteadySeconds());
    host_.world().Read(worlds_[host_.tick()]);
    for (auto& client : clients_) client->Poll(SteadySeconds());
  }

  ArenaHost host_;
  std::unique_ptr<net::WebSocketServer> listener_;
  bool started_ = false;
  std::vector<std::shared_ptr<net::ServerConnection>> doors_;
  std::vector<std::unique_ptr<LoadClient>> clients_;
  std::map<uint32_t, WorldState> worlds_;
};

const WorldSnake* FindSnake(const WorldState& world, uint32_t id) {
  for (const WorldSnake& s : world.snakes) {
    if (s.id == id) return &s;
  }
  return nullptr;
}

TEST_F(ArenaHostTest, EachClientRebuildsTheServersWorldWithinTheQuantisation) {
  SKIP_WITHOUT_THREADS();
  ASSERT_TRUE(started_);
  for (uint64_t i = 0; i < 3; ++i) {
    LoadClientOptions o;
    o.seed = i + 1;
    clients_.push_back(std::make_unique<LoadClient>(LoopbackUrl(listener_->Port()), o));
  }
  auto allHaveSnapshots = [&] {
    for (auto& c : clients_) {
      if (c->counts().snapshots < 40) return false;
    }
    return true;
  };
  ASSERT_TRUE(PollUntil([&] { Round(); }, allHaveSnapshots));

  const protocol::PositionQuantizer quantizer(host_.world().ArenaRadius());
  const float position = quantizer.MaxError() * 1.01f + 1e-4f;
  for (auto& client : clients_) {
    EXPECT_FALSE(client->closed());
    const protocol::ViewState& view = client->view();
    ASSERT_TRUE(worlds_.contains(view.tick));
    const WorldState& world = worlds_[view.tick];
    ASSERT_NE(FindSnake(world, client->welcome()->ownSnakeId), nullptr) << "its own snake plays";
    bool seesItself = false;
    for (const protocol::SnakeState& seen : view.snakes) {
      const WorldSnake* truth = FindSnake(world, seen.id);
      ASSERT_NE(truth, nullptr) << "snake " << seen.id << " is in the server's world at tick " << view.tick;
      EXPECT_NEAR(quantizer.DequantizeX(seen.head), truth->x, position);
      EXPECT_NEAR(quantizer.DequantizeZ(seen.head), truth->z, position);
      const float turn = std::fabs(std::remainder(protocol::DequantizeHeading(seen.heading) - truth->heading, 360.0f));
      EXPECT_LE(turn, 0.18f);
      EXPECT_EQ(seen.points, static_cast<uint32_t>(truth->points));
      EXPECT_NEAR(protocol::DequantizeScale(seen.scale), truth->scale, 0.5f / 256.0f + 1e-4f);
      seesItself |= seen.id == client->welcome()->ownSnakeId;
    }
    EXPECT_TRUE(seesItself);
    const WorldSnake* start = FindSnake(worlds_.begin()->second, client->welcome()->ownSnakeId);
    const WorldSnake* now = FindSnake(world, client->welcome()->ownSnakeId);
    if (start != nullptr) { EXPECT_GT(std::hypot(now->x - start->x, now->z - start->z), 1.0f) << "it moves"; }
    EXPECT_GE(world.snakes.size(), 6u) << "computer snakes play beside the people";
    std::map<uint32_t, const WorldPellet*> pellets;
    for (const WorldPellet& p : world.pellets) pellets[p.id] = &p;
    EXPECT_FALSE(view.pellets.empty());
    for (const protocol::PelletState& seen : view.pellets) {
      ASSERT_TRUE(pellets.contains(seen.id)) << "pellet " << seen.id;
      EXPECT_NEAR(quantizer.DequantizeX(seen.position), pellets[seen.id]->x, position);
      EXPECT_NEAR(quantizer.DequantizeZ(seen.position), pellets[seen.id]->z, position);
    }
  }
}

TEST_F(ArenaHostTest, AClientHoldsOnlyWhatLiesInItsAreaOfInterest) {
  SKIP_WITHOUT_THREADS();
  ASSERT_TRUE(started_);
  LoadClientOptions o;
  o.viewHalfHeight = 8.0f;
  o.viewAspect = 1.0f;
  clients_.push_back(std::make_unique<LoadClient>(LoopbackUrl(listener_->Port()), o));
  ASSERT_TRUE(PollUntil([&] { Round(); }, [&] { return clients_[0]->counts().snapshots >= 30; }));
  const protocol::ViewState& view = clients_[0]->view();
  const WorldState& world = worlds_[view.tick];
  const WorldSnake* own = FindSnake(world, clients_[0]->welcome()->ownSnakeId);
  ASSERT_NE(own, nullptr);
  const InterestLimits limits;
  const float reach = 8.0f + limits.margin + 0.1f;
  const protocol::PositionQuantizer quantizer(host_.world().ArenaRadius());
  for (const protocol::PelletState& p : view.pellets) {
    EXPECT_LE(std::fabs(quantizer.DequantizeX(p.position) - own->x), reach);
    EXPECT_LE(std::fabs(quantizer.DequantizeZ(p.position) - own->z), reach);
  }
  size_t pelletsInArea = 0;
  for (const WorldPellet& p : world.pellets) {
    if (std::fabs(p.x - own->x) <= 8.0f + limits.margin && std::fabs(p.z - own->z) <= 8.0f + limits.margin)
      ++pelletsInArea;
  }
  EXPECT_LT(view.pellets.size(), world.pellets.size()) << "the rest of the field is not sent";
  EXPECT_GE(view.pellets.size() + 2, std::min(pelletsInArea, limits.maxPellets)) << "what is in the area is";
}

TEST_F(ArenaHostTest, AGameOverIsToldWithItsDeathAndAHelloStartsANewLife) {
  SKIP_WITHOUT_THREADS();
  ASSERT_TRUE(started_);
  LoadClientOptions o;
  o.rejoinSeconds = 0.0;
  clients_.push_back(std::make_unique<LoadClient>(LoopbackUrl(listener_->Port()), o));
  LoadClient& client = *clients_[0];
  ASSERT_TRUE(PollUntil([&] { Round(); }, [&] { return client.counts().snapshots >= 5; }));
  const uint32_t firstLife = client.welcome()->ownSnakeId;
  host_.world().Kill(firstLife);
  ASSERT_TRUE(
      PollUntil([&] { Round(); }, [&] { return client.welcome()->ownSnakeId != firstLife || client.closed(); }));
  ASSERT_EQ(client.deaths().size(), 1u);
  EXPECT_EQ(client.deaths()[0].victim, firstLife);
  EXPECT_EQ(client.counts().ownDeaths, 1u);
  EXPECT_NE(client.welcome()->ownSnakeId, protocol::kNoSnake);
  EXPECT_FALSE(host_.world().Present(firstLife));
  EXPECT_TRUE(host_.world().InPlay(client.welcome()->ownSnakeId));
  EXPECT_EQ(host_.People(), 1u);
}

TEST_F(ArenaHostTest, APlayerWhoseSnakeDiedWhileAwayComesBackToANewLife) {
  SKIP_WITHOUT_THREADS();
  ASSERT_TRUE(started_);
  clients_.push_back(std::make_unique<LoadClient>(LoopbackUrl(listener_->Port()), LoadClientOptions{}));
  ASSERT_TRUE(PollUntil([&] { Round(); }, [&] { return clients_[0]->counts().snapshots >= 3; }));
  const protocol::Welcome first = *clients_[0]->welcome();
  clients_.clear();  // gone without a goodbye: its snake waits for it
  host_.world().Kill(first.ownSnakeId);
  ASSERT_TRUE(PollUntil([&] { Round(); }, [&] { return !host_.world().Present(first.ownSnakeId); }));
  ASSERT_EQ(host_.People(), 1u) << "still within the grace";

  LoadClientOptions back;
  back.reconnect = first.reconnect;
  clients_.push_back(std::make_unique<LoadClient>(LoopbackUrl(listener_->Port()), back));
  ASSERT_TRUE(PollUntil([&] { Round(); }, [&] { return clients_[0]->welcomed() || clients_[0]->closed(); }));
  EXPECT_NE(clients_[0]->welcome()->ownSnakeId, protocol::kNoSnake);
  EXPECT_NE(clients_[0]->welcome()->ownSnakeId, first.ownSnakeId);
  EXPECT_TRUE(host_.world().InPlay(clients_[0]->welcome()->ownSnakeId));
  EXPECT_EQ(clients_[0]->welcome()->reconnect, first.reconnect);
}

}  // namespace
}  // namespace wl::server
