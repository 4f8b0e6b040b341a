/*
 * Counts connections by handing out tokens: Enter picks a verdict and raises a counter under the
 * lock, and the token's destructor calls Leave to lower the same one. Tokens share ownership of
 * the state, so they may outlive the Admission that issued them.
 */
#include "platform/net/internal/admission.h"

#include <utility>

namespace wl::net::internal {

struct Admission::Token {
  Token(std::shared_ptr<State> s, std::string k, bool r) : state(std::move(s)), key(std::move(k)), refusal(r) {}
  // A copy would call Leave a second time for one connection.
  Token(const Token&) = delete;
  Token& operator=(const Token&) = delete;
  ~Token() { state->Leave(key, refusal); }
  std::shared_ptr<State> state;
  std::string key;
  bool refusal;
};

Admission::Entry Admission::Enter(const std::string& addressKey) {
  State& s = *state_;
  std::lock_guard lock(s.mutex);
  const auto known = s.perAddress.find(addressKey);
  const size_t fromAddress = known == s.perAddress.end() ? 0 : known->second;
  Verdict verdict = Verdict::Admit;
  // The total is tested first, so a full server answers RefuseFull even when the address is also
  // at its cap. Refused connections count towards neither cap.
  if (s.admitted >= s.limits.total) {
    verdict = Verdict::RefuseFull;
  } else if (fromAddress >= s.limits.perAddress) {
    verdict = Verdict::RefuseAddress;
  }
  const bool refusal = verdict != Verdict::Admit;
  // A cut connection raises no counter and gets no token, so there is nothing to undo later.
  if (refusal && s.refusing >= s.limits.refusalsTold) return {Verdict::Cut, nullptr};
  if (refusal) {
    ++s.refusing;
  } else {
    ++s.admitted;
    ++s.perAddress[addressKey];
  }
  return {verdict, std::make_shared<Token>(state_, addressKey, refusal)};
}

size_t Admission::Live() const {
  std::lock_guard lock(state_->mutex);
  return state_->admitted + state_->refusing;
}

void Admission::State::Leave(const std::string& key, bool refusal) {
  std::lock_guard lock(mutex);
  if (refusal) {
    --refusing;
    return;
  }
  --admitted;
  auto it = perAddress.find(key);
  // Dropping zero counts keeps the map to addresses that hold admitted connections.
  if (it != perAddress.end() && --it->second == 0) perAddress.erase(it);
}

}  // namespace wl::net::internal
