/*
 * Runs a WebSocket server on a small pool of I/O threads and hands its open connections to an
 * owner that polls for them. A socket passes from AcceptNext through StartSession, ReadUpgrade and
 * Opened, and from StartSession's post onwards its steps run on the connection's own strand.
 * Opened puts the channel in the registry, whose mutex guards what the I/O threads and the owner
 * share, and Accept takes the connection from there. Handlers capture the Impl as a bare pointer,
 * so Stop has to join the threads and destroy the io_context before the Impl goes; the destructor
 * calls it for that reason.
 */
#include "platform/net/websocket_server.h"

#include <algorithm>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/net/internal/admission.h"
#include "platform/net/internal/peer_address.h"
#include "platform/net/internal/websocket_pipe.h"

namespace wl::net {

using namespace internal;  // NOLINT(google-build-using-namespace): the pipe's own names
namespace http = boost::beast::http;

namespace {

// Holds the channel and not the pipe, so an owner who keeps this object after the end can still
// read the state and reason without keeping the socket alive.
class ChannelConnection final : public ServerConnection {
 public:
  ChannelConnection(uint64_t id, std::string peer, std::shared_ptr<Channel> channel)
      : id_(id), peer_(std::move(peer)), channel_(std::move(channel)) {}
  uint64_t Id() const override { return id_; }
  const std::string& PeerAddress() const override { return peer_; }
  ConnectionState State() const override { return channel_->State(); }
  CloseReason Reason() const override { return channel_->Reason(); }
  bool Receive(std::vector<uint8_t>& message) override { return channel_->Receive(message); }
  bool Send(std::span<const uint8_t> message) override { return channel_->Send(message); }
  void Close(uint16_t code, std::string_view text) override { channel_->Close(code, text); }

 private:
  const uint64_t id_;
  const std::string peer_;
  const std::shared_ptr<Channel> channel_;
};

// The open connections (so Stop can close them) and those not yet handed to the owner.
struct Registry {
  // Guards both containers below. I/O threads take it in Opened and ~Registration, the owner's
  // side in Accept, ConnectionCount and Stop.
  std::mutex mutex;
  std::map<uint64_t, std::shared_ptr<Channel>> open;
  std::deque<std::shared_ptr<ServerConnection>> accepted;
};

// Keeps a connection in the registry while its pipe lives.
struct Registration {
  Registration(std::shared_ptr<Registry> r, uint64_t i) : registry(std::move(r)), id(i) {}
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
  // Runs when the pipe lets go of its held tokens. It takes the registry's mutex, so a pipe's last
  // reference must not be dropped by a thread that holds that mutex.
  ~Registration() {
    std::lock_guard lock(registry->mutex);
    registry->open.erase(id);
  }
  std::shared_ptr<Registry> registry;
  uint64_t id;
};

// What the HTTP upgrade request is read into: bounded, so a peer's header sizes nothing.
struct UpgradeRead {
  static constexpr size_t kHeaderLimit = 8 * 1024;
  // The buffer has 9216 bytes, 1024 more than the header limit, so the parser's limit is reached
  // before the buffer is full. A longer header fails the read, and ReadUpgrade ends the
  // connection.
  UpgradeRead() : buffer(kHeaderLimit + 1024) { parser.header_limit(kHeaderLimit); }
  beast::flat_buffer buffer;
  http::request_parser<http::empty_body> parser;
};

// An empty list admits every origin, and a request without an Origin header passes too, as
// programs other than browsers usually send none. Otherwise the whole value must equal an entry
// exactly, including scheme, port and letter case.
bool OriginAllowed(const std::vector<std::string>& allowed, const http::request<http::empty_body>& request) {
  const auto origin = request.find(http::field::origin);
  if (allowed.empty() || origin == request.end()) return true;
  return std::find(allowed.begin(), allowed.end(), origin->value()) != allowed.end();
}

}  // namespace

struct WebSocketServer::Impl {
  explicit Impl(ServerSettings s)
      : settings(std::move(s)),
        admission({settings.maxConnections, settings.maxConnectionsPerAddress, 32}),
        registry(std::make_shared<Registry>()) {}

  bool Listen(std::string& error);
  void AcceptNext();
  template <class Stream>
  void StartSession(tcp::socket socket);
  template <class Stream>
  void ReadUpgrade(const std::shared_ptr<Pipe<Stream>>& pipe, Verdict verdict, const std::string& peer);
  template <class Stream>
  void Reject(const std::shared_ptr<Pipe<Stream>>& pipe, unsigned version, http::status status, const char* text);
  template <class Stream>
  void Opened(const std::shared_ptr<Pipe<Stream>>& pipe, Verdict verdict, const std::string& peer);
  std::vector<std::shared_ptr<Channel>> OpenChannels();

  ChannelLimits Limits() const {
    return {settings.incomingQueueMessages, settings.outgoingQueueMessages, settings.outgoingQueueBytes};
  }

  const ServerSettings settings;
  Admission admission;
  // Shared because each Registration keeps a reference for its destructor.
  std::shared_ptr<Registry> registry;
  // Atomic because connections on different strands can reach Opened at the same time.
  std::atomic<uint64_t> nextId{1};
  // Null means plain connections; AcceptNext picks the stream type by it.
  std::unique_ptr<asio::ssl::context> tls;
  // Declared after the TLS context it uses, destroyed (in Stop) before the objects above.
  std::unique_ptr<asio::io_context> io;
  // Keeps run() from returning while nothing is pending, until Stop resets it.
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
  std::unique_ptr<tcp::acceptor> acceptor;
  std::unique_ptr<asio::steady_timer> acceptRetry;
  std::vector<std::thread> threads;
  uint16_t port = 0;
};

// Each failure fills `error` and leaves `io` null, which Start reads as not running, so a failed
// start can be tried again.
bool WebSocketServer::Impl::Listen(std::string& error) {
  beast::error_code ec;
  const asio::ip::address address = asio::ip::make_address(settings.address, ec);
  if (ec) {
    error = "not a numeric address: " + settings.address;
    return false;
  }
  // True when exactly one of the two is given; with neither, the server runs without TLS.
  if (settings.certificateFile.empty() != settings.privateKeyFile.empty()) {
    error = "TLS needs both a certificate file and a private key file";
    return false;
  }
  if (!settings.certificateFile.empty()) {
    tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
    tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                     asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1 |
                     asio::ssl::context::single_dh_use);
    tls->use_certificate_chain_file(settings.certificateFile, ec);
    if (ec) {
      error = "cannot use the certificate " + settings.certificateFile + ": " + ec.message();
      return false;
    }
    tls->use_private_key_file(settings.privateKeyFile, asio::ssl::context::pem, ec);
    if (ec) {
      error = "cannot use the private key " + settings.privateKeyFile + ": " + ec.message();
      return false;
    }
  }
  io = std::make_unique<asio::io_context>(std::max(1, settings.ioThreads));
  // The accept handler, the retry timer and Stop's close all run on this strand, so they never
  // overlap even with several I/O threads.
  acceptor = std::make_unique<tcp::acceptor>(asio::make_strand(*io));
  const tcp::endpoint endpoint(address, settings.port);
  // From here the first error skips the remaining steps and falls through to the one report below.
  acceptor->open(endpoint.protocol(), ec);
  // Lets a restarted server bind its port while connections of the previous run still linger in
  // TIME_WAIT.
  if (!ec) acceptor->set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec && address.is_v6() && address.is_unspecified()) acceptor->set_option(asio::ip::v6_only(false), ec);
  if (!ec) acceptor->bind(endpoint, ec);
  if (!ec) acceptor->listen(asio::socket_base::max_listen_connections, ec);
  // Asks the socket rather than the settings: with port 0 the system picks a free one, and Port()
  // has to report that.
  if (!ec) port = acceptor->local_endpoint(ec).port();
  if (ec) {
    error = "cannot listen on " + settings.address + " port " + std::to_string(settings.port) + ": " + ec.message();
    acceptor.reset();
    io.reset();
    return false;
  }
  acceptRetry = std::make_unique<asio::steady_timer>(acceptor->get_executor());
  return true;
}

// Keeps one accept pending at a time and starts the next from its handler. Each new socket gets a
// strand of its own, so connections run in parallel while the handlers of one do not.
void WebSocketServer::Impl::AcceptNext() {
  acceptor->async_accept(asio::make_strand(*io), [this](const beast::error_code& ec, tcp::socket socket) {
    // Stop has closed the acceptor, so the chain of accepts ends here.
    if (!acceptor->is_open()) return;
    if (ec) {
      // Out of descriptors, say: wait a little rather than spin on the same failure.
      acceptRetry->expires_after(std::chrono::milliseconds(50));
      acceptRetry->async_wait([this](const beast::error_code& waitError) {
        if (!waitError && acceptor->is_open()) AcceptNext();
      });
      return;
    }
    if (tls) {
      StartSession<TlsStream>(std::move(socket));
    } else {
      StartSession<PlainStream>(std::move(socket));
    }
    AcceptNext();
  });
}

template <class Stream>
void WebSocketServer::Impl::StartSession(tcp::socket socket) {
  beast::error_code ec;
  const tcp::endpoint remote = socket.remote_endpoint(ec);
  // The peer can be gone before its address is read; dropping the socket closes it.
  if (ec) return;
  // Snapshots and pongs leave as they are written, not held back for the last one's
  // acknowledgement (Nagle), which on a slow link adds a round trip to what a player sees.
  socket.set_option(tcp::no_delay(true), ec);
  // Decided before a pipe or a TLS session exists, so a connection that is cut costs little. The
  // other refusals go on through the handshake, because a close code can only be sent over an open
  // WebSocket.
  Admission::Entry entry = admission.Enter(AddressKey(remote.address()));
  if (entry.verdict == Verdict::Cut) return;  // the socket closes as it goes
  std::shared_ptr<Pipe<Stream>> pipe;
  if constexpr (Pipe<Stream>::kTls) {
    pipe = std::make_shared<Pipe<Stream>>(std::make_shared<Channel>(Limits()), settings.maxMessageBytes,
                                          std::move(socket), *tls);
  } else {
    pipe = std::make_shared<Pipe<Stream>>(std::make_shared<Channel>(Limits()), settings.maxMessageBytes,
                                          std::move(socket));
  }
  // The pipe owns the admission token from here, so it is released when the pipe is destroyed,
  // however the connection ends.
  pipe->Hold(std::move(entry.token));
  const std::string peer = Unmapped(remote.address()).to_string();
  // The socket came with its own strand; everything of this connection runs on it.
  asio::post(pipe->ws().get_executor(), [this, pipe, verdict = entry.verdict, peer] {
    pipe->ConnectChannel();
    // One limit for the TLS handshake, the request and the upgrade together, so a peer that sends
    // its bytes slowly gains no extra time between steps.
    pipe->ArmDeadline(settings.handshakeTimeout);
    if constexpr (Pipe<Stream>::kTls) {
      pipe->ws().next_layer().async_handshake(asio::ssl::stream_base::server,
                                              [this, pipe, verdict, peer](const beast::error_code& tlsError) {
                                                if (pipe->ended()) return;
                                                if (tlsError) return pipe->FailHandshake("TLS handshake failed");
                                                ReadUpgrade(pipe, verdict, peer);
                                              });
    } else {
      ReadUpgrade(pipe, verdict, peer);
    }
  });
}

template <class Stream>
void WebSocketServer::Impl::ReadUpgrade(const std::shared_ptr<Pipe<Stream>>& pipe, Verdict verdict,
                                        const std::string& peer) {
  // Shared by the handlers because the buffer and the parser have to outlive the read, and the
  // request inside the parser is still used by the accept that follows.
  auto upgrade = std::make_shared<UpgradeRead>();
  // Reads the request from the layer below the WebSocket stream, so that it can be judged, and
  // refused with a plain HTTP answer, before Beast accepts it.
  http::async_read(pipe->ws().next_layer(), upgrade->buffer, upgrade->parser,
                   [this, pipe, upgrade, verdict, peer](const beast::error_code& ec, size_t) {
                     if (pipe->ended()) return;
                     if (ec) return pipe->FailHandshake("no upgrade request");
                     const http::request<http::empty_body>& request = upgrade->parser.get();
                     if (!websocket::is_upgrade(request)) {
                       return Reject(pipe, request.version(), http::status::bad_request,
                                     "a WebSocket upgrade was expected\n");
                     }
                     if (!OriginAllowed(settings.allowedOrigins, request)) {
                       return Reject(pipe, request.version(), http::status::forbidden, "origin not allowed\n");
                     }
                     pipe->ws().set_option(websocket::stream_base::decorator(
                         [](websocket::response_type& response) { response.set(http::field::server, "wrenloop"); }));
                     // Given the request already read, Beast only writes the response; the
                     // overload without it would wait for a second request.
                     pipe->ws().async_accept(request, [this, pipe, upgrade, verdict, peer](const beast::error_code& e) {
                       if (pipe->ended()) return;
                       if (e) return pipe->FailHandshake("the upgrade failed");
                       Opened(pipe, verdict, peer);
                     });
                   });
}

// Answers with an ordinary HTTP error and then ends the connection. The pipe's deadline still
// runs, so a peer that does not take the answer is cut as well.
template <class Stream>
void WebSocketServer::Impl::Reject(const std::shared_ptr<Pipe<Stream>>& pipe, unsigned version, http::status status,
                                   const char* text) {
  auto response = std::make_shared<http::response<http::string_body>>(status, version);
  response->set(http::field::server, "wrenloop");
  response->set(http::field::content_type, "text/plain");
  response->keep_alive(false);
  response->body() = text;
  // Sets Content-Length from the body, so it has to follow the assignment of the body.
  response->prepare_payload();
  // The handler holds the response because the write refers to it until done. It ends the pipe
  // whether or not the write succeeded. `text` is captured as a bare pointer, so callers must pass
  // a string that lives on, as the literals do.
  http::async_write(pipe->ws().next_layer(), *response,
                    [pipe, response, text](const beast::error_code&, size_t) { pipe->FailHandshake(text); });
}

// Opens every upgraded connection, the refused ones too, so that those can be told why with a
// close code. A refused one gets no id and no registry entry, so neither Accept nor
// ConnectionCount shows it.
template <class Stream>
void WebSocketServer::Impl::Opened(const std::shared_ptr<Pipe<Stream>>& pipe, Verdict verdict,
                                   const std::string& peer) {
  // The handshake timeout serves as the limit for the closing handshake too.
  pipe->Open({settings.handshakeTimeout, settings.idleTimeout});
  if (verdict == Verdict::RefuseFull) {
    return pipe->channel().CloseFromTransport(close_code::kTryAgainLater, "server full");
  }
  if (verdict == Verdict::RefuseAddress) {
    return pipe->channel().CloseFromTransport(close_code::kTryAgainLater, "too many connections from your address");
  }
  const uint64_t id = nextId.fetch_add(1);
  const std::shared_ptr<Channel>& channel = pipe->sharedChannel();
  {
    std::lock_guard lock(registry->mutex);
    registry->open.emplace(id, channel);
  }
  // Added after the entry exists, so the destructor's erase always comes later than the insert.
  pipe->Hold(std::make_shared<Registration>(registry, id));
  // Queued last, so a connection the owner receives has been registered already. Messages that
  // arrive before then wait in the channel.
  std::lock_guard lock(registry->mutex);
  registry->accepted.push_back(std::make_shared<ChannelConnection>(id, peer, channel));
}

// Returns a copy, so that Stop can close the channels and sleep without holding the mutex that
// ~Registration needs to empty the map.
std::vector<std::shared_ptr<Channel>> WebSocketServer::Impl::OpenChannels() {
  std::lock_guard lock(registry->mutex);
  std::vector<std::shared_ptr<Channel>> channels;
  channels.reserve(registry->open.size());
  for (const auto& entry : registry->open) channels.push_back(entry.second);
  return channels;
}

WebSocketServer::WebSocketServer(ServerSettings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {}

WebSocketServer::~WebSocketServer() { Stop(); }

// A non-null `io` marks a running server. Work guard and first accept are set up before any thread
// exists, so AcceptNext can be called here without going through the acceptor's strand.
bool WebSocketServer::Start(std::string& error) {
  if (impl_->io) {
    error = "the server is running already";
    return false;
  }
  if (!impl_->Listen(error)) return false;
  impl_->work.emplace(impl_->io->get_executor());
  impl_->AcceptNext();
  const int threads = std::max(1, impl_->settings.ioThreads);
  // Each thread keeps a bare pointer to the io_context, which is why Stop joins them all before
  // resetting it.
  for (int i = 0; i < threads; ++i) impl_->threads.emplace_back([io = impl_->io.get()] { io->run(); });
  return true;
}

// Does nothing if the server never started or has stopped already. The order is to stop accepting,
// say goodbye, wait, cut what is left, join the threads, and only then destroy what they used.
void WebSocketServer::Stop() {
  Impl& s = *impl_;
  if (!s.io) return;
  // The acceptor is not safe to use from two threads, so it is closed on its strand. Capturing `s`
  // by reference holds because the threads are joined before this function returns.
  asio::post(s.acceptor->get_executor(), [&s] {
    beast::error_code ignored;
    s.acceptor->close(ignored);
    s.acceptRetry->cancel();
  });
  for (const auto& channel : s.OpenChannels()) channel->Close(close_code::kGoingAway, "server stopping");
  // A moment for the closing handshakes; a client that does not answer is cut below.
  for (int wait = 0; wait < 200 && !s.OpenChannels().empty(); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The owner may still hold these connections, so they are marked Closed with a reason before the
  // I/O stops.
  for (const auto& channel : s.OpenChannels()) {
    channel->MarkClosed({CloseKind::ClosedHere, close_code::kGoingAway, "server stopping"});
  }
  s.work.reset();
  // Makes run() return in every thread without waiting for pending operations.
  s.io->stop();
  for (std::thread& thread : s.threads) thread.join();
  s.threads.clear();
  // The timer and the acceptor belong to the io_context, so they go before it.
  s.acceptRetry.reset();
  s.acceptor.reset();
  s.io.reset();  // the connections' last handlers go with it
  // Locked only after the io_context is gone: destroying its handlers destroys pipes, whose
  // Registrations take this same mutex, and holding it earlier would deadlock.
  std::lock_guard lock(s.registry->mutex);
  s.registry->accepted.clear();
}

uint16_t WebSocketServer::Port() const { return impl_->port; }

// Never waits: null means nothing new, otherwise connections come oldest first. One may have
// closed while it was queued, since only `open` is cleaned up when a pipe dies.
std::shared_ptr<ServerConnection> WebSocketServer::Accept() {
  std::lock_guard lock(impl_->registry->mutex);
  if (impl_->registry->accepted.empty()) return nullptr;
  std::shared_ptr<ServerConnection> connection = std::move(impl_->registry->accepted.front());
  impl_->registry->accepted.pop_front();
  return connection;
}

// Counts admitted connections past their handshake, including those not yet taken by Accept. One
// leaves the count when its pipe is destroyed, which can be a little after its state turns Closed.
size_t WebSocketServer::ConnectionCount() const {
  std::lock_guard lock(impl_->registry->mutex);
  return impl_->registry->open.size();
}

}  // namespace wl::net
