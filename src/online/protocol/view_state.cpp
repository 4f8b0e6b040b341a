/*
 * Checks the rules delta coding needs of a view, id order first and then field ranges.
 */
#include "online/protocol/view_state.h"

#include <algorithm>

namespace wl::protocol {

namespace {

// Looks for a neighbouring pair that does not rise, so a duplicate fails as well: 3, 5, 5 is
// refused. Empty and one-entry lists pass.
template <typename T>
bool RisingIds(const std::vector<T>& list) {
  return std::adjacent_find(list.begin(), list.end(), [](const T& a, const T& b) { return a.id >= b.id; }) ==
         list.end();
}

}  // namespace

// Id 0 is refused for snakes only.
bool IsWellFormed(const ViewState& view) {
  if (!RisingIds(view.snakes) || !RisingIds(view.pellets)) return false;
  const bool snakesInRange = std::all_of(view.snakes.begin(), view.snakes.end(), [](const SnakeState& s) {
    return s.id != 0 && s.heading < kHeadingSteps && s.points <= kMaxPoints && s.scale <= kMaxQuantizedScale;
  });
  const bool pelletsInRange = std::all_of(view.pellets.begin(), view.pellets.end(),
                                          [](const PelletState& p) { return p.value <= kMaxQuantizedPelletValue; });
  return snakesInRange && pelletsInRange;
}

}  // namespace wl::protocol
