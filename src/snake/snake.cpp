#include "snake/snake.h"
#include "snake/player_look.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <vector>

#include "food/food_manager.h"
#include "food/match_terms.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/prefetch.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "snake/color_template.h"
#include "snake/mask_manager.h"
#include "snake/mask_script.h"
#include "snake/piece.h"
#include "snake/snake_controller.h"
#include "snake/snake_events.h"
#include "snake/snake_head.h"
#include "snake/snake_manager.h"

namespace wl {
namespace {

constexpr float kDefaultMaxSnakeScale = 2.5f;
// Beyond this distance from the game camera a dying snake is not worth fading.
constexpr float kFadeDistance = 375.0f;
constexpr float kDeathFadeSeconds = 0.5f;
constexpr float kPlayerGameOverDelay = 0.2f;
constexpr int32_t kSprintCharge = 5;
constexpr float kSprintChargeSeconds = 0.25f;
constexpr int kSprintMinPoints = 60;     // sprint needs more than this
constexpr float kGlowLightening = 0.6f;  // of the way from the body's colour to white
constexpr size_t kAhead = 8;             // how far ahead the move pass asks for its pieces

// The move pass's own fetches only start a stretch in, so the first pieces are asked for
// together beforehand: a body of forty would otherwise wait for its first sixteen one by one.
// Only fetches, so the body may still change before the pass.
void FetchFirstPieces(const std::vector<Piece*>& pieces) {
  const size_t n = pieces.size();
  for (size_t i = 0; i < n && i < 2 * kAhead; ++i) Prefetch(pieces[i]);
  for (size_t i = 0; i < n && i < kAhead; ++i) Prefetch(pieces[i]->transform());
}

// Piece counts from a float: a snake that has never lived has scale 0, and its targets are
// then unbounded; clamping keeps the conversion defined and the body simply grows to its cap.
int RoundPieces(float x) {
  if (std::isnan(x)) return 0;
  return Mathf::RoundToInt(Mathf::Clamp(x, -1.0e6f, 1.0e6f));
}

}  // namespace

constinit thread_local Snake* Snake::player = nullptr;

// ---- lifecycle ------------------------------------------------------------------------

void Snake::Awake() {
  originalSpeedMultiplier = speedMultiplier;
  for (ColorTemplate* t : FindObjectsOfType<ColorTemplate>()) colorTemplates.push_back(t);
  // isPlayer is only copied at activation; at creation the head already knows.
  bool playersSnake = isPlayer || (snakeHead && snakeHead->IsPlayer);
  if (playersSnake) {
    colorTemplateNo = 7;
  } else {
    colorTemplateNo = Random::Range(0, static_cast<int>(colorTemplates.size()) - 1);
  }
  count = count + 1;
}

// The eyes and the smiley fade with the head; a new life shows them whole again.
void Snake::SetFaceAlpha(float alpha) {
  const MaskScript* face = GetComponent<MaskScript>();
  if (face == nullptr) return;
  for (GameObject* part : {face->Eyes, face->smiley}) {
    if (SpriteRenderer* r = part != nullptr ? part->GetComponent<SpriteRenderer>() : nullptr) r->color.a = alpha;
  }
}

void Snake::OnEnable() {
  isRestartDeath = false;
  endedBy = {};
  SetFaceAlpha(1.0f);
  isLoaded = false;
  dieing = false;
  snakePieces.clear();
  // A snake deactivated mid-sprint would otherwise pay a sprint charge the moment it comes
  // back, before its first physics step decides whether it sprints at all.
  speedMultiplier = 1;
  if (snakeHead && snakeHead->sc) snakeHead->sc->SetEnabled(true);

  const MatchTerms* terms = MatchTerms::Bound();
  isPlayer = snakeHead && snakeHead->IsPlayer;
  isDuelOn = terms && terms->duelModeOn;

  if (isPlayer) {
    player = this;
    referenceScale = 1.0f;
    points = startingPoints;
    // Its match hands it the points its run holds for it.
    MatchTerms::Publish(SnakeActivated{this});
    SpawnTime = Clock::Current().NowTicks();
    StartCoroutine("InitializeLength", InitializeLength(true));
    ApplyMask(PlayerPrefs::GetInt("PlayerMask", -1));
    if (SnakeManager::instance) SnakeManager::instance->isPlayerDead = false;
    if (!isDuelOn) SetRandomSpawnPosition();
  } else {
    if (count == 1) {
      // The pool's own activation when it makes the snake: nothing to set up yet.
      count = 2;
      return;
    }
    Invoke("MaskFunctionAI", 0.5f, [this] { MaskFunctionAI(); });
  }
  if (crownObject) crownObject->SetActive(false);
  StopCoroutine("consumeSnakeIfSprint");
  StartCoroutine("consumeSnakeIfSprint", consumeSnakeIfSprint());
}

void Snake::OnDisable() {
  // The engine stops the routines; the delayed look set-up belongs to this life only, so a
  // snake taken back within 0.5 s does not run it while inactive or twice in its next life.
  CancelInvoke("MaskFunctionAI");
  // A worn look and a person at the controls belong to this life; the pool's next snake is a bot's.
  steeredByPerson = false;
  wearsLook_ = false;
  wornRings_.clear();
  // The pool has removed (or is about to free) the pieces by the time a snake is put away;
  // an inactive snake never keeps pointers to them.
  snakePieces.clear();
  isGlowing = false;
  isLoaded = false;
  isPieceMovement = false;
  _glowCoroutine = 0;
}

void Snake::OnDestroy() {
  if (player == this) player = nullptr;
}

void Snake::Update() {
  if (!isLoaded) return;
  FetchFirstPieces(snakePieces);  // before the head's turn, which the fetches overlap
  // Outside the duel a living snake's pieces wear the head's scale, set below in the same pass
  // that moves them: thousands of pieces lie apart on the heap, and one visit a frame each
  // costs half of two.
  bool scalePieces = false;
  if (isDuelOn) {
    snakeHead->Duel_HeadUpdate();
  } else {
    scalePieces = !dieing;
    snakeHead->HeadUpdate();
  }
  const Vector3 pieceScale = Vector3::one() * referenceScale;
  float f;
  if (isPlayer) {
    f = speedMultiplier <= 1 ? 0.15f : 0.25f;
  } else {
    f = speedMultiplier <= 1 ? 0.11f : 0.21f;
  }
  MOVlerpTime = f = FrameFollowFactor(f, Time::deltaTime());
  // Read once: nothing in the loop changes them, and the compiler cannot know that.
  const bool updateGlow = _isUpdateGlowAlpha;
  const float glowAlpha = GlowAlpha;
  Piece* const* pieces = snakePieces.data();
  const size_t n = snakePieces.size();
  // Only the pieces that joined since the last frame need the scale, unless it moved.
  size_t firstToScale = n;
  if (scalePieces) {
    const bool bodyKept = scaledPieces_ <= n && (scaledPieces_ == 0 || pieces[scaledPieces_ - 1] == scaledTail_);
    firstToScale = bodyKept && referenceScale == scaledTo_ && laidPiecesStarting_ == 0 ? scaledPieces_ : 0;
    scaledTo_ = referenceScale;
    scaledPieces_ = n;
    scaledTail_ = n > 0 ? pieces[n - 1] : nullptr;
  } else {
    scaledPieces_ = 0;
  }
  // Fetching a few pieces ahead lets their cache misses overlap the moves.
  for (size_t i = 0; i < n; ++i) {
    if (i + 2 * kAhead < n) Prefetch(pieces[i + 2 * kAhead]);
    if (i + kAhead < n) {
      const Piece* ahead = pieces[i + kAhead];
      Prefetch(ahead->transform());
      if (updateGlow && ahead->glow) Prefetch(ahead->glow);
    }
    Piece* piece = pieces[i];
    if (i >= firstToScale) {
      piece->transform()->SetLocalScale(pieceScale);
    } else {
      assert((!scalePieces || piece->transform()->localScale() == pieceScale) &&
             "a body piece was rescaled outside its snake");
    }
    piece->Move(f);
    if (updateGlow) piece->UpdateGlowAlpha(glowAlpha);
  }
  _isUpdateGlowAlpha = false;
  if (laidPiecesStarting_ > 0) --laidPiecesStarting_;
}

float Snake::FrameFollowFactor(float perFrameAt60, float deltaTime) {
  // The factors were tuned for a 60 fps phone, one step a frame. Applied per frame they pull
  // a body tighter the faster the display and let it come apart below 60; compounding the
  // 60 fps step over the frame's length gives the same body at any frame rate.
  const float frames = deltaTime * 60.0f;
  if (std::fabs(frames - 1.0f) < 1e-4f) return perFrameAt60;
  if (frames <= 0.0f) return 0.0f;
  return 1.0f - Mathf::Pow(1.0f - perFrameAt60, frames);
}

void Snake::FixedUpdate() {
  if (!isLoaded) return;
  ControlSnakeScale();
  ControlSnakeLenght();
  ControlSprint();
}

// ---- queries and placement ------------------------------------------------------------

bool Snake::IsAutoPlayer() const { return !isPlayer; }

void Snake::SetRandomSpawnPosition() {
  if (spawnPoints.empty()) {
    Log::Warning("Snake " + gameObject()->name + " has no spawn points; it starts where it stands");
  } else {
    int index = Random::Range(0, static_cast<int>(spawnPoints.size()));
    transform()->SetPosition(spawnPoints[static_cast<size_t>(index)]->position());
  }
  if (snakeHead) snakeHead->transform()->SetPosition(transform()->position());
}

void Snake::SetPosition(Vector3 pos) { transform()->SetPosition(pos); }

void Snake::ControlSnakeScale() {
  const MatchTerms* terms = MatchTerms::Bound();
  float maxScale = terms ? terms->maxSnakeScale : kDefaultMaxSnakeScale;
  float r = static_cast<float>(points) / static_cast<float>(pointsForScale);
  float target = 1.0f + scaleOffset * r;
  if (target > maxScale) target = maxScale;
  referenceScale = Mathf::Lerp(referenceScale, target, Time::deltaTime());
}

int32_t Snake::GetSnakeParts() const {
  float p = static_cast<float>(points);
  float s = referenceScale;
  float d = pieceForPoints * s;
  if (points <= 650) return RoundPieces(p / d);
  if (points <= 1500) return RoundPieces(650.0f / d) + RoundPieces((p - 650.0f) / (s * 22.0f));
  return RoundPieces(1500.0f / d) + RoundPieces((p - 1500.0f) / (s * 30.0f));
}

void Snake::InitializePiece(int index) {
  Piece* piece = snakePieces[static_cast<size_t>(index)];
  piece->transform()->SetLocalScale(Vector3::one() * referenceScale);
  SetColorBasedOnTemplate(index);
}

void Snake::SetCrown(bool shouldShow) {
  if (!crownObject) return;
  // A human's run times how long it leads.
  if (crownObject->activeSelf() != shouldShow) MatchTerms::Publish(CrownChanged{this, shouldShow});
  crownObject->SetActive(shouldShow);
}

void Snake::UpdateSnake() { ControlSprint(); }

// ---- length ---------------------------------------------------------------------------

Routine Snake::InitializeLength(bool shouldWait) {
  if (shouldWait) co_await WaitSeconds(0.2f);
  ControlInitialLength();
  ControlSnakeScale();
}

void Snake::ControlInitialLength() { StartCoroutine("controlInitialLength", controlInitialLength()); }

Routine Snake::controlInitialLength() {
  while (!SnakeManager::instance || !SnakeManager::instance->isLoaded) co_await NextFrame();
  points = std::max(points, startingPoints);
  if (snakeHead) snakeHead->transform()->SetPosition(transform()->position());
  snakePieces = std::vector<Piece*>();
  isSnakePieceSpawn = true;
  SetGlow(false);
  // In a duel the snake stands still until the duel start loads it.
  isLoaded = !isDuelOn;
}

void Snake::ControlSnakeLenght() {
  points = std::max(points, startingPoints);
  int n = GetSnakeParts();
  int c = static_cast<int>(snakePieces.size());
  if (c < n && c < kMaxPieces) {
    AddNewPart();
  } else if (n < c) {
    RemovePart();
  }
}

void Snake::AddNewPart() {
  if (!isPieceMovement) StartCoroutine("addNewPart", addNewPart());
}

Routine Snake::addNewPart() {
  isPieceMovement = true;
  int index = static_cast<int>(snakePieces.size());
  Piece* piece = SnakeManager::instance ? SnakeManager::instance->InstantiatePiece(snakeHead->transform()->position(),
                                                                                   Quaternion::identity())
                                        : nullptr;
  if (!piece) {
    Log::Error("Snake " + gameObject()->name + " could not get a body piece from the pool");
  } else {
    snakePieces.push_back(piece);
    piece->InitializePiece(index, this);
    InitializePiece(index);
    // A body still growing while its snake fades must not kill like a live one.
    if (dieing && piece->sc) piece->sc->SetEnabled(false);
  }
  co_await NextFrame();
  isPieceMovement = false;
}

void Snake::RemovePart() {
  if (!isPieceMovement) StartCoroutine("removePart", removePart());
}

Routine Snake::removePart() {
  isPieceMovement = true;
  if (!snakePieces.empty()) {
    if (SnakeManager::instance) SnakeManager::instance->DestroyPiece(snakePieces.back());
    snakePieces.pop_back();
  }
  co_await NextFrame();
  isPieceMovement = false;
}

// ---- sprint and glow ------------------------------------------------------------------

void Snake::ControlSprint() {
  const bool wish = controller != nullptr && controller->Intent(*this).sprint;
  if (points > kSprintMinPoints && wish) {
    speedMultiplier = originalSpeedMultiplier;
    if (!isGlowing) SetGlow(true);
  } else {
    speedMultiplier = 1;
    if (isGlowing) SetGlow(false);
  }
}

Routine Snake::consumeSnakeIfSprint() {
  for (;;) {
    if (speedMultiplier != 1 && (isPlayer || steeredByPerson)) {
      const int32_t before = points;
      points = points - kSprintCharge;
      MatchTerms::Publish(PointsChanged{this, before, points});
    }
    co_await WaitSeconds(kSprintChargeSeconds);
  }
}

void Snake::SetGlow(bool shouldGlow) {
  isGlowing = shouldGlow;
  if (_glowCoroutine != 0) StopCoroutine(_glowCoroutine);
  _glowCoroutine = StartCoroutine(shouldGlow ? FadeInGlow() : FadeOutGlow());
}

Routine Snake::FadeInGlow() {
  float i = GlowAlpha;
  for (;;) {
    if (i > 1.0f) {
      GlowAlpha = 1.0f;
      _isUpdateGlowAlpha = true;
      co_return;
    }
    GlowAlpha = i;
    _isUpdateGlowAlpha = true;
    co_await EndOfFrame();
    i += 10.0f * Time::deltaTime();
  }
}

Routine Snake::FadeOutGlow() {
  float i = GlowAlpha;
  for (;;) {
    if (i < 0.0f) {
      GlowAlpha = 0.0f;
      _isUpdateGlowAlpha = true;
      co_return;
    }
    GlowAlpha = i;
    _isUpdateGlowAlpha = true;
    co_await EndOfFrame();
    i -= 10.0f * Time::deltaTime();
  }
}

// ---- death ----------------------------------------------------------------------------

void Snake::DeathRoutine() {
  if (dieing) return;
  dieing = true;
  int32_t p = points;
  int32_t n = static_cast<int32_t>(snakePieces.size());
  FoodManager* food = FoodManager::instance;
  remainsLaid_ = food && n > 0;
  for (Piece* piece : snakePieces) {
    Vector3 o = Random::insideUnitSphere() * 3.0f;
    int32_t lo = (p / 2) / n;
    int32_t hi = (p / 3) / n;
    // Drawn from hi (excluded unless equal) to lo: hi + 1 .. lo when lo > hi.
    int32_t power = Mathf::Clamp(Random::Range(lo, hi), 1, 20);
    if (food) {
      Color colour = food->RandomFoodColor();
      Vector3 at = piece->transform()->position() + Vector3{o.x, 0.0f, o.z};
      food->SpawnFood(static_cast<float>(power), colour, at, false);
    }
    if (piece->sc) piece->sc->SetEnabled(false);
  }
  if (isDuelOn && isPlayer) {
    Log::DebugLine("Inside isduelon and isplayer");
    PlayerDeathDuel();
    return;
  }
  StartCoroutine("FadeToDeathRoutine", FadeToDeathRoutine());
}

void Snake::SetDeathAlpha(float alpha) {
  if (snakeHead && snakeHead->spriteRenderer) snakeHead->spriteRenderer->color.a = alpha;
  SetFaceAlpha(alpha);
  for (size_t i = 1; i < snakePieces.size(); ++i) {
    if (snakePieces[i]->spriteRenderer) snakePieces[i]->spriteRenderer->color.a = alpha;
  }
}

Routine Snake::FadeToDeathRoutine() {
  if (mask && hat) {
    mask->SetActive(false);
    hat->SetActive(false);
  }
  float lerper = 1.0f;
  float lerpTime = kDeathFadeSeconds;
  const MatchTerms* terms = MatchTerms::Bound();
  const Camera* cam = terms ? terms->camera : nullptr;
  Vector3 headPos = snakeHead->transform()->position();
  bool farAway = cam && Vector3::Distance(headPos, cam->transform()->position()) > kFadeDistance;
  if (!farAway) {
    if (isRestartDeath) {
      SetDeathAlpha(lerper);
      snakeHead->gameObject()->tag = "Untagged";
    } else {
      while (lerper >= 0.0f) {
        lerper = lerper - Time::deltaTime() / lerpTime;
        SetDeathAlpha(lerper);
        snakeHead->gameObject()->tag = "Untagged";
        co_await EndOfFrame();
      }
    }
  }
  // The match takes it out of play (and, for a player's snake, ends its run).
  if (!isPlayer) {
    PublishDeath();
    co_return;
  }
  if (!isRestartDeath) co_await WaitSeconds(kPlayerGameOverDelay);
  Log::DebugLine("Inside fade death");
  // Handing the snake back deactivates it, which stops this routine once it next waits;
  // the rest of the game-over sequence still runs here.
  PublishDeath();
  gameObject()->SetActive(false);
}

void Snake::PlayerDeathDuel() {
  if (mask && hat) {
    mask->SetActive(false);
    hat->SetActive(false);
  }
  if (SnakeManager::instance) SnakeManager::instance->isPlayerDead = true;
  points = 0;
  PublishDeath();
}

void Snake::PublishDeath() { MatchTerms::Publish(SnakeDied{this, endedBy.by, endedBy.headOn, remainsLaid_}); }

// ---- colours and masks ----------------------------------------------------------------

ColorTemplate* Snake::GetColorTemplate() {
  if (const PlayerLook* look = PlayerLook::Current(); isPlayer && look && look->selectedColorTemplate) {
    return look->selectedColorTemplate;
  }
  // Without a look preview the player's snake is drawn like any other rather than not at all.
  if (colorTemplates.empty()) {
    for (ColorTemplate* t : FindObjectsOfType<ColorTemplate>()) colorTemplates.push_back(t);
  }
  if (colorTemplates.empty()) {
    ColorTemplate* own = gameObject()->AddComponent<ColorTemplate>();
    own->colors = {Color::white()};
    colorTemplates.push_back(own);
  }
  bool inRange = colorTemplateNo >= 0 && colorTemplateNo < static_cast<int>(colorTemplates.size());
  // The player's number only serves the no-change test of ApplySnakeColor: leave it be.
  if (isPlayer && !inRange) return colorTemplates[0];
  if (!inRange) colorTemplateNo = 0;
  return colorTemplates[static_cast<size_t>(colorTemplateNo)];
}

void Snake::ApplySnakeColor(int colorTempNo) {
  if (colorTempNo == colorTemplateNo) return;
  colorTemplateNo = colorTempNo;
  if (snakeHead) snakeHead->SetColorBasedOnTemplate();
  for (size_t i = 1; i < snakePieces.size(); ++i) SetColorBasedOnTemplate(static_cast<int>(i));
}

const std::vector<Color>& Snake::RingColours() { return wearsLook_ ? wornRings_ : GetColorTemplate()->colors; }

void Snake::WearLook(const std::vector<Color>& rings, float alpha, int maskNo) {
  wearsLook_ = true;
  wornRings_ = rings.empty() ? std::vector<Color>{Color::white()} : rings;
  wornAlpha_ = Mathf::Clamp01(alpha);
  ApplyMask(maskNo);
  if (snakeHead) snakeHead->SetColorBasedOnTemplate();
  for (size_t i = 1; i < snakePieces.size(); ++i) SetColorBasedOnTemplate(static_cast<int>(i));
}

void Snake::SetColorBasedOnTemplate(int index) {
  const std::vector<Color>& colours = RingColours();
  Color c = colours.empty() ? Color::white() : colours[static_cast<size_t>(index) % colours.size()];
  float alpha;
  if (wearsLook_) {
    alpha = wornAlpha_;
  } else if (isPlayer) {
    float transparency = PlayerPrefs::GetFloat("PlayerTransparency", 0.0f);
    if (!(transparency >= 0.0f && transparency <= 1.0f)) {
      static thread_local float lastReported = 0.0f;
      if (transparency != lastReported) {
        Log::Warning("Stored PlayerTransparency " + std::to_string(transparency) + " is outside 0..1; clamped");
        lastReported = transparency;
      }
      transparency = std::isnan(transparency) ? 0.0f : Mathf::Clamp01(transparency);
    }
    alpha = 1.0f - transparency;
  } else {
    alpha = isTransparent ? kSeeThroughAlpha : 1.0f;
  }
  Piece* piece = snakePieces[static_cast<size_t>(index)];
  if (piece->spriteRenderer) piece->spriteRenderer->color = Color{c.r, c.g, c.b, alpha};
  // The sprint halo takes the body's colour, lightened, and keeps the alpha the glow gives it.
  if (piece->glow) {
    const float a = piece->glow->color.a;
    piece->glow->color = Color::Lerp(Color{c.r, c.g, c.b, a}, Color{1.0f, 1.0f, 1.0f, a}, kGlowLightening);
  }
  Transform* pt = piece->transform();
  if (pt->childCount() > 0 && pt->GetChild(0)->childCount() > 0) {
    if (auto* r = pt->GetChild(0)->GetChild(0)->gameObject()->GetComponent<SpriteRenderer>()) {
      r->sortingOrder = static_cast<int>(snakePieces.size());
    }
  }
}

void Snake::ApplyMask(int maskNo) {
  curMaskNo = maskNo;
  if (MaskScript* ms = GetComponent<MaskScript>()) ms->SetMask(curMaskNo);
}

void Snake::MaskFunctionAI() {
  StartCoroutine("InitializeLength", InitializeLength(true));
  if (wearsLook_) return;  // dressed by its player, not by the dice
  if (MaskManager::instance) ApplyMask(hasNoMask ? -1 : MaskManager::instance->GetRandomMask());
  int r = Random::Range(0, static_cast<int>(colorTemplates.size()) - 1);
  ApplySnakeColor(r);
}

}  // namespace wl
