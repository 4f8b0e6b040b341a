#pragma once
// The browser build's stand-in for the desktop's opener: a web address the URL opener lets
// through opens in a new tab of the browser the game runs in. Only the browser build has it.
#if defined(__EMSCRIPTEN__)
#include <string>
#include <vector>

#include "platform/services/url_opener.h"

namespace wl {

class BrowserUrlLauncher final : public UrlOpener::Launcher {
 public:
  // argv is the desktop's command ({"xdg-open", address}); the address is what opens.
  bool Launch(const std::vector<std::string>& argv) override;
};

}  // namespace wl
#endif
