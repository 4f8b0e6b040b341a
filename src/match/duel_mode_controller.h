#pragma once
// The duel: the player's snake against three bots on a small arena that the fixed camera
// shows whole, against the clock. It lives on the duel object: activating the object sets a
// duel up (the arena is cleared, the camera fixed over the centre, a small food field laid,
// three bots made at the corners, then a ready countdown), deactivating it ends the duel and
// hands the camera and the player's snake back to the normal match.
//
// The decision itself is the match controller's and the pool's; this keeps how the duel in
// progress was decided, for the result card and the exit line.
#include <cstdint>
#include <optional>

#include "match/duel_outcome.h"
#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

namespace wl {

class GameObject;

class DuelModeController : public Behaviour {
 public:
  GameObject* camera = nullptr;                  // carries the Camera and its CameraManager
  GameObject* lookingForPlayersPanel = nullptr;  // shown while the duel is set up
  GameObject* playerSnake = nullptr;             // the match controller's playerSnake
  GameObject* playerHead = nullptr;
  GameObject* readyCountText = nullptr;  // the ready countdown (DuelReadyCountdown)

  // Where the duel camera stands and how much it shows: the arena's centre, from above.
  static constexpr float kCameraHeight = 50.0f;
  static constexpr float kCameraOrthographicSize = 50.0f;
  // Set-up: the snakes are placed this long after the start, the countdown comes after a
  // time drawn from the range.
  static constexpr float kSetSnakesDelay = 1.5f;
  static constexpr float kStartDelayMin = 3.0f;
  static constexpr float kStartDelayMax = 4.0f;

  // The player's snake and the three bots start moving.
  void ActivateSnakes();
  // Places the bots and the player's snake (frozen) at the corners.
  void SetSnakesDuel();
  // Shows the duel's screens and starts the ready countdown.
  void StartDuel();

  // Called by the match controller as the duel's won or lost screen comes up. The first
  // decision of a duel stands.
  void RecordWon();
  void RecordLost();
  // The last decision made, kept while the next duel is set up and played.
  const std::optional<DuelOutcome>& lastOutcome() const { return lastOutcome_; }
  // Duels decided since the game started, by result.
  int duelsWon = 0;
  int duelsTieWon = 0;
  int duelsLost = 0;
  // Whether a duel is set up or running and not decided yet.
  bool inProgress() const { return setUp_ && !decided_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Runs the two delayed steps of the set-up. The snakes are placed only once the pool has
  // taken back every snake of the match before (one a frame, which at a slow frame rate
  // takes longer than the delay), and the countdown waits for the placed player's snake.
  Routine SetUpSteps(float startDelay);
  void FixCamera();
  void Record(DuelOutcome::Result result, bool timeOut, int32_t points);

  bool setUp_ = false;
  bool decided_ = false;                  // the duel set up last
  std::optional<double> clockStartedAt_;  // scaled time when the snakes started moving
  std::optional<DuelOutcome> lastOutcome_;
};

}  // namespace wl
