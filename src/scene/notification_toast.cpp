/*
 * Start takes the batch of due notifications and hides the toast; Update then walks the batch with
 * next_, alternating between timing the open toast and opening the next one.
 */
#include "scene/notification_toast.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "platform/ui/text_fit.h"

namespace wl {

void NotificationToast::Start() {
  due_ = LocalNotifications::Current().TakeDue();
  if (toast != nullptr) toast->SetActive(false);
}

void NotificationToast::Update() {
  if (toast == nullptr) return;
  if (showing_) {
    shownFor_ += Time::unscaledDeltaTime();
    if (shownFor_ < seconds) return;
    toast->SetActive(false);
    showing_ = false;
  }
  // Also reached in the frame a toast closes, so the next can open at once. waitWhileShown holds
  // back new toasts but doesn't cut short an open one.
  if (next_ >= due_.size() || (waitWhileShown != nullptr && waitWhileShown->activeInHierarchy())) return;
  const Notification& n = due_[next_++].notification;
  Log::Info("Notification shown: " + n.title + ": " + n.text);
  // The reminder's file may hold a title of any length: the toast shows what fits a line.
  if (title != nullptr) title->text = CutForShowing(n.title);
  if (text != nullptr) text->text = CutForShowing(n.text);
  toast->SetActive(true);
  showing_ = true;
  shownFor_ = 0.0f;
}

}  // namespace wl
