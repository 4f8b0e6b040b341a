#pragma once
// The snake pool. Computer snakes are costly to build, so a fixed number is made while the
// game loads (behind the loading screen, as many a frame as its time budget allows, at least
// one) and then taken and returned: the
// population takes an idle snake when it spawns one, a dead snake goes back to the end of
// the idle list. The pool also makes and removes every body piece (pieces are not reused)
// and shows the menu once the pool is ready and the first computer snakes are in play.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace wl {

class GameObject;
class Piece;
class Snake;

class SnakeManager : public Behaviour {
 public:
  static constinit thread_local SnakeManager* instance;
  GameObject* loadingSlider = nullptr;  // no behaviour depends on it
  int32_t totalPieces = 0;              // no behaviour depends on it
  // Snakes made while loading. At most maxIdleSnakes: the idle list is trimmed to that.
  int32_t totalSnakes = 0;
  // The idle list never keeps more than this many snakes (one extra dropped per frame); a
  // scaled arena raises it with its pool.
  int32_t maxIdleSnakes = kMaxIdleSnakes;
  int32_t snakesMadePerFrame = 1;  // while loading, at least
  // The share of a loading frame that making snakes may take beyond snakesMadePerFrame,
  // counted on the installed Clock; 0: no more than snakesMadePerFrame a frame. The clearing
  // of the arena between matches keeps to it too.
  float frameBudgetSeconds = 0.0f;
  Template piecePrefab;                    // a Piece with its sprites and collider
  Template snakePlayerPrefab;              // a pooled snake: root with Snake, head with SnakeHead (IsPlayer false)
  std::vector<GameObject*> usedSnakes;     // computer snakes in play, in the order taken
  std::vector<GameObject*> notUsedSnakes;  // idle and inactive; the first is taken next
  bool isLoaded = false;                   // preloading done; false again while "destroyAllSnakes" runs
  bool isDuelOn = false;                   // the duel is running (set when its ready countdown ends)
  GameObject* menuUI = nullptr;            // shown when preloading has finished
  GameObject* lnf = nullptr;               // shown when preloading has finished
  GameObject* loadingUI = nullptr;         // hidden when preloading has finished
  bool isPlayerDead = false;  // the player lost or the duel was decided; cleared at the player's activation

  // The default limit of the idle list.
  static constexpr int kMaxIdleSnakes = 35;
  // The menu shows once usedSnakes holds totalSnakes - kSnakesBehindMenu snakes.
  static constexpr int kSnakesBehindMenu = 30;

  // Makes the two lists and starts preloading; does nothing once loaded.
  void Initiate();
  // Takes the first idle snake, places and activates it. nullptr (logged) when none is idle.
  GameObject* InstantiateSnake(Vector3 pos, Quaternion rot);
  // Takes a snake out of play: a computer snake goes back to the end of the idle list,
  // the player's snake is only deactivated.
  void DestroySnake(GameObject* _snake);
  // A new body piece tagged "Snake", not yet linked to any snake.
  Piece* InstantiatePiece(Vector3 pos, Quaternion rot);
  // Removes one body piece at once: it leaves play and no later contact finds it.
  void DestroyPiece(Piece* _piece);
  // Every piece in list order (the list itself is left as it is), then DestroySnake.
  void DestroyCompleteSnake(Snake* snakeParam);
  // Starts "destroyAllSnakes": every snake in usedSnakes removed, one per frame.
  void DestroyAllSnakes();
  // Starts destroyAllSnakePieces: the pieces of one snake removed, one per frame.
  void DestroyAllSnakePieces(Snake* snakeParam);

  // Duel.
  // Makes one duel bot at its corner and returns it (nullptr, logged, if none could be made).
  GameObject* InstantiateForDuel(int index);
  // A new snake from the snake template at `pos`: duel bots do not come from the pool.
  GameObject* InstantiateSnake_Duel(Vector3 pos, Quaternion rot);
  // Every bot in usedSnakes starts moving.
  void ActivateSnakesAI_Duel();
  // Frees the snakes dropped from the idle list (the dead bots of the duels before) that the
  // roll no longer names: a duel's scoreboard names its dead bots until the next one starts,
  // which calls this, so duel after duel leaves no bots behind in the scene.
  void FreeDroppedSnakes();
  void DuelModeToggle();
  // The won screen; the duel is no longer running.
  void PlayerWonDuel();
  // The time-out decision: the player wins unless a bot still in play holds more points (a
  // tie leaves the player ahead); a losing player leaves that bot alone in the arena.
  void DuelTimerOverDecision();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  // One idle snake from the template; false (logged) when the template made nothing.
  bool MakeIdleSnake();
  Routine loadNumerically();
  Routine destroyAllSnakes();
  Routine destroyAllSnakePieces(Snake* snakeParam);
  // The object pool's despawn: objects the pool did not make (all of ours) leave play at
  // once and are destroyed at the end of the frame.
  static void Despawn(GameObject* object);

  // Dropped from the idle list and never taken again, until FreeDroppedSnakes.
  std::vector<GameObject*> droppedSnakes_;
};

}  // namespace wl
