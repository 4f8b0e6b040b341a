#pragma once
// The root of every snake, the player's and each computer snake's. Points are the only
// measure of size: the scale and the number of body pieces are derived from them, and the
// body follows a change of points one piece at a time (at most one per frame).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"
#include "platform/core/routine_scheduler.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "snake/snake_type.h"

namespace wl {

class AI;
class ColorTemplate;
class GameObject;
class Piece;
class SnakeController;
class SnakeHead;
class SpriteRenderer;
class Transform;

class Snake : public Behaviour {
 public:
  snakeType val = snakeType::small;
  std::string snakeName;
  float speed = 5.0f;          // world units a second at multiplier 1
  float rotatingSpeed = 0.7f;  // the head turns rotatingSpeed * 50 degrees a second
  int32_t points = 0;
  int32_t speedMultiplier = 2;          // 1 when not sprinting
  int32_t originalSpeedMultiplier = 2;  // the sprint multiplier, taken at creation
  int32_t startingPoints = 50;          // floor of points
  float pieceForPoints = 19.0f;         // points per piece at scale 1 in the first band
  int32_t pointsForScale = 500;
  float scaleOffset = 0.04f;  // scale gained per pointsForScale points
  SnakeHead* snakeHead = nullptr;
  std::vector<Piece*> snakePieces;  // 0 is behind the head, the last is the tail
  int32_t colorTemplateNo = 0;
  int32_t curMaskNo = -1;
  std::vector<ColorTemplate*> colorTemplates;
  AI* aiModule = nullptr;
  // Where the snake heads and whether it sprints (not owned): the local controls for the
  // player's snake, its steering module for a computer snake. None: straight on, no sprint.
  SnakeController* controller = nullptr;
  static constinit thread_local Snake* player;  // set when the player's snake is activated
  bool isPlayer = false;
  // A snake a person steers from elsewhere (online, or a script standing in for one): it pays
  // for sprinting as the device's player does, where a computer snake sprints free.
  bool steeredByPerson = false;
  bool dieing = false;
  float referenceScale = 0.0f;  // scale of the head and of every piece
  bool isTransparent = false;
  static constexpr float kSeeThroughAlpha = 0.15f;  // a see-through computer snake's body
  bool isGlowing = false;
  bool hasNoMask = false;
  GameObject* crownObject = nullptr;
  GameObject* smileyObject = nullptr;
  SpriteRenderer* smileyRenderer = nullptr;
  GameObject* mask = nullptr;
  GameObject* hat = nullptr;
  GameObject* txtName = nullptr;
  std::vector<Transform*> spawnPoints;  // start positions of the player's snake
  bool isLoaded = false;
  bool isPieceMovement = false;  // a piece is being added or removed
  bool isDuelOn = false;
  float MOVlerpTime = 0.5f;
  RoutineId _glowCoroutine = 0;
  bool _isUpdateGlowAlpha = false;
  float GlowAlpha = 0.0f;
  int32_t count = 0;
  bool isSnakePieceSpawn = false;
  int64_t SpawnTime = 0;  // clock ticks at the player's activation
  bool isRestartDeath = false;
  // Who ended this snake's last life, for the game-over card: the other snake's name, and
  // whether its head met ours (it "ate" us) or we ran into its body. Empty name: no contact
  // did (a restart, the duel's clock).
  struct EndedBy {
    std::string name;
    bool headOn = false;
    Snake* by = nullptr;  // the other snake; it may have left play since
  };
  EndedBy endedBy;
  float pieceDistanceOffset = 1.0f;
  float pieceYDistanceOffset = 0.01f;
  SpriteRenderer* glow = nullptr;

  // The body grows at most to this many pieces.
  static constexpr int kMaxPieces = 300;

  bool IsAutoPlayer() const;
  void SetRandomSpawnPosition();
  void ControlSnakeScale();
  int32_t GetSnakeParts() const;
  void InitializePiece(int index);
  void SetCrown(bool shouldShow);
  void SetPosition(Vector3 pos);
  void UpdateSnake();

  // Death: the body becomes food, the snake fades and leaves the match.
  void DeathRoutine();
  Routine FadeToDeathRoutine();
  void PlayerDeathDuel();

  // Colours and masks.
  ColorTemplate* GetColorTemplate();
  // The ring colours the body wears: a worn look's, else the colour template's.
  const std::vector<Color>& RingColours();
  // Another player's look, seen online: their ring colours, see-through (`alpha`) and mask
  // stay on this snake for the rest of its life, over whatever the pool would give it.
  void WearLook(const std::vector<Color>& rings, float alpha, int maskNo);
  bool wearsLook() const { return wearsLook_; }
  void ApplySnakeColor(int colorTempNo);
  void SetColorBasedOnTemplate(int index);
  void ApplyMask(int maskNo);
  void MaskFunctionAI();

  // Length and sprint.
  Routine InitializeLength(bool shouldWait);
  void ControlInitialLength();
  void ControlSnakeLenght();
  void AddNewPart();
  void RemovePart();
  void ControlSprint();
  void SetGlow(bool shouldGlow);
  // A snake that arrives grown (another player's, seen online) shows its whole body at once:
  // one piece on each point of `chain` (from behind the head to the tail), at `scale`, and it is
  // loaded now. The pending start-up, which would empty the body 0.7 s later and grow it again
  // from the head one piece a frame, is called off; dressing it is the caller's. Defined in
  // laid_body.cpp.
  void LayBody(std::span<const Vector3> chain, float scale);
  // The follow factor for a frame of `deltaTime` seconds that pulls a body as the factor
  // `perFrameAt60` does each frame at 60 fps: 1 - (1 - f)^(deltaTime * 60), and f exactly at
  // the 60 fps frame time.
  static float FrameFollowFactor(float perFrameAt60, float deltaTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  // The routines started by name.
  Routine controlInitialLength();
  Routine addNewPart();
  Routine removePart();
  Routine consumeSnakeIfSprint();
  Routine FadeInGlow();
  Routine FadeOutGlow();
  // Gives the head and every piece from index 1 the alpha `alpha`, colours kept.
  void SetDeathAlpha(float alpha);
  // Tells the match this life is over (SnakeDied).
  void PublishDeath();
  void SetFaceAlpha(float alpha);

  // Pieces [0, scaledPieces_) wore scaledTo_ after the last Update, and the last of them was
  // scaledTail_, which tells a body cut and regrown to the same length. Only the snake (here
  // and as a piece joins) and a piece's own Start (which runs before the first Update that
  // sees it in the body) change a body piece's scale; Update asserts it in debug builds.
  float scaledTo_ = 0.0f;
  bool remainsLaid_ = false;  // this death strewed the body as pellets
  size_t scaledPieces_ = 0;
  const Piece* scaledTail_ = nullptr;
  // A body laid at once outside the physics step: its pieces start (and take scale 1) before
  // the next frame's updates, after this frame's may have scaled them. Updates left that scale
  // the whole body.
  int laidPiecesStarting_ = 0;
  bool wearsLook_ = false;
  std::vector<Color> wornRings_;
  float wornAlpha_ = 1.0f;
};

}  // namespace wl
