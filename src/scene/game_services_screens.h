#pragma once
// The game services platform's two screens, drawn by the game: the leaderboard (the ten best
// scores on this device with name, length and date, the signed-in player's best marked) and
// the achievements (all nine with what earns them, locked or unlocked with the date). The
// platform shows them through this presenter; each closes with its button, Escape or the
// gamepad's back button.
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

  GameObject* leaderboardScreen = nullptr;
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
  void CloseLeaderboard();
  void CloseAchievements();

  // "12 May 2025" for local calendar ticks (WallClock).
  static std::string FormatDate(int64_t ticks);

  void Awake() override;
  void OnDestroy() override;

 private:
  const AchievementEntry* Find(const std::string& id) const;
};

}  // namespace wl
