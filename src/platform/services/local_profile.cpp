/*
 * Turns the player's name, score boards and unlock dates into line records and back, and keeps
 * them in one file. Load resets the object, reads the file and passes its text to Decode, which
 * rebuilds the boards through AddScore, the same path new scores take. Changes stay in memory
 * until the caller calls Save, which rewrites the whole file. The path left by Load decides
 * whether Save writes at all.
 */
#include "platform/services/local_profile.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/core/log.h"
#include "platform/prefs/durable_file.h"
#include "platform/prefs/prefs_text.h"
#include "platform/services/record_text.h"

namespace wl {
namespace {

constexpr std::string_view kHeader = "wrenloop-profile 1";
// Far beyond ten scores a board and a few achievements; a bigger file is not ours.
constexpr size_t kMaxFileBytes = size_t{1} << 20;

// Empty text when the record was understood.
std::string DecodeRecord(std::string_view line, LocalProfile& into) {
  RecordText::Reader r(line);
  const auto kind = r.Word();
  if (!kind) return "no record kind";
  if (*kind == "player") {
    auto name = r.Quoted();
    if (!name || !r.AtEnd()) return "a player record needs one quoted name";
    // When a player record is repeated, the last one wins; the same goes for an achievement listed
    // twice.
    into.player = std::move(*name);
  } else if (*kind == "score") {
    auto board = r.Quoted();
    auto score = r.Integer();
    auto date = r.Integer();
    auto name = r.Quoted();
    if (!board || !score || !date || !name || !r.AtEnd()) return "a score record needs a board, score, date and name";
    // Going through AddScore sorts and trims the board whatever order the lines are in, so an
    // eleventh score in the file is dropped instead of failing the load. Encode writes boards best
    // first, so equal scores return in the same order.
    into.AddScore(*board, {std::move(*name), *score, *date});
  } else if (*kind == "achievement") {
    auto id = r.Quoted();
    auto date = r.Integer();
    if (!id || !date || !r.AtEnd()) return "an achievement record needs an identifier and a date";
    into.unlocked[*id] = *date;
  } else {
    return "unknown record \"" + *kind + "\"";
  }
  return {};
}

}  // namespace

bool LocalProfile::AddScore(const std::string& leaderboardId, GameServices::ScoreEntry entry) {
  // Indexing creates the board on its first score, so an identifier needs no registration here;
  // checking that it is known is up to the caller.
  std::vector<GameServices::ScoreEntry>& board = boards[leaderboardId];
  // After every entry with at least this score: equal scores keep their order of arrival.
  const auto place = std::upper_bound(board.begin(), board.end(), entry.score,
                                      [](int64_t score, const GameServices::ScoreEntry& e) { return score > e.score; });
  // With 90, 70, 70, 50 on the board, a new 70 lands at index 3, after its equals. On a full board
  // an index of 10 means that no entry is lower, so the score is refused before anything is
  // inserted.
  if (static_cast<size_t>(place - board.begin()) >= kBoardSize) return false;
  board.insert(place, std::move(entry));
  // A full board briefly holds eleven entries, and the resize drops the last, which is the lowest
  // and, among equals, the latest to arrive.
  if (board.size() > kBoardSize) board.resize(kBoardSize);
  return true;
}

std::string LocalProfile::Encode() const {
  std::string out(kHeader);
  out += '\n';
  // An empty name writes no record, and reading back a file without one leaves the name empty.
  if (!player.empty()) out += "player " + QuotedPrefsText(player) + "\n";
  // Both maps iterate in key order, so equal profiles encode to the same text.
  for (const auto& [id, board] : boards) {
    for (const GameServices::ScoreEntry& e : board) {
      out += "score " + QuotedPrefsText(id) + " " + std::to_string(e.score) + " " + std::to_string(e.dateTicks) + " " +
             QuotedPrefsText(e.name) + "\n";
    }
  }
  for (const auto& [id, date] : unlocked) {
    out += "achievement " + QuotedPrefsText(id) + " " + std::to_string(date) + "\n";
  }
  out += RecordText::kEnd;
  out += '\n';
  return out;
}

std::string LocalProfile::Decode(const std::string& text) {
  if (text.empty()) return "the file is empty";
  // Decoding into a separate profile is what keeps this one unchanged on failure. Only the three
  // data members are taken from it, because its path is empty and would stop this profile from
  // saving.
  LocalProfile read;
  std::string problem =
      RecordText::ReadLines(text, kHeader, "profile", [&](std::string_view line) { return DecodeRecord(line, read); });
  if (!problem.empty()) return problem;
  player = std::move(read.player);
  boards = std::move(read.boards);
  unlocked = std::move(read.unlocked);
  return {};
}

LocalProfile::LoadResult LocalProfile::Load(const std::string& path) {
  *this = LocalProfile{};
  // Set after the reset, which clears it. It also stays set when the file is missing or damaged,
  // so the next save creates a fresh file there.
  path_ = path;
  if (path.empty()) return LoadResult::Missing;
  const DurableFile file(path);
  file.RemoveLeftoverTemporaries();
  DurableFile::ReadResult read = file.Read(kMaxFileBytes);
  if (read.status == DurableFile::ReadStatus::Missing) return LoadResult::Missing;
  if (read.status == DurableFile::ReadStatus::Unreadable) {
    // It may be whole: writing over it would lose it, so this run keeps the profile in memory.
    Log::Error("Game services profile " + QuotedPrefsText(path) + " cannot be read (" + read.problem +
               "); starting an empty profile kept in memory only, and the file is left as it is");
    // An empty path makes every later Save return true without writing.
    path_.clear();
    return LoadResult::Unreadable;
  }
  std::string problem = std::move(read.problem);
  if (read.status == DurableFile::ReadStatus::Read) problem = Decode(read.bytes);
  if (problem.empty()) return LoadResult::Loaded;
  std::string moveProblem;
  // Moved before any save can happen, so the damaged text is kept under another name instead of
  // being overwritten.
  const std::string aside = file.MoveAside(".damaged-", moveProblem);
  if (aside.empty()) {
    Log::Error("Game services profile " + QuotedPrefsText(path) + " is damaged (" + problem +
               ") and could not be moved aside (" + moveProblem +
               "); starting an empty profile, and the next save replaces it");
  } else {
    Log::Warning("Game services profile " + QuotedPrefsText(path) + " is damaged (" + problem + "); moved it to " +
                 QuotedPrefsText(aside) + " and starting an empty profile");
  }
  return LoadResult::SetAside;
}

bool LocalProfile::Save() const {
  // Memory-only counts as success, so callers that pass this result on do not report a failure.
  if (path_.empty()) return true;
  const std::string problem = DurableFile(path_).Replace(Encode(), kMaxFileBytes);
  if (problem.empty()) return true;
  Log::Error("Could not save the game services profile to " + QuotedPrefsText(path_) + ": " + problem);
  return false;
}

}  // namespace wl
