// The whole server on loopback, its arena on its own thread: joining, a dropped connection
// coming back into its snake within the grace and refused after it, a full arena, and hostile
// clients after which a normal client still plays.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "online/protocol/message_codec.h"
#include "online/protocol/quantization.h"
#include "platform/net/net_test_support.h"
#include "platform/net/websocket_client.h"
#include "population/player_name.h"
#include "server/game_server.h"
#include "server/load_client.h"
#include "server_test_support.h"
#include "support/platform_limits.h"

namespace wl::server {
namespace {

// At the 60 steps a second the arenas run at, the default grace of 120 steps is two seconds. Tests
// pass 600, ten seconds, where a client must make it back, and 6, a tenth of a second, where it
// must come too late.
GameServerOptions SmallServer(int32_t maxPlayers = 4, uint32_t graceSteps = 120) {
  GameServerOptions o;
  o.address = "127.0.0.1";
  o.population = 10;
  o.maxPlayers = maxPlayers;
  o.maxPerAddress = 64;  // every client of a test comes from 127.0.0.1
  o.seed = 5;
  // Short, because the client that never says hello has to sit it out.
  o.helloTimeoutSeconds = 0.5;
  o.graceSteps = graceSteps;
  return o;
}

// Holds one server and its clients, all polled from the test's thread while the arena runs on its
// own. An effect therefore shows up some rounds after its cause, and tests wait for it with Until
// instead of checking once.
class GameServerTest : public ::testing::Test {
 protected:
  // A failed ASSERT in here returns from this helper, not from the test that called it.
  void StartServer(const GameServerOptions& options) {
    server_ = std::make_unique<GameServer>(options);
    std::string error;
    ASSERT_TRUE(server_->Start(error)) << error;
    ASSERT_TRUE(PollUntil([&] { server_->Poll(SteadySeconds()); }, [&] { return server_->Ready(); }));
  }
  // Clients go before the server they are connected to. There is no server when the test was
  // skipped before starting one.
  ~GameServerTest() override {
    clients_.clear();
    if (server_) server_->Stop();
  }

  // The reference stays good while more clients join, since the vector moves pointers and not the
  // clients. It dangles once the client is erased or the vector cleared, so tests copy the welcome
  // out before they drop a client.
  LoadClient& Join(const LoadClientOptions& options = {}) {
    clients_.push_back(std::make_unique<LoadClient>(LoopbackUrl(server_->Port()), options));
    return *clients_.back();
  }
  // Polls the server and every client until `done`.
  bool Until(const std::function<bool()>& done) {
    // Both ends take a turn in each round: a client waiting for an answer gets none unless the
    // server is polled too.
    return PollUntil(
        [&] {
          server_->Poll(SteadySeconds());
          for (auto& c : clients_) c->Poll(SteadySeconds());
        },
        done);
  }
  // Counts ten snapshots from now on, so those received earlier prove nothing. A close ends the
  // wait at once and makes the answer false.
  bool Plays(LoadClient& c) {
    const uint32_t seen = c.counts().snapshots;
    return Until([&] { return c.counts().snapshots >= seen + 10 || c.closed(); }) && !c.closed();
  }

  std::unique_ptr<GameServer> server_;
  std::vector<std::unique_ptr<LoadClient>> clients_;
};

TEST_F(GameServerTest, APlayerIsWelcomedAndPlays) {
  SKIP_WITHOUT_THREADS();
  StartServer(SmallServer());
  LoadClient& client = Join();
  ASSERT_TRUE(Until([&] { return client.welcomed() || client.closed(); }));
  EXPECT_NE(client.welcome()->ownSnakeId, protocol::kNoSnake);
  EXPECT_EQ(client.welcome()->tuning.stepsPerSecond, 60);
  EXPECT_TRUE(Plays(client));
  EXPECT_TRUE(Until([&] { return server_->Status().players == 1; }));
  EXPECT_TRUE(Until([&] { return client.scoreboard().has_value(); }));
  EXPECT_GE(client.scoreboard()->ownRank, 1);
  // Passes at once if a round trip has been measured already; otherwise it polls until one is.
  EXPECT_FALSE(client.counts().roundTrips.empty() && !Until([&] { return !client.counts().roundTrips.empty(); }));
}

TEST_F(GameServerTest, NamesAreCleanedAsTheLocalNameIs) {
  SKIP_WITHOUT_THREADS();
  StartServer(SmallServer());
  // The space after each \x escape is needed: an escape takes in all hex digits that follow it,
  // and the "a" of "and" is one. Cleaned, this is "Ada Lovelace and", exactly 16 characters.
  const std::string typed = " \tAda\x01 Lovelace\x7f and more than sixteen  ";
  LoadClientOptions ada;
  ada.name = typed;
  LoadClientOptions blank;
  blank.name = " \x02  ";
  LoadClient& first = Join(ada);
  LoadClient& second = Join(blank);
  // Being welcomed isn't enough: the welcome carries the snake's id, and the name for that id may
  // still be on its way.
  auto named = [&](LoadClient& c) { return c.welcomed() && !c.NameOf(c.welcome()->ownSnakeId).empty(); };
  ASSERT_TRUE(Until([&] { return (named(first) && named(second)) || first.closed() || second.closed(); }));
  // Checked against the shared function and against the literal text, so a change to the cleaning
  // rule itself is noticed as well.
  EXPECT_EQ(first.NameOf(first.welcome()->ownSnakeId), CleanPlayerName(typed));
  EXPECT_EQ(first.NameOf(first.welcome()->ownSnakeId), "Ada Lovelace and");
  EXPECT_EQ(second.NameOf(second.welcome()->ownSnakeId), "Guest");
}

TEST_F(GameServerTest, APlayerJoinsOverTlsWithTheCertificateAndKeyNamed) {
  SKIP_WITHOUT_THREADS();
  const net::testing::CertificateFiles files = net::testing::MakeSelfSignedCertificate();
  GameServerOptions options = SmallServer();
  options.certificateFile = files.certificate;
  options.privateKeyFile = files.privateKey;
  StartServer(options);
  LoadClientOptions trusting;
  // The certificate is self-signed, so the client has to be given that same file as its root of
  // trust.
  trusting.trustedCertificatesFile = files.certificate;
  // Join takes its address from LoopbackUrl, so the wss address is put together here. The client
  // still goes into clients_, where Until polls it and the destructor drops it.
  clients_.push_back(
      std::make_unique<LoadClient>("wss://127.0.0.1:" + std::to_string(server_->Port()) + "/", trusting));
  LoadClient& client = *clients_.back();
  EXPECT_TRUE(Until([&] { return client.welcomed() || client.closed(); }));
  EXPECT_TRUE(client.welcomed()) << net::Describe(client.transportReason());
  EXPECT_TRUE(Plays(client));
  // The client goes before the folder holding its certificate file is removed.
  clients_.clear();
  net::testing::RemoveFolder(files.folder);
}

TEST_F(GameServerTest, ADroppedPlayerComesBackIntoTheSameSnakeWithinTheGrace) {
  SKIP_WITHOUT_THREADS();
  StartServer(SmallServer(4, 600));
  LoadClient& first = Join();
  ASSERT_TRUE(Until([&] { return first.welcomed() && first.counts().snapshots > 3; }));
  // A copy, because clearing the clients destroys the one that owns it.
  const protocol::Welcome welcome = *first.welcome();
  clients_.clear();  // the connection goes without a goodbye

  LoadClientOptions again;
  again.reconnect = welcome.reconnect;
  LoadClient& second = Join(again);
  ASSERT_TRUE(Until([&] { return second.welcomed() || second.closed(); }));
  // The same id means the old snake was taken up again, not a new one given out.
  EXPECT_EQ(second.welcome()->ownSnakeId, welcome.ownSnakeId);
  EXPECT_TRUE(Plays(second));
  // Still one: the returning player took its own place back and no second one.
  EXPECT_EQ(server_->Status().players, 1u);
}

TEST_F(GameServerTest, AfterTheGraceTheSnakeIsGoneAndItsTokenOpensNothing) {
  SKIP_WITHOUT_THREADS();
  StartServer(SmallServer(4, 6));
  LoadClient& watcher = Join();
  LoadClient& leaver = Join();
  ASSERT_TRUE(Until([&] { return watcher.welcomed() && leaver.welcomed(); }));
  const protocol::Welcome welcome = *leaver.welcome();
  // The leaver joined last, so this drops it and keeps the watcher.
  clients_.pop_back();
  // Waiting for the count to fall makes sure the grace has run out before the token is shown;
  // within it the snake would still hold its place.
  ASSERT_TRUE(Until([&] { return server_->Status().players == 1; })) << "the snake's place is given up";

  LoadClientOptions again;
  again.reconnect = welcome.reconnect;
  LoadClient& late = Join(again);
  ASSERT_TRUE(Until([&] { return late.closed(); }));
  ASSERT_TRUE(late.closeMessage().has_value());
  // The client is turned away with a reason, not quietly given a fresh snake although a place is
  // free.
  EXPECT_EQ(late.closeMessage()->reason, protocol::CloseReason::ReconnectRefused);
  EXPECT_FALSE(late.welcomed());
  EXPECT_TRUE(Plays(watcher));
}

TEST_F(GameServerTest, AFullArenaAndAnotherVersionAreClosedWithTheirReasons) {
  SKIP_WITHOUT_THREADS();
  // Room for one, so the second client to join is the one refused.
  StartServer(SmallServer(1));
  LoadClient& player = Join();
  ASSERT_TRUE(Until([&] { return player.welcomed(); }));
  LoadClient& extra = Join();
  ASSERT_TRUE(Until([&] { return extra.closed(); }));
  ASSERT_TRUE(extra.closeMessage().has_value());
  EXPECT_EQ(extra.closeMessage()->reason, protocol::CloseReason::ArenaFull);

  // A bare WebSocket client, so the test can write the hello itself with a version number of its
  // choice.
  net::WebSocketClient old(LoopbackUrl(server_->Port()));
  ASSERT_TRUE(Until([&] { return old.State() != net::ConnectionState::Connecting; }));
  protocol::Hello hello;
  // One above the server's own. The single place is still taken, so the answer VersionMismatch and
  // not ArenaFull shows that the version is judged first.
  hello.protocolVersion = protocol::kProtocolVersion + 1;
  hello.name = "old";
  hello.view = {protocol::QuantizeViewHalfHeight(20), protocol::QuantizeAspect(1.5f)};
  old.Send(protocol::EncodeHello(hello));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(Until([&] { return old.Receive(bytes); }));
  protocol::Close close;
  ASSERT_EQ(protocol::DecodeClose(bytes, close), protocol::DecodeError::None);
  EXPECT_EQ(close.reason, protocol::CloseReason::VersionMismatch);
  EXPECT_TRUE(Plays(player));
}

TEST_F(GameServerTest, PeopleFillEveryArenaAndATokenLeadsBackToItsOwn) {
  SKIP_WITHOUT_THREADS();
  // One place in each of two arenas: the first two clients must be spread over both, and the third
  // finds everything full.
  GameServerOptions options = SmallServer(1, 600);
  options.arenas = 2;
  StartServer(options);
  LoadClient& first = Join();
  ASSERT_TRUE(Until([&] { return first.welcomed() || first.closed(); }));
  LoadClient& second = Join();
  ASSERT_TRUE(Until([&] { return second.welcomed() || second.closed(); }));
  ASSERT_TRUE(first.welcomed() && second.welcomed()) << "one in each arena";
  // One token from each arena, and they differ in the first byte already.
  EXPECT_NE(first.welcome()->reconnect[0], second.welcome()->reconnect[0]);
  LoadClient& third = Join();
  ASSERT_TRUE(Until([&] { return third.closed(); }));
  ASSERT_TRUE(third.closeMessage().has_value());
  EXPECT_EQ(third.closeMessage()->reason, protocol::CloseReason::ArenaFull);

  const protocol::Welcome secondsWelcome = *second.welcome();
  // Index 1 is the second client, in the order they joined. The references to the others stay
  // good, as just their pointers shift.
  clients_.erase(clients_.begin() + 1);  // the second goes without a goodbye
  LoadClientOptions again;
  again.reconnect = secondsWelcome.reconnect;
  LoadClient& back = Join(again);
  ASSERT_TRUE(Until([&] { return back.welcomed() || back.closed(); }));
  EXPECT_EQ(back.welcome()->ownSnakeId, secondsWelcome.ownSnakeId);
  // The token is unchanged by its use, so the same one would serve for another drop.
  EXPECT_EQ(back.welcome()->reconnect, secondsWelcome.reconnect);
  EXPECT_EQ(server_->Status().arenas, 2u);
  EXPECT_TRUE(Until([&] { return server_->Status().players == 2; }));
}

// Opens a TCP connection to the port, writes `bytes` raw and closes it.
void SendRaw(uint16_t port, const std::string& bytes) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Connects without the server being polled in between, since the kernel completes the handshake
  // for a listening socket.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    EXPECT_GE(::write(fd, bytes.data(), bytes.size()), 0);
  }
  ::close(fd);
}

// What a client sends first on an open connection, and the reason the server must name when
// closing it.
struct HostileCase {
  const char* what;
  std::vector<uint8_t> message;  // empty: says nothing at all
  protocol::CloseReason reason;
};

TEST_F(GameServerTest, HostileClientsAreClosedWithAReasonAndANormalClientPlaysOn) {
  SKIP_WITHOUT_THREADS();
  // Eight places, so no hostile client can be refused merely because the arena is full.
  StartServer(SmallServer(8));
  LoadClient& player = Join();
  ASSERT_TRUE(Until([&] { return player.welcomed(); }));
  // These two never complete a WebSocket handshake: one is a plain request without an upgrade
  // followed by junk, the other no HTTP at all. The check on them is that the player can still
  // play at the end.
  SendRaw(server_->Port(), "GET / HTTP/1.1\r\nHost: x\r\n\r\n\x01\x02garbage");
  SendRaw(server_->Port(), std::string(4096, '\xff'));

  // Some of these are well formed and still refused: a pong is the server's to send, and an input
  // may not come before the hello.
  const std::vector<HostileCase> cases = {
      {"garbage", {0xde, 0xad, 0xbe, 0xef, 0x00, 0x13}, protocol::CloseReason::UnknownType},
      {"unknown type", {0x42, 0x01, 0x02}, protocol::CloseReason::UnknownType},
      {"a server's message", protocol::EncodePong({1, 2, 3}), protocol::CloseReason::BadMessage},
      {"input before hello", protocol::EncodeInput({1, 7, false, 0}), protocol::CloseReason::BadMessage},
      {"a truncated hello", {0x01, 0x57, 0x4c}, protocol::CloseReason::BadMessage},
      {"no hello at all", {}, protocol::CloseReason::Timeout},
  };
  for (const HostileCase& c : cases) {
    net::WebSocketClient hostile(LoopbackUrl(server_->Port()));
    ASSERT_TRUE(Until([&] { return hostile.State() != net::ConnectionState::Connecting; })) << c.what;
    // The silent case sends nothing and runs into the hello timeout of half a second.
    if (!c.message.empty()) hostile.Send(c.message);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Until([&] { return hostile.Receive(bytes); })) << c.what;
    protocol::Close close;
    ASSERT_EQ(protocol::DecodeClose(bytes, close), protocol::DecodeError::None) << c.what;
    EXPECT_EQ(close.reason, c.reason) << c.what;
    // The reason arrives as a message first, and then the connection itself has to end as well.
    EXPECT_TRUE(Until([&] { return hostile.State() == net::ConnectionState::Closed; })) << c.what;
  }

  net::WebSocketClient oversize(LoopbackUrl(server_->Port()));
  ASSERT_TRUE(Until([&] { return oversize.State() != net::ConnectionState::Connecting; }));
  // One byte over the limit. This is refused at the WebSocket level, so the reason is read from
  // the connection's close code and not from a decoded Close message.
  oversize.Send(std::vector<uint8_t>(protocol::kMaxClientMessageBytes + 1, 1));
  ASSERT_TRUE(Until([&] { return oversize.State() == net::ConnectionState::Closed; }));
  EXPECT_EQ(oversize.Reason().code, net::close_code::kMessageTooBig);

  EXPECT_TRUE(Plays(player));
  EXPECT_EQ(server_->Status().players, 1u) << "none of them took a snake";
}

TEST_F(GameServerTest, AClientSendingPastItsAllowanceIsCutOff) {
  SKIP_WITHOUT_THREADS();
  StartServer(SmallServer());
  LoadClientOptions flooding;
  // About 33 inputs for each of the arena's 60 steps a second.
  flooding.inputsPerSecond = 2000;
  LoadClient& flood = Join(flooding);
  LoadClient& player = Join();
  ASSERT_TRUE(Until([&] { return flood.closed(); }));
  ASSERT_TRUE(flood.closeMessage().has_value());
  EXPECT_EQ(flood.closeMessage()->reason, protocol::CloseReason::RateLimited);
  EXPECT_TRUE(Plays(player));
}

}  // namespace
}  // namespace wl::server
