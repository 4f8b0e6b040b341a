#pragma once
// The game services platform's two screens, drawn by the game: the leaderboard (the ten best
// scores on this device with name, length and date, the signed-in player's best marked; when the
// online server answers, everyone's best online, all time and today, with this player's rank,
// and a button that switches between the three boards) and
// the achievements (all nine with what earns them, locked or unlocked with the date). The
// platform shows them through this presenter; each closes with its button, Escape or the
// gamepad's back button.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/services/game_services.h"
#include "scene/tuning.h"

namespace wl {

class GameObject;
class Image;
class Text;

class GameServicesScreens : public Behaviour, public GameServices::Screens {
 public:
  struct Row {
    GameObject* root = nullptr;
    Image* band = nullptr;  // lit behind the player's best
    Text* rank = nullptr;
    Text* name = nullptr;
    Text* score = nullptr;
    Text* date = nullptr;
  };
  struct Tile {
    Image* panel = nullptr;
    Image* icon = nullptr;
    Text* name = nullptr;
    Text* description = nullptr;
    Text* status = nullptr;
  };

  // A board of everyone online: the best of each player, best first.
  struct OnlineRow {
    std::string name;
    int64_t score = 0;
  };
  struct OnlineBoard {
    std::vector<OnlineRow> rows;
    uint32_t ownRank = 0;  // 0: not on it
    uint32_t ranked = 0;
  };

  GameObject* leaderboardScreen = nullptr;
  GameObject* boardButton = nullptr;  // shown once the online boards came
  Text* boardCaption = nullptr;
  // Called each time the leaderboard opens (the scene asks the online server for its boards).
  std::function<void()> onLeaderboardShown;
  Text* leaderboardSubtitle = nullptr;
  Text* leaderboardEmpty = nullptr;  // shown while there is no score yet
  std::vector<Row> rows;
  GameObject* achievementsScreen = nullptr;
  Text* achievementsSubtitle = nullptr;
  std::vector<Tile> tiles;
  // What the game calls each achievement, by the platform's identifier.
  std::vector<AchievementEntry> catalog;

  void ShowLeaderboard(const std::vector<GameServices::ScoreEntry>& best, const std::string& player) override;
  void ShowAchievements(const std::vector<GameServices::AchievementState>& all) override;
  // Everyone's boards online, shown in place of this device's while the screen is open.
  void ShowOnline(OnlineBoard allTime, OnlineBoard today, const std::string& name);
  // Everyone all time, then everyone today, then this device, and round again.
  void NextBoard();
  void CloseLeaderboard();
  void CloseAchievements();

  // "12 May 2025" for local calendar ticks (WallClock).
  static std::string FormatDate(int64_t ticks);

  void Awake() override;
  void OnDestroy() override;

 private:
  enum class Board { Device, AllTime, Today };
  const AchievementEntry* Find(const std::string& id) const;
  void DrawBoard();
  void DrawDevice();
  void DrawOnline(const OnlineBoard& board, const std::string& title);
  void FillRow(size_t i, const std::string& name, int64_t score, const std::string& date, bool marked);

  Board board_ = Board::Device;
  std::vector<GameServices::ScoreEntry> best_;
  std::string player_, onlineName_;
  OnlineBoard allTime_, today_;
  bool hasOnline_ = false;
};

}  // namespace wl
