#include "platform/physics/contact_world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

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

}  // namespace

ContactWorld::ContactWorld(float cellSize) : cellSize_(cellSize > 0.0f ? cellSize : 1.0f) {
  float cell = cellSize_;
  for (Tier& tier : tiers_) {
    tier.invCell = 1.0f / cell;
    tier.limit = cell;
    cell *= 4.0f;
  }
  tiers_[kTiers - 1].limit = std::numeric_limits<float>::infinity();  // takes every bigger sphere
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
  } else {
    id = free_.back();
    free_.pop_back();
  }
  radius = SaneRadius(radius);
  spheres_[id] = {center, radius};
  // A reused slot keeps its forgotten mark: the pairs of the sphere that held it must not pass
  // for this one's at the next Step.
  flags_[id] = static_cast<std::uint8_t>(kLive | (isTrigger ? kTrigger : 0) | (flags_[id] & kForgotten));
  SetTier(id, radius);
  users_[id] = user;
  CountIn(id, +1);
  TriggerChanged(id);
  return id;
}

void ContactWorld::DestroyProxy(ProxyId id) {
  assert(id < flags_.size() && (flags_[id] & kAlive));
  if (flags_[id] & kEnabled) CountIn(id, -1);
  TriggerChanged(id);
  Forget(id);
  flags_[id] = kForgotten;
  users_[id] = nullptr;
  free_.push_back(id);
}

void ContactWorld::ChangeRadius(ProxyId id, float radius) {
  const bool enabled = flags_[id] & kEnabled;
  if (enabled) CountIn(id, -1);
  spheres_[id].radius = radius;
  SetTier(id, spheres_[id].radius);
  if (enabled) CountIn(id, +1);
}

void ContactWorld::SetTier(ProxyId id, float radius) {
  flags_[id] = static_cast<std::uint8_t>((flags_[id] & ((1 << kTierShift) - 1)) | (TierOf(radius) << kTierShift));
}

void ContactWorld::SetEnabled(ProxyId id, bool enabled) {
  assert(id < flags_.size() && (flags_[id] & kAlive));
  if (enabled == IsEnabled(id)) return;
  flags_[id] ^= kEnabled;
  CountIn(id, enabled ? +1 : -1);
  if (!enabled) Forget(id);
  TriggerChanged(id);
}

void ContactWorld::CountIn(ProxyId id, int delta) {
  Tier& tier = tiers_[TierAt(id)];
  tier.count += static_cast<std::uint32_t>(delta);
  liveCount_ += static_cast<std::uint32_t>(delta);
  // The next Step plans its queries with this bound; that Step's sort makes it exact again.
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

std::size_t ContactWorld::TouchingCount() const {
  if (forgotten_.empty()) return partners_.size();
  std::size_t n = 0;
  for (std::size_t k = 0; k + 1 < partnerStart_.size(); ++k) {
    const std::uint8_t owner = flags_[triggers_[k]];
    for (std::uint32_t i = partnerStart_[k]; i < partnerStart_[k + 1]; ++i) {
      n += ((owner | flags_[partners_[i]]) & kForgotten) == 0 ? 1 : 0;
    }
  }
  return n;
}

const std::vector<ContactPair>& ContactWorld::Step() {
  CollectTriggers();
  ClearBucketSizes();
  LayOutTiers();
  PlanQueries();
  BuildGrid();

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
  std::sort(started_.begin(), started_.end(), [](const ContactPair& x, const ContactPair& y) {
    return x.a != y.a ? x.a < y.a : x.b < y.b;
  });
  for (ProxyId id : forgotten_) flags_[id] &= static_cast<std::uint8_t>(~kForgotten);
  forgotten_.clear();
  return started_;
}

void ContactWorld::CollectTriggers() {
  // Triggers change rarely (a snake comes or goes); the list is kept until one does.
  if (!triggersChanged_) return;
  oldTriggers_.swap(triggers_);
  triggers_.clear();
  constexpr std::uint8_t kLiveTrigger = kLive | kTrigger;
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

void ContactWorld::LayOutTiers() {
  // Each tier gets a power-of-two run of buckets about as long as its population, so the table
  // (and the prefix sum over it) grows with the number of spheres, never with the arena's area.
  buckets_ = 0;
  for (Tier& tier : tiers_) {
    tier.firstBucket = buckets_;
    tier.bucketCount = tier.count == 0 ? 0 : std::bit_ceil(tier.count);
    buckets_ += tier.bucketCount;
  }
  read_.assign((std::size_t{buckets_} + 63) / 64, 0);
  bucketSize_.resize(buckets_);
  bucketStart_.resize(buckets_);
}

void ContactWorld::PlanQueries() {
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
      if (tier.bucketCount == 0) continue;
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

void ContactWorld::BuildGrid() {
  const std::size_t slots = spheres_.size();
  const Sphere* spheres = spheres_.data();
  const std::uint8_t* flags = flags_.data();
  const std::uint64_t* read = read_.data();

  // Every slot's bottom-tier bucket, where nearly every sphere lives, and a bound on the radii
  // there for the next Step's plan: one branch-free loop over the positions, which the compiler
  // vectorises. (Radii are never negative, so their bit patterns order as integers do; a bound
  // over every slot, live or not, is still a bound.)
  cellBucket_.resize(slots);
  std::uint32_t* cellBucket = cellBucket_.data();
  if (tiers_[0].bucketCount != 0) {
    const float inv = tiers_[0].invCell;
    const std::uint32_t mask = tiers_[0].bucketCount - 1;
    const std::int32_t limit = std::bit_cast<std::int32_t>(tiers_[0].limit);
    std::int32_t bound = 0;
    for (std::size_t i = 0; i < slots; ++i) {
      cellBucket[i] = HashCell(CellOf(spheres[i].center.x * inv), CellOf(spheres[i].center.z * inv)) & mask;
      const std::int32_t r = std::bit_cast<std::int32_t>(spheres[i].radius);
      bound = std::max(bound, r <= limit ? r : 0);
    }
    tiers_[0].maxRadius = std::bit_cast<float>(bound);
  }

  // Counting sort, pass one: the live spheres in buckets the plan reads, and those buckets'
  // sizes. The upper tiers' radius bounds are made exact on the way.
  for (int t = 1; t < kTiers; ++t) tiers_[t].maxRadius = 0.0f;
  std::uint32_t* size = bucketSize_.data();
  picked_.resize(liveCount_);
  Picked* picked = picked_.data();
  std::size_t n = 0;
  constexpr std::uint8_t kTierBits = 0xF0;
  for (std::size_t i = 0; i < slots; ++i) {
    const std::uint8_t f = flags[i];
    std::uint32_t bucket;
    if ((f & (kTierBits | kLive)) == kLive) {
      bucket = cellBucket[i];
    } else if ((f & kLive) != kLive) {
      continue;
    } else {
      Tier& tier = tiers_[f >> kTierShift];
      const Sphere& s = spheres[i];
      tier.maxRadius = std::max(tier.maxRadius, s.radius);
      bucket = tier.firstBucket +
               (HashCell(CellOf(s.center.x * tier.invCell), CellOf(s.center.z * tier.invCell)) & (tier.bucketCount - 1));
    }
    if (((read[bucket >> 6] >> (bucket & 63)) & 1) == 0) continue;  // no trigger looks there
    ++size[bucket];
    picked[n++] = {bucket, static_cast<std::uint32_t>(i) | ((f & kTrigger) ? kTriggerBit : 0u)};
  }

  // Bucket ends over the read buckets alone, then pass two fills each bucket from its end,
  // which leaves bucketStart_ at the starts.
  std::uint32_t* start = bucketStart_.data();
  std::uint32_t sum = 0;
  ForEachRead(read_, [&](std::uint32_t b) {
    sum += size[b];
    start[b] = sum;
  });
  grid_.resize(n);
  Listed* grid = grid_.data();
  for (std::size_t k = n; k-- > 0;) {
    const Picked p = picked[k];
    grid[--start[p.bucket]] = {spheres[p.entry & ~kTriggerBit], p.entry};
  }
}

void ContactWorld::Query(std::size_t k, bool anyForgotten) {
  const ProxyId trigger = triggers_[k];
  const Vector3 c = spheres_[trigger].center;
  const float r = spheres_[trigger].radius;
  const std::uint32_t* start = bucketStart_.data();
  const std::uint32_t* size = bucketSize_.data();
  const Listed* grid = grid_.data();
  std::uint8_t* mark = mark_.data();
  const ProxyId* was = partners_.data() + partnerStart_[k];
  const ProxyId* wasEnd = partners_.data() + partnerStart_[k + 1];
  for (const ProxyId* p = was; p != wasEnd; ++p) mark[*p] = kWasTouching;
  const std::size_t first = nextPartners_.size();
  nextStart_.push_back(static_cast<std::uint32_t>(first));

  for (std::uint32_t run = firstRun_[k]; run < firstRun_[k + 1]; ++run) {
    // A run's buckets are all read, so their spheres lie side by side in the grid. The run also
    // holds spheres of other cells that hash there; the exact test sorts them out.
    const std::uint32_t last = runs_[run].end - 1;
    const std::uint32_t end = start[last] + size[last];
    for (std::uint32_t i = start[runs_[run].begin]; i < end; ++i) {
      const std::uint32_t entry = grid[i].entry;
      const ProxyId id = entry & ~kTriggerBit;
      // Two triggers find each other; the one with the lower id reports.
      if (id == trigger || ((entry & kTriggerBit) && id < trigger)) continue;
      const Sphere& s = grid[i].sphere;
      const float dx = s.center.x - c.x, dy = s.center.y - c.y, dz = s.center.z - c.z;
      const float rr = s.radius + r;
      if (!(dx * dx + dy * dy + dz * dz <= rr * rr)) continue;  // a NaN centre touches nothing
      const std::uint8_t m = mark[id];
      if (m & kTouching) continue;  // reached again by a run that shares its bucket
      mark[id] = m | kTouching;
      nextPartners_.push_back(id);
      if (m == 0 || (anyForgotten && ((flags_[trigger] | flags_[id]) & kForgotten))) {
        const ProxyId a = std::min(trigger, id), b = std::max(trigger, id);
        started_.push_back({a, b, users_[a], users_[b]});
      }
    }
  }

  for (const ProxyId* p = was; p != wasEnd; ++p) mark[*p] = 0;
  for (std::size_t i = first; i < nextPartners_.size(); ++i) mark[nextPartners_[i]] = 0;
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
  WL_CHECK(flags_.size() == slots && users_.size() == slots);

  // Slots: every dead slot is free exactly once; counts and radius bounds cover the live ones.
  std::vector<std::uint8_t> seen(slots, 0);
  for (ProxyId id : free_) {
    WL_CHECK(id < slots && !(flags_[id] & kAlive) && !seen[id]);
    seen[id] = 1;
  }
  std::uint32_t perTier[kTiers] = {};
  std::uint32_t live = 0;
  for (ProxyId id = 0; id < slots; ++id) {
    const std::uint8_t flags = flags_[id];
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

  // Forgotten marks and their list agree.
  std::size_t marked = 0;
  for (ProxyId id = 0; id < slots; ++id) marked += (flags_[id] & kForgotten) ? 1 : 0;
  WL_CHECK(marked == forgotten_.size());
  for (ProxyId id : forgotten_) WL_CHECK(id < slots && (flags_[id] & kForgotten));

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

  // The last Step's grid: the read buckets' runs tile the grid in bucket order, every other
  // bucket is empty, every planned run lies in read buckets, and no sphere is listed twice.
  WL_CHECK(read_.size() == (std::size_t{buckets_} + 63) / 64);
  WL_CHECK(bucketSize_.size() == buckets_ && bucketStart_.size() == buckets_);
  auto isRead = [&](std::uint32_t b) { return ((read_[b >> 6] >> (b & 63)) & 1) != 0; };
  std::uint32_t next = 0;
  std::vector<std::uint8_t> listed(slots, 0);
  for (std::uint32_t b = 0; b < buckets_; ++b) {
    if (!isRead(b)) {
      WL_CHECK(bucketSize_[b] == 0);
      continue;
    }
    WL_CHECK(bucketStart_[b] == next);
    next += bucketSize_[b];
    WL_CHECK(next <= grid_.size());
    for (std::uint32_t i = bucketStart_[b]; i < next; ++i) {
      const ProxyId id = grid_[i].entry & ~kTriggerBit;
      WL_CHECK(id < slots && !listed[id]);
      listed[id] = 1;
    }
  }
  WL_CHECK(next == grid_.size());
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
