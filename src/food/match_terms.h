#pragma once
// What a match tells everything on its field (the food, the snakes and their pool): the bus its
// events go out on and the few match-wide settings they play by. The match owns one and binds it
// for the thread that steps the match, so these lower layers reach their own match without
// knowing it. It sits with the food because the food is the lowest thing on the field.
//
// Bound() is null when no match is bound: a field or a snake on its own then tells no one what
// happened and plays by the defaults (no duel, the usual size cap, no camera).
#include "platform/core/event_bus.h"

namespace wl {

class Camera;

struct MatchTerms {
  EventBus events;
  bool duelModeOn = false;     // the match is set up as a duel: snakes activated now play it, fields are laid for it
  bool duelTimerOver = false;  // the duel's clock ran out and its decision is still to come
  float maxSnakeScale = 2.5f;
  Camera* camera = nullptr;   // the game camera: a snake dying far from it is not faded
  bool playerSprint = false;  // the local player's sprint request, while the sprint control is held

  static MatchTerms* Bound();
  // nullptr unbinds. A match binds its terms as it wakes and unbinds them as it goes.
  static void Bind(MatchTerms* terms);

  // Tells the bound match, if any.
  template <class Event>
  static void Publish(const Event& event) {
    if (MatchTerms* terms = Bound()) terms->events.Publish(event);
  }
};

}  // namespace wl
