/*
 * Passes messages and close requests between a connection's owner and its I/O side. Send and Close
 * queue work and wake the I/O side, which calls BeginWork, drains TakeOutgoing, then asks
 * TakeCloseRequest; MarkClosed ends the exchange. Requests made while a wake is pending share it.
 * The wake function runs with the mutex held, so it must not call back into the channel.
 */
#include "platform/net/internal/channel.h"

#include <utility>

namespace wl::net::internal {

ConnectionState Channel::State() const {
  std::lock_guard lock(mutex_);
  return state_;
}

CloseReason Channel::Reason() const {
  std::lock_guard lock(mutex_);
  return reason_;
}

bool Channel::Receive(std::vector<uint8_t>& message) {
  std::lock_guard lock(mutex_);
  if (incoming_.empty()) return false;
  message = std::move(incoming_.front());
  incoming_.pop_front();
  // With a limit of 4, the fourth push pauses reading and the next Receive, leaving 3, resumes it.
  if (readPaused_ && incoming_.size() < limits_.incomingMessages) {
    readPaused_ = false;
    WakeLocked();
  }
  return true;
}

bool Channel::Send(std::span<const uint8_t> message) {
  std::lock_guard lock(mutex_);
  if (state_ != ConnectionState::Open || closeRequest_) return false;
  if (outgoing_.size() >= limits_.outgoingMessages || outgoingBytes_ + message.size() > limits_.outgoingBytes) {
    // TakeCloseRequest waits for an empty queue, so dropping the backlog lets the close go out
    // without it.
    outgoing_.clear();
    outgoingBytes_ = 0;
    // This has to come before the reason is set, which copies the text from closeRequest_.
    RequestCloseLocked(close_code::kPolicyViolation, "too slow: the send queue is full");
    // Over for the owner now; the close frame follows as the socket allows.
    state_ = ConnectionState::Closed;
    reason_ = {CloseKind::ClosedHere, close_code::kPolicyViolation, closeRequest_->text};
    return false;
  }
  outgoing_.emplace_back(message.begin(), message.end());
  outgoingBytes_ += message.size();
  WakeLocked();
  return true;
}

void Channel::Close(uint16_t code, std::string_view text) {
  std::lock_guard lock(mutex_);
  if (state_ == ConnectionState::Closed || closeRequest_) return;
  RequestCloseLocked(code, text);
}

void Channel::SetWake(std::function<void()> wake) {
  std::lock_guard lock(mutex_);
  if (state_ != ConnectionState::Closed) wake_ = std::move(wake);
}

void Channel::MarkOpen() {
  std::lock_guard lock(mutex_);
  if (state_ == ConnectionState::Connecting) state_ = ConnectionState::Open;
}

bool Channel::PushIncoming(std::vector<uint8_t> message) {
  std::lock_guard lock(mutex_);
  incoming_.push_back(std::move(message));
  // The message is kept even when it fills the queue; false means stop after this one, not that it
  // was rejected.
  readPaused_ = incoming_.size() >= limits_.incomingMessages;
  return !readPaused_;
}

bool Channel::ReadPaused() const {
  std::lock_guard lock(mutex_);
  return readPaused_;
}

void Channel::BeginWork() {
  std::lock_guard lock(mutex_);
  // Clearing the flag before draining matters: cleared afterwards, work queued between the last
  // take and the clear would have no wake of its own.
  workPending_ = false;
}

std::optional<std::vector<uint8_t>> Channel::TakeOutgoing() {
  std::lock_guard lock(mutex_);
  if (outgoing_.empty()) return std::nullopt;
  std::vector<uint8_t> message = std::move(outgoing_.front());
  outgoing_.pop_front();
  outgoingBytes_ -= message.size();
  return message;
}

std::optional<CloseRequest> Channel::TakeCloseRequest() {
  std::lock_guard lock(mutex_);
  if (!closeRequest_ || closeTaken_ || !outgoing_.empty()) return std::nullopt;
  // The request itself stays set, so Send keeps refusing messages and RequestedClose can still
  // report it.
  closeTaken_ = true;
  return closeRequest_;
}

void Channel::CloseFromTransport(uint16_t code, std::string_view text) {
  std::lock_guard lock(mutex_);
  if (state_ == ConnectionState::Closed) return;
  outgoing_.clear();
  outgoingBytes_ = 0;
  if (closeTaken_) return;  // a closing handshake is already under way
  // An owner's close that has not been taken yet gives way to the transport's code and text.
  closeRequest_.reset();
  RequestCloseLocked(code, text);
}

std::optional<CloseRequest> Channel::RequestedClose() const {
  std::lock_guard lock(mutex_);
  return closeRequest_;
}

void Channel::MarkClosed(CloseReason reason) {
  std::lock_guard lock(mutex_);
  // The wake is dropped before the state check because an overflowing Send may already have set
  // Closed, keeping the wake for its close frame.
  wake_ = nullptr;
  if (state_ == ConnectionState::Closed) return;
  state_ = ConnectionState::Closed;
  reason_ = std::move(reason);
  outgoing_.clear();
  outgoingBytes_ = 0;
}

void Channel::RequestCloseLocked(uint16_t code, std::string_view text) {
  closeRequest_ = CloseRequest{SendableCloseCode(code), CloseText(text)};
  WakeLocked();
}

void Channel::WakeLocked() {
  // With no wake installed the flag stays clear, so the first request after SetWake still gets
  // through.
  if (workPending_ || !wake_) return;
  workPending_ = true;
  wake_();
}

}  // namespace wl::net::internal
