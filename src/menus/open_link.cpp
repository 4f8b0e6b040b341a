/*
 * Delays the consent window's content after start, or removes the window when a stored acceptance
 * is found.
 */
#include "menus/open_link.h"

#include "platform/core/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/url_opener.h"

namespace wl {

void OpenLink::Start() {
  terms = PlayerPrefs::GetInt("GDPR_Window", 0);
  content = transform()->childCount() > 0 ? transform()->GetChild(0)->gameObject() : nullptr;
  // Hidden before the wait begins, so the content does not flash up early.
  if (content != nullptr) content->SetActive(false);
  if (terms != 0) {
    // Returns before the routine starts, so nothing brings the content back.
    gameObject()->SetActive(false);
    return;
  }
  StartCoroutine(ShowContentLater());
}

Routine OpenLink::ShowContentLater() {
  co_await WaitSeconds(time);
  // Checked again because the window may have no child at all.
  if (content != nullptr) content->SetActive(true);
}

void OpenLink::Open(const std::string& link) { UrlOpener::Open(link); }

void OpenLink::AceptTerms() {
  PlayerPrefs::SetInt("GDPR_Window", 1);
  PlayerPrefs::Save();
}

}  // namespace wl
