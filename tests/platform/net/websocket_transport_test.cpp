// The transport over real sockets on 127.0.0.1: messages both ways, closes with reasons, and the
// server's defences against hostile clients, each followed by a normal client that still plays.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/net_test_support.h"

namespace wl::net {
namespace {

using testing::AcceptOne;
using testing::Bytes;
using testing::Pattern;
using testing::PollUntil;
using testing::ReceiveOne;
using testing::StartServer;
using testing::UrlOf;
using testing::WaitClosed;

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

// A client that opens the connection and does what a hostile or old-fashioned one might: sends
// text, sends an Origin header, or stops reading (so it answers no ping).
struct RawWebSocket {
  // The io_context is declared before the stream, so it exists when the stream is built on it. A
  // failed TCP connect throws, while a failed handshake is left in `error` for the test to
  // examine.
  explicit RawWebSocket(uint16_t port, const std::string& origin = "") : ws(io) {
    tcp::resolver resolver(io);
    boost::asio::connect(ws.next_layer(), resolver.resolve("127.0.0.1", std::to_string(port)));
    if (!origin.empty()) {
      // Must be set before the handshake, because the decorator edits the upgrade request as it is
      // being built.
      ws.set_option(websocket::stream_base::decorator(
          [origin](websocket::request_type& request) { request.set(beast::http::field::origin, origin); }));
    }
    ws.handshake("127.0.0.1", "/", error);
  }
  boost::asio::io_context io;
  websocket::stream<tcp::socket> ws;
  beast::error_code error;
};

// A TCP connection that sends bytes of its own choosing and can tell when the server hangs up.
class RawTcp {
 public:
  explicit RawTcp(uint16_t port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  }
  ~RawTcp() { close(fd_); }
  RawTcp(const RawTcp&) = delete;
  RawTcp& operator=(const RawTcp&) = delete;

  bool connected() const { return connected_; }
  bool Write(const std::string& bytes) {
    // The server may already have hung up, and without MSG_NOSIGNAL that would raise SIGPIPE and
    // end the whole test program. True means that one call took all the bytes.
    return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
  }
  // Reads until the server closes the connection (end of stream or a reset); false if it is
  // still open after a generous wait.
  bool WaitHungUp() {
    char scratch[512];
    // At most 300 rounds of 100 ms, about 30 seconds. Rounds that read a reply count too, so a
    // server that keeps talking cannot hold the test forever.
    for (int poll_round = 0; poll_round < 300; ++poll_round) {
      pollfd watch{fd_, POLLIN, 0};
      if (poll(&watch, 1, 100) <= 0) continue;
      const ssize_t got = recv(fd_, scratch, sizeof(scratch), 0);
      // Zero is an orderly end and a negative result covers a reset; either one means the server
      // let go.
      if (got <= 0) return true;
    }
    return false;
  }

 private:
  int fd_;
  bool connected_ = false;
};

// A client that connects, exchanges one message each way with the server and closes.
void ExpectNormalClientPlays(WebSocketServer& server) {
  WebSocketClient client(UrlOf(server));
  std::shared_ptr<ServerConnection> connection = AcceptOne(server);
  ASSERT_NE(connection, nullptr);
  // The server can hand over its side before the client has seen the handshake finish, so a send
  // that returns false is tried again. Polling stops at the first success, so the message goes out
  // once.
  ASSERT_TRUE(client.Send(Bytes({1, 2, 3})) || PollUntil([&] { return client.Send(Bytes({1, 2, 3})); }));
  EXPECT_EQ(ReceiveOne(*connection), Bytes({1, 2, 3}));
  EXPECT_TRUE(connection->Send(Bytes({4, 5})));
  EXPECT_EQ(ReceiveOne(client), Bytes({4, 5}));
}

// Waits for the attempt to end either way and then looks at how it ended, so a refused client
// gives false at once instead of using up the whole polling bound.
bool WaitOpen(WebSocketClient& client) {
  return PollUntil([&] { return client.State() != ConnectionState::Connecting; }) &&
         client.State() == ConnectionState::Open;
}

TEST(WebSocketTransport, ClientAndServerExchangeBinaryMessagesBothWays) {
  auto server = StartServer({});
  WebSocketClient client(UrlOf(*server));
  ASSERT_TRUE(WaitOpen(client)) << Describe(client.Reason());
  std::shared_ptr<ServerConnection> connection = AcceptOne(*server);
  ASSERT_NE(connection, nullptr);
  EXPECT_EQ(connection->PeerAddress(), "127.0.0.1");
  EXPECT_EQ(server->ConnectionCount(), 1u);

  // In order, with every byte value, an empty message and one at the server's largest size.
  const std::vector<std::vector<uint8_t>> upstream = {Bytes({0, 255, 128}), {}, Pattern(1024, 3), Bytes({7})};
  // All four go out before the first is read, so the order and the message boundaries are tested
  // too: the empty one must arrive as a message of its own.
  for (const auto& message : upstream) ASSERT_TRUE(client.Send(message));
  for (const auto& message : upstream) EXPECT_EQ(ReceiveOne(*connection), message);

  // The 100000-byte message is far above the 1024 bytes tried upstream; the two directions have
  // limits of their own.
  const std::vector<std::vector<uint8_t>> downstream = {Pattern(100000, 9), Bytes({42}), Pattern(3, 0)};
  for (const auto& message : downstream) ASSERT_TRUE(connection->Send(message));
  for (const auto& message : downstream) EXPECT_EQ(ReceiveOne(client), message);

  std::vector<uint8_t> none;
  // With everything received, a further message on either side would be a duplicate or a split
  // one.
  EXPECT_FALSE(client.Receive(none));
  EXPECT_FALSE(connection->Receive(none));
  server->Stop();
}

TEST(WebSocketTransport, Ipv6LoopbackCarriesMessages) {
  ServerSettings settings;
  settings.address = "::1";
  // Built directly because StartServer would replace the address with 127.0.0.1.
  WebSocketServer server(settings);
  std::string error;
  // A machine without IPv6 skips the test instead of failing it.
  if (!server.Start(error)) GTEST_SKIP() << "no IPv6 loopback here: " << error;
  WebSocketClient client("ws://[::1]:" + std::to_string(server.Port()) + "/");
  std::shared_ptr<ServerConnection> connection = AcceptOne(server);
  ASSERT_NE(connection, nullptr);
  EXPECT_EQ(connection->PeerAddress(), "::1");
  ASSERT_TRUE(WaitOpen(client));
  ASSERT_TRUE(client.Send(Bytes({6, 6})));
  EXPECT_EQ(ReceiveOne(*connection), Bytes({6, 6}));
  server.Stop();
}

TEST(WebSocketTransport, ClosesCarryTheirCodeAndTextToThePeer) {
  auto server = StartServer({});
  {
    WebSocketClient client(UrlOf(*server));
    std::shared_ptr<ServerConnection> connection = AcceptOne(*server);
    ASSERT_NE(connection, nullptr);
    ASSERT_TRUE(WaitOpen(client));
    // What was queued before the close still arrives.
    ASSERT_TRUE(client.Send(Bytes({9})));
    client.Close(4001, "leaving the arena");
    // Close takes effect for the owner at once: later sends are refused although the closing
    // handshake is still under way.
    EXPECT_FALSE(client.Send(Bytes({10})));
    // Closing does not throw away received messages, so this one can be read even if the
    // connection has closed by now.
    EXPECT_EQ(ReceiveOne(*connection), Bytes({9}));
    ASSERT_TRUE(WaitClosed(*connection));
    EXPECT_EQ(connection->Reason().kind, CloseKind::ClosedByPeer);
    EXPECT_EQ(connection->Reason().code, 4001);
    EXPECT_EQ(connection->Reason().text, "leaving the arena");
    ASSERT_TRUE(WaitClosed(client));
    // Both ends report the same code and differ in the kind, which tells who began the close.
    EXPECT_EQ(client.Reason().kind, CloseKind::ClosedHere);
    EXPECT_EQ(client.Reason().code, 4001);
  }
  {
    WebSocketClient client(UrlOf(*server));
    std::shared_ptr<ServerConnection> connection = AcceptOne(*server);
    ASSERT_NE(connection, nullptr);
    // The same exchange begun by the server, so now the client is the one closed by its peer.
    connection->Close(4002, "version mismatch");
    ASSERT_TRUE(WaitClosed(client));
    EXPECT_EQ(client.Reason().kind, CloseKind::ClosedByPeer);
    EXPECT_EQ(client.Reason().code, 4002);
    EXPECT_EQ(client.Reason().text, "version mismatch");
  }
  server->Stop();
}

TEST(WebSocketTransport, StoppingTheServerClosesItsClientsAsGoingAway) {
  auto server = StartServer({});
  WebSocketClient client(UrlOf(*server));
  std::shared_ptr<ServerConnection> connection = AcceptOne(*server);
  ASSERT_NE(connection, nullptr);
  // The client is still connected here and must be told through a close frame, not just lose its
  // socket.
  server->Stop();
  ASSERT_TRUE(WaitClosed(client));
  EXPECT_EQ(client.Reason().kind, CloseKind::ClosedByPeer);
  EXPECT_EQ(client.Reason().code, close_code::kGoingAway);
  EXPECT_EQ(client.Reason().text, "server stopping");
  // The handle outlives the server, closed.
  EXPECT_EQ(connection->State(), ConnectionState::Closed);
  // The test's shared pointer keeps the connection object alive after Stop, so using it must fail
  // quietly.
  EXPECT_FALSE(connection->Send(Bytes({1})));
}

TEST(WebSocketTransport, OversizedMessageClosesItsConnectionAndOthersPlayOn) {
  ServerSettings settings;
  settings.maxMessageBytes = 256;
  auto server = StartServer(settings);
  WebSocketClient client(UrlOf(*server));
  std::shared_ptr<ServerConnection> connection = AcceptOne(*server);
  ASSERT_NE(connection, nullptr);
  ASSERT_TRUE(WaitOpen(client));
  ASSERT_TRUE(client.Send(Pattern(256, 1)));  // at the limit: taken
  EXPECT_EQ(ReceiveOne(*connection), Pattern(256, 1));
  // One byte over the limit. The client's own send succeeds, so it is the server that enforces its
  // limit, on receipt.
  ASSERT_TRUE(client.Send(Pattern(257, 2)));
  ASSERT_TRUE(WaitClosed(client));
  EXPECT_EQ(client.Reason().kind, CloseKind::ClosedByPeer);
  EXPECT_EQ(client.Reason().code, close_code::kMessageTooBig);
  ASSERT_TRUE(WaitClosed(*connection));
  // The server began this close, so its side says closed here while the client says closed by
  // peer, with the same code.
  EXPECT_EQ(connection->Reason().kind, CloseKind::ClosedHere);
  EXPECT_EQ(connection->Reason().code, close_code::kMessageTooBig);
  std::vector<uint8_t> message;
  EXPECT_FALSE(connection->Receive(message));  // the oversized one never reached the owner

  ExpectNormalClientPlays(*server);
  server->Stop();
}

TEST(WebSocketTransport, HalfHandshakeIsCutWhileANormalClientConnects) {
  ServerSettings settings;
  // Short enough to see stalled handshakes cut within the test.
  settings.handshakeTimeout = std::chrono::milliseconds(300);
  auto server = StartServer(settings);
  RawTcp slow(server->Port());
  ASSERT_TRUE(slow.connected());
  // The blank line that would end the headers is missing, so the server keeps waiting for the
  // rest. The second connection below sends nothing at all; both must run into the timeout.
  ASSERT_TRUE(slow.Write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"));
  RawTcp silent(server->Port());
  ASSERT_TRUE(silent.connected());

  // A timeout this short would cut a slow normal client too, so it retries until one gets in.
  bool played = false;
  for (int attempt = 0; attempt < 20 && !played; ++attempt) {
    WebSocketClient client(UrlOf(*server));
    // Leaving the round destroys this client, and the next round starts with a new one.
    if (!WaitOpen(client)) continue;
    std::shared_ptr<ServerConnection> connection = AcceptOne(*server);
    ASSERT_NE(connection, nullptr);
    played = client.Send(Bytes({5})) && ReceiveOne(*connection) == Bytes({5});
  }
  EXPECT_TRUE(played);
  // Checked after the normal client has played, so the stalled connections were opened first and
  // did not hold it up.
  EXPECT_TRUE(slow.WaitHungUp());
  EXPECT_TRUE(silent.WaitHungUp());
  server->Stop();
}

TEST(WebSocketTransport, WhatIsNotAnUpgradeIsAnsweredOrCutAndOthersPlayOn) {
  auto server = StartServer({});
  std::string garbage;
  // Since 37 is odd, each run of 256 steps covers every byte value once, so the 600 bytes include
  // zeros and control characters. The sequence starts 11, 48, 85.
  for (int i = 0; i < 600; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
  const std::string notUpgrade = "GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  // A single header of 20000 bytes, to go past what the server is willing to read.
  const std::string hugeHeader = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: " + std::string(20000, 'a') + "\r\n\r\n";
  // Complete as an upgrade, but it announces a huge body that never comes; the server must not
  // wait for it.
  const std::string withBody =
      "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
      "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
      "Content-Length: 999999999999\r\n\r\n";
  for (const std::string& bytes : {garbage, notUpgrade, hugeHeader, withBody}) {
    RawTcp hostile(server->Port());
    ASSERT_TRUE(hostile.connected());
    // The result is ignored because the server may hang up before it has taken all the bytes.
    hostile.Write(bytes);
    // Any reply is read and dropped on the way, so an error answer followed by a close passes just
    // like a plain cut.
    EXPECT_TRUE(hostile.WaitHungUp()) << bytes.substr(0, 40);
  }
  // None of the four attempts may reach the server's owner as a connection.
  EXPECT_EQ(server->Accept(), nullptr);
  ExpectNormalClientPlays(*server);
  server->Stop();
}

// One cap is 2 and the other 100 in each case, so two clients reach only the cap under test, and
// the expected text tells which one refused the third.
struct CapCase {
  const char* name;
  size_t total;
  size_t perAddress;
  const char* text;
};

class WebSocketCaps : public ::testing::TestWithParam<CapCase> {};

TEST_P(WebSocketCaps, TheConnectionOverACapIsRefusedWithAReason) {
  ServerSettings settings;
  settings.maxConnections = GetParam().total;
  settings.maxConnectionsPerAddress = GetParam().perAddress;
  auto server = StartServer(settings);
  std::vector<std::unique_ptr<WebSocketClient>> admitted;
  std::vector<std::shared_ptr<ServerConnection>> connections;
  for (int i = 0; i < 2; ++i) {
    admitted.push_back(std::make_unique<WebSocketClient>(UrlOf(*server)));
    ASSERT_TRUE(WaitOpen(*admitted.back()));
    // Accepting right after each client opens keeps both lists in the same order, which the close
    // further down relies on when it pairs the two fronts.
    connections.push_back(AcceptOne(*server));
  }
  WebSocketClient extra(UrlOf(*server));
  ASSERT_TRUE(WaitClosed(extra));
  // A refused client still gets its WebSocket handshake and then a close frame; otherwise it would
  // see no code or text.
  EXPECT_EQ(extra.Reason().kind, CloseKind::ClosedByPeer);
  EXPECT_EQ(extra.Reason().code, close_code::kTryAgainLater);
  EXPECT_EQ(extra.Reason().text, GetParam().text);
  // The refused client is neither handed to the owner nor counted among the connections.
  EXPECT_EQ(server->Accept(), nullptr);
  EXPECT_EQ(server->ConnectionCount(), 2u);
  for (const auto& client : admitted) EXPECT_EQ(client->State(), ConnectionState::Open);

  // A place freed is a place taken.
  admitted.front()->Close(close_code::kNormal, "bye");
  ASSERT_TRUE(WaitClosed(*connections.front()));
  // A connection can read as closed a moment before the server stops counting it. Without this
  // wait the next client could still be refused.
  ASSERT_TRUE(PollUntil([&] { return server->ConnectionCount() == 1; }));
  ExpectNormalClientPlays(*server);
  server->Stop();
}

// Each case's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(WebSocketTransport, WebSocketCaps,
                         ::testing::Values(CapCase{"PerAddress", 100, 2, "too many connections from your address"},
                                           CapCase{"Total", 2, 100, "server full"}),
                         [](const ::testing::TestParamInfo<CapCase>& info) { return info.param.name; });

TEST(WebSocketTransport, TextMessageClosesTheConnection) {
  auto server = StartServer({});
  RawWebSocket raw(server->Port());
  ASSERT_FALSE(raw.error) << raw.error.message();
  std::shared_ptr<ServerConnection> connection = AcceptOne(*server);
  ASSERT_NE(connection, nullptr);
  raw.ws.text(true);
  // The write is synchronous, so the temporary string outlives it.
  raw.ws.write(boost::asio::buffer(std::string("hello")));
  beast::flat_buffer buffer;
  beast::error_code ec;
  // This read receives the server's close frame. Beast reports that as error::closed and then
  // makes the code and text available through reason().
  raw.ws.read(buffer, ec);
  EXPECT_EQ(ec, websocket::error::closed);
  EXPECT_EQ(raw.ws.reason().code, close_code::kUnsupportedData);
  EXPECT_EQ(std::string(raw.ws.reason().reason.c_str()), "binary messages only");
  ASSERT_TRUE(WaitClosed(*connection));
  EXPECT_EQ(connection->Reason().kind, CloseKind::ClosedHere);
  std::vector<uint8_t> message;
  // The text message must not have been queued for the owner before the close.
  EXPECT_FALSE(connection->Receive(message));
  ExpectNormalClientPlays(*server);
  server->Stop();
}

TEST(WebSocketTransport, SilentConnectionTimesOut) {
  ServerSettings settings;
  // With no traffic this runs out in under half a second, long before the polling bound.
  settings.idleTimeout = std::chrono::milliseconds(400);
  auto server = StartServer(settings);
  // Beast answers pings only from within a read call, so a client that never reads looks dead
  // although its socket is open.
  RawWebSocket raw(server->Port());  // never reads, so never answers the server's pings
  ASSERT_FALSE(raw.error) << raw.error.message();
  std::shared_ptr<ServerConnection> connection = AcceptOne(*server);
  ASSERT_NE(connection, nullptr);
  ASSERT_TRUE(WaitClosed(*connection));
  EXPECT_EQ(connection->Reason().kind, CloseKind::TimedOut);
  server->Stop();
}

TEST(WebSocketTransport, OriginsOutsideTheListAreRefused) {
  ServerSettings settings;
  settings.allowedOrigins = {"https://wrenloop.example"};
  auto server = StartServer(settings);
  RawWebSocket stranger(server->Port(), "https://elsewhere.example");
  // The refusal comes as an HTTP answer to the upgrade request, before there is a WebSocket, so it
  // shows as a handshake error and not as a close code.
  EXPECT_EQ(stranger.error, websocket::error::upgrade_declined);
  {
    RawWebSocket page(server->Port(), "https://wrenloop.example");
    EXPECT_FALSE(page.error) << page.error.message();
    // The stranger connected first, so had it been let in, it would have been accepted here and
    // the page would have been left over for the check below.
    std::shared_ptr<ServerConnection> pageConnection = AcceptOne(*server);
    ASSERT_NE(pageConnection, nullptr);
    EXPECT_EQ(server->Accept(), nullptr);  // the stranger never got in
  }
  // The desktop client sends no Origin: it is not a page of another site.
  ExpectNormalClientPlays(*server);
  server->Stop();
}

TEST(WebSocketTransport, SlowReaderIsDroppedNotWaitedFor) {
  ServerSettings settings;
  settings.outgoingQueueMessages = 8;
  auto server = StartServer(settings);
  ClientSettings clientSettings;
  clientSettings.incomingQueueMessages = 2;  // its owner never receives, so it stops reading
  WebSocketClient client(UrlOf(*server), clientSettings);
  std::shared_ptr<ServerConnection> connection = AcceptOne(*server);
  ASSERT_NE(connection, nullptr);
  // Eight of these fill the queue with 128 KiB, and the two messages that the client will hold
  // come to 32 KiB.
  const std::vector<uint8_t> snapshot = Pattern(16 * 1024, 4);
  int sent = 0;
  // The socket's buffers take a few megabytes; then the queue fills and the send fails.
  while (sent < 100000 && connection->Send(snapshot)) {
    // A pause after every eight messages, one queue's worth, gives the connection time to write.
    // Without it the queue could fill just because this loop is fast, not because the reader is
    // slow.
    if (++sent % 8 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Closed at once: the owner never waits on a closing handshake the client cannot read.
  EXPECT_EQ(connection->State(), ConnectionState::Closed);
  EXPECT_EQ(connection->Reason().kind, CloseKind::ClosedHere);
  EXPECT_EQ(connection->Reason().code, close_code::kPolicyViolation);
  EXPECT_EQ(connection->Reason().text, "too slow: the send queue is full");
  ExpectNormalClientPlays(*server);
  server->Stop();
}

TEST(WebSocketTransport, FullIncomingQueuePausesReadingAndLosesNothing) {
  ServerSettings settings;
  settings.incomingQueueMessages = 2;
  auto server = StartServer(settings);
  WebSocketClient client(UrlOf(*server));
  std::shared_ptr<ServerConnection> connection = AcceptOne(*server);
  ASSERT_NE(connection, nullptr);
  ASSERT_TRUE(WaitOpen(client));
  // Thirty times what the server's queue holds, and small enough that each number fits in one byte
  // and stays distinct.
  constexpr int kMessages = 60;
  // Nothing is received during this loop, so each send has to succeed while the server has stopped
  // reading.
  for (int i = 0; i < kMessages; ++i) ASSERT_TRUE(client.Send(Bytes({i})));
  // Stops at the first mismatch: after a lost message, every further receive could wait out the
  // full polling bound.
  for (int i = 0; i < kMessages; ++i) ASSERT_EQ(ReceiveOne(*connection), Bytes({i})) << i;
  EXPECT_EQ(connection->State(), ConnectionState::Open);
  server->Stop();
}

TEST(WebSocketTransport, SecureWebSocketCarriesMessages) {
  const testing::CertificateFiles files = testing::MakeSelfSignedCertificate();
  ServerSettings settings;
  settings.certificateFile = files.certificate;
  settings.privateKeyFile = files.privateKey;
  auto server = StartServer(settings);
  ClientSettings clientSettings;
  // A self-signed certificate is its own issuer, so trusting the file itself is enough to verify
  // the server.
  clientSettings.trustedCertificatesFile = files.certificate;
  {
    WebSocketClient client(UrlOf(*server, "wss"), clientSettings);
    ASSERT_TRUE(WaitOpen(client)) << Describe(client.Reason());
    std::shared_ptr<ServerConnection> connection = AcceptOne(*server);
    ASSERT_NE(connection, nullptr);
    ASSERT_TRUE(client.Send(Pattern(500, 1)));
    EXPECT_EQ(ReceiveOne(*connection), Pattern(500, 1));
    // Larger than one TLS record, which holds at most 16 KiB of data, so the message has to be put
    // together from several.
    ASSERT_TRUE(connection->Send(Pattern(70000, 2)));
    EXPECT_EQ(ReceiveOne(client), Pattern(70000, 2));
  }
  // A plain client speaking to the TLS port gets no WebSocket.
  WebSocketClient plain(UrlOf(*server));
  ASSERT_TRUE(WaitClosed(plain));
  // The handshake never completed, so this counts as refused and not as a lost connection.
  EXPECT_EQ(plain.Reason().kind, CloseKind::Refused);
  server->Stop();
  testing::RemoveFolder(files.folder);
}

TEST(WebSocketTransport, UntrustedCertificateIsRefused) {
  const testing::CertificateFiles files = testing::MakeSelfSignedCertificate();
  // Both certificates carry the same name, addresses and serial number and differ in their keys,
  // so the match has to fail on the key and not on the name.
  const testing::CertificateFiles other = testing::MakeSelfSignedCertificate();
  ServerSettings settings;
  settings.certificateFile = files.certificate;
  settings.privateKeyFile = files.privateKey;
  auto server = StartServer(settings);
  ClientSettings clientSettings;
  clientSettings.trustedCertificatesFile = other.certificate;
  WebSocketClient client(UrlOf(*server, "wss"), clientSettings);
  ASSERT_TRUE(WaitClosed(client));
  EXPECT_EQ(client.Reason().kind, CloseKind::Refused);
  EXPECT_NE(client.Reason().text.find("TLS"), std::string::npos) << client.Reason().text;
  // The failed TLS handshake must not leave a connection for the owner.
  EXPECT_EQ(server->Accept(), nullptr);
  server->Stop();
  testing::RemoveFolder(files.folder);
  testing::RemoveFolder(other.folder);
}

TEST(WebSocketTransport, ServerWithoutItsKeyDoesNotStart) {
  ServerSettings settings;
  settings.address = "127.0.0.1";
  settings.certificateFile = ::testing::TempDir() + "wrenloop-no-such.crt";
  settings.privateKeyFile = ::testing::TempDir() + "wrenloop-no-such.key";
  // Built directly because StartServer expects the start to succeed.
  WebSocketServer server(settings);
  std::string error;
  EXPECT_FALSE(server.Start(error));
  EXPECT_NE(error.find("certificate"), std::string::npos) << error;
}

TEST(WebSocketTransport, AConnectionThatBreaksWithoutAClosingHandshakeIsLost) {
  // The client's side: a server that shakes hands, then drops the socket.
  boost::asio::io_context io;
  // Port 0 again; the client's URL takes the chosen port from the acceptor. Its calls are all
  // synchronous, so the io_context is never run.
  tcp::acceptor acceptor(io, tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
  // Accepting blocks, so it needs a thread of its own while the client connects from this one.
  std::thread dropper([&] {
    tcp::socket socket(io);
    acceptor.accept(socket);
    websocket::stream<tcp::socket> ws(std::move(socket));
    beast::error_code ignored;
    ws.accept(ignored);
    // Closes the TCP socket beneath the WebSocket, so no close frame is sent and the client has no
    // code to report.
    ws.next_layer().close(ignored);
  });
  WebSocketClient client("ws://127.0.0.1:" + std::to_string(acceptor.local_endpoint().port()) + "/");
  ASSERT_TRUE(WaitClosed(client));
  // The thread uses the io_context and the acceptor by reference, so it must finish before they
  // go.
  dropper.join();
  EXPECT_EQ(client.Reason().kind, CloseKind::Lost) << Describe(client.Reason());

  // The server's side: a client that vanishes.
  auto server = StartServer({});
  {
    RawWebSocket raw(server->Port());
    ASSERT_FALSE(raw.error) << raw.error.message();
    std::shared_ptr<ServerConnection> connection = AcceptOne(*server);
    ASSERT_NE(connection, nullptr);
    // Again the layer below: closing the stream itself would send a close frame, and the server
    // would report a close by its peer.
    raw.ws.next_layer().close();
    ASSERT_TRUE(WaitClosed(*connection));
    EXPECT_EQ(connection->Reason().kind, CloseKind::Lost) << Describe(connection->Reason());
  }
  server->Stop();
}

TEST(WebSocketTransport, AServerThatNeverAnswersTheUpgradeTimesOut) {
  // Listening, so the TCP connect succeeds, but nobody ever reads the upgrade request.
  boost::asio::io_context io;
  // The system completes TCP connects for a listening socket by itself, even when accept is never
  // called.
  tcp::acceptor mute(io, tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
  ClientSettings settings;
  // Has to cover the wait for the upgrade's answer as well, since the TCP connect succeeds at
  // once.
  settings.connectTimeout = std::chrono::milliseconds(300);
  WebSocketClient client("ws://127.0.0.1:" + std::to_string(mute.local_endpoint().port()) + "/", settings);
  ASSERT_TRUE(WaitClosed(client));
  EXPECT_EQ(client.Reason().kind, CloseKind::TimedOut);
}

TEST(WebSocketTransport, ConnectToAPortNobodyListensOnIsRefused) {
  // Stays in scope for the whole test, so no other program can take the port and start listening
  // on it.
  testing::UnlistenedPort nobody;
  WebSocketClient client("ws://127.0.0.1:" + std::to_string(nobody.port()) + "/");
  ASSERT_TRUE(WaitClosed(client));
  EXPECT_EQ(client.Reason().kind, CloseKind::Refused);
  EXPECT_EQ(client.Reason().text, "connection refused");
  // A client that never opened refuses to send, just like one that has closed.
  EXPECT_FALSE(client.Send(Bytes({1})));
}

TEST(WebSocketTransport, AnAddressThatIsNotAWebSocketOneIsRefusedAtOnce) {
  WebSocketClient client("http://127.0.0.1:80/");
  // Checked without waiting: the scheme alone decides, so the client must already be closed when
  // its constructor returns.
  EXPECT_EQ(client.State(), ConnectionState::Closed);
  EXPECT_EQ(client.Reason().kind, CloseKind::Refused);
}

}  // namespace
}  // namespace wl::net
