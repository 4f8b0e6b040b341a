#pragma once
// What the transport's loopback tests share: bounded polling (outcomes, never durations), a
// port nobody listens on, a self-signed certificate made on the spot, and servers started on
// 127.0.0.1 with a free port.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/websocket_client.h"
#include "platform/net/websocket_server.h"

namespace wl::net::testing {

// Calls `done` up to a generous bound (about 30 s of 5 ms sleeps on an idle machine), so a
// loaded one never fails a test that would pass; true once `done` held.
bool PollUntil(const std::function<bool()>& done);

// A port on 127.0.0.1 held bound but never listening, so a connect to it is refused.
class UnlistenedPort {
 public:
  UnlistenedPort();
  ~UnlistenedPort();
  UnlistenedPort(const UnlistenedPort&) = delete;
  UnlistenedPort& operator=(const UnlistenedPort&) = delete;
  uint16_t port() const { return port_; }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

struct CertificateFiles {
  std::string folder;
  std::string certificate;  // PEM, for 127.0.0.1 and localhost, valid for a day
  std::string privateKey;   // PEM
};
// A self-signed certificate and its key in a new folder under the test's temporary folder.
CertificateFiles MakeSelfSignedCertificate();
void RemoveFolder(const std::string& folder);

// A server on 127.0.0.1 and a free port; the test fails at once when it cannot start.
std::unique_ptr<WebSocketServer> StartServer(ServerSettings settings);
std::string UrlOf(const WebSocketServer& server, const char* scheme = "ws");

// Waits for the server's next connection.
std::shared_ptr<ServerConnection> AcceptOne(WebSocketServer& server);
// Waits for the client (or connection) to be closed.
bool WaitClosed(const WebSocketClient& client);
bool WaitClosed(const ServerConnection& connection);
// Waits for one message.
std::vector<uint8_t> ReceiveOne(WebSocketClient& client);
std::vector<uint8_t> ReceiveOne(ServerConnection& connection);

std::vector<uint8_t> Bytes(std::initializer_list<int> values);
std::vector<uint8_t> Pattern(size_t size, uint8_t seed);

}  // namespace wl::net::testing
