#include "platform/physics/contact_world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/core/avx2_clones.h"

namespace wl {

namespace {

// The cell of a coordinate already divided by the cell size. Queries stay exact under any map
// that never decreases, as the cells of [lo, hi] are then those between cell(lo) and cell(hi);
// so this one truncates (the cell round 0 is twice as wide) and clamps (spheres beyond the limit,
// infinities and NaN share the edge cells), with no branch and no floor() call.
constexpr float kCellLimit = 268435456.0f;  // 2^28
constexpr std::int32_t kEdgeCell = 268435456;

std::int32_t CellOf(float scaled) {
  scaled = scaled > -kCellLimit ? scaled : -kCellLimit;  // NaN lands here too
  scaled = scaled < kCellLimit ? scaled : kCellLimit;
  return static_cast<std::int32_t>(scaled);
}

// How far z lies outside row k of cells of the given size, with that map (row 0 spans
// (-cell, cell), row k > 0 spans [k, k + 1) cells, row k < 0 spans (k - 1, k] cells). Rounded
// down by a margin well above float error, so a row is never trimmed by too much.
float RowGap(std::int32_t k, float cell, float z) {
  if (k >= kEdgeCell || k <= -kEdgeCell) return 0.0f;
  const float lo = static_cast<float>(k > 0 ? k : k - 1) * cell;
  const float hi = static_cast<float>(k >= 0 ? k + 1 : k) * cell;
  const float gap = z < lo ? lo - z : (z > hi ? z - hi : 0.0f);
  return std::max(0.0f, gap - 1e-5f * (std::fabs(z) + std::fabs(lo) + std::fabs(hi)));
}

// Neighbouring cells of a row land in neighbouring buckets, so a query reads each row of its
// range as one run of the sorted grid; rows are spread over the table by the odd multiplier.
std::uint32_t HashCell(std::int32_t cx, std::int32_t cz) {
  return static_cast<std::uint32_t>(cx) + static_cast<std::uint32_t>(cz) * 0x9E3779B1u;
}

// How many settled spheres may wait outside the hash, and copies be left behind in it, before
// it is sorted afresh: a few dozen always, more in a big world. Pellets are mostly eaten or
// drawn in one at a time, so a full arena re-sorts about once a second.
constexpr std::uint32_t kMinSlack = 48;
constexpr std::uint32_t kSlackShare = 32;  // of the live spheres

}  // namespace

ContactWorld::ContactWorld(float cellSize) : cellSize_(cellSize > 0.0f ? cellSize : 1.0f) {
  float cell = cellSize_;
  float floor = -1.0f;
  for (Tier& tier : tiers_) {
    tier.invCell = 1.0f / cell;
    tier.floor = floor;
    tier.limit = cell;
    floor = cell;
    cell *= 4.0f;
  }
  tiers_[kTiers - 1].limit = std::numeric_limits<float>::infinity();  // takes every bigger sphere
  start_.assign(1, 0);
}

int ContactWorld::TierOf(float radius) const {
  int t = 0;
  while (radius > tiers_[t].limit) ++t;
  return t;
}

ProxyId ContactWorld::CreateProxy(Vector3 center, float radius, bool isTrigger, void* user) {
  ProxyId id;
  if (free_.empty()) {
    id = static_cast<ProxyId>(spheres_.size());
    assert(id < kTriggerBit);
    spheres_.push_back({});
    flags_.push_back(0);
    users_.push_back(nullptr);
    listed_.push_back(kUnlisted);
    home_.push_back(kUnlisted);
    changedAt_.push_back(0);
  } else {
    id = free_.back();
    free_.pop_back();
  }
  radius = SaneRadius(radius);
  spheres_[id] = {center, radius};
  // A reused slot keeps its forgotten mark: the pairs of the sphere that held it must not pass
  // for this one's at the next Step. It stays in the pending list if it is there.
  constexpr std::uint16_t kKept = kForgotten | kPending;
  flags_[id] = static_cast<std::uint16_t>(kLive | (isTrigger ? kTrigger : 0) | (flags_[id] & kKept));
  SetTier(id, radius);
  users_[id] = user;
  changedAt_[id] = stepCount_ - 1;  // settled: the next sort of the hash takes it in
  CountIn(id, +1);
  TriggerChanged(id);
  AddPending(id);
  return id;
}

void ContactWorld::DestroyProxy(ProxyId id) {
  assert(id < flags_.size() && (flags_[id] & kAlive));
  if (flags_[id] & kEnabled) CountIn(id, -1);
  TriggerChanged(id);
  Forget(id);
  if (listed_[id] != kUnlisted) Unlist(id);
  flags_[id] = static_cast<std::uint16_t>(flags_[id] & (kForgotten | kPending));
  users_[id] = nullptr;
  free_.push_back(id);
}

void ContactWorld::ChangeRadius(ProxyId id, float radius) {
  spheres_[id].radius = radius;
  MarkChanged(id);
  // Radii mostly grow or shrink a little, within their tier.
  Tier& tier = tiers_[TierAt(id)];
  if (radius > tier.floor && radius <= tier.limit) {
    tier.maxRadius = std::max(tier.maxRadius, radius);
    return;
  }
  const bool enabled = flags_[id] & kEnabled;
  if (enabled) CountIn(id, -1);
  SetTier(id, radius);
  if (enabled) CountIn(id, +1);
}

void ContactWorld::SetTier(ProxyId id, float radius) {
  flags_[id] = static_cast<std::uint16_t>((flags_[id] & ((1 << kTierShift) - 1)) | (TierOf(radius) << kTierShift));
}

std::uint32_t ContactWorld::BucketOf(ProxyId id) const {
  const Tier& tier = tiers_[TierAt(id)];
  const Vector3 c = spheres_[id].center;
  return tier.firstBucket + (HashCell(CellOf(c.x * tier.invCell), CellOf(c.z * tier.invCell)) & (tier.bucketCount - 1));
}

void ContactWorld::SetEnabled(ProxyId id, bool enabled) {
  assert(id < flags_.size() && (flags_[id] & kAlive));
  if (enabled == IsEnabled(id)) return;
  flags_[id] ^= kEnabled;
  CountIn(id, enabled ? +1 : -1);
  if (enabled) {
    AddPending(id);
  } else {
    Forget(id);
    if (listed_[id] != kUnlisted) Unlist(id);
  }
  TriggerChanged(id);
}

void ContactWorld::CountIn(ProxyId id, int delta) {
  Tier& tier = tiers_[TierAt(id)];
  tier.count += static_cast<std::uint32_t>(delta);
  liveCount_ += static_cast<std::uint32_t>(delta);
  // A bound between rebuilds, which make it exact again.
  if (delta > 0) tier.maxRadius = std::max(tier.maxRadius, spheres_[id].radius);
}

void ContactWorld::TriggerChanged(ProxyId id) {
  if (flags_[id] & kTrigger) triggersChanged_ = true;
}

void ContactWorld::Forget(ProxyId id) {
  if (flags_[id] & kForgotten) return;
  flags_[id] |= kForgotten;
  forgotten_.push_back(id);
}

void ContactWorld::Unlist(ProxyId id) {
  grid_[listed_[id]].sphere.center.x = std::numeric_limits<float>::quiet_NaN();
  listed_[id] = kUnlisted;
  home_[id] = kUnlisted;
  flags_[id] &= static_cast<std::uint16_t>(~kListed);
  ++tombstones_;
}

void ContactWorld::LeaveGrid(ProxyId id) {
  Unlist(id);
  AddPending(id);
}

void ContactWorld::AddPending(ProxyId id) {
  if (flags_[id] & kPending) return;
  flags_[id] |= kPending;
  pending_.push_back(id);
}

std::size_t ContactWorld::TouchingCount() const {
  if (forgotten_.empty()) return partners_.size();
  std::size_t n = 0;
  for (std::size_t k = 0; k + 1 < partnerStart_.size(); ++k) {
    const std::uint16_t owner = flags_[triggers_[k]];
    for (std::uint32_t i = partnerStart_[k]; i < partnerStart_[k + 1]; ++i) {
      n += ((owner | flags_[partners_[i]]) & kForgotten) == 0 ? 1 : 0;
    }
  }
  return n;
}

const std::vector<ContactPair>& ContactWorld::Step() {
  CollectTriggers();
  ClearBucketSizes();
  if (RebuildDue()) Rebuild();
  PlanQueries();
  SortMoving();

  mark_.resize(spheres_.size(), 0);
  started_.clear();
  nextPartners_.clear();
  nextStart_.clear();
  // A pair whose sphere was forgotten since the last Step counts as new, as that sphere left and
  // came back (or its slot now holds another sphere).
  const bool anyForgotten = !forgotten_.empty();
  for (std::size_t k = 0; k < triggers_.size(); ++k) Query(k, anyForgotten);
  nextStart_.push_back(static_cast<std::uint32_t>(nextPartners_.size()));
  partners_.swap(nextPartners_);
  partnerStart_.swap(nextStart_);

  // Found in query order; few start in one Step, so putting them in id order is cheap.
  std::sort(started_.begin(), started_.end(),
            [](const ContactPair& x, const ContactPair& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });
  for (ProxyId id : forgotten_) flags_[id] &= static_cast<std::uint16_t>(~kForgotten);
  forgotten_.clear();
  ++stepCount_;
  return started_;
}

void ContactWorld::CollectTriggers() {
  // Triggers change rarely (a snake comes or goes); the list is kept until one does.
  if (!triggersChanged_) return;
  oldTriggers_.swap(triggers_);
  triggers_.clear();
  constexpr std::uint16_t kLiveTrigger = kLive | kTrigger;
  for (std::size_t i = 0; i < flags_.size(); ++i) {
    if ((flags_[i] & kLiveTrigger) == kLiveTrigger) triggers_.push_back(static_cast<ProxyId>(i));
  }
  RegroupPairs();
  triggersChanged_ = false;
}

void ContactWorld::RegroupPairs() {
  // Each kept pair goes to the trigger that finds it now: of two triggers the lower id, else the
  // one that is a trigger. A pair with no trigger left can no longer be found, and one with a
  // forgotten sphere counts as new anyway; both are dropped. (A sphere not forgotten since the
  // last Step is still live, so its trigger flag says whether it is in the new list.)
  ownerIndex_.resize(spheres_.size());
  for (std::size_t k = 0; k < triggers_.size(); ++k) ownerIndex_[triggers_[k]] = static_cast<std::uint32_t>(k);
  auto finder = [this](ProxyId x, ProxyId y) {
    if ((flags_[x] | flags_[y]) & kForgotten) return kNullProxy;
    const bool xt = (flags_[x] & kTrigger) != 0, yt = (flags_[y] & kTrigger) != 0;
    if (xt && yt) return std::min(x, y);
    return xt ? x : (yt ? y : kNullProxy);
  };
  // A counting sort by the new trigger: sizes, their running sum, then the fill from the ends.
  nextStart_.assign(triggers_.size() + 1, 0);
  auto forEachKept = [&](auto f) {
    for (std::size_t k = 0; k + 1 < partnerStart_.size(); ++k) {
      const ProxyId owner = oldTriggers_[k];
      for (std::uint32_t i = partnerStart_[k]; i < partnerStart_[k + 1]; ++i) {
        const ProxyId other = partners_[i];
        const ProxyId by = finder(owner, other);
        if (by != kNullProxy) f(ownerIndex_[by], by == owner ? other : owner);
      }
    }
  };
  forEachKept([&](std::uint32_t k, ProxyId) { ++nextStart_[k + 1]; });
  for (std::size_t k = 1; k < nextStart_.size(); ++k) nextStart_[k] += nextStart_[k - 1];
  nextPartners_.resize(nextStart_.back());
  std::vector<std::uint32_t> fill(nextStart_.begin(), nextStart_.end() - 1);  // next free place per trigger
  forEachKept([&](std::uint32_t k, ProxyId other) { nextPartners_[fill[k]++] = other; });
  partners_.swap(nextPartners_);
  partnerStart_.swap(nextStart_);
}

// Calls f(b) for every read bucket b, in ascending order.
template <typename F>
void ForEachRead(const std::vector<std::uint64_t>& read, F f) {
  for (std::size_t w = 0; w < read.size(); ++w) {
    for (std::uint64_t bits = read[w]; bits != 0; bits &= bits - 1) {
      f(static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
    }
  }
}

void ContactWorld::ClearBucketSizes() {
  ForEachRead(read_, [this](std::uint32_t b) { bucketSize_[b] = 0; });
}

bool ContactWorld::RebuildDue() const {
  // A tier's table is sized when the hash is sorted, and kept while its population stays
  // within a factor of four of it, so a sphere coming and going at a power of two costs nothing.
  for (const Tier& tier : tiers_) {
    if (tier.count > tier.bucketCount || std::uint64_t{tier.count} * 4 < tier.bucketCount) return true;
  }
  return settled_ + tombstones_ > kMinSlack + liveCount_ / kSlackShare;
}

void ContactWorld::Rebuild() {
  ++rebuilds_;
  // Each tier gets a power-of-two run of buckets about as long as its population, so the table
  // grows with the number of spheres, never with the arena's area.
  buckets_ = 0;
  for (Tier& tier : tiers_) {
    tier.firstBucket = buckets_;
    tier.bucketCount = tier.count == 0 ? 0 : std::bit_ceil(tier.count);
    tier.maxRadius = 0.0f;
    buckets_ += tier.bucketCount;
  }

  // A counting sort of the live spheres that did not change since the last Step, by bucket:
  // sizes, their running sum (the ends), then the fill from the back, which leaves start_ at
  // the starts and each bucket in id order. Those that changed wait in the pending list.
  const std::size_t slots = spheres_.size();
  start_.assign(std::size_t{buckets_} + 1, 0);
  std::fill(listed_.begin(), listed_.end(), kUnlisted);
  for (ProxyId id : pending_) flags_[id] &= static_cast<std::uint16_t>(~kPending);
  pending_.clear();
  std::uint32_t n = 0;
  for (ProxyId id = 0; id < slots; ++id) {
    const std::uint16_t f = flags_[id] &= static_cast<std::uint16_t>(~kListed);
    home_[id] = kUnlisted;
    if ((f & kLive) != kLive) continue;
    Tier& tier = tiers_[TierAt(id)];
    tier.maxRadius = std::max(tier.maxRadius, spheres_[id].radius);
    if (changedAt_[id] == stepCount_) {
      AddPending(id);
      continue;
    }
    const std::uint32_t bucket = BucketOf(id);
    home_[id] = bucket;
    ++start_[bucket];
    ++n;
  }
  std::uint32_t sum = 0;
  for (std::uint32_t& s : start_) s = sum += s;
  grid_.resize(n);
  for (ProxyId id = static_cast<ProxyId>(slots); id-- > 0;) {
    if (home_[id] == kUnlisted) continue;
    const std::uint32_t at = --start_[home_[id]];
    grid_[at] = ListedOf(id);
    listed_[id] = at;
    flags_[id] |= kListed;
  }
  tombstones_ = 0;
  settled_ = 0;
  // Every bucket size is zero here (the last Step's read ones were cleared), so they stay so.
  bucketSize_.resize(buckets_, 0);
  bucketStart_.resize(buckets_);
}

void ContactWorld::PlanQueries() {
  read_.assign((std::size_t{buckets_} + 63) / 64, 0);
  runs_.clear();
  firstRun_.clear();
  for (ProxyId trigger : triggers_) {
    firstRun_.push_back(static_cast<std::uint32_t>(runs_.size()));
    const Vector3 c = spheres_[trigger].center;
    const float r = spheres_[trigger].radius;
    // A hair of slack, so that float rounding of the range ends never loses a sphere the exact
    // test would accept.
    const float slack = 1e-6f * (std::fabs(c.x) + std::fabs(c.z));
    for (const Tier& tier : tiers_) {
      if (tier.count == 0) continue;
      const float reach = (r + tier.maxRadius) * 1.00001f + slack;
      const std::int32_t cx0 = CellOf((c.x - reach) * tier.invCell);
      const std::int32_t cx1 = CellOf((c.x + reach) * tier.invCell);
      const std::int32_t cz0 = CellOf((c.z - reach) * tier.invCell);
      const std::int32_t cz1 = CellOf((c.z + reach) * tier.invCell);
      if ((std::int64_t{cx1} - cx0 + 1) * (std::int64_t{cz1} - cz0 + 1) >= tier.count) {
        // More cells than the tier has spheres: reading the whole tier is cheaper.
        AddRun(tier.firstBucket, tier.firstBucket + tier.bucketCount);
        continue;
      }
      // Each row is trimmed to the circle, then read as one run of neighbouring buckets (two
      // if it wraps round the tier's table; its width is below the table size, so at most once).
      const float cell = 1.0f / tier.invCell;
      const std::uint32_t mask = tier.bucketCount - 1;
      for (std::int32_t cz = cz0; cz <= cz1; ++cz) {
        const float gap = RowGap(cz, cell, c.z);
        const float half = std::sqrt(std::max(0.0f, reach * reach - gap * gap));
        const std::int32_t rx0 = CellOf((c.x - half) * tier.invCell);
        const std::int32_t rx1 = CellOf((c.x + half) * tier.invCell);
        const std::uint32_t b0 = HashCell(rx0, cz) & mask;
        const std::uint32_t b1 = b0 + static_cast<std::uint32_t>(rx1 - rx0) + 1;
        if (b1 <= tier.bucketCount) {
          AddRun(tier.firstBucket + b0, tier.firstBucket + b1);
        } else {
          AddRun(tier.firstBucket + b0, tier.firstBucket + tier.bucketCount);
          AddRun(tier.firstBucket, tier.firstBucket + (b1 - tier.bucketCount));
        }
      }
    }
  }
  firstRun_.push_back(static_cast<std::uint32_t>(runs_.size()));
}

void ContactWorld::AddRun(std::uint32_t begin, std::uint32_t end) {
  runs_.push_back({begin, end});
  while (begin < end) {
    const std::uint32_t bit = begin & 63;
    const std::uint32_t n = std::min(64 - bit, end - begin);
    read_[begin >> 6] |= (n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1) << bit;
    begin += n;
  }
}

// Its loops over every slot vectorise: built for AVX2 as well, it runs a quarter fewer
// instructions on a processor that has it.
WL_AVX2_CLONES void ContactWorld::SortMoving() {
  // Counting sort, pass one: the pending spheres in buckets the plan reads, and those buckets'
  // sizes; on the way, those that settled are counted. When most spheres move, the slots are
  // read in order, with every bottom-tier bucket (where nearly all live) worked out first in
  // one branch-free loop over the positions, which the compiler vectorises. Else the pending
  // list is read, and the dead dropped from it.
  std::uint32_t* size = bucketSize_.data();
  const std::uint64_t* read = read_.data();
  const std::uint32_t* changedAt = changedAt_.data();
  picked_.resize(pending_.size());
  Picked* picked = picked_.data();
  std::size_t n = 0;
  std::uint32_t settled = 0;
  auto pick = [&](ProxyId id, std::uint32_t bucket) {
    settled += changedAt[id] != stepCount_ ? 1u : 0u;
    if (((read[bucket >> 6] >> (bucket & 63)) & 1) == 0) return;  // no trigger looks there
    ++size[bucket];
    picked[n++] = {bucket, id};
  };
  const std::size_t slots = spheres_.size();
  if (pending_.size() * 2 > slots && tiers_[0].bucketCount != 0) {
    cellBucket_.resize(slots);
    std::uint32_t* cellBucket = cellBucket_.data();
    const Sphere* spheres = spheres_.data();
    const float inv = tiers_[0].invCell;
    const std::uint32_t mask = tiers_[0].bucketCount - 1;
    for (std::size_t i = 0; i < slots; ++i) {
      cellBucket[i] = HashCell(CellOf(spheres[i].center.x * inv), CellOf(spheres[i].center.z * inv)) & mask;
    }
    constexpr std::uint16_t kTierBits = 0xFF00, kMoving = kLive | kPending;
    const std::uint16_t* flags = flags_.data();
    for (ProxyId id = 0; id < slots; ++id) {
      const std::uint16_t f = flags[id];
      if ((f & (kTierBits | kMoving)) == kMoving) {
        pick(id, cellBucket[id]);  // tier 0 starts the table
      } else if ((f & kMoving) == kMoving) {
        pick(id, BucketOf(id));
      }
    }
  } else {
    std::size_t kept = 0;
    for (ProxyId id : pending_) {
      if ((flags_[id] & kLive) != kLive) {
        flags_[id] &= static_cast<std::uint16_t>(~kPending);
        continue;
      }
      pending_[kept++] = id;
      pick(id, BucketOf(id));
    }
    pending_.resize(kept);
  }
  settled_ = settled;

  // Bucket ends over the read buckets alone, then pass two fills each bucket from its end,
  // which leaves bucketStart_ at the starts.
  std::uint32_t* start = bucketStart_.data();
  std::uint32_t sum = 0;
  ForEachRead(read_, [&](std::uint32_t b) {
    sum += size[b];
    start[b] = sum;
  });
  moving_.resize(n);
  for (std::size_t k = n; k-- > 0;) moving_[--start[picked[k].bucket]] = ListedOf(picked[k].id);
}

void ContactWorld::Query(std::size_t k, bool anyForgotten) {
  const ProxyId trigger = triggers_[k];
  const Vector3 c = spheres_[trigger].center;
  const float r = spheres_[trigger].radius;
  std::uint8_t* mark = mark_.data();
  const ProxyId* was = partners_.data() + partnerStart_[k];
  const ProxyId* wasEnd = partners_.data() + partnerStart_[k + 1];
  for (const ProxyId* p = was; p != wasEnd; ++p) mark[*p] = kWasTouching;
  const std::size_t first = nextPartners_.size();
  nextStart_.push_back(static_cast<std::uint32_t>(first));

  // First the exact test over every sphere the runs hold, with no branch on its outcome (about
  // half the spheres a big sensor reads touch it, which no predictor guesses); the touching ids
  // are packed into hits_. A run also holds spheres of other cells that hash there, which the
  // test sorts out. Two triggers find each other, and the one with the lower id reports, so a
  // trigger skips itself and the triggers below it: with the trigger bit flipped, those ids are
  // the ones not above its own.
  std::size_t n = 0;
  auto test = [&](const Listed* from, const Listed* to) {
    const std::size_t need = n + static_cast<std::size_t>(to - from);
    if (hits_.size() < need) hits_.resize(need * 2);
    ProxyId* out = hits_.data();
    for (const Listed* p = from; p != to; ++p) {
      const float dx = p->sphere.center.x - c.x, dy = p->sphere.center.y - c.y, dz = p->sphere.center.z - c.z;
      const float rr = p->sphere.radius + r;
      const bool touching = dx * dx + dy * dy + dz * dz <= rr * rr;  // a NaN centre touches nothing
      const bool skipped = (p->entry ^ kTriggerBit) <= trigger;
      out[n] = p->entry & ~kTriggerBit;
      n += static_cast<std::size_t>(touching & !skipped);
    }
  };
  // A run's buckets are all read, so their moving spheres lie side by side too.
  const Listed* grid = grid_.data();
  const std::uint32_t* start = start_.data();
  const Listed* moving = moving_.data();
  const std::uint32_t* movingStart = bucketStart_.data();
  const std::uint32_t* movingSize = bucketSize_.data();
  for (std::uint32_t run = firstRun_[k]; run < firstRun_[k + 1]; ++run) {
    const Run span = runs_[run];
    test(grid + start[span.begin], grid + start[span.end]);
    const std::uint32_t last = span.end - 1;
    test(moving + movingStart[span.begin], moving + movingStart[last] + movingSize[last]);
  }

  // Then the marks: a sphere reached twice (by two runs sharing a bucket) counts
  // once, and one that was not touching before, or was forgotten since, starts a pair.
  const ProxyId* hits = hits_.data();
  for (std::size_t i = 0; i < n; ++i) {
    const ProxyId id = hits[i];
    const std::uint8_t m = mark[id];
    if (m & kTouching) continue;
    mark[id] = m | kTouching;
    nextPartners_.push_back(id);
    if (m == 0 || (anyForgotten && ((flags_[trigger] | flags_[id]) & kForgotten))) {
      const ProxyId a = std::min(trigger, id), b = std::max(trigger, id);
      started_.push_back({a, b, users_[a], users_[b]});
    }
  }

  for (const ProxyId* p = was; p != wasEnd; ++p) mark[*p] = 0;
  for (std::size_t i = first; i < nextPartners_.size(); ++i) mark[nextPartners_[i]] = 0;
}

#define WL_CHECK(cond)                 \
  do {                                 \
    if (!(cond)) {                     \
      assert(!"ContactWorld: " #cond); \
      return false;                    \
    }                                  \
  } while (0)

bool ContactWorld::Validate() const {
  const std::size_t slots = spheres_.size();
  WL_CHECK(flags_.size() == slots && users_.size() == slots);
  WL_CHECK(listed_.size() == slots && home_.size() == slots);

  // Slots: every dead slot is free exactly once; counts and radius bounds cover the live ones.
  std::vector<std::uint8_t> seen(slots, 0);
  for (ProxyId id : free_) {
    WL_CHECK(id < slots && !(flags_[id] & kAlive) && !seen[id]);
    seen[id] = 1;
  }
  std::uint32_t perTier[kTiers] = {};
  std::uint32_t live = 0;
  for (ProxyId id = 0; id < slots; ++id) {
    const std::uint16_t flags = flags_[id];
    WL_CHECK((flags & kAlive) || seen[id]);
    WL_CHECK((flags & kAlive) || !(flags & (kEnabled | kTrigger)));
    WL_CHECK(spheres_[id].radius >= 0.0f && TierAt(id) == TierOf(spheres_[id].radius));
    if ((flags & kLive) == kLive) {
      ++perTier[TierAt(id)];
      ++live;
      WL_CHECK(spheres_[id].radius <= tiers_[TierAt(id)].maxRadius);
    }
  }
  WL_CHECK(live == liveCount_);
  for (int t = 0; t < kTiers; ++t) WL_CHECK(perTier[t] == tiers_[t].count);

  // The trigger list, unless a change is pending, is exactly the live triggers in id order.
  if (!triggersChanged_) {
    std::size_t k = 0;
    for (ProxyId id = 0; id < slots; ++id) {
      if ((flags_[id] & (kLive | kTrigger)) != (kLive | kTrigger)) continue;
      WL_CHECK(k < triggers_.size() && triggers_[k] == id);
      ++k;
    }
    WL_CHECK(k == triggers_.size());
  }

  // The flags that say a sphere is in a list agree with the lists, which hold it once.
  auto listMatchesFlag = [&](const std::vector<ProxyId>& list, std::uint16_t flag) {
    std::size_t marked = 0;
    for (ProxyId id = 0; id < slots; ++id) marked += (flags_[id] & flag) ? 1 : 0;
    if (marked != list.size()) return false;
    for (ProxyId id : list) {
      if (id >= slots || !(flags_[id] & flag)) return false;
    }
    return true;
  };
  WL_CHECK(listMatchesFlag(forgotten_, kForgotten));
  WL_CHECK(listMatchesFlag(pending_, kPending));

  // Pair lists: one per trigger of the last Step (none before it), tiling partners_; no sphere
  // twice in a list nor the trigger itself; every pair not forgotten joins two live spheres and,
  // unless the triggers changed since, lies with the trigger that finds it (so no pair is listed
  // twice: a trigger partner is always the higher id). The marks are clear between queries.
  WL_CHECK(partnerStart_.empty() ? partners_.empty() : partnerStart_.size() == triggers_.size() + 1);
  if (!partnerStart_.empty()) WL_CHECK(partnerStart_.front() == 0 && partnerStart_.back() == partners_.size());
  std::vector<std::uint8_t> inList(slots, 0);
  for (std::size_t k = 0; k + 1 < partnerStart_.size(); ++k) {
    WL_CHECK(partnerStart_[k] <= partnerStart_[k + 1]);
    const ProxyId owner = triggers_[k];
    for (std::uint32_t i = partnerStart_[k]; i < partnerStart_[k + 1]; ++i) {
      const ProxyId other = partners_[i];
      WL_CHECK(other < slots && other != owner && !inList[other]);
      inList[other] = 1;
      if ((flags_[owner] | flags_[other]) & kForgotten) continue;
      WL_CHECK((flags_[owner] & kLive) == kLive && (flags_[other] & kLive) == kLive);
      if (!triggersChanged_) WL_CHECK((flags_[owner] & kTrigger) && (!(flags_[other] & kTrigger) || owner < other));
    }
    for (std::uint32_t i = partnerStart_[k]; i < partnerStart_[k + 1]; ++i) inList[partners_[i]] = 0;
  }
  WL_CHECK(mark_.size() <= slots);
  WL_CHECK(std::all_of(mark_.begin(), mark_.end(), [](std::uint8_t m) { return m == 0; }));

  // The hash: the tiers' tables tile the buckets, whose ranges tile grid_ in order. Each listed
  // sphere sits in its home bucket, as it is now; every other copy is one left behind, with a
  // NaN centre. A live sphere not listed waits.
  std::uint32_t nextBucket = 0;
  for (const Tier& tier : tiers_) {
    WL_CHECK(tier.firstBucket == nextBucket && (tier.bucketCount & (tier.bucketCount - 1)) == 0);
    nextBucket += tier.bucketCount;
  }
  WL_CHECK(nextBucket == buckets_ && start_.size() == std::size_t{buckets_} + 1);
  WL_CHECK(start_.front() == 0 && start_.back() == grid_.size());
  auto sameListing = [](const Listed& x, const Listed& y) {
    return x.entry == y.entry && x.sphere.radius == y.sphere.radius && x.sphere.center.x == y.sphere.center.x &&
           x.sphere.center.y == y.sphere.center.y && x.sphere.center.z == y.sphere.center.z;
  };
  std::uint32_t leftBehind = 0;
  for (std::uint32_t b = 0; b < buckets_; ++b) {
    WL_CHECK(start_[b] <= start_[b + 1]);
    for (std::uint32_t i = start_[b]; i < start_[b + 1]; ++i) {
      const ProxyId id = grid_[i].entry & ~kTriggerBit;
      WL_CHECK(id < slots);
      if (listed_[id] != i) {
        WL_CHECK(std::isnan(grid_[i].sphere.center.x));
        ++leftBehind;
        continue;
      }
      WL_CHECK((flags_[id] & kLive) == kLive && home_[id] == b && BucketOf(id) == b);
      WL_CHECK(sameListing(grid_[i], ListedOf(id)) || std::isnan(spheres_[id].center.x));
    }
  }
  WL_CHECK(leftBehind == tombstones_);
  for (ProxyId id = 0; id < slots; ++id) {
    WL_CHECK((listed_[id] != kUnlisted) == ((flags_[id] & kListed) != 0));
    if (listed_[id] == kUnlisted) {
      WL_CHECK(home_[id] == kUnlisted);
      WL_CHECK((flags_[id] & kLive) != kLive || (flags_[id] & kPending));
    } else {
      WL_CHECK(listed_[id] < grid_.size() && (grid_[listed_[id]].entry & ~kTriggerBit) == id);
      WL_CHECK(!(flags_[id] & kPending));
    }
  }

  // The last Step's moving spheres: the read buckets' runs tile moving_ in bucket order, every
  // other bucket is empty, and no sphere is there twice.
  WL_CHECK(read_.size() == (std::size_t{buckets_} + 63) / 64);
  WL_CHECK(bucketSize_.size() == buckets_ && bucketStart_.size() == buckets_);
  auto isRead = [&](std::uint32_t b) { return ((read_[b >> 6] >> (b & 63)) & 1) != 0; };
  std::uint32_t next = 0;
  std::vector<std::uint8_t> sorted(slots, 0);
  for (std::uint32_t b = 0; b < buckets_; ++b) {
    if (!isRead(b)) {
      WL_CHECK(bucketSize_[b] == 0);
      continue;
    }
    WL_CHECK(bucketStart_[b] == next);
    next += bucketSize_[b];
    WL_CHECK(next <= moving_.size());
    for (std::uint32_t i = bucketStart_[b]; i < next; ++i) {
      const ProxyId id = moving_[i].entry & ~kTriggerBit;
      WL_CHECK(id < slots && !sorted[id]);
      sorted[id] = 1;
    }
  }
  WL_CHECK(next == moving_.size());

  // The plan: every run lies in read buckets.
  if (!firstRun_.empty()) {
    WL_CHECK(firstRun_.back() == runs_.size());
    for (std::size_t k = 1; k < firstRun_.size(); ++k) WL_CHECK(firstRun_[k - 1] <= firstRun_[k]);
  }
  for (const Run& run : runs_) {
    WL_CHECK(run.begin < run.end && run.end <= buckets_);
    for (std::uint32_t b = run.begin; b < run.end; ++b) WL_CHECK(isRead(b));
  }
  return true;
}

#undef WL_CHECK

}  // namespace wl
