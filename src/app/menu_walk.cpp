/*
 * Plays a fixed script through the game's screens, feeding pointer, key and gamepad input and
 * checking what each step brings up. The constructor lists the steps, so the scene and its
 * managers must exist by then. BeforeFrame, called once ahead of each game frame, takes the steps
 * one at a time: it tries a step's action until that succeeds, then waits for its result, all
 * within one frame budget. Actions queue their input, which is played one event per frame. The
 * walk ends at the first step that runs out of frames, or after the last step with a check for
 * screens left open.
 */
#include "app/menu_walk.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_manager.h"
#include "look/mask_gui_script.h"
#include "match/game_manager.h"
#include "menus/settings_manager.h"
#include "menus/slider_animation.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "progress/player_stats_panel.h"
#include "scene/game_services_screens.h"
#include "scene/house_ad_view.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "snake/snake_manager.h"

namespace wl {
namespace {

// Step budgets count game frames, not real time, so a fast headless run and a window allow the
// same amount of play: 3 * kSecond is 180 frames.
constexpr int kSecond = 60;  // frames, at the game's rate

// A null object counts as hidden, so the checks below need no null tests of their own for the
// object they ask about.
bool On(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

Vector2 ScreenCentre(const GameObject* control) {
  const RectTransform* rect = control->GetComponent<RectTransform>();
  const Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
  return canvas != nullptr ? canvas->CanvasToScreen(rect->canvasRect().center()) : Vector2{};
}

// True when a press at the control's centre reaches it: it is shown and nothing lies over it.
bool Reachable(const GameObject* control) {
  // ScreenCentre reads the control without a null test, so this has to come first.
  if (!On(control)) return false;
  const Graphic* hit = EventSystem::RaycastTop(ScreenCentre(control));
  // The topmost graphic may be a label or icon inside the control, so the climb through its
  // parents accepts a hit on any descendant. Something lying over the control from another branch
  // never leads up to it.
  for (const Transform* t = hit != nullptr ? hit->transform() : nullptr; t != nullptr; t = t->parent()) {
    if (t->gameObject() == control) return true;
  }
  return false;
}

GameObject* Of(const Component* c) { return c != nullptr ? c->gameObject() : nullptr; }

}  // namespace

// The steps keep this object's address, so a walk must stay where it was constructed.
MenuWalk::MenuWalk(Scene& scene, const GameSceneObjects& objects) : scene_(scene), objects_(objects) { Build(); }

// `act` is tried every frame until it returns true, and `done` is asked only after that. `during`,
// which may be empty, runs ahead of each `done`. `maxFrames` covers the tries and the wait
// together.
void MenuWalk::Add(std::string name, std::function<bool()> act, std::function<bool()> done, int maxFrames,
                   std::function<void()> during) {
  steps_.push_back({std::move(name), std::move(act), std::move(done), maxFrames, std::move(during)});
}

// False queues nothing, so a step can return this result directly and be tried again next frame,
// until the control appears or whatever covers it goes away.
bool MenuWalk::Click(const GameObject* control, int pointerId) {
  if (control == nullptr || !Reachable(control)) return false;
  // The centre is worked out again when each event is played, so a control that moves between
  // press and release is still met at its centre. The control must live until the release.
  feeds_.emplace_back([control, pointerId] { Input::PointerDown(pointerId, ScreenCentre(control)); });
  feeds_.emplace_back([control, pointerId] { Input::PointerUp(pointerId, ScreenCentre(control)); });
  return true;
}

// `with` goes down before the key and comes up after it, so it is held for the whole press.
void MenuWalk::Key(KeyCode key, KeyCode with) {
  feeds_.emplace_back([key, with] {
    if (with != KeyCode::None) Input::KeyDown(with);
    Input::KeyDown(key);
  });
  feeds_.emplace_back([key, with] {
    Input::KeyUp(key);
    if (with != KeyCode::None) Input::KeyUp(with);
  });
}

void MenuWalk::Pad(GamepadButton button) {
  feeds_.emplace_back([button] {
    Input::SetGamepadConnected(true);
    Input::GamepadButtonDown(button);
  });
  feeds_.emplace_back([button] { Input::GamepadButtonUp(button); });
}

void MenuWalk::ReleaseStick() {
  // BeforeFrame calls this after each step, so it leaves the gamepad alone unless a chase has set
  // it.
  if (!chasing_) return;
  Input::SetGamepadStick(0.0f, 0.0f);
  Input::SetGamepadTrigger(0.0f);
  chasing_ = false;
}

// Steers the player at the nearest front body piece of another living snake, choosing afresh on
// every call. It is the `during` of the two steps that wait for a round to end.
void MenuWalk::ChaseABody() {
  const Snake* player = Snake::player;
  if (player == nullptr || player->snakeHead == nullptr || SnakeManager::instance == nullptr) return;
  const Vector3 head = player->snakeHead->transform()->position();
  Vector3 target = head;
  float best = std::numeric_limits<float>::max();
  for (const GameObject* o : SnakeManager::instance->usedSnakes) {
    const Snake* other = o->GetComponent<Snake>();
    if (other == nullptr || other->isPlayer || other->dieing) continue;
    // The front of the body: the tail runs away along the snake's path as fast as the player
    // follows it, the front comes across it.
    const size_t front = other->snakePieces.size() * 6 / 10;
    // With 50 pieces, `front` is 30 and pieces 0 to 29 are candidates. A snake of one piece gives
    // 0 and is passed over.
    for (size_t i = 0; i < front; ++i) {
      const Piece* piece = other->snakePieces[i];
      if (!On(Of(piece))) continue;
      const Vector3 at = piece->transform()->position();
      // Only the ground plane counts, and squared distances are enough to find the nearest.
      const float d = (at.x - head.x) * (at.x - head.x) + (at.z - head.z) * (at.z - head.z);
      if (d < best) {
        best = d;
        target = at;
      }
    }
  }
  const float dx = target.x - head.x, dz = target.z - head.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  // The gamepad's stick points straight at it, the trigger held: sprinting, while it can.
  Input::SetGamepadConnected(true);
  // An offset of 3 and 4 has length 5 and gives a stick of 0.6 and 0.8. With no body found the
  // target is still the head and the length is 0, so this also avoids dividing by zero; no new
  // direction is sent then.
  if (length > 0.01f) Input::SetGamepadStick(dx / length, dz / length);
  Input::SetGamepadTrigger(1.0f);
  chasing_ = true;
}

void MenuWalk::Fail(const std::string& why) {
  ReleaseStick();
  // Reads the current step's name, so `current_` must be a valid index here.
  failure_ = steps_[current_].name + " (" + why + ")";
  finished_ = true;
  Log::Error("Walk: failed at " + failure_);
}

void MenuWalk::BeforeFrame() {
  if (finished_) return;
  // One event per frame, so the game runs a frame between a press and its release. These frames
  // return early: they don't count against the step's budget, and `done` is not asked until the
  // queue is empty.
  if (!feeds_.empty()) {
    feeds_.front()();
    feeds_.pop_front();
    return;
  }
  Step& step = steps_[current_];
  // The count goes up before the test, so a budget of 180 allows 180 tries or checks and fails on
  // the next.
  if (++framesInStep_ > step.maxFrames) {
    Fail(acted_ ? "it did not happen in time" : "its control never came within reach");
    return;
  }
  if (!acted_) {
    acted_ = step.act();
    // The first event goes out in the same frame as the successful action, while the control is
    // known to be within reach.
    if (acted_ && !feeds_.empty()) {
      feeds_.front()();
      feeds_.pop_front();
    }
    return;
  }
  if (step.during) step.during();
  if (!step.done()) return;
  // Without this the stick and trigger set by a chase would stay held into the next step.
  ReleaseStick();
  done_.push_back(step.name);
  Log::Info("Walk: " + step.name + " (frame " + std::to_string(Time::frameCount()) + ")");
  acted_ = false;
  framesInStep_ = 0;
  if (++current_ == steps_.size()) {
    finished_ = true;
    const std::string open = LeftOpen();
    if (!open.empty()) {
      // `current_` now equals the number of steps, and Fail would read past the end. Stepping back
      // makes it report the last step's name with the list of what is open.
      --current_;
      Fail("left open: " + open);
      return;
    }
    Log::Info("Walk: every screen visited, nothing left open");
  }
}

// Returns an empty string when all is as it should be. With settings and loading showing and the
// menu hidden it returns "settings, loading, no menu".
std::string MenuWalk::LeftOpen() const {
  const GameManager* gm = GameManager::instance;
  const ServiceSceneObjects& s = objects_.services;
  const std::pair<const char*, const GameObject*> closed[] = {
      {"settings", gm->settingsCanvas},
      {"statistics", Of(objects_.match.statsPanel)},
      {"leaderboard", s.servicesScreens->leaderboardScreen},
      {"achievements", s.servicesScreens->achievementsScreen},
      {"masks", gm->maskCanvas},
      {"colours", gm->skinsCanvas},
      {"game over", gm->gameOverCanvas},
      {"duel game over", gm->gameOverDuelCanvas},
      {"loading", gm->loadingGUI},
      {"continue overlay", gm->loadingOverlay},
      {"in-game", gm->InGameCanvas},
      {"steering", gm->InGameJoystickCanvas},
      {"scoreboard", gm->scoreboardCanvas},
      {"duel scoreboard", gm->scoreboardCanvas_Duel},
      {"duel clock", gm->duelTimer},
      {"duel countdown", gm->duelReadyCount},
      {"interstitial", s.adView->interstitial},
      {"rewarded", s.adView->rewarded},
      {"review", gm->DB1},
      {"gear panel", objects_.menu.gearPanel->hideWhenClosed},
      {"player's snake", gm->playerSnake},
  };
  std::string open;
  for (const auto& [name, o] : closed) {
    if (!On(o)) continue;
    if (!open.empty()) open += ", ";
    open += name;
  }
  if (!On(objects_.menuUI)) open += open.empty() ? "no menu" : ", no menu";
  return open;
}

void MenuWalk::Build() {
  const GameSceneObjects& o = objects_;
  GameManager* gm = GameManager::instance;
  const ServiceSceneObjects& s = o.services;
  GameObject* consent = s.consentWindow->transform()->GetChild(0)->gameObject();
  Scene& scene = scene_;
  // The name is looked up on each try, not while the steps are being listed. When nothing is found
  // Click returns false, and the step tries again.
  auto named = [&scene](const char* name) { return scene.Find(name); };
  // The walk meets an ad at every break: the service's frequency cap is for players.
  if (o.match.adManager != nullptr) o.match.adManager->houseAds().cap = {};
  // Adds one step each time it is called here. Its 480 frames include the wait for the close
  // button to come within reach.
  auto adClosed = [this, &s] {
    Add(
        "the ad closed", [this, &s] { return Click(s.interstitialClose->gameObject()); },
        [&s] { return !On(s.adView->interstitial); }, 8 * kSecond);
  };

  Add(
      "menu", [] { return true; }, [&o, consent, gm] { return On(o.menuUI) && !On(consent) && !On(gm->loadingGUI); },
      40 * kSecond,
      [this, consent, &s] {
        // The consent window may not appear at all, so accepting it is not a step of its own.
        // Click's result is dropped because this runs again while the window still shows.
        if (On(consent) && feeds_.empty()) Click(s.acceptButton->gameObject());
      });
  // Waits for the ad as well as the screen, so the closing step that follows has one to close.
  Add(
      "looks", [this, &o] { return Click(o.looks.coloursButton->gameObject()); },
      [gm, &s] { return On(gm->skinsCanvas) && On(s.adView->interstitial); });
  adClosed();
  Add(
      "masks", [this, named] { return Click(named("ToMasksButton")); },
      [gm] { return On(gm->maskCanvas) && !On(gm->skinsCanvas); });
  // The whole catalogue, four at a time, by touch.
  Add(
      "every mask", [this, named] { return Click(named("EveryMaskButton"), 1); },
      [&o] { return On(o.looks.maskScreen->pagerView) && !On(o.looks.maskScreen->categoryView); });
  // By touch, as on a phone.
  Add(
      "colours", [this, named] { return Click(named("ToColoursButton"), 1); },
      [gm, &s] { return On(gm->skinsCanvas) && On(s.adView->interstitial); });
  adClosed();
  Add(
      "back",
      [this] {
        Key(KeyCode::Escape);
        return true;
      },
      [gm, &o] { return On(o.menuUI) && !On(gm->skinsCanvas) && !On(gm->maskCanvas); });

  // Waits until the panel stops moving, so the settings button is not pressed while it slides.
  Add(
      "gear", [this, &o] { return Click(o.menu.gearButton->gameObject()); },
      [&o] { return o.menu.gearPanel->isOpen && !o.menu.gearPanel->isMoving; }, 3 * kSecond);
  Add(
      "settings", [this, &o] { return Click(o.menu.settingsButton->gameObject()); },
      [gm, &o] { return On(gm->settingsCanvas) && On(o.settings.manager->soundsElement); });
  Add(
      "settings: controls", [this, &o] { return Click(o.settings.controlsTab->gameObject()); },
      [&o] { return On(o.settings.manager->controlsElement); });
  // The keys: from the controls tab one to the right, and Enter.
  Add(
      "settings: more",
      [this] {
        // The two keys make four events on four frames, so the selection has had time to move
        // before Enter goes down.
        Key(KeyCode::RightArrow);
        Key(KeyCode::Return);
        return true;
      },
      [&o] { return On(o.settings.manager->moreElement); });
  Add(
      "settings: sound",
      [this] {
        // Two steps back, from the more tab past controls to sounds.
        Key(KeyCode::Tab, KeyCode::LeftShift);
        Key(KeyCode::Tab, KeyCode::LeftShift);
        Key(KeyCode::Return);
        return true;
      },
      [&o] { return On(o.settings.manager->soundsElement); });
  Add(
      "settings closed",
      [this] {
        Key(KeyCode::Escape);
        return true;
      },
      [gm] { return !On(gm->settingsCanvas); });
  Add(
      "gear closed", [this, &o] { return Click(o.menu.gearButton->gameObject()); },
      [&o] { return !o.menu.gearPanel->isOpen && !On(o.menu.gearPanel->hideWhenClosed); }, 3 * kSecond);

  Add(
      "leaderboard", [this, &o] { return Click(o.leaderboardButton->gameObject(), 2); },
      [&s] { return On(s.servicesScreens->leaderboardScreen); });
  Add(
      "leaderboard closed",
      [this] {
        Key(KeyCode::Escape);
        return true;
      },
      [&s] { return !On(s.servicesScreens->leaderboardScreen); });
  Add(
      "achievements", [this, &o] { return Click(o.achievementsButton->gameObject()); },
      [&s] { return On(s.servicesScreens->achievementsScreen); });
  Add(
      "achievements closed",
      [this] {
        Pad(GamepadButton::East);
        return true;
      },
      [&s] { return !On(s.servicesScreens->achievementsScreen); });
  Add(
      "statistics", [this, &o] { return Click(o.menu.statsButton->gameObject()); },
      [&o] { return On(Of(o.match.statsPanel)); });
  // Its Close is the only control, focused: Enter presses it.
  Add(
      "statistics closed",
      [this] {
        Key(KeyCode::Return);
        return true;
      },
      [&o] { return !On(Of(o.match.statsPanel)); });

  Add(
      "duel", [this, &o] { return Click(o.duelButton->gameObject()); }, [gm] { return On(gm->duelReadyCount); },
      10 * kSecond);
  // There is nothing to press, so the action succeeds at once and the chase begins on the next
  // frame. Either outcome passes, as only the game over screen is checked.
  Add(
      "duel won or lost", [] { return true; }, [gm] { return On(gm->gameOverDuelCanvas); }, 90 * kSecond,
      [this] { ChaseABody(); });
  Add(
      "home from the duel", [this, &o] { return Click(o.match.duel.homeButton->gameObject()); },
      [gm, &o] { return On(o.menuUI) && !On(gm->loadingGUI) && !On(gm->gameOverDuelCanvas); }, 30 * kSecond);

  Add(
      "play", [this, &o] { return Click(o.playButton->gameObject()); },
      [gm] { return gm->isPlayerActive && On(gm->InGameCanvas); }, 10 * kSecond);
  Add(
      "game over", [] { return true; }, [gm] { return On(gm->gameOverCanvas); }, 90 * kSecond,
      [this] { ChaseABody(); });
  adClosed();
  Add(
      "continue", [this, named] { return Click(named("ContinueButton")); }, [&s] { return On(s.adView->rewarded); });
  // Nothing is pressed while the rewarded ad shows: play has to resume by itself within 1800
  // frames.
  Add(
      "continued", [] { return true; },
      [gm] { return gm->isPlayerActive && On(gm->InGameCanvas) && !On(gm->loadingOverlay); }, 30 * kSecond);
  Add(
      "home",
      [this, gm] {
        // Escape could be sent at any time, so the home button being within reach serves as the
        // sign that the game is ready for it.
        if (!Reachable(gm->inGameJoystickHomeButton)) return false;
        Key(KeyCode::Escape);
        return true;
      },
      [gm, &o] { return On(o.menuUI) && !On(gm->loadingGUI); }, 30 * kSecond);
}

}  // namespace wl
