#pragma once
// Sphere contacts on the ground plane, for trigger events.
#include <cassert>
#include <cstdint>
#include <vector>

#include "platform/math/vector3.h"

namespace wl {

// Stable handle of a sphere; its slot is reused by a later CreateProxy once it is destroyed.
using ProxyId = std::uint32_t;
inline constexpr ProxyId kNullProxy = UINT32_MAX;

// Two spheres that started touching. a < b; the users are those the proxies had at that Step.
struct ContactPair {
  ProxyId a = kNullProxy;
  ProxyId b = kNullProxy;
  void* userA = nullptr;
  void* userB = nullptr;
};

// The world owns the overlap state: it remembers which pairs touch and Step() reports only the
// pairs that started touching since the previous Step, so callers never track overlap themselves.
// Only pairs with at least one trigger are tested. Disabling or destroying a sphere forgets its
// pairs at once, so a sphere that comes back while still touching is reported again.
//
// Each Step rebuilds a spatial hash on X-Z that only the triggers query. It has a few cell-size
// tiers chosen by radius, so big spheres cost no more than small ones. The triggers' query cells
// are planned first, and only the spheres in those cells are sorted in, so the cost grows with
// the number of spheres and of the cells the triggers cover, never with their product. New pairs
// come out sorted by (a, b), so a replay with the same inputs sees its contacts in the same order.
class ContactWorld {
 public:
  // cellSize: the smallest tier's cell edge; spheres up to this radius live in that tier. A few
  // times the common radius suits a few triggers among many spheres: fewer cells to plan and read.
  explicit ContactWorld(float cellSize = 4.0f);

  // A negative or NaN radius counts as 0.
  ProxyId CreateProxy(Vector3 center, float radius, bool isTrigger, void* user);
  void DestroyProxy(ProxyId id);
  void SetCenter(ProxyId id, Vector3 center) {
    assert(id < flags_.size() && (flags_[id] & kAlive));
    spheres_[id].center = center;
  }
  void SetRadius(ProxyId id, float radius);
  // Takes effect at the next Step; the pair set is not reset (a pair is unordered either way).
  void SetTrigger(ProxyId id, bool isTrigger);
  // A disabled sphere touches nothing.
  void SetEnabled(ProxyId id, bool enabled);

  Vector3 Center(ProxyId id) const { return spheres_[id].center; }
  float Radius(ProxyId id) const { return spheres_[id].radius; }
  bool IsTrigger(ProxyId id) const { return (flags_[id] & kTrigger) != 0; }
  bool IsEnabled(ProxyId id) const { return (flags_[id] & kEnabled) != 0; }
  void* User(ProxyId id) const { return users_[id]; }
  std::size_t ProxyCount() const { return spheres_.size() - free_.size(); }
  // Pairs touching as of the last Step (less those forgotten since by disabling or destroying).
  std::size_t TouchingCount() const;

  // Finds the touching pairs and returns those that are new; valid until the next Step.
  const std::vector<ContactPair>& Step();

  // Checks every invariant of the slots, the last Step's grid and the pair set; asserts in debug
  // builds and returns false on the first one broken.
  bool Validate() const;

 private:
  // flags_ bits; the high four hold the sphere's tier.
  static constexpr std::uint8_t kAlive = 1, kEnabled = 2, kTrigger = 4, kForgotten = 8;
  static constexpr std::uint8_t kLive = kAlive | kEnabled;
  static constexpr int kTierShift = 4, kTiers = 16;
  // Grid entries are ids with this bit set for triggers, so a query needs no flag lookup.
  static constexpr std::uint32_t kTriggerBit = 0x80000000u;

  struct Sphere {
    Vector3 center;
    float radius;
  };
  struct Tier {
    float invCell = 0;
    float limit = 0;          // largest radius that belongs here
    float maxRadius = 0;      // at least the radius of every live sphere in the tier
    std::uint32_t count = 0;  // live spheres in this tier, kept up to date between Steps
    // The tier's run of hash buckets, laid out by the last Step; bucketCount is 0 or 2^k.
    std::uint32_t firstBucket = 0, bucketCount = 0;
  };
  struct Run {  // buckets [begin, end) that one trigger reads
    std::uint32_t begin, end;
  };
  struct Picked {  // a sphere in a read bucket, between the counting sort's two passes
    std::uint32_t bucket, entry;
  };

  int TierOf(float radius) const;
  int TierAt(ProxyId id) const { return flags_[id] >> kTierShift; }
  void SetTier(ProxyId id, float radius);
  void Forget(ProxyId id);
  void CountIn(ProxyId id, int delta);
  void TriggerChanged(ProxyId id);
  void CollectTriggers();
  void ClearBucketSizes();
  void LayOutTiers();
  void PlanQueries();
  void AddRun(std::uint32_t begin, std::uint32_t end);
  void BuildGrid();
  void Query(std::size_t k);  // the k-th of triggers_
  void Test(std::uint32_t entry, ProxyId trigger, Vector3 c, float r);

  float cellSize_;
  std::vector<Sphere> spheres_;
  std::vector<std::uint8_t> flags_;
  std::vector<void*> users_;
  std::vector<ProxyId> free_;
  std::vector<ProxyId> forgotten_;  // spheres whose pairs were dropped since the last Step
  std::uint32_t liveCount_ = 0;
  Tier tiers_[kTiers];

  std::vector<ProxyId> triggers_;  // the live triggers, in id order
  bool triggersChanged_ = false;

  // The last Step's grid: its query plan, the buckets the plan reads, and the spheres found in
  // them sorted by bucket (id | kTriggerBit). Only read buckets are ever filled, so sizes and
  // starts are kept (and sizes cleared) for those alone.
  std::uint32_t buckets_ = 0;
  std::vector<Run> runs_;
  std::vector<std::uint32_t> firstRun_;    // per trigger, into runs_; the end at back
  std::vector<std::uint64_t> read_;        // one bit per bucket
  std::vector<std::uint32_t> cellBucket_;  // each slot's bucket in the bottom tier
  std::vector<Picked> picked_;
  std::vector<std::uint32_t> bucketSize_;   // zero but for read buckets
  std::vector<std::uint32_t> bucketStart_;  // into grid_, valid for read buckets
  std::vector<std::uint32_t> grid_;

  std::vector<std::uint64_t> touching_;  // sorted keys (a << 32 | b), a < b
  std::vector<std::uint64_t> found_;
  std::vector<ContactPair> started_;
};

}  // namespace wl
