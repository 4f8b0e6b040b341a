#pragma once
// Clips the drawing and the pointer hits of this element's children to its rect (the
// viewport of a scroll view).
#include "platform/core/component.h"

namespace wl {

class RectMask : public Component {};

}  // namespace wl
