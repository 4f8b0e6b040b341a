#pragma once
// A connection's allowance of messages: `rate` a second on average, bursts of up to `burst`.
// Time is the caller's (seconds on any steady clock), so the bucket is tested without waiting.
#include <algorithm>

namespace wl::server {

class TokenBucket {
 public:
  TokenBucket(double rate, double burst, double now) : rate_(rate), burst_(burst), tokens_(burst), last_(now) {}

  // Takes one message's token; false when the allowance is spent.
  bool Take(double now) {
    tokens_ = std::min(burst_, tokens_ + (now - last_) * rate_);
    last_ = now;
    if (tokens_ < 1.0) return false;
    tokens_ -= 1.0;
    return true;
  }

 private:
  double rate_;
  double burst_;
  double tokens_;
  double last_;
};

}  // namespace wl::server
