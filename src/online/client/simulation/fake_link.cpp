/*
 * Works out one message's arrival from the link's conditions and seeded random draws.
 */
#include "online/client/simulation/fake_link.h"

#include <algorithm>

#include "platform/core/random.h"

namespace wl {
namespace {

// Linux's least retransmission timeout, or a round trip and four jitters when that is longer.
double RetransmitSeconds(const LinkConditions& link) {
  // With the default conditions the sum is 0.1 + 0.08 = 0.18 s, so the 0.2 s floor applies.
  return std::max(0.2, link.roundTripSeconds + 4.0 * link.jitterSeconds);
}

}  // namespace

std::optional<double> ArrivalTime(const LinkConditions& link, double sentAt, double& lastArrival) {
  float jitter = static_cast<float>(link.jitterSeconds);
  double arrival = sentAt + link.roundTripSeconds / 2.0 + Random::Range(-jitter, jitter);
  // Loss and reorder are both drawn even where unused, so switching stream on leaves the random
  // sequence aligned.
  bool lost = Random::value() < link.loss;
  bool held = Random::value() < link.reorder;
  if (link.stream) {
    if (lost) arrival += RetransmitSeconds(link);
    arrival = std::max(arrival, lastArrival);
  } else if (lost) {
    return std::nullopt;
  } else if (held) {
    arrival += kReorderHoldSeconds;
  }
  lastArrival = std::max(lastArrival, arrival);
  return arrival;
}

}  // namespace wl
