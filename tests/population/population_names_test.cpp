/*
 * Checks the built-in name list and the random draw from it. The list is compared by size, at both
 * ends and at entries with unusual spelling or characters. The draw runs on a live component whose
 * tempNames holds the names still left in the cycle, so its size shows where one cycle ends and
 * the next begins.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "population/population.h"

namespace wl {
namespace {

TEST(PopulationNames, The42NamesExactlyAsTheGameHasThem) {
  const std::vector<std::string> names = Population::DefaultNames();
  ASSERT_EQ(names.size(), 42u);
  EXPECT_EQ(names.front(), "I should study");
  EXPECT_EQ(names.back(), "jsjsjsjs");
  // Typographic apostrophes (U+2019) and the white down-pointing triangle (U+25BD), in UTF-8.
  EXPECT_EQ(names[18], "What\xE2\x80\x99s this?");
  EXPECT_EQ(names[28], "Help! I\xE2\x80\x99m Lost!");
  EXPECT_EQ(names[29], "I\xE2\x80\x99m Doomed");
  EXPECT_EQ(names[30], "((^\xE2\x96\xBD^))");
  EXPECT_EQ(names[3], "Your mooom");
  EXPECT_EQ(names[15], "ignore me !!");
  EXPECT_EQ(names[39], "I m batman!");
  // A repeated entry would shrink the set below 42 and make the distinct draws of the cycle test
  // impossible.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 42u);
}

class PopulationNameDrawTest : public ::testing::Test {
 protected:
  PopulationNameDrawTest() {
    Random::InitState(7);
    scene.Build([&] { population = scene.CreateGameObject("Population")->AddComponent<Population>(); });
  }
  Scene scene;
  Population* population = nullptr;
};

TEST_F(PopulationNameDrawTest, NoRepeatWithinACycleOf42AndANewCycleOnThe43rd) {
  const std::vector<std::string> all = Population::DefaultNames();
  for (int cycle = 0; cycle < 3; ++cycle) {
    std::set<std::string> drawn;
    for (int i = 0; i < 42; ++i) {
      const std::string name = population->GetRandomName();
      EXPECT_TRUE(drawn.insert(name).second) << "repeated within a cycle: " << name;
    }
    EXPECT_EQ(drawn, std::set<std::string>(all.begin(), all.end()));
    // The 42nd draw leaves the list empty and the refill waits for the next draw, which keeps the
    // cycles in step with this loop.
    EXPECT_TRUE(population->tempNames.empty());
  }
  // The 43rd draw starts a cycle: the list is refilled and one name taken from it.
  population->GetRandomName();
  EXPECT_EQ(population->tempNames.size(), 41u);
}

TEST_F(PopulationNameDrawTest, AnEmptyNameListGivesAnEmptyNameInsteadOfFailing) {
  // Both lists are emptied, since a name left in either could still be drawn.
  population->defaultNames.clear();
  population->tempNames.clear();
  EXPECT_EQ(population->GetRandomName(), "");
}

}  // namespace
}  // namespace wl
