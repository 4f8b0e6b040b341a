// The desktop's WebSocket client: Boost.Beast on a thread of its own, OpenSSL for wss://.
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/strand.hpp>
#include <thread>
#include <utility>

#include "platform/net/internal/websocket_pipe.h"
#include "platform/net/websocket_client.h"
#include "platform/net/websocket_url.h"

namespace wl::net {

using namespace internal;  // NOLINT(google-build-using-namespace): the pipe's own names

namespace {

// An IPv6 host needs brackets, or its colons would run into the port's: "::1" with port 8080 gives
// "[::1]:8080". The port is written out even when it is the scheme's default.
std::string HostHeader(const WebSocketUrl& url) {
  const bool ipv6 = url.host.find(':') != std::string::npos;
  return (ipv6 ? "[" + url.host + "]" : url.host) + ":" + std::to_string(url.port);
}

// Resolves, connects, shakes hands (TLS, then WebSocket) and opens the pipe; any failure ends
// it Refused, the deadline TimedOut.
template <class Stream>
class Connector {
 public:
  // Each step's handler captures a copy of the whole Connector, so the object itself may be a
  // temporary. The copies share one pipe and one resolver through their shared pointers, and the
  // pending handler is what keeps both alive.
  Connector(std::shared_ptr<Pipe<Stream>> pipe, WebSocketUrl url, const ClientSettings& settings)
      : pipe_(std::move(pipe)),
        url_(std::move(url)),
        timeouts_{settings.connectTimeout, settings.idleTimeout},
        resolver_(std::make_shared<tcp::resolver>(pipe_->ws().get_executor())) {}

  // The channel is connected first, so a close asked for during the handshake reaches the pipe.
  // The one deadline is armed before the lookup and covers every step up to Open().
  void Start(std::chrono::milliseconds deadline) {
    pipe_->ConnectChannel();
    pipe_->ArmDeadline(deadline);
    resolver_->async_resolve(url_.host, std::to_string(url_.port),
                             [self = *this](const beast::error_code& ec, const tcp::resolver::results_type& results) {
                               self.Resolved(ec, results);
                             });
  }

 private:
  void Resolved(const beast::error_code& ec, const tcp::resolver::results_type& results) const {
    // The deadline or an early close may have ended the pipe during the lookup. Without this check
    // async_connect would open again the socket that Finish() closed. The later steps check for
    // the same reason.
    if (pipe_->ended()) return;
    if (ec) return pipe_->FailHandshake("host not found: " + url_.host);
    // Tries the resolved endpoints in turn until one connects; the error reported is that of the
    // last attempt.
    asio::async_connect(pipe_->socket(), results,
                        [self = *this](const beast::error_code& e, const tcp::endpoint&) { self.Connected(e); });
  }

  void Connected(const beast::error_code& ec) const {
    if (pipe_->ended()) return;
    if (ec == asio::error::connection_refused) return pipe_->FailHandshake("connection refused");
    if (ec) return pipe_->FailHandshake(ec.message());
    // A game's small messages go out as they are written: with Nagle's wait each input would
    // sit behind the last one's acknowledgement, a round trip on a slow link.
    beast::error_code ignored;
    pipe_->socket().set_option(tcp::no_delay(true), ignored);
    if constexpr (Pipe<Stream>::kTls) {
      auto& tls = pipe_->ws().next_layer();
      // The name the server's certificate is checked against, and sent for the server to pick it.
      tls.set_verify_callback(asio::ssl::host_name_verification(url_.host));
      if (!SSL_set_tlsext_host_name(tls.native_handle(), url_.host.c_str())) {
        return pipe_->FailHandshake("TLS could not name the host");
      }
      // The WebSocket handshake may start only when this one has succeeded, since the upgrade
      // request has to travel inside the encrypted stream.
      tls.async_handshake(asio::ssl::stream_base::client, [self = *this](const beast::error_code& e) {
        if (self.pipe_->ended()) return;
        if (e) return self.pipe_->FailHandshake("TLS handshake failed: " + e.message());
        self.Upgrade();
      });
    } else {
      Upgrade();
    }
  }

  void Upgrade() const {
    // Beast applies the decorator while it builds the upgrade request, so it has to be set before
    // async_handshake.
    pipe_->ws().set_option(websocket::stream_base::decorator(
        [](websocket::request_type& request) { request.set(beast::http::field::user_agent, "wrenloop"); }));
    pipe_->ws().async_handshake(HostHeader(url_), url_.target, [self = *this](const beast::error_code& ec) {
      if (self.pipe_->ended()) return;
      // The server did answer, but not with 101 Switching Protocols, so this gets a clearer text
      // than a transport error.
      if (ec == websocket::error::upgrade_declined) return self.pipe_->FailHandshake("the server declined the upgrade");
      if (ec) return self.pipe_->FailHandshake(ec.message());
      self.pipe_->Open(self.timeouts_);
    });
  }

  std::shared_ptr<Pipe<Stream>> pipe_;
  WebSocketUrl url_;
  // Filled from connectTimeout and idleTimeout in that order, so the connect timeout also limits
  // the closing handshake once the pipe is open.
  PipeTimeouts timeouts_;
  std::shared_ptr<tcp::resolver> resolver_;
};

}  // namespace

// The owner's thread talks to the connection through the channel alone, while the I/O thread runs
// the pipe. Members are destroyed in reverse order: the io_context drops its remaining handlers,
// and the pipes they hold, while the TLS context and the channel still exist.
struct WebSocketClient::Impl {
  explicit Impl(ClientSettings s)
      : settings(std::move(s)),
        channel(std::make_shared<Channel>(ChannelLimits{settings.incomingQueueMessages, settings.outgoingQueueMessages,
                                                        settings.outgoingQueueBytes})) {}

  void Begin(std::string_view address);
  bool MakeTls();

  // Declared before the channel, whose limits the constructor reads from it.
  const ClientSettings settings;
  std::shared_ptr<Channel> channel;
  std::unique_ptr<asio::ssl::context> tls;
  // After the TLS context its streams use, so it goes first.
  asio::io_context io{1};
  std::thread thread;
};

// On failure the channel is already marked closed with the reason, so the caller only has to
// return.
bool WebSocketClient::Impl::MakeTls() {
  tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
  tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                   asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
  // A client context does not verify the server unless told to; with this, a certificate that
  // fails the check fails the handshake.
  tls->set_verify_mode(asio::ssl::verify_peer);
  beast::error_code ec;
  if (settings.trustedCertificatesFile.empty()) {
    tls->set_default_verify_paths(ec);
  } else {
    tls->load_verify_file(settings.trustedCertificatesFile, ec);
  }
  if (ec) channel->MarkClosed({CloseKind::Refused, 0, "cannot load the trusted certificates: " + ec.message()});
  return !ec;
}

// The early returns leave the channel Closed and the thread unstarted, which the destructor
// recognises by the thread not being joinable.
void WebSocketClient::Impl::Begin(std::string_view address) {
  std::optional<WebSocketUrl> url = ParseWebSocketUrl(address);
  if (!url) {
    channel->MarkClosed({CloseKind::Refused, 0, "not a ws:// or wss:// address"});
    return;
  }
  if (url->secure) {
    if (!MakeTls()) return;
    auto pipe = std::make_shared<Pipe<TlsStream>>(channel, settings.maxMessageBytes, asio::make_strand(io), *tls);
    Connector<TlsStream>(pipe, std::move(*url), settings).Start(settings.connectTimeout);
  } else {
    auto pipe = std::make_shared<Pipe<PlainStream>>(channel, settings.maxMessageBytes, asio::make_strand(io));
    Connector<PlainStream>(pipe, std::move(*url), settings).Start(settings.connectTimeout);
  }
  // Started last, because run() returns as soon as no work is pending: the lookup and the deadline
  // are queued by now. It also means Start() ran with no other thread on the pipe. When the
  // connection is over run() returns by itself, but the thread still has to be joined.
  thread = std::thread([this] { io.run(); });
}

WebSocketClient::WebSocketClient(std::string_view url, ClientSettings settings)
    : impl_(std::make_unique<Impl>(std::move(settings))) {
  impl_->Begin(url);
}

// Waits at most 50 times 5 ms, about a quarter of a second plus scheduling delays, and only for a
// connection that was open. One still connecting is cut at once.
WebSocketClient::~WebSocketClient() {
  if (!impl_->thread.joinable()) return;
  Channel& channel = *impl_->channel;
  if (channel.State() == ConnectionState::Open) {
    channel.Close(close_code::kGoingAway, "going away");
    // A moment for the closing handshake, so the server hears a goodbye rather than a drop.
    for (int wait = 0; wait < 50 && channel.State() != ConnectionState::Closed; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  channel.MarkClosed({CloseKind::ClosedHere, close_code::kGoingAway, "going away"});
  // Makes run() return without working off the remaining handlers; those are destroyed with the
  // io_context, after the join.
  impl_->io.stop();
  impl_->thread.join();
}

ConnectionState WebSocketClient::State() const { return impl_->channel->State(); }
CloseReason WebSocketClient::Reason() const { return impl_->channel->Reason(); }
bool WebSocketClient::Receive(std::vector<uint8_t>& message) { return impl_->channel->Receive(message); }
bool WebSocketClient::Send(std::span<const uint8_t> message) { return impl_->channel->Send(message); }
void WebSocketClient::Close(uint16_t code, std::string_view text) { impl_->channel->Close(code, text); }

}  // namespace wl::net
