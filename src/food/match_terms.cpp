#include "food/match_terms.h"

namespace wl {
namespace {

// Per thread: each thread steps its own match.
thread_local MatchTerms* bound = nullptr;

}  // namespace

MatchTerms* MatchTerms::Bound() { return bound; }

void MatchTerms::Bind(MatchTerms* terms) { bound = terms; }

}  // namespace wl
