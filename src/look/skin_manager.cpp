#include "look/skin_manager.h"

#include "platform/core/log.h"
#include "platform/core/random.h"

namespace wl {

constinit thread_local SkinManager* SkinManager::_instance = nullptr;

void SkinManager::Awake() { _instance = this; }

void SkinManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

ColorTemplate* SkinManager::GetARandomColorTemplate() const {
  int n = static_cast<int>(availableColorTemplate.size());
  if (n == 0) {
    Log::Warning("SkinManager has no colour templates to choose from");
    return nullptr;
  }
  // The first and the last entries are kept out of the draw; with fewer than three entries
  // nothing is left between them, so the first one serves.
  if (n < 3) return availableColorTemplate[0];
  return availableColorTemplate[static_cast<size_t>(Random::Range(1, n - 1))];
}

}  // namespace wl
