#pragma once
// What the sensor sphere on the player's head has touched lately: the other snakes whose
// head or body came into it. The pilot looks for danger among these only, instead of
// walking every body piece of every snake each frame.
#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"

namespace wl {

class Snake;

class PilotSensor : public Behaviour {
 public:
  struct Seen {
    Snake* snake;
    int64_t frame;  // the last frame it was in the sensor (or found close by the pilot)
  };

  // Snakes seen within the last `frames` frames; older ones are forgotten.
  const std::vector<Seen>& Recent(int64_t frames);
  // The pilot found `snake` close: keep it while it stays there, touching nothing new (a
  // snake running beside the player moves no new piece into the sensor).
  void StillClose(Snake* snake);

  void OnTriggerEnter(SphereCollider& other) override;
  void OnDisable() override { seen_.clear(); }

 private:
  void Note(Snake* snake);
  std::vector<Seen> seen_;
};

}  // namespace wl
