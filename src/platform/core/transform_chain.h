#pragma once
// A chain of transforms that trail one another, as a snake's body trails its head: each link
// moves towards where the link ahead of it has just moved (the first towards a lead), and all
// wear one common scale. One call moves the whole chain, the way the engine walks a few
// thousand transforms fastest: the links are fetched ahead of their move, and a link's scale
// is written only when it joined the chain since the last call or the scale changed.
//
//   TransformChain chain_;                             // kept beside the links
//   chain_.Follow(*head, pieces, f, LerpXZ, scale);    // once a frame
//
// So the chain owns its links' local scale while it is given one: nothing else may change a
// link's scale between two calls, except a link that has just joined (a debug build asserts
// this of every link it does not rescale).
#include <cassert>
#include <cstddef>
#include <optional>
#include <span>

#include "platform/core/prefetch.h"
#include "platform/core/transform.h"

namespace wl {

class TransformChain {
 public:
  // Moves links[0], then links[1], ..., each to step(its position, the position of the one
  // ahead, follow): links[0] follows `lead`. A link is anything with transform() (a
  // component). With a scale, every link's local scale is (scale, scale, scale) after the call;
  // without one, the links' scales are left alone and the chain forgets which wore what.
  template <class Link, class Step>
  void Follow(const Transform& lead, std::span<Link* const> links, float follow, Step&& step,
              std::optional<float> scale);

 private:
  // Links [0, scaledCount_) wore scaledTo_ after the last call, and the last of them was
  // scaledTail_, which tells a chain cut and regrown to the same length.
  float scaledTo_ = 0.0f;
  std::size_t scaledCount_ = 0;
  const void* scaledTail_ = nullptr;
};

template <class Link, class Step>
void TransformChain::Follow(const Transform& lead, std::span<Link* const> links, float follow, Step&& step,
                            std::optional<float> scale) {
  Link* const* list = links.data();
  const std::size_t n = links.size();
  // Only the links that joined since the last call need the scale, unless it changed.
  std::size_t firstToScale = n;
  if (scale) {
    const bool kept = scaledCount_ <= n && (scaledCount_ == 0 || list[scaledCount_ - 1] == scaledTail_);
    firstToScale = kept && *scale == scaledTo_ ? scaledCount_ : 0;
    scaledTo_ = *scale;
    scaledCount_ = n;
    scaledTail_ = n > 0 ? list[n - 1] : nullptr;
  } else {
    scaledCount_ = 0;
  }
  const Vector3 scaled = Vector3::one() * scaledTo_;
  // The links lie all over the heap: fetching the ones a few places on lets their cache
  // misses overlap the moves, the link itself first (it says where its transform is).
  constexpr std::size_t kAhead = 8;
  const Transform* ahead = &lead;
  for (std::size_t i = 0; i < n; ++i) {
    if (i + 2 * kAhead < n) Prefetch(list[i + 2 * kAhead]);
    if (i + kAhead < n) Prefetch(list[i + kAhead]->transform());
    Transform* t = list[i]->transform();
    if (i >= firstToScale) {
      t->SetLocalScale(scaled);
    } else {
      assert((!scale || t->localScale() == scaled) && "a chain link's scale was changed outside its chain");
    }
    t->SetPosition(step(t->position(), ahead->position(), follow));
    ahead = t;
  }
}

}  // namespace wl
