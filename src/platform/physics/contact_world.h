#pragma once
// Sphere contacts on the ground plane, for trigger events.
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
// Each Step counting-sorts the enabled spheres into a spatial hash on X-Z (a few cell-size tiers,
// chosen by radius, so big spheres cost no more than small ones) and lets only the triggers query
// it: cost grows with the number of spheres and touching pairs, not their square. New pairs come
// out sorted by (a, b) so a game replayed with the same inputs sees its contacts in the same order.
class ContactWorld {
 public:
  // cellSize: the smallest tier's cell edge; spheres up to this radius live in that tier.
  explicit ContactWorld(float cellSize = 2.5f);

  // A negative or NaN radius counts as 0.
  ProxyId CreateProxy(Vector3 center, float radius, bool isTrigger, void* user);
  void DestroyProxy(ProxyId id);
  void SetCenter(ProxyId id, Vector3 center);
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

  // Checks every invariant of the slots, the grid and the pair set; asserts in debug builds and
  // returns false on the first one broken.
  bool Validate() const;

 private:
  static constexpr std::uint8_t kAlive = 1, kEnabled = 2, kTrigger = 4, kForgotten = 8;
  static constexpr int kTiers = 16;

  struct Sphere {
    Vector3 center;
    float radius;
  };
  // A sphere sorted into its cell; holds a copy of its shape so queries stay in one array.
  struct Entry {
    Vector3 center;
    float radius;
    std::int32_t cx, cz;
    ProxyId id;
    std::uint32_t isTrigger;
  };
  struct Tier {
    float invCell = 0;
    float maxRadius = 0;
    std::uint32_t count = 0;  // enabled spheres in this tier, kept up to date between Steps
    // The tier's part of the hash table, laid out by the last Step; bucketCount is 0 or 2^k.
    std::uint32_t firstBucket = 0, bucketCount = 0;
  };

  int TierOf(float radius) const;
  void Forget(ProxyId id);
  void CountIn(ProxyId id, int delta);
  void BuildGrid();
  void Query(ProxyId trigger);
  void Test(const Entry& e, ProxyId trigger, Vector3 c, float r);

  float cellSize_;
  std::vector<Sphere> spheres_;
  std::vector<std::uint8_t> flags_;
  std::vector<std::uint8_t> tierOf_;
  std::vector<void*> users_;
  std::vector<ProxyId> free_;
  std::vector<ProxyId> forgotten_;  // spheres whose pairs were dropped since the last Step

  Tier tiers_[kTiers];
  std::uint32_t enabledCount_ = 0;
  // A sphere's cell, between the two passes of the counting sort.
  struct Placed {
    ProxyId id;
    std::uint32_t bucket;
    std::int32_t cx, cz;
  };

  std::vector<std::uint32_t> bucketStart_;  // per bucket, into entries_; one past the end at back
  std::vector<Placed> placed_;
  std::vector<Entry> entries_;
  std::vector<ProxyId> triggers_;

  std::vector<std::uint64_t> touching_;  // sorted keys (a << 32 | b), a < b
  std::vector<std::uint64_t> found_;
  std::vector<ContactPair> started_;
};

}  // namespace wl
