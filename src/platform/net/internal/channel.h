#pragma once
// The meeting point of one connection's I/O side and its owner: the received messages, the
// messages to write, a close to make, the state and the reason, behind one lock. Both queues are
// bounded: a full incoming queue pauses reading, a full outgoing queue drops the connection.
//
// The I/O side installs a wake function, called under the lock whenever it has new work (a
// message to write, a close to make, reading to resume); it only posts to the I/O threads.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/close_reason.h"
#include "platform/net/connection_state.h"

namespace wl::net::internal {

struct ChannelLimits {
  size_t incomingMessages = 1;
  size_t outgoingMessages = 1;
  size_t outgoingBytes = 1;
};

struct CloseRequest {
  uint16_t code = 0;
  std::string text;
};

class Channel {
 public:
  explicit Channel(ChannelLimits limits) : limits_(limits) {}

  // The owner's side.
  ConnectionState State() const;
  CloseReason Reason() const;
  bool Receive(std::vector<uint8_t>& message);
  bool Send(std::span<const uint8_t> message);
  void Close(uint16_t code, std::string_view text);

  // The I/O side.
  void SetWake(std::function<void()> wake);
  void MarkOpen();
  // False when the queue is now full: read no more until woken.
  bool PushIncoming(std::vector<uint8_t> message);
  bool ReadPaused() const;
  // Called at the start of each round of work, so later work wakes the I/O side again.
  void BeginWork();
  std::optional<std::vector<uint8_t>> TakeOutgoing();
  // The close to make, once everything queued before it is written; given out once.
  std::optional<CloseRequest> TakeCloseRequest();
  // A close the transport decides (a defence, a cap): what is queued is dropped, and the reason
  // says this side closed, whatever the owner asked before.
  void CloseFromTransport(uint16_t code, std::string_view text);
  // The close this side asked for, if any (for the reason once the connection ends).
  std::optional<CloseRequest> RequestedClose() const;
  // The connection is over; the first reason given stands. The wake function is dropped, so
  // nothing reaches the I/O side afterwards.
  void MarkClosed(CloseReason reason);

 private:
  void RequestCloseLocked(uint16_t code, std::string_view text);
  void WakeLocked();

  const ChannelLimits limits_;
  mutable std::mutex mutex_;
  ConnectionState state_ = ConnectionState::Connecting;
  CloseReason reason_;
  std::deque<std::vector<uint8_t>> incoming_;
  bool readPaused_ = false;
  std::deque<std::vector<uint8_t>> outgoing_;
  size_t outgoingBytes_ = 0;
  std::optional<CloseRequest> closeRequest_;
  bool closeTaken_ = false;
  bool workPending_ = false;
  std::function<void()> wake_;
};

}  // namespace wl::net::internal
