#pragma once
// The consent window of the first launch. Its first child holds everything visible and shows
// `time` seconds after the window starts, unless the player accepted the terms before
// ("GDPR_Window" = 1), in which case the whole window goes at once. The link buttons open the
// terms and the privacy policy; the accept button records the acceptance and closes the window.
#include <cstdint>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

namespace wl {

class GameObject;

class OpenLink : public Behaviour {
 public:
  float time = 2.5f;
  int32_t terms = 0;              // "GDPR_Window" as read at start
  GameObject* content = nullptr;  // the first child, taken at start

  // Opens `link` with the platform's URL opener.
  void Open(const std::string& link);
  // Records the acceptance, saved at once so it holds even if the game is killed right after.
  void AceptTerms();

  void Start() override;

 private:
  Routine ShowContentLater();
};

}  // namespace wl
