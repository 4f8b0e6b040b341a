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
// The spheres are filed in a spatial hash on X-Z that only the triggers query. It has a few
// cell-size tiers chosen by radius, so big spheres cost no more than small ones. The hash is
// kept from Step to Step for the spheres that hold still: one that did not change costs
// nothing. Those that changed (and those that came) are sorted in afresh at each Step beside
// it, and only into the buckets some trigger reads, whose query cells are planned first; so
// that cost grows with the moving spheres and the cells the triggers cover, never with their
// product. Once enough moving spheres have settled, or enough have left the hash, it is sorted
// afresh with every still sphere in it.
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
  // Setting the centre or radius a sphere already has costs a compare, so owners may resend
  // every sphere every step; sending only the changed ones saves the calls themselves.
  // Returns whether the centre changed.
  bool SetCenter(ProxyId id, Vector3 center) {
    assert(id < flags_.size() && (flags_[id] & kAlive));
    Sphere& s = spheres_[id];
    const bool same = s.center == center;
    s.center = center;  // the same up to the sign of a zero, which no test can tell
    if (!same) MarkChanged(id);
    return !same;
  }
  // Returns whether the radius changed.
  bool SetRadius(ProxyId id, float radius) {
    assert(id < flags_.size() && (flags_[id] & kAlive));
    radius = SaneRadius(radius);
    if (radius == spheres_[id].radius) return false;
    ChangeRadius(id, radius);
    return true;
  }
  // Takes effect at the next Step. A touching pair goes on while either side is a trigger, even
  // when the side that finds it changes.
  void SetTrigger(ProxyId id, bool isTrigger) {
    assert(id < flags_.size() && (flags_[id] & kAlive));
    if (isTrigger == IsTrigger(id)) return;
    flags_[id] ^= kTrigger;
    triggersChanged_ = true;
    MarkChanged(id);
  }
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

  // How many times Step has sorted the hash of still spheres afresh (the first Step does).
  std::uint64_t RebuildCount() const { return rebuilds_; }

  // Checks every invariant of the slots, the hash and the pair set; asserts in debug builds and
  // returns false on the first one broken.
  bool Validate() const;

 private:
  // flags_ bits; the high byte holds the sphere's tier. kListed: in the hash. kPending: in
  // pending_ (a live sphere not in the hash is always there; a dead one may linger in it).
  static constexpr std::uint16_t kAlive = 1, kEnabled = 2, kTrigger = 4, kForgotten = 8;
  static constexpr std::uint16_t kListed = 16, kPending = 32;
  static constexpr std::uint16_t kLive = kAlive | kEnabled;
  static constexpr int kTierShift = 8, kTiers = 16;
  // Grid entries carry the id with this bit set for triggers, so a query needs no flag lookup.
  static constexpr std::uint32_t kTriggerBit = 0x80000000u;
  static constexpr std::uint32_t kUnlisted = UINT32_MAX;

  struct Sphere {
    Vector3 center;
    float radius;
  };
  struct Tier {
    float invCell = 0;
    float floor = -1;  // radii above this one and up to limit belong here
    float limit = 0;
    float maxRadius = 0;      // at least the radius of every live sphere in the tier
    std::uint32_t count = 0;  // live spheres in this tier, kept up to date between Steps
    // The tier's run of hash buckets, laid out by the last rebuild; bucketCount is 0 or 2^k.
    std::uint32_t firstBucket = 0, bucketCount = 0;
  };
  struct Run {  // buckets [begin, end) that one trigger reads
    std::uint32_t begin, end;
  };
  struct Picked {  // a moving sphere in a read bucket, between the counting sort's two passes
    std::uint32_t bucket, id;
  };
  // A sphere as the hash holds it: a copy, so that a query reads its runs straight through. A
  // sphere that left the hash leaves a copy with a NaN centre, which no test accepts.
  struct Listed {
    Sphere sphere;
    std::uint32_t entry;  // id | kTriggerBit for triggers
  };

  static float SaneRadius(float radius) { return radius > 0.0f ? radius : 0.0f; }  // NaN -> 0
  // A changed sphere leaves the hash at once, so the hash never holds a stale copy.
  void MarkChanged(ProxyId id) {
    changedAt_[id] = stepCount_;
    if (flags_[id] & kListed) LeaveGrid(id);
  }
  void LeaveGrid(ProxyId id);
  void ChangeRadius(ProxyId id, float radius);
  int TierOf(float radius) const;
  int TierAt(ProxyId id) const { return flags_[id] >> kTierShift; }
  void SetTier(ProxyId id, float radius);
  std::uint32_t BucketOf(ProxyId id) const;
  Listed ListedOf(ProxyId id) const { return {spheres_[id], id | ((flags_[id] & kTrigger) ? kTriggerBit : 0u)}; }
  void Forget(ProxyId id);
  void CountIn(ProxyId id, int delta);
  void TriggerChanged(ProxyId id);
  void Unlist(ProxyId id);
  void AddPending(ProxyId id);
  void CollectTriggers();
  void RegroupPairs();
  void ClearBucketSizes();
  bool RebuildDue() const;
  void Rebuild();
  void PlanQueries();
  void AddRun(std::uint32_t begin, std::uint32_t end);
  void SortMoving();
  void Query(std::size_t k, bool anyForgotten);  // the k-th of triggers_

  float cellSize_;
  std::vector<Sphere> spheres_;
  std::vector<std::uint16_t> flags_;
  std::vector<void*> users_;
  std::vector<ProxyId> free_;
  std::vector<ProxyId> forgotten_;  // spheres whose pairs were dropped since the last Step
  // Per slot, the Step it last changed before: the count of Steps run when it changed.
  std::vector<std::uint32_t> changedAt_;
  std::uint32_t stepCount_ = 0;
  std::uint32_t liveCount_ = 0;
  Tier tiers_[kTiers];
  std::uint64_t rebuilds_ = 0;

  std::vector<ProxyId> triggers_;  // the live triggers, in id order
  bool triggersChanged_ = false;

  // The hash of still spheres: grid_ sorted by bucket, bucket b holding grid_[start_[b],
  // start_[b + 1]). Each listed sphere's place there and its bucket; kUnlisted for the others.
  std::uint32_t buckets_ = 0;
  std::vector<std::uint32_t> start_;
  std::vector<Listed> grid_;
  std::vector<std::uint32_t> listed_, home_;
  std::uint32_t tombstones_ = 0;  // copies left behind in grid_
  // The live spheres not in the hash: those that changed, came or came back since it was sorted;
  // and how many of them the last Step found settled (not changed just before it).
  std::vector<ProxyId> pending_;
  std::uint32_t settled_ = 0;

  // The last Step's query plan, the buckets it reads, and the pending spheres found in them
  // sorted by bucket. Only read buckets are ever filled, so sizes and starts are kept (and
  // sizes cleared) for those alone.
  std::vector<Run> runs_;
  std::vector<std::uint32_t> firstRun_;  // per trigger, into runs_; the end at back
  std::vector<std::uint64_t> read_;      // one bit per bucket
  std::vector<Picked> picked_;
  std::vector<std::uint32_t> cellBucket_;   // each slot's bottom-tier bucket, when most move
  std::vector<std::uint32_t> bucketSize_;   // zero but for read buckets
  std::vector<std::uint32_t> bucketStart_;  // into moving_, valid for read buckets
  std::vector<Listed> moving_;
  std::vector<ProxyId> hits_;  // one query's touching spheres, before the marks sort them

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
