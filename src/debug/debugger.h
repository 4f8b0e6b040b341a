#pragma once
// The on-screen status line: one text that components overwrite with a short message, such as
// "Authentication failed" when signing in to the game services fails.
#include <string>

#include "platform/core/behaviour.h"

namespace wl {

class Text;

class Debugger : public Behaviour {
 public:
  static constinit thread_local Debugger* instance;
  Text* debug = nullptr;

  // Replaces the line's text.
  void DebugLog(const std::string& text);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace wl
