#pragma once
// The server's count of its connections, in total and per address, from the TCP accept to the
// socket's close: each accepted socket is let in, refused with a reason (over a cap), or cut at
// once (over a cap while too many refusals are already being told). A connection counts for as
// long as its token lives.
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace wl::net::internal {

struct AdmissionLimits {
  size_t total = 1;
  size_t perAddress = 1;
  // Connections over a cap that are still told why (they finish the WebSocket handshake to hear
  // it); past this many at once, new ones are cut.
  size_t refusalsTold = 32;
};

enum class Verdict { Admit, RefuseFull, RefuseAddress, Cut };

class Admission {
 public:
  struct Entry {
    Verdict verdict = Verdict::Cut;
    std::shared_ptr<void> token;  // empty when cut
  };

  explicit Admission(AdmissionLimits limits) : state_(std::make_shared<State>(limits)) {}
  // `addressKey` groups the sockets one host may hold (see AddressKey).
  Entry Enter(const std::string& addressKey);
  // Connections counted now, let in or being refused.
  size_t Live() const;

 private:
  struct Token;
  struct State {
    explicit State(AdmissionLimits l) : limits(l) {}
    void Leave(const std::string& key, bool refusal);
    const AdmissionLimits limits;
    mutable std::mutex mutex;
    std::map<std::string, size_t> perAddress;
    size_t admitted = 0;
    size_t refusing = 0;
  };
  std::shared_ptr<State> state_;
};

}  // namespace wl::net::internal
