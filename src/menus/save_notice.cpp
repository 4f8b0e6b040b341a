/*
 * Copies the store's reason for not saving into the label on each showing, and hides the label
 * when there is none.
 */
#include "menus/save_notice.h"

#include "platform/core/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"

namespace wl {

void SaveNotice::OnEnable() {
  if (label == nullptr) return;
  const std::string& reason = PlayerPrefs::Current().savingOffReason();
  label->text = reason;
  label->gameObject()->SetActive(!reason.empty());
}

}  // namespace wl
