#include "platform/backend/web/browser_url_launcher.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// noopener: the new page gets no handle back to the game's (and so window.open tells nothing
// back, not even whether a pop-up blocker stopped it).
// clang-format off
EM_JS(void, wl_open_in_new_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
// clang-format on

namespace wl {

bool BrowserUrlLauncher::Launch(const std::vector<std::string>& argv) {
  if (argv.size() < 2) return false;
  wl_open_in_new_tab(argv.back().c_str());
  return true;
}

}  // namespace wl
#endif
