#include "server/hostile_clients.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "online/protocol/protocol_limits.h"

namespace wl::server {

struct HostileClients::Raw {
  int fd = -1;
};

HostileClients::HostileClients(std::string url, std::string host, uint16_t port, int count, uint64_t seed)
    : url_(std::move(url)), host_(std::move(host)), port_(port), random_(seed) {
  // Half of them raw sockets, half WebSocket clients that misbehave once open.
  raws_.resize(static_cast<size_t>(count / 2));
  sockets_.resize(static_cast<size_t>(count - count / 2));
  sentGarbage_.assign(sockets_.size(), false);
  for (Raw& raw : raws_) OpenRaw(raw);
  for (auto& socket : sockets_) OpenWebSocket(socket);
}

HostileClients::~HostileClients() {
  for (Raw& raw : raws_) {
    if (raw.fd >= 0) ::close(raw.fd);
  }
}

void HostileClients::OpenRaw(Raw& raw) {
  raw.fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (raw.fd < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port_);
  ::inet_pton(AF_INET, host_.c_str(), &address.sin_addr);
  ++counts_.opened;
  if (::connect(raw.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
  ::fcntl(raw.fd, F_SETFL, O_NONBLOCK);
  std::string bytes;
  if (std::bernoulli_distribution(0.5)(random_)) {
    bytes = "GET / HTTP/1.1\r\nHost: " + host_ + "\r\nUpgrade: websocket\r\n";  // and then nothing more
  } else {
    bytes.resize(std::uniform_int_distribution<size_t>(1, 2048)(random_));
    for (char& c : bytes) c = static_cast<char>(random_());
  }
  [[maybe_unused]] const ssize_t written = ::send(raw.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void HostileClients::OpenWebSocket(std::unique_ptr<net::WebSocketClient>& client) {
  client = std::make_unique<net::WebSocketClient>(url_);
  ++counts_.opened;
}

void HostileClients::Poll() {
  for (Raw& raw : raws_) {
    pollfd watch{raw.fd, POLLIN, 0};
    char sink[512];
    if (raw.fd >= 0 && (::poll(&watch, 1, 0) == 0 || ::recv(raw.fd, sink, sizeof sink, 0) > 0)) continue;
    // Closed by the server (or never opened): a new one in its place.
    if (raw.fd >= 0) ::close(raw.fd);
    ++counts_.cutByServer;
    OpenRaw(raw);
  }
  for (size_t i = 0; i < sockets_.size(); ++i) {
    net::WebSocketClient& client = *sockets_[i];
    if (client.State() == net::ConnectionState::Open && !sentGarbage_[i]) {
      const bool oversize = std::bernoulli_distribution(0.5)(random_);
      std::vector<uint8_t> message(oversize ? protocol::kMaxClientMessageBytes * 4 : 24);
      for (uint8_t& b : message) b = static_cast<uint8_t>(random_());
      client.Send(message);
      sentGarbage_[i] = true;
    } else if (client.State() == net::ConnectionState::Closed) {
      ++counts_.cutByServer;
      sentGarbage_[i] = false;
      OpenWebSocket(sockets_[i]);
    }
  }
}

}  // namespace wl::server
