// The lobby's choice among the registry's arenas.
#include "server/fleet/placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wl::server {
namespace {

// The tests give each time as an offset from this and read no clock, so ages are exact.
constexpr int64_t kNow = 1'000'000;

ArenaRecord Arena(const std::string& id, uint32_t players, uint32_t capacity = 10, uint16_t version = 2,
                  int64_t beatMs = kNow) {
  return {id, id.substr(0, id.find('-')), "ws://" + id.substr(0, id.find('-')), players, capacity, version, beatMs};
}

TEST(PlacementTest, TheFullestArenaWithRoomOfTheVersionIsChosen) {
  struct Case {
    const char* what;
    std::vector<ArenaRecord> arenas;
    protocol::PlaceOutcome outcome;
    const char* chosen;
  };
  // Where one arena must be passed over, it is the one with more players, so it would win if the
  // rule under test were missing: 10 against 2, 1 against 0, 5 against 1. Full means the version
  // exists but has no room; NoVersion covers an empty list too.
  const std::vector<Case> cases = {
      {"fills before opening",
       {Arena("a-0", 0), Arena("b-0", 6), Arena("c-0", 3)},
       protocol::PlaceOutcome::Placed,
       "b-0"},
      {"a full one is passed over", {Arena("a-0", 10), Arena("b-0", 2)}, protocol::PlaceOutcome::Placed, "b-0"},
      {"equals go to the first id", {Arena("b-0", 4), Arena("a-0", 4)}, protocol::PlaceOutcome::Placed, "a-0"},
      {"another version never", {Arena("a-0", 1, 10, 1), Arena("b-0", 0)}, protocol::PlaceOutcome::Placed, "b-0"},
      {"a quiet heartbeat is a server gone",
       {Arena("a-0", 5, 10, 2, kNow - 5000), Arena("b-0", 1)},
       protocol::PlaceOutcome::Placed,
       "b-0"},
      {"all full", {Arena("a-0", 10), Arena("b-0", 10)}, protocol::PlaceOutcome::Full, ""},
      {"none of the version", {Arena("a-0", 0, 10, 1)}, protocol::PlaceOutcome::NoVersion, ""},
      {"an empty registry", {}, protocol::PlaceOutcome::NoVersion, ""},
  };
  for (const Case& c : cases) {
    // A new placer for each case, because it remembers whom it sent where and the cases reuse the
    // same ids.
    Placer placer(2500, 1000);
    ArenaRecord chosen;
    EXPECT_EQ(placer.Place(c.arenas, 2, kNow, kNow, chosen), c.outcome) << c.what;
    if (c.outcome == protocol::PlaceOutcome::Placed) { EXPECT_EQ(chosen.id, c.chosen) << c.what; }
  }
}

TEST(PlacementTest, ClientsSentLatelyCountUntilAHeartbeatWouldShowThem) {
  Placer placer(2500, 1000);
  // The same list is passed five times, so the placer's own count is what fills a-0: 7 reported
  // and 3 sent make 10, and the fourth client goes to b-0.
  const std::vector<ArenaRecord> arenas = {Arena("a-0", 7, 10), Arena("b-0", 0, 10)};
  std::vector<std::string> chosen;
  for (int i = 0; i < 5; ++i) {
    ArenaRecord arena;
    ASSERT_EQ(placer.Place(arenas, 2, kNow, kNow, arena), protocol::PlaceOutcome::Placed);
    chosen.push_back(arena.id);
  }
  // Three fill the fullest, then the next opens.
  EXPECT_EQ(chosen, (std::vector<std::string>{"a-0", "a-0", "a-0", "b-0", "b-0"}));
  // A heartbeat long enough after them counts them itself: they are not counted twice.
  const std::vector<ArenaRecord> later = {Arena("a-0", 10, 10, 2, kNow + 1500), Arena("b-0", 2, 10, 2, kNow + 1500)};
  ArenaRecord arena;
  ASSERT_EQ(placer.Place(later, 2, kNow + 1600, kNow + 1600, arena), protocol::PlaceOutcome::Placed);
  EXPECT_EQ(arena.id, "b-0");
  // The two b-0 reported. Adding the two clients sent there earlier once more would give four.
  EXPECT_EQ(arena.players, 2u);
  // A heartbeat soon after them still misses them: a-0 is counted full.
  const std::vector<ArenaRecord> soon = {Arena("a-0", 7, 10, 2, kNow + 200), Arena("b-0", 0, 10, 2, kNow + 200)};
  // The clock steps back here, from kNow + 1600 to kNow + 300, on the same placer. The three
  // clients sent to a-0 must still be remembered after the later call, or a-0 would show 7 of 10
  // and be chosen.
  ASSERT_EQ(placer.Place(soon, 2, kNow + 300, kNow + 300, arena), protocol::PlaceOutcome::Placed);
  EXPECT_EQ(arena.id, "b-0");
}

// A heartbeat's age is measured against the time of the read, not against now: here 0 ms, where
// now would give 60000 and the arena would count as gone.
TEST(PlacementTest, WithTheStoreAwayTheLastReadStillPlaces) {
  Placer placer(2500, 1000);
  ArenaRecord arena;
  // Read a minute ago, its heartbeats as fresh as the read.
  EXPECT_EQ(placer.Place({Arena("a-0", 1, 10, 2, kNow - 60000)}, 2, kNow, kNow - 60000, arena),
            protocol::PlaceOutcome::Placed);
}

// Both arenas of "a" are left out, not just one. "c" comes before "b" in the list, so the expected
// order shows that the result is sorted, and the limit cuts after sorting.
TEST(PlacementTest, OtherLobbiesAreEachServerOnceNeverThePlacedOne) {
  const std::vector<ArenaRecord> arenas = {Arena("a-0", 0), Arena("a-1", 0), Arena("c-0", 0), Arena("b-0", 0)};
  EXPECT_EQ(OtherLobbies(arenas, "ws://a", 7), (std::vector<std::string>{"ws://b", "ws://c"}));
  EXPECT_EQ(OtherLobbies(arenas, "ws://a", 1), (std::vector<std::string>{"ws://b"}));
}

}  // namespace
}  // namespace wl::server
