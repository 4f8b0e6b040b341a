/*
 * Serves a fleet of one server from memory: the registry is the list last registered, and the
 * boards are one all-time BestScores and one for each day kept. Construction loads them from a
 * text file, and each WriteRuns rewrites that file whole. An empty path_ turns saving off, whether
 * no folder was given or the file could not be read.
 */
#include "server/fleet/local_store.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/prefs/durable_file.h"
#include "platform/prefs/prefs_text.h"
#include "platform/services/record_text.h"

namespace wl::server {
namespace {

constexpr std::string_view kHeader = "wrenloop-leaderboard 1";
constexpr size_t kMaxFileBytes = size_t{16} << 20;

}  // namespace

LocalStore::LocalStore(std::string folder) {
  if (folder.empty()) return;
  path_ = std::move(folder) + "/" + kFileName;
  Load();
}

// The list is replaced whole and the time to live is not used, so entries stay until the next
// Register or Unregister.
bool LocalStore::Register(const std::vector<ArenaRecord>& arenas, double /*ttlSeconds*/) {
  arenas_ = arenas;
  return true;
}

bool LocalStore::Unregister(const std::vector<ArenaRecord>& /*arenas*/) {
  arenas_.clear();
  return true;
}

bool LocalStore::ReadRegistry(std::vector<ArenaRecord>& out) {
  out = arenas_;
  return true;
}

std::vector<FleetStore::WriteResult> LocalStore::WriteRuns(const std::vector<RunScore>& runs,
                                                           const std::string& /*registeredArena*/) {
  for (const RunScore& run : runs) {
    // Run ids are not checked: adding the same run twice changes nothing, as Add keeps only the
    // best.
    allTime_.Add(run.name, run.points);
    days_[run.day].Add(run.name, run.points);
  }
  while (days_.size() > kDaysKept) days_.erase(days_.begin());  // "YYYY-MM-DD" sorts by date
  allTime_.KeepBest(kPlayersKept);
  for (auto& [day, board] : days_) board.KeepBest(kPlayersKept);
  Save();
  // Written here means taken into the boards in memory: a failed save is only logged, and the next
  // batch writes the full boards again.
  return std::vector<WriteResult>(runs.size(), WriteResult::Written);
}

bool LocalStore::ReadBoards(const std::string& name, const std::string& day, protocol::ScoreBoard& allTime,
                            protocol::ScoreBoard& today) {
  allTime = allTime_.Board(name, protocol::kLeaderboardRows);
  const auto board = days_.find(day);
  today = board != days_.end() ? board->second.Board(name, protocol::kLeaderboardRows) : protocol::ScoreBoard{};
  return true;
}

std::string LocalStore::Encode() const {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [name, points] : allTime_.best())
    out += "best " + QuotedPrefsText(name) + " " + std::to_string(points) + "\n";
  for (const auto& [day, board] : days_) {
    for (const auto& [name, points] : board.best()) {
      out += "day " + QuotedPrefsText(day) + " " + QuotedPrefsText(name) + " " + std::to_string(points) + "\n";
    }
  }
  out += RecordText::kEnd;
  out += '\n';
  return out;
}

// Fills local boards and moves them in only after the whole text has been read, so a bad line
// halfway leaves the members as they were.
std::string LocalStore::Decode(const std::string& text) {
  BestScores allTime;
  std::map<std::string, BestScores> days;
  std::string problem = RecordText::ReadLines(text, kHeader, "leaderboard", [&](std::string_view line) -> std::string {
    RecordText::Reader r(line);
    const auto kind = r.Word();
    if (kind == "best") {
      auto name = r.Quoted();
      auto points = r.Integer();
      if (!name || !points || !r.AtEnd()) return "a best record needs a name and points";
      allTime.Add(*name, *points);
    } else if (kind == "day") {
      auto day = r.Quoted();
      auto name = r.Quoted();
      auto points = r.Integer();
      if (!day || !name || !points || !r.AtEnd()) return "a day record needs a day, a name and points";
      days[*day].Add(*name, *points);
    } else {
      return "unknown record";
    }
    return {};
  });
  if (!problem.empty()) return problem;
  allTime_ = std::move(allTime);
  days_ = std::move(days);
  return {};
}

void LocalStore::Load() {
  const DurableFile file(path_);
  file.RemoveLeftoverTemporaries();
  DurableFile::ReadResult read = file.Read(kMaxFileBytes);
  if (read.status == DurableFile::ReadStatus::Missing) return;
  std::string problem = std::move(read.problem);
  // Decode's answer replaces the read problem, so an empty problem below means the boards were
  // loaded.
  if (read.status == DurableFile::ReadStatus::Read) problem = Decode(read.bytes);
  if (problem.empty()) return;
  if (read.status == DurableFile::ReadStatus::Unreadable) {
    // It may be whole: writing over it would lose it, so the boards stay in memory.
    Log::Error("Leaderboard " + QuotedPrefsText(path_) + " cannot be read (" + problem +
               "); keeping this run's boards in memory only");
    path_.clear();
    return;
  }
  std::string moveProblem;
  // path_ stays set in this case, so the next batch saves new boards under the usual name; moving
  // the old file first keeps its bytes for inspection.
  const std::string aside = file.MoveAside(".damaged-", moveProblem);
  Log::Warning(
      "Leaderboard " + QuotedPrefsText(path_) + " is damaged (" + problem + "); " +
      (aside.empty() ? "could not move it aside (" + moveProblem + ")" : "moved it to " + QuotedPrefsText(aside)) +
      "; the boards start empty");
}

void LocalStore::Save() const {
  if (path_.empty()) return;
  // The limit is the one Load reads with, 16 × 1,048,576 = 16,777,216 bytes, so a saved file is
  // not too big to load.
  const std::string problem = DurableFile(path_).Replace(Encode(), kMaxFileBytes);
  if (!problem.empty()) Log::Error("Could not save the leaderboard to " + QuotedPrefsText(path_) + ": " + problem);
}

}  // namespace wl::server
