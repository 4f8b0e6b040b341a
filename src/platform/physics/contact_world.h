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
// the number of spheres and of the cells the triggers cover, never with their product.
//
// A pair is found by one trigger only (of two triggers, the lower id), and each trigger keeps
// the spheres it touched at the last Step. While it queries, marks on those spheres tell a
// lasting contact from a new one and drop a sphere that two of its query runs both reach: a few
// byte writes per pair, where a sort or a hash of every touching pair would cost far more with
// big sensors that touch a hundred spheres each. New pairs come out sorted by (a, b), so a
// replay with the same inputs sees its contacts in the same order.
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
  // Owners resend their radius every step, so an unchanged one returns at once.
  void SetRadius(ProxyId id, float radius) {
    assert(id < flags_.size() && (flags_[id] & kAlive));
    radius = SaneRadius(radius);
    if (radius != spheres_[id].radius) ChangeRadius(id, radius);
  }
  // Takes effect at the next Step. A touching pair goes on while either side is a trigger, even
  // when the side that finds it changes.
  void SetTrigger(ProxyId id, bool isTrigger) {
    assert(id < flags_.size() && (flags_[id] & kAlive));
    if (isTrigger == IsTrigger(id)) return;
    flags_[id] ^= kTrigger;
    triggersChanged_ = true;
  }
  // A hint that the sphere is about to be set: starts loading its slot.
  void PrefetchSlot(ProxyId id) const { __builtin_prefetch(&spheres_[id], 1); }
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
  // Grid entries carry the id with this bit set for triggers, so a query needs no flag lookup.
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
  // A sphere as the grid holds it: a copy, so that a query reads its runs straight through.
  struct Listed {
    Sphere sphere;
    std::uint32_t entry;  // id | kTriggerBit for triggers
  };

  static float SaneRadius(float radius) { return radius > 0.0f ? radius : 0.0f; }  // NaN -> 0
  void ChangeRadius(ProxyId id, float radius);
  int TierOf(float radius) const;
  int TierAt(ProxyId id) const { return flags_[id] >> kTierShift; }
  void SetTier(ProxyId id, float radius);
  void Forget(ProxyId id);
  void CountIn(ProxyId id, int delta);
  void TriggerChanged(ProxyId id);
  void CollectTriggers();
  void RegroupPairs();
  void ClearBucketSizes();
  void LayOutTiers();
  void PlanQueries();
  void AddRun(std::uint32_t begin, std::uint32_t end);
  void BuildGrid();
  void Query(std::size_t k, bool anyForgotten);  // the k-th of triggers_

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
  // them sorted by bucket. Only read buckets are ever filled, so sizes and starts are kept (and
  // sizes cleared) for those alone.
  std::uint32_t buckets_ = 0;
  std::vector<Run> runs_;
  std::vector<std::uint32_t> firstRun_;    // per trigger, into runs_; the end at back
  std::vector<std::uint64_t> read_;        // one bit per bucket
  std::vector<std::uint32_t> cellBucket_;  // each slot's bucket in the bottom tier
  std::vector<Picked> picked_;
  std::vector<std::uint32_t> bucketSize_;   // zero but for read buckets
  std::vector<std::uint32_t> bucketStart_;  // into grid_, valid for read buckets
  std::vector<Listed> grid_;

  // The pairs touching as of the last Step, filed under the trigger that found them: the k-th
  // of triggers_ touched partners_[partnerStart_[k], partnerStart_[k + 1]). Both are empty
  // before the first Step. The next ones are built beside them, then swapped in.
  std::vector<ProxyId> partners_, nextPartners_;
  std::vector<std::uint32_t> partnerStart_, nextStart_;
  std::vector<ProxyId> oldTriggers_;       // the list the pairs were filed by, while regrouping
  std::vector<std::uint32_t> ownerIndex_;  // per slot: its place in triggers_, while regrouping
  // Per slot, zero between queries; during one, kWasTouching on the querying trigger's last
  // partners and kTouching on the spheres it has found so far.
  static constexpr std::uint8_t kWasTouching = 1, kTouching = 2;
  std::vector<std::uint8_t> mark_;
  std::vector<ContactPair> started_;
};

}  // namespace wl
