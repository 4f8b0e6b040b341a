#pragma once
// The system clipboard, for the text the game hands the player to paste elsewhere. The front
// end installs the desktop's; without one (tests, headless runs) the text stays in memory
// here, where it can be read back.
#include <string>
#include <string_view>

namespace wl {

class Clipboard {
 public:
  class Backend {
   public:
    virtual ~Backend() = default;
    virtual bool SetText(const std::string& text) = 0;
  };

  // False when the system refused it (the text is still kept here).
  static bool SetText(std::string_view text);
  static const std::string& lastText();
  // Not owned; nullptr goes back to memory only.
  static void Install(Backend* backend);
};

}  // namespace wl
