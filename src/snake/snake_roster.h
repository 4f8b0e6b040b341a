#pragma once
// The roll of the snakes in play, as the pool sees it: the duel's bots stand on three of its
// corners and join it under a name it hands out. The population above keeps the roll and is
// current while it lives, so the pool makes duel bots without reaching up to it.
#include <string>

#include "platform/math/vector3.h"

namespace wl {

class Snake;

class SnakeRoster {
 public:
  // The roster of the match this thread steps; nullptr when there is none.
  static SnakeRoster* Current();
  static void SetCurrent(SnakeRoster* roster);

  Vector3 duelBot1_position{};
  Vector3 duelBot2_position{};
  Vector3 duelBot3_position{};

  virtual std::string GetRandomName() = 0;
  virtual void AddSnake(Snake* snake, const std::string& name) = 0;
  // Whether the roll still names `snake`: a snake it names must not be freed yet.
  virtual bool Lists(const Snake* snake) const = 0;

 protected:
  SnakeRoster() = default;
  ~SnakeRoster() = default;
  SnakeRoster(const SnakeRoster&) = delete;
  SnakeRoster& operator=(const SnakeRoster&) = delete;
};

}  // namespace wl
