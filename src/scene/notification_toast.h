#pragma once
// Shows the notifications that came due while the game was closed: at start-up each one
// appears once, for `seconds`, as a toast at the top of the screen, once the start-up
// loading screen (`waitWhileShown`) has gone.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/services/local_notifications.h"

namespace wl {

class GameObject;
class Text;

class NotificationToast : public Behaviour {
 public:
  GameObject* toast = nullptr;
  Text* title = nullptr;
  Text* text = nullptr;
  float seconds = 6.0f;
  GameObject* waitWhileShown = nullptr;

  void Start() override;
  void Update() override;

 private:
  std::vector<LocalNotifications::Scheduled> due_;
  size_t next_ = 0;
  float shownFor_ = 0.0f;
  bool showing_ = false;
};

}  // namespace wl
