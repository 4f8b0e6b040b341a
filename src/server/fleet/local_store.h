#pragma once
// The embedded fleet: one server alone is a whole online world. Its registry is its own arenas,
// its leaderboards are kept in its data folder, in the line format of the game's own files:
//
//   wrenloop-leaderboard 1
//   best "Zoe" 1234
//   day "2027-01-04" "Zoe" 1234
//   end
//
// Saved through DurableFile after each run, so a crash leaves the old board or the new one; a
// damaged file is set aside and the boards start empty. Only the last few days are kept.
#include <map>
#include <string>
#include <vector>

#include "server/fleet/best_scores.h"
#include "server/fleet/fleet_store.h"

namespace wl::server {

class LocalStore : public FleetStore {
 public:
  static constexpr char kFileName[] = "leaderboard.txt";
  static constexpr size_t kDaysKept = 3;
  // Players a board keeps, so the file stays far within what its reader takes.
  static constexpr size_t kPlayersKept = 20000;

  // `folder` empty: the boards live in memory only.
  explicit LocalStore(std::string folder);

  bool Register(const std::vector<ArenaRecord>& arenas, double ttlSeconds) override;
  bool Unregister(const std::vector<ArenaRecord>& arenas) override;
  bool ReadRegistry(std::vector<ArenaRecord>& out) override;
  std::vector<WriteResult> WriteRuns(const std::vector<RunScore>& runs, const std::string& registeredArena) override;
  bool ReadBoards(const std::string& name, const std::string& day, protocol::ScoreBoard& allTime,
                  protocol::ScoreBoard& today) override;
  std::string Describe() const override { return "embedded"; }

  std::string Encode() const;
  // Empty text on success, else what is wrong (the boards are then unchanged).
  std::string Decode(const std::string& text);

 private:
  void Load();
  void Save() const;

  std::string path_;
  std::vector<ArenaRecord> arenas_;
  BestScores allTime_;
  std::map<std::string, BestScores> days_;
};

}  // namespace wl::server
