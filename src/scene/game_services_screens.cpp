/*
 * Fills two fixed pools of widgets, the leaderboard rows and the achievement tiles, from data that
 * the platform passes in. Awake registers the component as the presenter and OnDestroy withdraws
 * it. A Show call rewrites its pool from index 0, hides the slots that the data does not reach and
 * switches the screen on last. The Close methods only switch it off, so the old contents stay in
 * the widgets until the next Show overwrites them.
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

// Tolerates a missing label, but the Show methods also set colours straight through some members,
// so a slot in use needs its band, name, score, panel, icon and status.
void SetText(Text* label, const std::string& value) {
  if (label != nullptr) label->text = value;
}

}  // namespace

void GameServicesScreens::Awake() { GameServices::SetScreens(this); }

void GameServicesScreens::OnDestroy() {
  // Withdraws only itself: a presenter that registered later stays in place when this one is
  // destroyed.
  if (GameServices::screens() == this) GameServices::SetScreens(nullptr);
}

std::string GameServicesScreens::FormatDate(int64_t ticks) {
  using namespace std::chrono;
  // Calendar ticks count from 0001-01-01; the civil calendar counts days from 1970-01-01.
  constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;
  constexpr int64_t kDaysTo1970 = 719162;
  // The integer division drops the time of day. Day 719162 minus 719162 is day 0, which prints as
  // "1 Jan 1970".
  const year_month_day date{sys_days{days{ticks / kTicksPerDay - kDaysTo1970}}};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Months run from 1 to 12, the table from 0: January gives (1 + 11) % 12 = 0 and December (12 +
  // 11) % 12 = 11.
  return std::to_string(static_cast<unsigned>(date.day())) + " " +
         kMonths[(static_cast<unsigned>(date.month()) + 11) % 12] + " " + std::to_string(static_cast<int>(date.year()));
}

// Returns the first entry with this id, or nullptr. The pointer goes into `catalog`, so it must
// not be kept across a change to that vector.
const AchievementEntry* GameServicesScreens::Find(const std::string& id) const {
  for (const AchievementEntry& e : catalog) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

void GameServicesScreens::ShowLeaderboard(const std::vector<GameServices::ScoreEntry>& best,
                                          const std::string& player) {
  if (leaderboardScreen == nullptr) return;
  SetText(leaderboardSubtitle, "Your best runs on this device  \u00b7  signed in as " + player);
  // The player's best is the first of their entries: the board is sorted best first.
  bool markedBest = false;
  // Runs over the rows, not the scores: surplus rows are hidden and scores beyond the last row are
  // not shown.
  for (size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows[i];
    const bool used = i < best.size();
    row.root->SetActive(used);
    if (!used) continue;
    const GameServices::ScoreEntry& e = best[i];
    const bool playersBest = !markedBest && e.name == player;
    markedBest = markedBest || playersBest;
    SetText(row.rank, std::to_string(i + 1));
    SetText(row.name, playersBest ? e.name + "  \u2605 your best" : e.name);
    SetText(row.score, std::to_string(e.score));
    SetText(row.date, FormatDate(e.dateTicks));
    // Colours are set on both branches because rows are reused: a row marked last time has to lose
    // its mark.
    const Color text = playersBest ? ui::kPlayerRow : ui::kText;
    for (Text* cell : {row.name, row.score}) cell->color = text;
    row.band->color = playersBest ? ui::kPlayerRow.WithAlpha(0.16f) : Color(1, 1, 1, i % 2 == 0 ? 0.05f : 0.0f);
  }
  if (leaderboardEmpty != nullptr) leaderboardEmpty->gameObject()->SetActive(best.empty());
  leaderboardScreen->SetActive(true);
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
    // Counted inside the loop, so the tally covers the states that have a tile.
    unlocked += a.unlocked ? 1 : 0;
    // An achievement without a catalog entry still gets a tile, with its raw id as the name.
    SetText(tile.name, entry != nullptr ? entry->name : a.id);
    SetText(tile.description, entry != nullptr ? entry->description : "");
    SetText(tile.status, a.unlocked ? "Unlocked " + FormatDate(a.dateTicks) : "Locked");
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
