#include "look/lookn_feel_display.h"

namespace wl {

LooknFeelDisplay* LooknFeelDisplay::_instance = nullptr;

void LooknFeelDisplay::Awake() { _instance = this; }

void LooknFeelDisplay::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

}  // namespace wl
