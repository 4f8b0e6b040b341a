/*
 * Presents the leaderboard and the achievements by writing data into text and image objects wired
 * in beforehand. Awake registers the object with GameServices, which reaches it through the
 * Screens interface. ShowLeaderboard stores this device's scores and opens the screen; ShowOnline
 * can then add two online boards, and NextBoard steps round all three. Each of them sets the
 * stored state first and leaves the drawing to DrawBoard, which picks DrawDevice or DrawOnline,
 * both filling the same rows through FillRow. ShowAchievements stores nothing and redraws its
 * tiles from its argument.
 */
#include "scene/game_services_screens.h"

#include <chrono>

#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene/ui_kit.h"

namespace wl {
namespace {

constexpr Color kLocked = Color::FromBytes(120, 128, 150);

void SetText(Text* label, const std::string& value) {
  if (label != nullptr) label->text = value;
}

}  // namespace

void GameServicesScreens::Awake() { GameServices::SetScreens(this); }

void GameServicesScreens::OnDestroy() {
  // Unregisters only itself: if another presenter has registered since, that registration stays.
  if (GameServices::screens() == this) GameServices::SetScreens(nullptr);
}

std::string GameServicesScreens::FormatDate(int64_t ticks) {
  using namespace std::chrono;
  // Calendar ticks count from 0001-01-01; the civil calendar counts days from 1970-01-01.
  constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;
  constexpr int64_t kDaysTo1970 = 719162;
  // Day number 719162 gives 0, which is 1 Jan 1970, and 719163 gives 2 Jan 1970. The division
  // drops the time of day.
  const year_month_day date{sys_days{days{ticks / kTicksPerDay - kDaysTo1970}}};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Months run from 1 to 12 and the table from 0: January gives (1 + 11) % 12 = 0, December 23 %
  // 12 = 11.
  return std::to_string(static_cast<unsigned>(date.day())) + " " +
         kMonths[(static_cast<unsigned>(date.month()) + 11) % 12] + " " + std::to_string(static_cast<int>(date.year()));
}

const AchievementEntry* GameServicesScreens::Find(const std::string& id) const {
  for (const AchievementEntry& e : catalog) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

void GameServicesScreens::ShowLeaderboard(const std::vector<GameServices::ScoreEntry>& best,
                                          const std::string& player) {
  if (leaderboardScreen == nullptr) return;
  best_ = best;
  player_ = player;
  board_ = Board::Device;
  // Online boards kept from an earlier opening stop counting here: the switch button hides and
  // NextBoard does nothing until ShowOnline is called again.
  hasOnline_ = false;
  DrawBoard();
  leaderboardScreen->SetActive(true);
  // Last, because a callback that answers at once through ShowOnline would otherwise have its
  // boards replaced by the reset above.
  if (onLeaderboardShown) onLeaderboardShown();
}

void GameServicesScreens::ShowOnline(OnlineBoard allTime, OnlineBoard today, const std::string& name) {
  allTime_ = std::move(allTime);
  today_ = std::move(today);
  onlineName_ = name;
  hasOnline_ = true;
  board_ = Board::AllTime;
  DrawBoard();
}

void GameServicesScreens::NextBoard() {
  if (!hasOnline_) return;
  board_ = board_ == Board::AllTime ? Board::Today : board_ == Board::Today ? Board::Device : Board::AllTime;
  DrawBoard();
}

void GameServicesScreens::DrawBoard() {
  if (boardButton != nullptr) boardButton->SetActive(hasOnline_);
  // The caption names the board the button goes to.
  static const char* const kNames[] = {"This device", "Everyone", "Today"};  // by Board
  // NextBoard follows the enum's own order, so the next name is one further on: Today is 2, and (2
  // + 1) % 3 = 0 gives "This device".
  SetText(boardCaption, kNames[(static_cast<int>(board_) + 1) % 3]);
  if (board_ == Board::AllTime) DrawOnline(allTime_, "Everyone online, all time");
  if (board_ == Board::Today) DrawOnline(today_, "Everyone online, today");
  if (board_ == Board::Device) DrawDevice();
}

// The row's name, score and band must be set, as their colours are written without a check; rank
// and date may be null.
void GameServicesScreens::FillRow(size_t i, const std::string& name, int64_t score, const std::string& date,
                                  bool marked) {
  Row& row = rows[i];
  SetText(row.rank, std::to_string(i + 1));
  SetText(row.name, marked ? name + "  \u2605 your best" : name);
  SetText(row.score, std::to_string(score));
  SetText(row.date, date);
  const Color text = marked ? ui::kPlayerRow : ui::kText;
  for (Text* cell : {row.name, row.score}) cell->color = text;
  row.band->color = marked ? ui::kPlayerRow.WithAlpha(0.16f) : Color(1, 1, 1, i % 2 == 0 ? 0.05f : 0.0f);
}

void GameServicesScreens::DrawDevice() {
  SetText(leaderboardSubtitle, "Your best runs on this device  \u00b7  signed in as " + player_);
  // The player's best is the first of their entries: the board is sorted best first.
  bool markedBest = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    const bool used = i < best_.size();
    rows[i].root->SetActive(used);
    if (!used) continue;
    const GameServices::ScoreEntry& e = best_[i];
    const bool playersBest = !markedBest && e.name == player_;
    markedBest = markedBest || playersBest;
    FillRow(i, e.name, e.score, FormatDate(e.dateTicks), playersBest);
  }
  if (leaderboardEmpty != nullptr) leaderboardEmpty->gameObject()->SetActive(best_.empty());
}

void GameServicesScreens::DrawOnline(const OnlineBoard& board, const std::string& title) {
  const std::string standing = board.ownRank > 0
                                   ? "you are #" + std::to_string(board.ownRank) + " of " + std::to_string(board.ranked)
                                   : "no run of yours yet";
  SetText(leaderboardSubtitle, title + "  \u00b7  " + standing);
  for (size_t i = 0; i < rows.size(); ++i) {
    const bool used = i < board.rows.size();
    rows[i].root->SetActive(used);
    // ownRank counts from 1, so 0 matches no row. A player ranked 14 on a board of ten rows gets
    // no mark but still reads "you are #14" in the subtitle.
    if (used) FillRow(i, board.rows[i].name, board.rows[i].score, "", board.ownRank == i + 1);
  }
  if (leaderboardEmpty != nullptr) leaderboardEmpty->gameObject()->SetActive(board.rows.empty());
}

void GameServicesScreens::ShowAchievements(const std::vector<GameServices::AchievementState>& all) {
  if (achievementsScreen == nullptr) return;
  int unlocked = 0;
  for (size_t i = 0; i < tiles.size(); ++i) {
    Tile& tile = tiles[i];
    const bool used = i < all.size();
    tile.panel->gameObject()->SetActive(used);
    if (!used) continue;
    const GameServices::AchievementState& a = all[i];
    const AchievementEntry* entry = Find(a.id);
    unlocked += a.unlocked ? 1 : 0;
    // An achievement missing from the catalogue still gets a tile, with its raw id as the name and
    // no description.
    SetText(tile.name, entry != nullptr ? entry->name : a.id);
    SetText(tile.description, entry != nullptr ? entry->description : "");
    SetText(tile.status, a.unlocked ? "Unlocked " + FormatDate(a.dateTicks) : "Locked");
    // Both states set every colour and the picture, since a tile drawn locked may be drawn
    // unlocked at a later opening.
    tile.status->color = a.unlocked ? ui::kGo : kLocked;
    tile.name->color = a.unlocked ? ui::kText : ui::kMuted;
    tile.icon->sprite = a.unlocked ? "icon_star" : "icon_lock";
    tile.icon->color = a.unlocked ? ui::kBonus : kLocked;
    tile.panel->color = a.unlocked ? Color::FromBytes(48, 42, 30, 235) : Color::FromBytes(30, 34, 50, 235);
  }
  SetText(achievementsSubtitle,
          std::to_string(unlocked) + " of " + std::to_string(all.size()) + " unlocked  \u00b7  every one stays yours");
  achievementsScreen->SetActive(true);
}

void GameServicesScreens::CloseLeaderboard() {
  if (leaderboardScreen != nullptr) leaderboardScreen->SetActive(false);
}

void GameServicesScreens::CloseAchievements() {
  if (achievementsScreen != nullptr) achievementsScreen->SetActive(false);
}

}  // namespace wl
