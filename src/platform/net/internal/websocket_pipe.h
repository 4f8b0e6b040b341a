#pragma once
// One native WebSocket connection on Boost.Beast: a plain or TLS stream, the deadline on its
// handshake, and once open the read loop, the write queue's pump and the closing handshake,
// all on the connection's strand. The server and the client drive the handshake (their own
// halves differ) and then call Open(); everything the owner sees goes through the Channel.
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/stream_traits.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <chrono>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/net/internal/channel.h"

namespace wl::net::internal {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

using PlainStream = websocket::stream<tcp::socket>;
using TlsStream = websocket::stream<asio::ssl::stream<tcp::socket>>;

struct PipeTimeouts {
  std::chrono::milliseconds close{5000};  // the closing handshake
  std::chrono::milliseconds idle{15000};
};

template <class Stream>
class Pipe : public std::enable_shared_from_this<Pipe<Stream>> {
 public:
  static constexpr bool kTls = std::is_same_v<Stream, TlsStream>;

  template <class... StreamArgs>
  Pipe(std::shared_ptr<Channel> channel, size_t maxMessageBytes, StreamArgs&&... streamArgs)
      : ws_(std::forward<StreamArgs>(streamArgs)...),
        buffer_(maxMessageBytes),
        channel_(std::move(channel)),
        deadline_(ws_.get_executor()),
        parked_(ws_.get_executor()),
        maxMessageBytes_(maxMessageBytes) {
    // Checked against each frame's header, so an oversized message is refused unread.
    ws_.read_message_max(maxMessageBytes_);
    ws_.auto_fragment(false);
  }

  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() { channel_->MarkClosed({CloseKind::Lost, 0, "the connection was dropped"}); }

  Stream& ws() { return ws_; }
  tcp::socket& socket() { return beast::get_lowest_layer(ws_); }
  Channel& channel() { return *channel_; }
  const std::shared_ptr<Channel>& sharedChannel() const { return channel_; }
  bool ended() const { return ended_; }
  // Held as long as the connection lives (a server's count of its connections).
  void Hold(std::shared_ptr<void> token) { held_.push_back(std::move(token)); }

  // Lets the owner's sends and closes reach the strand; call on the strand before anything else.
  void ConnectChannel() {
    std::weak_ptr<Pipe> weak = this->shared_from_this();
    auto executor = ws_.get_executor();
    channel_->SetWake([weak, executor] {
      if (auto self = weak.lock()) asio::post(executor, [self] { self->Pump(); });
    });
  }

  // The handshake must be over within `limit`, or the connection ends TimedOut.
  void ArmDeadline(std::chrono::milliseconds limit) {
    deadline_.expires_after(limit);
    deadline_.async_wait([self = this->shared_from_this()](const beast::error_code& ec) {
      if (ec || self->open_) return;
      self->Finish({CloseKind::TimedOut, 0, "the handshake took too long"});
    });
  }

  // A handshake step failed (once the deadline cut it, the connection has ended already).
  void FailHandshake(std::string_view what) { Finish({CloseKind::Refused, 0, std::string(what)}); }

  // The handshake is done: start reading, writing and watching for silence.
  void Open(const PipeTimeouts& timeouts) {
    if (ended_) return;
    deadline_.cancel();
    open_ = true;
    websocket::stream_base::timeout option{};
    option.handshake_timeout = timeouts.close;
    option.idle_timeout = timeouts.idle;
    option.keep_alive_pings = true;
    ws_.set_option(option);
    channel_->MarkOpen();
    StartRead();
    Pump();
  }

  void Finish(CloseReason reason) {
    if (ended_) return;
    ended_ = true;
    deadline_.cancel();
    parked_.cancel();
    if (auto requested = channel_->RequestedClose();
        requested && reason.kind != CloseKind::Refused && reason.kind != CloseKind::TimedOut) {
      reason = {CloseKind::ClosedHere, requested->code, requested->text};
    }
    beast::error_code ignored;
    socket().close(ignored);
    channel_->MarkClosed(std::move(reason));
  }

  void Pump() {
    if (ended_) return;
    channel_->BeginWork();
    if (!open_) {
      // A close asked for before the handshake ends gives the connection up.
      if (auto requested = channel_->RequestedClose())
        Finish({CloseKind::ClosedHere, requested->code, requested->text});
      return;
    }
    if (!reading_ && !closing_ && !channel_->ReadPaused()) {
      parked_.cancel();
      StartRead();
    }
    if (writing_ || closing_) return;
    if (auto message = channel_->TakeOutgoing()) {
      StartWrite(std::move(*message));
    } else if (auto close = channel_->TakeCloseRequest()) {
      StartClose(*close);
    }
  }

 private:
  void StartRead() {
    reading_ = true;
    ws_.async_read(buffer_,
                   [self = this->shared_from_this()](const beast::error_code& ec, size_t) { self->OnRead(ec); });
  }

  void OnRead(const beast::error_code& ec) {
    reading_ = false;
    if (ended_) return;
    if (ec) return FinishAfterError(ec);
    if (!ws_.got_binary()) {
      buffer_.clear();
      channel_->CloseFromTransport(close_code::kUnsupportedData, "binary messages only");
      return Pump();
    }
    const auto data = buffer_.cdata();
    const auto* begin = static_cast<const uint8_t*>(data.data());
    std::vector<uint8_t> message(begin, begin + data.size());
    buffer_.clear();
    const bool room = channel_->PushIncoming(std::move(message));
    if (closing_) return;  // the closing handshake reads on by itself
    if (room) return StartRead();
    Park();
  }

  // While reading waits for the owner, nothing else may be pending: a wait that never ends on
  // its own keeps the connection alive until the owner's Receive (or a close) wakes it.
  void Park() {
    parked_.expires_at(asio::steady_timer::time_point::max());
    parked_.async_wait([self = this->shared_from_this()](const beast::error_code&) {});
  }

  void StartWrite(std::vector<uint8_t> message) {
    writing_ = true;
    writingMessage_ = std::move(message);
    ws_.binary(true);
    ws_.async_write(asio::buffer(writingMessage_),
                    [self = this->shared_from_this()](const beast::error_code& ec, size_t) {
                      self->writing_ = false;
                      if (self->ended_) return;
                      if (ec) return self->FinishAfterError(ec);
                      self->Pump();
                    });
  }

  void StartClose(const CloseRequest& request) {
    closing_ = true;
    websocket::close_reason reason;
    reason.code = request.code;
    reason.reason = request.text;  // the channel kept it within the 123 bytes a close carries
    ws_.async_close(reason, [self = this->shared_from_this()](const beast::error_code&) {
      // The peer's answer, or a failed close: either way the connection is over.
      self->Finish({CloseKind::ClosedHere, 0, ""});
    });
  }

  void FinishAfterError(const beast::error_code& ec) {
    if (ec == websocket::error::closed) {
      const websocket::close_reason& peer = ws_.reason();
      return Finish({CloseKind::ClosedByPeer, static_cast<uint16_t>(peer.code), std::string(peer.reason.c_str())});
    }
    if (ec == websocket::error::message_too_big) {
      // Beast has sent the peer 1009 already, before reading the payload.
      channel_->CloseFromTransport(close_code::kMessageTooBig, "message too big");
      return Finish({CloseKind::ClosedHere, close_code::kMessageTooBig, "message too big"});
    }
    if (ec == websocket::condition::protocol_violation) {
      // Beast has closed with 1002 or 1007 (a malformed frame, text that is not UTF-8).
      return Finish({CloseKind::ClosedHere, 1002, "protocol violation: " + ec.message()});
    }
    if (ec == beast::error::timeout) return Finish({CloseKind::TimedOut, 0, "the peer fell silent"});
    Finish({CloseKind::Lost, 0, ec.message()});
  }

  Stream ws_;
  beast::flat_buffer buffer_;
  std::shared_ptr<Channel> channel_;
  asio::steady_timer deadline_;
  asio::steady_timer parked_;
  size_t maxMessageBytes_;
  std::vector<uint8_t> writingMessage_;
  std::vector<std::shared_ptr<void>> held_;
  bool open_ = false;
  bool reading_ = false;
  bool writing_ = false;
  bool closing_ = false;
  bool ended_ = false;
};

}  // namespace wl::net::internal
