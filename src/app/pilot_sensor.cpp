/*
 * Keeps one entry per other snake, stamped with the frame it was last noticed. Trigger entries and
 * StillClose both go through Note, and Recent drops stale entries before it hands out the list.
 */
#include "app/pilot_sensor.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/sphere_collider.h"
#include "snake/snake.h"

namespace wl {

void PilotSensor::OnTriggerEnter(SphereCollider& other) {
  if (!other.CompareTag("Snake")) return;
  Transform* root = other.transform()->root();
  if (root == transform()->root()) return;  // our own body
  if (Snake* snake = root->gameObject()->GetComponent<Snake>()) Note(snake);
}

void PilotSensor::StillClose(Snake* snake) { Note(snake); }

void PilotSensor::Note(Snake* snake) {
  const int64_t now = Time::frameCount();
  for (Seen& s : seen_) {
    if (s.snake == snake) {
      s.frame = now;
      return;
    }
  }
  seen_.push_back({snake, now});
}

const std::vector<PilotSensor::Seen>& PilotSensor::Recent(int64_t frames) {
  const int64_t now = Time::frameCount();
  // With frames at 30, an entry stamped 100 is still kept at frame 130 and goes at 131.
  std::erase_if(seen_, [&](const Seen& s) { return now - s.frame > frames; });
  return seen_;
}

}  // namespace wl
