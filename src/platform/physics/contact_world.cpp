#include "platform/physics/contact_world.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

namespace wl {

namespace {

// Cell coordinates are clamped here so that any float, however far out (or NaN), maps to a
// cell. Clamping is monotone, so a sphere beyond the limit shares an edge cell and is still found.
constexpr float kCellLimit = 268435456.0f;  // 2^28

std::int32_t CellOf(float scaled) {
  if (!(scaled > -kCellLimit)) scaled = -kCellLimit;  // also catches NaN
  if (scaled > kCellLimit) scaled = kCellLimit;
  // floor() without the library call: truncate, then step down for negative fractions.
  auto i = static_cast<std::int32_t>(scaled);
  return i - (scaled < static_cast<float>(i) ? 1 : 0);
}

// Neighbouring cells of a row land in neighbouring buckets, so a query reads each row of its
// range as one run of the sorted entries; rows are spread over the table by the odd multiplier.
std::uint32_t HashCell(std::int32_t cx, std::int32_t cz) {
  return static_cast<std::uint32_t>(cx) + static_cast<std::uint32_t>(cz) * 0x9E3779B1u;
}

std::uint64_t PairKey(ProxyId a, ProxyId b) {
  return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

float SaneRadius(float radius) { return radius > 0.0f ? radius : 0.0f; }  // NaN -> 0

}  // namespace

ContactWorld::ContactWorld(float cellSize) : cellSize_(cellSize > 0.0f ? cellSize : 1.0f) {
  float cell = cellSize_;
  for (Tier& tier : tiers_) {
    tier.invCell = 1.0f / cell;
    cell *= 4.0f;
  }
}

int ContactWorld::TierOf(float radius) const {
  int t = 0;
  for (float limit = cellSize_; radius > limit && t < kTiers - 1; limit *= 4.0f) ++t;
  return t;
}

ProxyId ContactWorld::CreateProxy(Vector3 center, float radius, bool isTrigger, void* user) {
  ProxyId id;
  if (free_.empty()) {
    id = static_cast<ProxyId>(spheres_.size());
    assert(id != kNullProxy);
    spheres_.push_back({});
    flags_.push_back(0);
    tierOf_.push_back(0);
    users_.push_back(nullptr);
  } else {
    id = free_.back();
    free_.pop_back();
  }
  radius = SaneRadius(radius);
  spheres_[id] = {center, radius};
  // A reused slot keeps its forgotten mark: the pairs of the sphere that held it must not pass
  // for this one's at the next Step.
  flags_[id] = static_cast<std::uint8_t>(kAlive | kEnabled | (isTrigger ? kTrigger : 0) |
                                         (flags_[id] & kForgotten));
  tierOf_[id] = static_cast<std::uint8_t>(TierOf(radius));
  users_[id] = user;
  CountIn(id, +1);
  return id;
}

void ContactWorld::DestroyProxy(ProxyId id) {
  assert(id < flags_.size() && (flags_[id] & kAlive));
  if (flags_[id] & kEnabled) CountIn(id, -1);
  Forget(id);
  flags_[id] = kForgotten;
  users_[id] = nullptr;
  free_.push_back(id);
}

void ContactWorld::SetCenter(ProxyId id, Vector3 center) {
  assert(id < flags_.size() && (flags_[id] & kAlive));
  spheres_[id].center = center;
}

void ContactWorld::SetRadius(ProxyId id, float radius) {
  assert(id < flags_.size() && (flags_[id] & kAlive));
  radius = SaneRadius(radius);
  const bool enabled = flags_[id] & kEnabled;
  if (enabled) CountIn(id, -1);
  spheres_[id].radius = radius;
  tierOf_[id] = static_cast<std::uint8_t>(TierOf(radius));
  if (enabled) CountIn(id, +1);
}

void ContactWorld::SetTrigger(ProxyId id, bool isTrigger) {
  assert(id < flags_.size() && (flags_[id] & kAlive));
  if (isTrigger) {
    flags_[id] |= kTrigger;
  } else {
    flags_[id] &= static_cast<std::uint8_t>(~kTrigger);
  }
}

void ContactWorld::SetEnabled(ProxyId id, bool enabled) {
  assert(id < flags_.size() && (flags_[id] & kAlive));
  if (enabled == IsEnabled(id)) return;
  if (enabled) {
    flags_[id] |= kEnabled;
    CountIn(id, +1);
  } else {
    flags_[id] &= static_cast<std::uint8_t>(~kEnabled);
    CountIn(id, -1);
    Forget(id);
  }
}

void ContactWorld::CountIn(ProxyId id, int delta) {
  tiers_[tierOf_[id]].count += static_cast<std::uint32_t>(delta);
  enabledCount_ += static_cast<std::uint32_t>(delta);
}

void ContactWorld::Forget(ProxyId id) {
  if (flags_[id] & kForgotten) return;
  flags_[id] |= kForgotten;
  forgotten_.push_back(id);
}

std::size_t ContactWorld::TouchingCount() const {
  if (forgotten_.empty()) return touching_.size();
  return static_cast<std::size_t>(std::count_if(touching_.begin(), touching_.end(), [&](std::uint64_t key) {
    return ((flags_[key >> 32] | flags_[key & 0xFFFFFFFFu]) & kForgotten) == 0;
  }));
}

const std::vector<ContactPair>& ContactWorld::Step() {
  BuildGrid();

  found_.clear();
  for (ProxyId trigger : triggers_) Query(trigger);
  std::sort(found_.begin(), found_.end());

  // Both lists are sorted: one walk finds the keys that were not touching before. A key whose
  // sphere was forgotten since counts as new, as that sphere left and came back.
  started_.clear();
  const bool anyForgotten = !forgotten_.empty();
  std::size_t j = 0;
  for (std::uint64_t key : found_) {
    while (j < touching_.size() && touching_[j] < key) ++j;
    const auto a = static_cast<ProxyId>(key >> 32);
    const auto b = static_cast<ProxyId>(key & 0xFFFFFFFFu);
    bool known = j < touching_.size() && touching_[j] == key;
    if (known && anyForgotten) known = ((flags_[a] | flags_[b]) & kForgotten) == 0;
    if (!known) started_.push_back({a, b, users_[a], users_[b]});
  }
  touching_.swap(found_);

  for (ProxyId id : forgotten_) flags_[id] &= static_cast<std::uint8_t>(~kForgotten);
  forgotten_.clear();
  return started_;
}

void ContactWorld::BuildGrid() {
  // Each tier gets a power-of-two table about as large as its population, so the table (and
  // the prefix sum over it) grows with the number of spheres, never with the arena's area.
  std::uint32_t buckets = 0;
  for (Tier& tier : tiers_) {
    tier.maxRadius = 0.0f;
    tier.firstBucket = buckets;
    tier.bucketCount = tier.count == 0 ? 0 : std::bit_ceil(tier.count);
    buckets += tier.bucketCount;
  }
  bucketStart_.assign(std::size_t{buckets} + 1, 0);

  placed_.clear();
  triggers_.clear();
  const auto slots = static_cast<ProxyId>(spheres_.size());
  for (ProxyId id = 0; id < slots; ++id) {
    const std::uint8_t flags = flags_[id];
    if ((flags & (kAlive | kEnabled)) != (kAlive | kEnabled)) continue;
    const Sphere& s = spheres_[id];
    Tier& tier = tiers_[tierOf_[id]];
    const std::int32_t cx = CellOf(s.center.x * tier.invCell);
    const std::int32_t cz = CellOf(s.center.z * tier.invCell);
    const std::uint32_t bucket = tier.firstBucket + (HashCell(cx, cz) & (tier.bucketCount - 1));
    ++bucketStart_[bucket];
    tier.maxRadius = std::max(tier.maxRadius, s.radius);
    placed_.push_back({id, bucket, cx, cz});
    if (flags & kTrigger) triggers_.push_back(id);
  }
  assert(placed_.size() == enabledCount_);

  // Counting sort: bucket ends, then fill backwards so each bucket keeps id order.
  std::uint32_t sum = 0;
  for (std::uint32_t b = 0; b < buckets; ++b) {
    sum += bucketStart_[b];
    bucketStart_[b] = sum;
  }
  bucketStart_[buckets] = sum;
  entries_.resize(placed_.size());
  for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {
    const Sphere& s = spheres_[it->id];
    entries_[--bucketStart_[it->bucket]] = {s.center, s.radius, it->cx, it->cz, it->id,
                                            (flags_[it->id] & kTrigger) ? 1u : 0u};
  }
}

void ContactWorld::Query(ProxyId trigger) {
  const Vector3 c = spheres_[trigger].center;
  const float r = spheres_[trigger].radius;
  // A hair of slack, so that float rounding of the range ends never loses a sphere the exact
  // test would accept.
  const float slack = 1e-6f * (std::fabs(c.x) + std::fabs(c.z));
  for (const Tier& tier : tiers_) {
    if (tier.bucketCount == 0) continue;
    const std::uint32_t mask = tier.bucketCount - 1;
    const float reach = (r + tier.maxRadius) * 1.00001f + slack;
    const std::int32_t cx0 = CellOf((c.x - reach) * tier.invCell);
    const std::int32_t cx1 = CellOf((c.x + reach) * tier.invCell);
    const std::int32_t cz0 = CellOf((c.z - reach) * tier.invCell);
    const std::int32_t cz1 = CellOf((c.z + reach) * tier.invCell);
    const std::int64_t nx = std::int64_t{cx1} - cx0 + 1;
    const std::int64_t nz = std::int64_t{cz1} - cz0 + 1;
    const Entry* entries = entries_.data();
    const std::uint32_t* start = bucketStart_.data() + tier.firstBucket;

    if (nx * nz >= start[tier.bucketCount] - start[0]) {
      // The range has more cells than the tier has spheres: reading them all is cheaper.
      for (std::uint32_t i = start[0]; i < start[tier.bucketCount]; ++i) Test(entries[i], trigger, c, r);
      continue;
    }
    // Here nx < population <= bucketCount, so a row's buckets wrap around at most once.
    const auto width = static_cast<std::uint32_t>(nx);
    for (std::int32_t cz = cz0; cz <= cz1; ++cz) {
      const std::uint32_t b0 = HashCell(cx0, cz) & mask;
      const std::uint32_t b1 = b0 + width;
      auto scan = [&](std::uint32_t from, std::uint32_t to) {
        for (std::uint32_t i = from; i < to; ++i) {
          const Entry& e = entries[i];
          // Other rows (and far cells of this one) share these buckets through the hash.
          if (e.cz == cz && static_cast<std::uint32_t>(e.cx) - static_cast<std::uint32_t>(cx0) < width) {
            Test(e, trigger, c, r);
          }
        }
      };
      if (b1 <= tier.bucketCount) {
        scan(start[b0], start[b1]);
      } else {
        scan(start[b0], start[tier.bucketCount]);
        scan(start[0], start[b1 - tier.bucketCount]);
      }
    }
  }
}

void ContactWorld::Test(const Entry& e, ProxyId trigger, Vector3 c, float r) {
  // Two triggers find each other; the one with the lower id reports.
  if (e.id == trigger || (e.isTrigger && e.id < trigger)) return;
  const float dx = e.center.x - c.x, dy = e.center.y - c.y, dz = e.center.z - c.z;
  const float rr = e.radius + r;
  if (dx * dx + dy * dy + dz * dz <= rr * rr) found_.push_back(PairKey(trigger, e.id));
}

#define WL_CHECK(cond)                  \
  do {                                  \
    if (!(cond)) {                      \
      assert(!"ContactWorld: " #cond);  \
      return false;                     \
    }                                   \
  } while (0)

bool ContactWorld::Validate() const {
  const std::size_t slots = spheres_.size();
  WL_CHECK(flags_.size() == slots && tierOf_.size() == slots && users_.size() == slots);

  // Slots: every dead slot is free exactly once; counts match the enabled spheres.
  std::vector<std::uint8_t> seen(slots, 0);
  for (ProxyId id : free_) {
    WL_CHECK(id < slots && !(flags_[id] & kAlive) && !seen[id]);
    seen[id] = 1;
  }
  std::uint32_t perTier[kTiers] = {};
  std::uint32_t enabled = 0;
  for (ProxyId id = 0; id < slots; ++id) {
    const std::uint8_t flags = flags_[id];
    WL_CHECK((flags & kAlive) || seen[id]);
    WL_CHECK((flags & kAlive) || !(flags & (kEnabled | kTrigger)));
    WL_CHECK(spheres_[id].radius >= 0.0f && tierOf_[id] == TierOf(spheres_[id].radius));
    if ((flags & (kAlive | kEnabled)) == (kAlive | kEnabled)) {
      ++perTier[tierOf_[id]];
      ++enabled;
    }
  }
  WL_CHECK(enabled == enabledCount_);
  for (int t = 0; t < kTiers; ++t) WL_CHECK(perTier[t] == tiers_[t].count);

  // Forgotten marks and their list agree.
  std::size_t marked = 0;
  for (ProxyId id = 0; id < slots; ++id) marked += (flags_[id] & kForgotten) ? 1 : 0;
  WL_CHECK(marked == forgotten_.size());
  for (ProxyId id : forgotten_) WL_CHECK(id < slots && (flags_[id] & kForgotten));

  // Pair set: sorted, unique, a < b, and every pair not forgotten joins two live enabled spheres.
  for (std::size_t i = 0; i < touching_.size(); ++i) {
    const std::uint64_t key = touching_[i];
    const auto a = static_cast<ProxyId>(key >> 32);
    const auto b = static_cast<ProxyId>(key & 0xFFFFFFFFu);
    WL_CHECK(i == 0 || touching_[i - 1] < key);
    WL_CHECK(a < b && b < slots);
    if (!((flags_[a] | flags_[b]) & kForgotten)) {
      WL_CHECK((flags_[a] & kAlive) && (flags_[a] & kEnabled));
      WL_CHECK((flags_[b] & kAlive) && (flags_[b] & kEnabled));
    }
  }

  // Grid of the last Step: bucket runs ascend, and each entry sits in its own cell's bucket.
  if (!bucketStart_.empty()) {
    WL_CHECK(bucketStart_.back() == entries_.size());
    for (std::size_t b = 1; b < bucketStart_.size(); ++b) WL_CHECK(bucketStart_[b - 1] <= bucketStart_[b]);
    std::uint32_t buckets = 0;
    for (const Tier& tier : tiers_) {
      WL_CHECK(tier.firstBucket == buckets && (tier.bucketCount == 0 || std::has_single_bit(tier.bucketCount)));
      buckets += tier.bucketCount;
      for (std::uint32_t b = 0; b < tier.bucketCount; ++b) {
        const std::uint32_t bucket = tier.firstBucket + b;
        for (std::uint32_t i = bucketStart_[bucket]; i < bucketStart_[bucket + 1]; ++i) {
          const Entry& e = entries_[i];
          WL_CHECK((HashCell(e.cx, e.cz) & (tier.bucketCount - 1)) == b);
          WL_CHECK(e.radius <= tier.maxRadius);
        }
      }
    }
    WL_CHECK(buckets + 1 == bucketStart_.size());
  }
  return true;
}

#undef WL_CHECK

}  // namespace wl
