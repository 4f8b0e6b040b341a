/*
 * Plays a queue of due notifications one after another: Start takes the list and hides the toast,
 * then Update times the one on screen or brings up the next.
 */
#include "scene/notification_toast.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace wl {

void NotificationToast::Start() {
  due_ = LocalNotifications::Current().TakeDue();
  if (toast != nullptr) toast->SetActive(false);
}

void NotificationToast::Update() {
  if (toast == nullptr) return;
  if (showing_) {
    // Unscaled time, so the toast's seconds run on even with the game's clock slowed or stopped.
    shownFor_ += Time::unscaledDeltaTime();
    if (shownFor_ < seconds) return;
    toast->SetActive(false);
    showing_ = false;
  }
  if (next_ >= due_.size() || (waitWhileShown != nullptr && waitWhileShown->activeInHierarchy())) return;
  const Notification& n = due_[next_++].notification;
  Log::Info("Notification shown: " + n.title + ": " + n.text);
  if (title != nullptr) title->text = n.title;
  if (text != nullptr) text->text = n.text;
  toast->SetActive(true);
  showing_ = true;
  shownFor_ = 0.0f;
}

}  // namespace wl
