// The arena's match as the server reads it: a reading kept up from the field's changes holds
// exactly the pellets a first reading of the same world lists afresh.
#include "server/match_world.h"

#include <gtest/gtest.h>

#include <vector>

#include "server/world_state.h"

namespace wl::server {
namespace {

constexpr MatchWorldOptions kOptions{.seed = 5, .population = 40, .maxPlayers = 2};

void ExpectSamePellets(const std::vector<WorldPellet>& kept, const std::vector<WorldPellet>& fresh) {
  ASSERT_EQ(kept.size(), fresh.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i].id, fresh[i].id) << i;
    EXPECT_EQ(kept[i].x, fresh[i].x) << i;
    EXPECT_EQ(kept[i].z, fresh[i].z) << i;
    EXPECT_EQ(kept[i].colour, fresh[i].colour) << i;
    EXPECT_EQ(kept[i].value, fresh[i].value) << i;
  }
}

// Read every third step, as an arena does, through its snakes' growth, deaths and the remains
// they strew; then the same seeded world, never read before, read once at the same step.
TEST(MatchWorldTest, AReadingKeptUpFromTheFieldsChangesIsTheFieldItself) {
  constexpr uint32_t kSteps = 1800;
  WorldState kept;
  {
    MatchWorld world(kOptions);
    while (world.tick() < kSteps) {
      world.Step();
      if (world.tick() % 3 == 0) world.Read(kept);
    }
    ASSERT_FALSE(world.TakeDeaths().empty()) << "no snake died, so no remains came and went";
  }
  WorldState fresh;
  MatchWorld world(kOptions);
  while (world.tick() < kSteps) world.Step();
  world.Read(fresh);
  EXPECT_GT(fresh.pellets.size(), 100u);
  ExpectSamePellets(kept.pellets, fresh.pellets);
}

}  // namespace
}  // namespace wl::server
