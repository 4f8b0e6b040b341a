// The embedded fleet's leaderboards: each player's best, kept in the data folder.
#include "server/fleet/local_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/game_process.h"

namespace wl::server {
namespace {

// Cleared first, because a store reads the board file it finds and one left by an earlier run
// would change the ranks. Each test passes its own name.
std::string Folder(const std::string& name) {
  std::string folder = ::testing::TempDir() + "wrenloop_local_store_" + name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

TEST(LocalStoreTest, ABoardKeepsEachPlayersBestRanksThemAndSaysWhereOneStands) {
  LocalStore store("");
  // Zoe's runs go 300, 120, 700: the second must not lower her best and the third must raise it.
  // That leaves Ann 900, Zoe 700, Bo 500, so Zoe stands second of three.
  for (const auto& [name, points] : std::vector<std::pair<std::string, int64_t>>{{"Zoe", 300},
                                                                                 {"Ann", 900},
                                                                                 {"Zoe", 120},
                                                                                 {"Bo", 500},
                                                                                 {"Zoe", 700}}) {
    ASSERT_EQ(store.WriteRun({"id", name, points, "2027-01-04"}, ""), FleetStore::WriteResult::Written);
  }
  protocol::ScoreBoard all, today;
  ASSERT_TRUE(store.ReadBoards("Zoe", "2027-01-04", all, today));
  ASSERT_EQ(all.rows.size(), 3u);
  EXPECT_EQ(all.rows[0], (protocol::ScoreRow{"Ann", 900}));
  EXPECT_EQ(all.rows[1], (protocol::ScoreRow{"Zoe", 700})) << "a lower run never replaces the best";
  EXPECT_EQ(all.rows[2], (protocol::ScoreRow{"Bo", 500}));
  EXPECT_EQ(all.ownRank, 2u);
  EXPECT_EQ(all.ranked, 3u);
  // Every run was on the day asked for, so both boards agree, own rank and count included.
  EXPECT_EQ(today, all);
  // A name without a run has rank 0, and that is no error: the read still succeeds.
  ASSERT_TRUE(store.ReadBoards("Nobody", "2027-01-05", all, today));
  EXPECT_EQ(all.ownRank, 0u);
  EXPECT_TRUE(today.rows.empty()) << "a new day starts empty";
}

TEST(LocalStoreTest, ABoardKeepsOnlyItsBestPlayers) {
  LocalStore store("");
  std::vector<RunScore> runs;
  // Points equal the index, so p0 to p4 are the five that must drop out. p3 is among them, and the
  // best left has kPlayersKept + 4 points.
  for (size_t i = 0; i < LocalStore::kPlayersKept + 5; ++i) {
    runs.push_back({"id", "p" + std::to_string(i), static_cast<int64_t>(i), "2027-01-04"});
  }
  store.WriteRuns(runs, "");
  protocol::ScoreBoard all, today;
  ASSERT_TRUE(store.ReadBoards("p3", "2027-01-04", all, today));
  EXPECT_EQ(all.ranked, LocalStore::kPlayersKept);
  EXPECT_EQ(all.ownRank, 0u) << "one of the five lowest, forgotten";
  EXPECT_EQ(all.rows[0].points, LocalStore::kPlayersKept + 4);
}

TEST(LocalStoreTest, TheBoardsSurviveARestartAndOnlyTheLastFewDaysAreKept) {
  const std::string folder = Folder("restart");
  {
    // The inner block destroys this store before the next one opens the folder, so what the second
    // knows came from the disk.
    LocalStore store(folder);
    // Scores run from 100 on the first day to 500 on the fifth, so the best is also the latest.
    // The quotes in the name check that it survives being written to the file and read back.
    for (int day = 1; day <= 5; ++day) {
      store.WriteRun({"id", "Zoe \"the\" quick", 100 * day, "2027-01-0" + std::to_string(day)}, "");
    }
  }
  LocalStore again(folder);
  protocol::ScoreBoard all, today;
  ASSERT_TRUE(again.ReadBoards("Zoe \"the\" quick", "2027-01-05", all, today));
  EXPECT_EQ(all.rows, (std::vector<protocol::ScoreRow>{{"Zoe \"the\" quick", 500}}));
  EXPECT_EQ(today.ownRank, 1u);
  // Looks at the file itself, since ReadBoards shows one day at a time. With the 5th as the newest
  // day, the 3rd is still there and the 2nd is gone.
  const std::string text = ReadFileBytes(folder + "/" + LocalStore::kFileName);
  EXPECT_EQ(text.find("2027-01-02"), std::string::npos) << text;
  EXPECT_NE(text.find("2027-01-03"), std::string::npos) << text;
}

TEST(LocalStoreTest, ADamagedFileIsSetAsideAndTheBoardsStartEmpty) {
  const std::string folder = Folder("damaged");
  // The row has a word where its score belongs. The file must not stop the store from opening, and
  // it is kept under another name instead of being lost.
  std::ofstream(folder + "/" + LocalStore::kFileName) << "wrenloop-leaderboard 1\nbest \"Zoe\" lots\nend\n";
  LocalStore store(folder);
  protocol::ScoreBoard all, today;
  ASSERT_TRUE(store.ReadBoards("Zoe", "2027-01-04", all, today));
  EXPECT_TRUE(all.rows.empty());
  EXPECT_TRUE(std::filesystem::exists(folder + "/" + LocalStore::kFileName + ".damaged-1"));
  // Writing after the damage makes a fresh file under the usual name; a second store has to be
  // able to read it.
  store.WriteRun({"id", "Ann", 5, "2027-01-04"}, "");
  LocalStore again(folder);
  ASSERT_TRUE(again.ReadBoards("Ann", "2027-01-04", all, today));
  EXPECT_EQ(all.ownRank, 1u) << "the new file is whole";
}

}  // namespace
}  // namespace wl::server
