#include "platform/backend/web/browser_storage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <utility>

// wrenloopPushes counts the pushes that ended, so a page (or its test) can tell that a save
// has reached IndexedDB.
// clang-format off
EM_JS(void, wl_push_files, (), {
  if (Module.wrenloopPushing) {
    Module.wrenloopPushAgain = true;
    return;
  }
  Module.wrenloopPushing = true;
  FS.syncfs(false, function done(error) {
    if (error) console.warn("Saves: cannot write to the browser's storage: " + error);
    if (Module.wrenloopPushAgain) {
      Module.wrenloopPushAgain = false;
      FS.syncfs(false, done);
      return;
    }
    Module.wrenloopPushing = false;
    Module.wrenloopPushes = (Module.wrenloopPushes || 0) + 1;
  });
});
// clang-format on

// clang-format off
EM_JS(void, wl_listen_for_page_hidden, (), {
  document.addEventListener("visibilitychange", function() {
    if (document.visibilityState === "hidden") _wl_page_hidden();
  });
  window.addEventListener("pagehide", function() { _wl_page_hidden(); });
});
// clang-format on

namespace {

std::function<void()>& HiddenHandler() {
  static std::function<void()> handler;
  return handler;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void wl_page_hidden() {
  if (HiddenHandler()) HiddenHandler()();
}

namespace wl {

void PushFilesToBrowserStorage() { wl_push_files(); }

void OnPageHidden(std::function<void()> hidden) {
  const bool first = !HiddenHandler();
  HiddenHandler() = std::move(hidden);
  if (first) wl_listen_for_page_hidden();
}

}  // namespace wl
#endif
