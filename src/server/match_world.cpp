#include "server/match_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "food/food.h"
#include "food/food_manager.h"
#include "match/game_manager.h"
#include "match/human_player.h"
#include "match/match.h"
#include "online/protocol/protocol_limits.h"
#include "online/protocol/quantization.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/input/virtual_input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/sprite_renderer.h"
#include "population/population.h"
#include "snake/color_template.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_events.h"
#include "snake/snake_head.h"
#include "snake/snake_manager.h"

namespace wl::server {
namespace {

constexpr float kStepSeconds = 1.0f / static_cast<float>(MatchWorld::kStepsPerSecond);
// A computer snake's body-follow factor a 60 fps frame, when not sprinting (Snake::Update).
constexpr float kComputerFollowFactor = 0.11f;

// The game's arena scaled to the population (people and computer snakes), as crowded as the
// game is; the pool holds a snake for each person besides.
wl::Tuning ArenaTuning(const MatchWorldOptions& options) {
  wl::Tuning t = ScaledForPopulation(wl::Tuning{}, std::max<int32_t>(1, options.population));
  t.totalSnakes += options.maxPlayers;
  return t;
}

uint32_t PelletId(uint64_t serial) { return static_cast<uint32_t>(serial + 1); }

uint8_t ColourIndex(const Food& food, const std::vector<Color>& colours) {
  if (food.spriteRenderer == nullptr) return 0;
  const Color c = food.spriteRenderer->color;
  size_t best = 0;
  float bestDistance = 1e9f;
  for (size_t i = 0; i < colours.size() && i < 256; ++i) {
    const float d = std::fabs(colours[i].r - c.r) + std::fabs(colours[i].g - c.g) + std::fabs(colours[i].b - c.b);
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return static_cast<uint8_t>(best);
}

protocol::SnakeLook LookOf(Snake& snake) {
  protocol::SnakeLook look;
  if (const ColorTemplate* t = snake.GetColorTemplate(); t != nullptr && !t->colors.empty()) {
    look.ringCount = static_cast<uint8_t>(std::min(t->colors.size(), protocol::kMaxRings));
    for (size_t i = 0; i < protocol::kMaxRings; ++i) {
      const Color& c = t->colors[std::min(i, t->colors.size() - 1)];
      look.rings[i] = protocol::RgbOf(c);
    }
  }
  look.transparency = snake.isTransparent ? protocol::QuantizeTransparency(1.0f - Snake::kSeeThroughAlpha) : 0;
  look.mask = snake.hasNoMask ? -1 : static_cast<int16_t>(std::clamp(snake.curMaskNo, -1, 254));
  return look;
}

}  // namespace

MatchWorld::Environment::Environment(PreferenceStore& prefs, ManualClock& clock, uint64_t seed) {
  PlayerPrefs::Use(&prefs);
  Clock::Install(&clock);
  Random::InitState(seed);
  VirtualInput::Reset();
}

MatchWorld::Environment::~Environment() {
  VirtualInput::Reset();
  Clock::Install(nullptr);
  PlayerPrefs::Use(nullptr);
}

MatchWorld::MatchWorld(const MatchWorldOptions& options)
    : clock_(638'000'000'000'000'000),
      environment_(prefs_, clock_, options.seed),
      tuning_(ArenaTuning(options)),
      scene_(std::make_unique<Scene>()) {
  objects_ = BuildGameScene(*scene_, tuning_, MatchBuild{.screens = false});
  diedSubscription_ = objects_.match.gameManager->match().terms.events.Subscribe<SnakeDied>(
      [this](const SnakeDied& died) { OnDied(died.victim, died.killer, died.headOn); });
}

MatchWorld::~MatchWorld() {
  diedSubscription_.Reset();
  // The scene goes first: its teardown still reaches the store, the clock and the axes.
  scene_.reset();
}

void MatchWorld::Step() {
  clock_.AdvanceSeconds(kStepSeconds);
  scene_->Frame(kStepSeconds);
  ++tick_;
}

float MatchWorld::ArenaRadius() const { return tuning_.spawnCircleLenght; }

protocol::ArenaTuning MatchWorld::Tuning(uint16_t snapshotsPerSecond) const {
  protocol::ArenaTuning t;
  const Snake* model = Snake::player != nullptr ? Snake::player : objects_.playerSnake;
  if (model != nullptr) {
    t.speed = model->speed;
    t.rotatingSpeed = model->rotatingSpeed;
    t.sprintMultiplier = model->originalSpeedMultiplier;
    t.pieceDistanceOffset = model->pieceDistanceOffset;
    t.startingPoints = model->startingPoints;
    t.pieceForPoints = model->pieceForPoints;
    t.pointsForScale = model->pointsForScale;
    t.scaleOffset = model->scaleOffset;
  }
  t.followLerp = kComputerFollowFactor;
  t.stepsPerSecond = kStepsPerSecond;
  t.snapshotsPerSecond = snapshotsPerSecond;
  return t;
}

uint32_t MatchWorld::IdOf(Snake* snake) {
  auto [at, added] = ids_.try_emplace(snake, nextId_);
  if (added) {
    snakes_[nextId_] = snake;
    ++nextId_;
  }
  return at->second;
}

Snake* MatchWorld::SnakeOf(uint32_t id) const {
  const auto at = snakes_.find(id);
  return at != snakes_.end() ? at->second : nullptr;
}

uint32_t MatchWorld::Join(const std::string& name, const protocol::SnakeLook& look, SnakeController* controller) {
  Match& match = objects_.match.gameManager->match();
  // A person's run ends with its snake (continuing is joining again): those over go first.
  match.ForgetEndedHumans();
  HumanPlayer& human = match.AddHuman(name, controller);
  const Vector2 spot = Random::insideUnitCircle() * (ArenaRadius() * 0.7f);
  match.StartHuman(human, {spot.x, 0.0f, spot.y});
  Snake* snake = human.snake();
  if (snake == nullptr) return 0;
  const uint32_t id = IdOf(snake);
  peopleLooks_[id] = look;
  return id;
}

void MatchWorld::Kill(uint32_t id) {
  if (Snake* snake = SnakeOf(id); snake != nullptr && !snake->dieing) snake->DeathRoutine();
}

bool MatchWorld::InPlay(uint32_t id) const {
  const Snake* snake = SnakeOf(id);
  return snake != nullptr && !snake->dieing;
}

void MatchWorld::OnDied(Snake* victim, Snake* killer, bool headOn) {
  const auto victimAt = ids_.find(victim);
  if (victimAt == ids_.end()) return;
  protocol::Death death;
  death.victim = victimAt->second;
  death.headOn = headOn;
  if (const auto killerAt = ids_.find(killer); killer != nullptr && killerAt != ids_.end()) {
    death.killer = killerAt->second;
    death.killerName = killer->snakeName;
  }
  if (pendingDeaths_.size() < protocol::kMaxDeathsPerEvents) pendingDeaths_.push_back(std::move(death));
  if (peopleLooks_.contains(victimAt->second))
    runEnds_.push_back({victimAt->second, victim->snakeName, victim->points});
  snakes_.erase(victimAt->second);
  peopleLooks_.erase(victimAt->second);
  ids_.erase(victimAt);
}

std::vector<protocol::Death> MatchWorld::TakeDeaths() { return std::exchange(pendingDeaths_, {}); }

std::vector<MatchWorld::RunEnd> MatchWorld::TakeRunEnds() { return std::exchange(runEnds_, {}); }

size_t MatchWorld::SnakesInPlay() const {
  return static_cast<size_t>(std::count_if(objects_.snakeManager->usedSnakes.begin(),
                                           objects_.snakeManager->usedSnakes.end(), [](GameObject* object) {
                                             const Snake* snake = object->GetComponent<Snake>();
                                             return snake != nullptr && object->activeInHierarchy() && !snake->dieing;
                                           }));
}

void MatchWorld::Read(WorldState& out) {
  out.tick = tick_;
  out.snakes.clear();
  for (GameObject* object : objects_.snakeManager->usedSnakes) {
    Snake* snake = object->GetComponent<Snake>();
    if (snake == nullptr || !object->activeInHierarchy() || snake->dieing || snake->snakeHead == nullptr) continue;
    const Transform* head = snake->snakeHead->transform();
    const Vector3 at = head->position();
    out.snakes.push_back({IdOf(snake), at.x, at.z, head->eulerAngles().y, snake->points, snake->referenceScale,
                          snake->speedMultiplier > 1, snake->isGlowing});
  }
  std::sort(out.snakes.begin(), out.snakes.end(), [](const WorldSnake& a, const WorldSnake& b) { return a.id < b.id; });

  ReadPellets(out.pellets);
}

void MatchWorld::ReadPellets(std::vector<WorldPellet>& pellets) {
  // A pellet lies still, in one colour, from its spawn until it leaves the field: the copy kept
  // from the last reading holds but for what the field says came and went since, so a reading
  // costs the changes rather than a walk to every pellet's transform and sprite.
  objects_.foodManager->TakeFieldChanges(fieldChanges_);
  leftIds_.clear();
  for (const FoodManager::FieldChange& change : fieldChanges_) {
    if (!change.came) leftIds_.push_back(PelletId(change.serial));
  }
  std::sort(leftIds_.begin(), leftIds_.end());
  auto left = [&](uint32_t id) { return std::binary_search(leftIds_.begin(), leftIds_.end(), id); };
  if (!leftIds_.empty()) std::erase_if(pellets_, [&](const WorldPellet& p) { return left(p.id); });
  const std::vector<Color>& colours = objects_.foodManager->foodColorRandomList;
  for (const FoodManager::FieldChange& change : fieldChanges_) {
    const uint32_t id = PelletId(change.serial);
    if (!change.came || left(id)) continue;  // one that came and went since is not read at all
    const Food& food = *change.food;
    const Vector3 at = food.transform()->position();
    // Serials only grow, so the pellets that came follow those kept, in id order.
    assert(pellets_.empty() || pellets_.back().id < id);
    pellets_.push_back({id, at.x, at.z, ColourIndex(food, colours), food.foodValue});
  }
  pellets = pellets_;
}

std::string MatchWorld::NameOf(uint32_t id) const {
  const Snake* snake = SnakeOf(id);
  return snake != nullptr ? snake->snakeName : std::string();
}

void MatchWorld::Details(uint32_t id, protocol::SnakeDetails& out) const {
  out = {};
  Snake* snake = SnakeOf(id);
  if (snake == nullptr) return;
  out.name = snake->snakeName.substr(0, protocol::kMaxNameBytes);
  const auto person = peopleLooks_.find(id);
  out.look = person != peopleLooks_.end() ? person->second : LookOf(*snake);
  const protocol::PositionQuantizer quantizer(ArenaRadius());
  const size_t pieces = std::min(snake->snakePieces.size(), protocol::kMaxBodyPoints);
  out.body.reserve(pieces);
  for (size_t i = 0; i < pieces; ++i) {
    const Vector3 at = snake->snakePieces[i]->transform()->position();
    out.body.push_back(quantizer.Quantize(at.x, at.z));
  }
}

}  // namespace wl::server
