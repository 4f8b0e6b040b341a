#pragma once
// What a match tells everything on its field (the food, the snakes and their pool, the
// population): the bus its events go out on and the few match-wide settings they play by. The
// match owns one; these lower layers reach the one of the match their thread steps through
// Bound(), without knowing the match. It sits with the food because the food is the lowest
// thing on the field.
//
// Bound() is null when no match is bound: a field or a snake on its own then tells no one what
// happened and plays by the defaults (no duel, the usual size cap, no camera).
#include "platform/core/event_bus.h"
#include "platform/math/vector3.h"

namespace wl {

class Camera;
class GameObject;

struct MatchTerms {
  EventBus events;
  bool duelModeOn = false;     // the match is set up as a duel: snakes activated now play it, fields are laid for it
  bool duelTimerOver = false;  // the duel's clock ran out and its decision is still to come
  float maxSnakeScale = 2.5f;
  Camera* camera = nullptr;    // the game camera: a snake dying far from it is not faded
  Vector3 duelScreenOffset{};  // inward offset of the duel's start positions from the screen's corners
  // The device's player as its match keeps it: its snake's object and whether its run has a
  // snake in play (from its start until its game over). Pointed at by the match.
  GameObject* const* playerSnake = nullptr;
  const bool* playerActive = nullptr;

  GameObject* PlayerSnake() const { return playerSnake != nullptr ? *playerSnake : nullptr; }
  bool PlayerActive() const { return playerActive != nullptr && *playerActive; }

  static MatchTerms* Bound();
  // How Bound() finds them: installed once, at start-up, by the match layer (the match
  // controller of the calling thread holds the match); none installed, none is bound.
  using Finder = MatchTerms* (*)();
  static void SetFinder(Finder finder);

  // What the bound match says; no match: no duel, no player in play.
  static bool BoundDuelModeOn() {
    const MatchTerms* terms = Bound();
    return terms != nullptr && terms->duelModeOn;
  }
  static bool BoundPlayerActive() {
    const MatchTerms* terms = Bound();
    return terms != nullptr && terms->PlayerActive();
  }

  // Tells the bound match, if any.
  template <class Event>
  static void Publish(const Event& event) {
    if (MatchTerms* terms = Bound()) terms->events.Publish(event);
  }
};

}  // namespace wl
