#pragma once
// A component's subscriptions to the match bound to its thread. The component names what it
// listens to as it wakes; they are made at once when the match is bound already, or at the
// component's Start when its match controller woke after it. They end with the listener.
//
//   listener_.On<SnakeTouched>([this](const SnakeTouched& e) { ... });  // in Awake
//   listener_.Connect();                                               // in Awake and Start
#include <functional>
#include <utility>
#include <vector>

#include "match/match.h"
#include "platform/core/event_bus.h"

namespace wl {

class MatchListener {
 public:
  template <class Event>
  void On(std::function<void(const Event&)> handler) {
    wanted_.push_back([h = std::move(handler)](EventBus& events) { return events.Subscribe<Event>(h); });
  }

  // Subscribes everything named, once, to the bound match's bus; nothing while none is bound.
  void Connect() {
    EventBus* events = Match::BoundEvents();
    if (events == nullptr || !made_.empty()) return;
    for (const auto& subscribe : wanted_) made_.push_back(subscribe(*events));
  }

  void Disconnect() { made_.clear(); }

 private:
  std::vector<std::function<EventBus::Subscription(EventBus&)>> wanted_;
  std::vector<EventBus::Subscription> made_;
};

}  // namespace wl
