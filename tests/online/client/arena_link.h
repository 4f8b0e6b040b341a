#pragma once
// Links an online session straight to a FakeArena in the same thread, with no delay: what the
// session sends the arena receives at once, and what the arena sends waits for the session's
// next poll. The arena closes it after a refusal, once its close has been read. RefusedLink is
// a server that is not there.
#include <deque>

#include "online/client/fake_arena.h"
#include "online/client/message_link.h"

namespace wl::testing {

class ArenaLink final : public MessageLink {
 public:
  explicit ArenaLink(FakeArena& arena) : arena_(arena) {}

  net::ConnectionState State() const override {
    const bool over = closedHere_ || (arena_.refused() && pending_.empty() && drained_);
    return over ? net::ConnectionState::Closed : net::ConnectionState::Open;
  }
  net::CloseReason Reason() const override {
    return closedHere_ ? net::CloseReason{net::CloseKind::ClosedHere, 1000, "left"}
                       : net::CloseReason{net::CloseKind::ClosedByPeer, 1000, "refused"};
  }
  bool Receive(std::vector<uint8_t>& message) override {
    for (auto& m : arena_.TakeOutbox()) pending_.push_back(std::move(m));
    drained_ = pending_.empty();
    if (pending_.empty()) return false;
    message = std::move(pending_.front());
    pending_.pop_front();
    return true;
  }
  bool Send(std::span<const uint8_t> message) override {
    if (closedHere_) return false;
    sent.emplace_back(message.begin(), message.end());
    arena_.Receive(message);
    return true;
  }
  void Close(uint16_t, std::string_view) override { closedHere_ = true; }

  std::vector<std::vector<uint8_t>> sent;

 private:
  FakeArena& arena_;
  std::deque<std::vector<uint8_t>> pending_;
  bool drained_ = false;
  bool closedHere_ = false;
};

class RefusedLink final : public MessageLink {
 public:
  net::ConnectionState State() const override { return net::ConnectionState::Closed; }
  net::CloseReason Reason() const override { return {net::CloseKind::Refused, 0, "connection refused"}; }
  bool Receive(std::vector<uint8_t>&) override { return false; }
  bool Send(std::span<const uint8_t>) override { return false; }
  void Close(uint16_t, std::string_view) override {}
};

}  // namespace wl::testing
