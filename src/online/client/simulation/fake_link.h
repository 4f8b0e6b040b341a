#pragma once
// One direction of a pretend network link, for tests and benchmarks: each message sent
// arrives after half the round trip give or take the jitter (uniform), or is lost, or is held
// back past the next one. As a stream (what a WebSocket over TCP does) nothing is lost or
// overtaken: a lost message comes a retransmission timeout late and holds up those behind it.
// Its randomness is the engine's seeded one, so a seeded run is the same run every time.
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace wl {

struct LinkConditions {
  double roundTripSeconds = 0.1;
  double jitterSeconds = 0.02;  // each way: a message's delay varies within plus or minus this
  double loss = 0.0;            // chance a message is lost
  double reorder = 0.0;         // chance a message is held back by kReorderHoldSeconds
  bool stream = false;
};

inline constexpr double kReorderHoldSeconds = 0.06;  // past the next snapshot at 20 a second

// When a message sent at `sentAt` arrives, or nothing when it is lost. `lastArrival` is the
// link's latest arrival so far, which a stream keeps to.
std::optional<double> ArrivalTime(const LinkConditions& link, double sentAt, double& lastArrival);

template <class Message>
class FakeLink {
 public:
  explicit FakeLink(const LinkConditions& link) : link_(link) {}

  void Send(Message message, double now) {
    if (auto arrival = ArrivalTime(link_, now, lastArrival_))
      inFlight_.emplace(Key{*arrival, sent_++}, std::move(message));
  }
  // What has arrived by `now`, in order of arrival.
  std::vector<Message> Receive(double now) {
    std::vector<Message> arrived;
    while (!inFlight_.empty() && inFlight_.begin()->first.first <= now) {
      arrived.push_back(std::move(inFlight_.begin()->second));
      inFlight_.erase(inFlight_.begin());
    }
    return arrived;
  }

 private:
  using Key = std::pair<double, uint64_t>;  // arrival, then the order sent in
  LinkConditions link_;
  double lastArrival_ = 0.0;
  uint64_t sent_ = 0;
  std::map<Key, Message> inFlight_;
};

}  // namespace wl
