#include "food/match_terms.h"

#include <atomic>

namespace wl {
namespace {

// Set before any match runs and never changed after: every thread asks the same way, and the
// answer is its own match.
std::atomic<MatchTerms::Finder> finder{nullptr};

}  // namespace

MatchTerms* MatchTerms::Bound() {
  const Finder find = finder.load(std::memory_order_relaxed);
  return find != nullptr ? find() : nullptr;
}

void MatchTerms::SetFinder(Finder find) { finder.store(find, std::memory_order_relaxed); }

}  // namespace wl
