#pragma once
// Keeps the arena filled with computer snakes: after start-up and every match reset it waits
// for the snake pool, spawns a first population in waves (largest first, one every 0.5 s) and
// then tops it up with one small snake every 0.5 s, forever, behind the menus too. It owns the
// list of every snake in play (the player's included), ranks it on the scoreboard every tenth
// physics step and crowns the leader.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "food/arena.h"
#include "platform/core/behaviour.h"
#include "platform/core/routine.h"
#include "platform/math/vector3.h"
#include "snake/snake_roster.h"
#include "snake/snake_type.h"

namespace wl {

class Snake;
class Text;

class Population : public Behaviour, public Arena, public SnakeRoster {
 public:
  // Size of each wave of the first population.
  int32_t small = 0;
  int32_t medium = 0;
  int32_t big = 0;
  int32_t reallybig = 0;
  int32_t superbig = 0;
  int32_t MaxPopulation = 0;      // upper limit of allSnakes, the player's snake included
  int32_t spawnsPerInterval = 1;  // snakes spawned together at each tick of the waves and the top-up
  static constinit thread_local Population* instance;
  float minimalSpawnDistanceToPlayer = 60.0f;
  int32_t updateScoreFrequency = 0;  // physics-step counter of the scoreboard
  std::vector<Text*> nameText;
  std::vector<Text*> scoreText;
  std::vector<Text*> nameTextDuel;
  std::vector<Text*> scoreTextDuel;
  std::vector<Snake*> allSnakes;  // in the order they joined
  std::vector<std::string> defaultNames = DefaultNames();
  std::vector<std::string> tempNames;  // names not yet handed out in this cycle
  std::string topperName = "none";
  std::string lastTopperName = "none";
  float transparentPercent = 0.0f;  // percent of the pool size drawn see-through
  float noMaskPercent = 0.0f;       // percent of the pool size without a mask
  float transparentCount = 0.0f;    // spawns numbered 1..transparentCount are see-through
  float noMaskCount = 0.0f;         // spawns numbered 1..noMaskCount wear no mask
  float snakeCounter = 0.0f;        // number of the next computer snake spawned
  Vector3 duelPlayer_position{};

  // The 42 names handed to computer snakes.
  static std::vector<std::string> DefaultNames();
  // Points a snake of `type` is spawned with (the two smaller classes draw theirs).
  static int32_t SpawnPoints(snakeType type);

  void Initialize();
  void SpawnPopulation();
  void SpawnSnake(int32_t points, snakeType type);
  bool IsSpawnNearPlayer(Vector3 spawnPoint) const;
  std::string GetRandomName() override;
  void AddSnake(Snake* snake, const std::string& name) override;
  bool Lists(const Snake* snake) const override;
  void RemoveSnake(Snake* snake);
  Snake* SpawnRemoteSnake(const std::string& name, float posx, float posy, int32_t points);
  void StopAllRoutines();
  void StopSnakeLoading();
  void StopAllSnakeIncrease();
  void DestroyAllSnakes();

  // Scoreboard and crown.
  void UpdateScoreBoard();
  void UpdateCrownedSnake(const std::vector<Snake*>& activeSnakesInScene, const std::string& topperName);
  // The place (1 = first) `name` held in the ranking the board was last refreshed from, and
  // its points then; 0 when it was not ranked.
  int RankOf(const std::string& name, int32_t* points = nullptr) const;

  // Duel.
  void SetDuelPositions();
  void AddSnakesDuel();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  Routine ImposeDelay();
  Routine spawnSnakePopulation();
  Routine checkSpawnSnake();
  bool HasRoom() const;
  Vector3 duelScreenOffset() const;
  Snake* PlayerSnake() const;

  std::vector<std::pair<std::string, int32_t>> lastRanking_;  // ascending by points
};

}  // namespace wl
