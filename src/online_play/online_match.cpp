#include "online_play/online_match.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>
#include <utility>
#include <vector>

#include "food/food.h"
#include "food/food_manager.h"
#include "look/stored_rings.h"
#include "match/game_manager.h"
#include "online/protocol/counter_widening.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/text.h"
#include "population/ai.h"
#include "population/player_name.h"
#include "population/population.h"
#include "population/scoreboard_highlight.h"
#include "snake/constants.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "snake/snake_manager.h"

namespace wl {
namespace {

// A frame that stalled owes the server at most this many inputs; the rest of the stall is
// the server's to fill with the last input.
constexpr int kMostTicksAFrame = 6;
// Without a snake, snapshots are acknowledged this often.
constexpr double kAcknowledgeSeconds = 0.1;
// Pellets the server never had are looked for this often.
constexpr int64_t kStrayFoodFrames = 30;
// After its server is lost, the player is placed again: the lobbies are asked round after
// round, a pause between rounds, until one places them (a killed server's entry stays listed
// for a few seconds).
constexpr int kPlacingRounds = 20;
constexpr double kPlacingPauseSeconds = 1.0;
constexpr const char* kServerLostMessage = "The server was lost. Finding you another arena...";

bool InRun(const Snake* player) {
  const GameManager* gm = GameManager::instance;
  return player != nullptr && player->isActiveAndEnabled() && !player->dieing && gm != nullptr &&
         gm->IsPlayerActive() && !gm->isDuelModeOn;
}

void PlaceHead(Snake* snake, Vector3 position, float heading) {
  SnakeHead* head = snake->snakeHead;
  if (head == nullptr) return;
  Transform* t = head->transform();
  t->SetPosition({position.x, t->position().y, position.z});
  t->SetRotation(Quaternion::Euler(0.0f, heading, 0.0f));
  head->targetEulerY = heading;
  // Contacts are the server's: no death or meal is decided on this screen.
  if (head->sc != nullptr) head->sc->SetEnabled(false);
}

// The look the player chose, as their own snake wears it. Read from where the look screens
// store it: --connect joins before the look board has started.
protocol::SnakeLook ChosenLook(Color unchosen) {
  protocol::SnakeLook look;
  const std::array<Color, 3> rings = StoredRingColours(unchosen);
  look.ringCount = static_cast<uint8_t>(std::min(rings.size(), protocol::kMaxRings));
  for (size_t i = 0; i < look.ringCount; ++i) look.rings[i] = protocol::RgbOf(rings[i]);
  const float transparency = PlayerPrefs::GetFloat("PlayerTransparency", 0.0f);
  look.transparency = protocol::QuantizeTransparency(std::isnan(transparency) ? 0.0f : transparency);
  const int mask = PlayerPrefs::GetInt("PlayerMask", -1);
  look.mask = static_cast<int16_t>(std::clamp(mask, -1, static_cast<int>(protocol::kMaxMaskNumber)));
  return look;
}

void Dress(Snake& snake, const protocol::SnakeLook& look) {
  std::vector<Color> rings;
  const size_t count = std::clamp<size_t>(look.ringCount, 1, protocol::kMaxRings);
  for (size_t i = 0; i < count; ++i) rings.push_back(protocol::ColorOf(look.rings[i]));
  snake.WearLook(rings, 1.0f - protocol::DequantizeTransparency(look.transparency), look.mask);
}

}  // namespace

void OnlineMatch::OnDestroy() {
  if (session_) {
    LogVisit();
    session_->Leave();
  }
}

double OnlineMatch::Now() {
  return static_cast<double>(Clock::Current().NowTicks()) / static_cast<double>(kTicksPerSecond);
}

void OnlineMatch::Join(const std::string& url) {
  Leave();
  url_ = url;
  lobbies_ = {url};
  turnAways_ = 0;
  nextLobby_ = 0;
  roundsLeft_ = 1;  // a first join says at once when the server cannot be reached
  askAt_ = 0.0;
  AskLobby();
}

// The question goes at once, or once askAt_ has come.
void OnlineMatch::AskLobby() {
  lobby_.reset();
  askPending_ = true;
  if (Now() >= askAt_) SendLobbyQuestion();
}

void OnlineMatch::SendLobbyQuestion() {
  askPending_ = false;
  protocol::LobbyAsk ask;
  ask.name = StoredPlayerName("You");
  lobby_ = std::make_unique<LobbyQuery>(connect(lobbies_[nextLobby_]), ask);
}

void OnlineMatch::PollLobby() {
  if (askPending_) {
    if (Now() < askAt_) return;
    SendLobbyQuestion();
  }
  lobby_->Poll();
  if (lobby_->phase() == LobbyQuery::Phase::Asking) return;
  if (lobby_->phase() == LobbyQuery::Phase::Answered) {
    const protocol::LobbyAnswer answer = lobby_->answer();
    lobby_.reset();
    for (const std::string& other : answer.lobbies) {
      if (std::find(lobbies_.begin(), lobbies_.end(), other) == lobbies_.end()) lobbies_.push_back(other);
    }
    if (answer.outcome != protocol::PlaceOutcome::Placed) {
      StopPlacing(PlaceOutcomeMessage(answer.outcome));
      return;
    }
    url_ = answer.address;
    placedByLobby_ = true;
    Log::Info("Online: the lobby placed you at " + url_);
    StartSession();
    return;
  }
  if (lobby_->noLobby()) {  // a server with no lobby: play there
    url_ = lobbies_[nextLobby_];
    placedByLobby_ = false;
    lobby_.reset();
    StartSession();
    return;
  }
  const std::string failure = lobby_->failure();
  if (++nextLobby_ < lobbies_.size()) {
    AskLobby();
  } else if (--roundsLeft_ > 0) {
    nextLobby_ = 0;
    askAt_ = Now() + kPlacingPauseSeconds;
    AskLobby();
  } else {
    lobby_.reset();
    StopPlacing(failure);
  }
}

void OnlineMatch::PlaceAgain(double wait) {
  // The lost server last: the others' lobbies know the fleet as it is now.
  const auto lost = std::find(lobbies_.begin(), lobbies_.end(), url_);
  if (lost != lobbies_.end()) std::rotate(lost, lost + 1, lobbies_.end());
  nextLobby_ = 0;
  roundsLeft_ = kPlacingRounds;
  askAt_ = Now() + wait;
  AskLobby();
}

void OnlineMatch::StopPlacing(const std::string& message) {
  lobby_.reset();
  askPending_ = false;
  lastEndMessage_ = message;
  Log::Info("Online: " + message);
  if (onEnded) onEnded(message);
}

void OnlineMatch::StartSession() {
  if (session_) {
    LogVisit();
    snapshotsBefore_ += session_->snapshotsReceived();
  }
  ClearWorld();
  board_.reset();
  session_ = std::make_unique<OnlineSession>(connect(url_), MakeHello());
  view_.reset();
  predictor_.reset();
  ownDead_ = false;
  sawGameOver_ = false;
  playedHere_ = false;
  tickTime_ = 0.0;
  lastInputApplied_ = 0;
  lastSequence_ = 0;
}

// The camera's view as the server sizes this client's area of interest by it.
protocol::ViewSize OnlineMatch::CurrentView() {
  const Camera* camera = Camera::main();
  const float halfHeight = camera != nullptr ? camera->orthographicSize : 30.0f;
  const float aspect =
      Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 16.0f / 9.0f;
  return {protocol::QuantizeViewHalfHeight(halfHeight), protocol::QuantizeAspect(aspect)};
}

protocol::Hello OnlineMatch::MakeHello() {
  protocol::Hello hello;
  hello.name = StoredPlayerName("You");
  hello.look = ChosenLook(unchosenRing);
  hello.view = sentView_ = CurrentView();
  return hello;
}

// What a visit was like, for whoever reads the log: how the link and the client's time held.
void OnlineMatch::LogVisit() const {
  char line[256];
  std::snprintf(line, sizeof line,
                "Online: a visit of %lld snapshots, round trip %.1f ms, drawn %.0f ms behind the server, %lld of "
                "%lld frames dry, largest correction of your snake %.3f",
                static_cast<long long>(session_->snapshotsReceived()), session_->roundTripSeconds() * 1000.0,
                view_ ? view_->delaySeconds() * 1000.0 : 0.0, static_cast<long long>(view_ ? view_->dryFrames() : 0),
                static_cast<long long>(view_ ? view_->frames() : 0), static_cast<double>(largestCorrection()));
  Log::Info(line);
}

void OnlineMatch::Leave() {
  lobby_.reset();
  askPending_ = false;
  if (!session_) return;
  session_->Leave();
  EndSession("");
}

// By value: the message is often the ending session's own, and the session goes first.
void OnlineMatch::EndSession(std::string message) {  // NOLINT(performance-unnecessary-value-param)
  LogVisit();
  snapshotsBefore_ += session_->snapshotsReceived();
  session_.reset();
  ClearWorld();
  if (ScoreboardHighlight* highlight = Highlight()) highlight->serverPlace.reset();
  if (welcomed_) {
    welcomed_ = false;
    if (Snake::player != nullptr) Snake::player->speed = savedPlayerSpeed_;
    // The offline arena fills again, as after a match.
    if (Population::instance != nullptr) Population::instance->Initialize();
    if (FoodManager::instance != nullptr) FoodManager::instance->Initialize();
  }
  lastEndMessage_ = message;
  if (message.empty()) return;
  Log::Info("Online: " + message);
  // The run the server ended is over here too: the game-over card, then the message.
  if (InRun(Snake::player) && !ownDead_) Snake::player->DeathRoutine();
  if (onEnded) onEnded(message);
}

void OnlineMatch::Update() {
  if (lobby_ || askPending_) PollLobby();
  if (!session_) return;
  const double now = Now();
  session_->Poll(now);
  // The arena is taken over once the game has loaded (its menu waits for computer snakes in
  // play behind it); what the server sends before waits.
  const SnakeManager* pool = SnakeManager::instance;
  const bool poolReady =
      pool == nullptr || (pool->isLoaded && (pool->loadingUI == nullptr || !pool->loadingUI->activeInHierarchy()));
  if (!view_ && session_->welcome() && poolReady) OnWelcome();
  if (view_) {
    for (const protocol::DecodedSnapshot& s : session_->TakeSnapshots()) TakeSnapshot(s, now);
    for (const protocol::Events& e : session_->TakeEvents()) TakeEvents(e);
  }
  if (session_->phase() == OnlineSession::Phase::Ended) {
    const bool lost = session_->serverLost();
    // Turned away by an arena the lobby of a fleet chose (it filled meanwhile, or its server
    // has just gone): the lobbies again, a few rounds. A server alone has nowhere else.
    if (session_->turnedAway() && placedByLobby_ && lobbies_.size() > 1 && turnAways_ < kPlacingRounds) {
      ++turnAways_;
      session_.reset();
      PlaceAgain(kPlacingPauseSeconds);
      return;
    }
    EndSession(lost ? kServerLostMessage : session_->endMessage());
    if (lost) PlaceAgain(0.0);
    return;
  }
  if (!view_) return;
  if (BackAtTheMenu()) {
    Leave();
    return;
  }
  HoldOffOfflineArena();
  if (const protocol::ViewSize shown = CurrentView(); !(shown == sentView_)) {
    sentView_ = shown;  // the window changed, or the camera zoomed with the snake
    session_->SendView(shown);
  }
  view_->BeginFrame(now, Time::unscaledDeltaTime());
  DrawRemotes();
  ShowScoreboard();
  PredictOwn(Time::unscaledDeltaTime());
  DrawOwn();
  RejoinAfterDeath();
}

void OnlineMatch::OnWelcome() {
  const protocol::Welcome& w = *session_->welcome();
  turnAways_ = 0;
  quantizer_.emplace(w.arenaRadius);
  tuning_ = {w.tuning.speed, w.tuning.rotatingSpeed, w.tuning.sprintMultiplier};
  RemoteView::Settings settings;
  settings.clock.tickRate = w.tuning.stepsPerSecond;
  view_ = std::make_unique<RemoteView>(settings);
  const HeadTuning tuning = tuning_;
  predictor_ = std::make_unique<Predictor>(
      [tuning](const OwnHead& h, const OwnIntent& i, float dt) { return StepOwnHead(h, i, tuning, dt); });
  if (!welcomed_) {
    welcomed_ = true;
    if (Snake::player != nullptr) savedPlayerSpeed_ = Snake::player->speed;
    if (FoodManager::instance != nullptr) FoodManager::instance->ResetAllFood();
  }
  if (onWelcomed) onWelcomed();
}

// The arena's own snakes and pellets would otherwise come back at every match reset, and a
// death here strews pellets of the game's own that the server never had.
void OnlineMatch::HoldOffOfflineArena() {
  if (FoodManager* field = FoodManager::instance) {
    field->StopCoroutine("SpawnAllFood");
    if (Time::frameCount() % kStrayFoodFrames == 0) {
      std::unordered_set<const Food*> ours;
      for (const auto& [id, food] : pellets_) ours.insert(food);
      field->WithdrawIf([&](const Food* food) { return !ours.contains(food); });
    }
  }
  Population* population = Population::instance;
  GameManager* gm = GameManager::instance;
  if (population == nullptr || gm == nullptr) return;
  population->StopAllRoutines();
  const std::vector<Snake*> all = population->allSnakes;
  for (Snake* s : all) {
    if (s == nullptr || s == Snake::player) continue;
    const bool ours =
        std::any_of(remotes_.begin(), remotes_.end(), [s](const auto& r) { return r.second->snake == s; });
    if (!ours) gm->DestroySnake(s);
  }
}

void OnlineMatch::TakeSnapshot(const protocol::DecodedSnapshot& snapshot, double now) {
  if (!view_) return;
  const uint32_t own = session_->welcome()->ownSnakeId;
  for (uint32_t id : snapshot.left) RemoveRemote(id);
  for (const protocol::EnteredSnake& e : snapshot.entered) {
    if (e.id == own) continue;
    auto& remote = remotes_[e.id];
    if (!remote) remote = std::make_unique<Remote>();
    remote->name = e.details.name;
    remote->look = e.details.look;
    if (remote->snake != nullptr) Dress(*remote->snake, remote->look);
    KeepEnteredBody(*remote, e);
  }
  const uint32_t tick = snapshot.header.tick;
  view_->OnSnapshot(tick, now);
  for (const protocol::SnakeState& s : snapshot.state.snakes) {
    RemoteHeadState head;
    head.tick = tick;
    head.position = {quantizer_->DequantizeX(s.head), 0.0f, quantizer_->DequantizeZ(s.head)};
    head.heading = protocol::DequantizeHeading(s.heading);
    head.points = static_cast<int32_t>(s.points);
    head.scale = protocol::DequantizeScale(s.scale);
    if (s.id == own) {
      lastInputApplied_ = protocol::WidenCounter(snapshot.header.lastInputSequence, lastInputApplied_);
      predictor_->Reconcile(tick, {head.position, head.heading}, lastInputApplied_);
      if (InRun(Snake::player) && !ownDead_) Snake::player->points = head.points;
      continue;
    }
    auto& remote = remotes_[s.id];
    if (!remote) remote = std::make_unique<Remote>();
    remote->controller.sprint = s.sprint;
    view_->Push(s.id, head);
  }
  TakePellets(snapshot);
}

void OnlineMatch::TakePellets(const protocol::DecodedSnapshot& snapshot) {
  FoodManager* field = FoodManager::instance;
  if (field == nullptr) return;
  for (const protocol::GonePellet& g : snapshot.gone) {
    auto it = pellets_.find(g.id);
    if (it == pellets_.end()) continue;
    if (it->second->isActiveAndEnabled()) field->Withdraw(it->second);
    pellets_.erase(it);
  }
  for (const protocol::PelletState& p : snapshot.appeared) {
    const std::vector<Color>& colours = field->foodColorRandomList;
    const Color colour = colours.empty() ? Color::white() : colours[p.colour % colours.size()];
    const Vector3 at{quantizer_->DequantizeX(p.position), 0.0f, quantizer_->DequantizeZ(p.position)};
    // A keyframe names every pellet in view as new: one already held stays the one drawn.
    if (auto held = pellets_.find(p.id); held != pellets_.end() && held->second->isActiveAndEnabled()) continue;
    if (Food* food = field->SpawnFood(protocol::DequantizePelletValue(p.value), colour, at, false)) {
      pellets_[p.id] = food;
    }
  }
}

void OnlineMatch::TakeEvents(const protocol::Events& events) {
  if (events.hasScoreboard) board_ = events;
  const uint32_t own = session_->welcome() ? session_->welcome()->ownSnakeId : protocol::kNoSnake;
  for (const protocol::Death& d : events.deaths) {
    if (d.killer != protocol::kNoSnake && d.killer == own && GameManager::instance != nullptr) {
      GameManager::instance->PlayerKills = GameManager::instance->PlayerKills + 1;
    }
    if (d.victim != own) {
      RemoveRemote(d.victim);
      continue;
    }
    if (ownDead_ || !InRun(Snake::player)) continue;
    ownDead_ = true;
    Snake::player->endedBy = {d.killerName, d.headOn};
    Snake::player->DeathRoutine();
  }
}

void OnlineMatch::DrawRemotes() {
  // A match reset takes every snake out one a frame until none is left: taking them out
  // again at once would keep it going for ever. They come back when it is done.
  const GameManager* gm = GameManager::instance;
  if (gm != nullptr && gm->loadingGUI != nullptr && gm->loadingGUI->activeInHierarchy()) return;
  for (auto& [id, remote] : remotes_) {
    if (const std::optional<RemoteHeadState> head = view_->Head(id)) Place(*remote, *head);
  }
}

void OnlineMatch::Place(Remote& remote, const RemoteHeadState& head) {
  Snake* snake = remote.snake;
  // A match reset puts every snake back in the pool; the next frame takes one out again.
  if (snake == nullptr || !snake->gameObject()->activeSelf() || snake->dieing) {
    if (Population::instance == nullptr) return;
    snake = remote.snake =
        Population::instance->SpawnRemoteSnake(remote.name, head.position.x, head.position.z, head.points);
    if (snake == nullptr) return;
    snake->controller = &remote.controller;
    remote.savedSpeed = snake->speed;
    snake->speed = 0.0f;  // the head is placed, never moved by the snake itself
    Dress(*snake, remote.look);
    snake->LayBody(remote.enteredBody, head.scale);
  }
  remote.enteredBody.clear();  // a snake drawn again after a match reset grows anew
  snake->points = head.points;
  PlaceHead(snake, head.position, head.heading);
}

// The board is the server's whole arena, not the few snakes in view here; so is the crown.
void OnlineMatch::ShowScoreboard() {
  Population* population = Population::instance;
  if (!board_ || population == nullptr) return;
  const std::vector<protocol::ScoreRow>& top = board_->top;
  for (size_t i = 0; i < population->nameText.size(); ++i) {
    const std::string name = i < top.size() ? top[i].name : std::string();
    const std::string points = i < top.size() ? std::to_string(top[i].points) : std::string();
    if (Text* t = population->nameText[i]; t != nullptr && t->text != name) t->text = name;
    if (i >= population->scoreText.size()) continue;
    if (Text* t = population->scoreText[i]; t != nullptr && t->text != points) t->text = points;
  }
  CrownLeader();
  if (ScoreboardHighlight* highlight = Highlight()) highlight->serverPlace = board_->ownRank;
}

// Names are not unique online, so the crown cannot go by name: the leader is you when the
// server ranks you first, else the other snake of the top row's name whose points come
// nearest the row's. One whose points lie nearer another row's is that row's snake (or one
// below the board), and a leader out of view wears no crown here.
const Snake* OnlineMatch::Leader() const {
  if (!board_ || board_->top.empty()) return nullptr;
  if (board_->ownRank == 1) return InRun(Snake::player) && !ownDead_ ? Snake::player : nullptr;
  const std::vector<protocol::ScoreRow>& top = board_->top;
  auto gap = [](const Snake* s, const protocol::ScoreRow& row) {
    return std::llabs(static_cast<int64_t>(s->points) - static_cast<int64_t>(row.points));
  };
  const Snake* leader = nullptr;
  for (const auto& [id, remote] : remotes_) {
    const Snake* s = remote->snake;
    if (s == nullptr || s->dieing || !s->gameObject()->activeSelf() || remote->name != top[0].name) continue;
    const bool nearerAnother =
        std::any_of(top.begin() + 1, top.end(), [&](const auto& row) { return gap(s, row) < gap(s, top[0]); });
    if (!nearerAnother && (leader == nullptr || gap(s, top[0]) < gap(leader, top[0]))) leader = s;
  }
  return leader;
}

// Every frame: the offline ranking, which still runs over the snakes in view, crowns by name.
void OnlineMatch::CrownLeader() {
  Population* population = Population::instance;
  const Snake* leader = Leader();
  for (Snake* s : population->allSnakes) {
    if (s == nullptr || s->crownObject == nullptr) continue;
    if (s->crownObject->activeSelf() != (s == leader)) s->SetCrown(s == leader);
  }
}

// A snake that comes into view with its body is shown with it, not grown from its head.
void OnlineMatch::KeepEnteredBody(Remote& remote, const protocol::EnteredSnake& entered) const {
  if (remote.snake != nullptr) return;  // already drawn: a keyframe names it again
  remote.enteredBody.clear();
  remote.enteredBody.reserve(entered.details.body.size());
  for (const protocol::QuantizedPosition& p : entered.details.body) {
    remote.enteredBody.push_back({quantizer_->DequantizeX(p), 0.0f, quantizer_->DequantizeZ(p)});
  }
}

ScoreboardHighlight* OnlineMatch::Highlight() {
  if (highlight_ == nullptr) highlight_ = FindObjectOfType<ScoreboardHighlight>(true);
  return highlight_;
}

void OnlineMatch::PredictOwn(float dt) {
  Snake* player = Snake::player;
  if (!predictor_) return;
  if (!InRun(player) || ownDead_) {
    AcknowledgeOnly(dt);
    return;
  }
  playedHere_ = true;
  const SteeringIntent asked = player->controller != nullptr ? player->controller->Intent(*player) : SteeringIntent{};
  if (asked.hasHeading && !(asked.heading.x == 0.0f && asked.heading.z == 0.0f)) {
    targetHeading_ = Constants::GetPlusAngle(Mathf::Atan2(asked.heading.x, asked.heading.z) * Mathf::Rad2Deg);
  }
  const uint16_t heading = protocol::QuantizeHeading(targetHeading_);
  // The wish goes to the server; the snake's own sprint rule (enough points) says whether it
  // sprints, here as there.
  const OwnIntent intent{protocol::DequantizeHeading(heading), player->speedMultiplier != 1};
  const double tick = 1.0 / std::max<double>(session_->welcome()->tuning.stepsPerSecond, 1.0);
  tickTime_ = std::min(tickTime_ + dt, tick * kMostTicksAFrame);
  while (tickTime_ >= tick) {
    tickTime_ -= tick;
    lastSequence_ = predictor_->Predict(intent, static_cast<float>(tick));
    session_->SendInput(static_cast<uint16_t>(lastSequence_), heading, asked.sprint);
  }
}

// With no snake to steer (dead, or at the game over) the server still needs to hear which
// snapshots arrived, or it would send whole views again: an input it has applied already
// carries the acknowledgement and steers nothing.
void OnlineMatch::AcknowledgeOnly(float dt) {
  tickTime_ += dt;
  if (tickTime_ < kAcknowledgeSeconds) return;
  tickTime_ = 0.0;
  session_->SendInput(static_cast<uint16_t>(lastSequence_), std::nullopt, false);
}

void OnlineMatch::DrawOwn() {
  Snake* player = Snake::player;
  if (!InRun(player) || ownDead_ || !predictor_ || !predictor_->hasState()) return;
  player->speed = 0.0f;
  const OwnHead drawn = predictor_->Drawn();
  PlaceHead(player, drawn.position, drawn.heading);
}

// A run played online and left for the menu (from the game over, or mid-run) ends the visit:
// the menu's Play is the offline game's.
bool OnlineMatch::BackAtTheMenu() const {
  const GameManager* gm = GameManager::instance;
  return playedHere_ && gm != nullptr && gm->mainMenuCanvas != nullptr && gm->mainMenuCanvas->activeInHierarchy() &&
         !InRun(Snake::player);
}

// Continuing after a death online is joining again: the server gives a new snake.
void OnlineMatch::RejoinAfterDeath() {
  const GameManager* gm = GameManager::instance;
  if (!ownDead_ || gm == nullptr) return;
  if (!gm->IsPlayerActive()) {
    sawGameOver_ = true;
    return;
  }
  if (sawGameOver_ && InRun(Snake::player)) {
    sawGameOver_ = false;
    session_->Leave();
    StartSession();
  }
}

Snake* OnlineMatch::RemoteSnake(uint32_t id) const {
  auto it = remotes_.find(id);
  return it != remotes_.end() ? it->second->snake : nullptr;
}

void OnlineMatch::RemoveRemote(uint32_t id) {
  auto it = remotes_.find(id);
  if (it == remotes_.end()) return;
  if (Snake* snake = it->second->snake) {
    // The pool hands the snake to the offline arena later: its own steering and speed back.
    snake->controller = snake->aiModule;
    snake->speed = it->second->savedSpeed;
    if (snake->gameObject()->activeSelf() && GameManager::instance != nullptr) {
      GameManager::instance->DestroySnake(snake);
    }
  }
  if (view_) view_->Forget(id);
  remotes_.erase(it);
}

void OnlineMatch::ClearWorld() {
  while (!remotes_.empty()) RemoveRemote(remotes_.begin()->first);
  FoodManager* field = FoodManager::instance;
  for (auto& [id, food] : pellets_) {
    if (field != nullptr && food->isActiveAndEnabled()) field->Withdraw(food);
  }
  pellets_.clear();
}

}  // namespace wl
