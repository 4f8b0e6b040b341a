#pragma once
// The one-line account of a run that the program prints when it exits: frames, snakes alive,
// pellets on the field, the player's points and how often the player's snake died. The
// component counts the deaths by watching the game-over screen come up.
#include <cstdint>
#include <string>

#include "platform/core/behaviour.h"

namespace wl {

class Scene;

class RunSummary : public Behaviour {
 public:
  int32_t playerDeaths = 0;

  // "frames 216000, snakes alive 31, pellets 587, player points 412, player deaths 9"
  static std::string Line(const Scene& scene, int64_t frames);

  void Update() override;

 private:
  bool gameOverShown_ = false;
};

}  // namespace wl
