#pragma once
// Scales a Canvas so a layout made for a reference resolution holds at any window size.
// matchWidthOrHeight blends (on a log scale) between fitting the width (0) and the height (1).
#include "platform/core/component.h"
#include "platform/math/vector2.h"

namespace wl {

class CanvasScaler : public Component {
 public:
  Vector2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;

  // Pixels per canvas unit for a screen of this size.
  float ScaleFactorFor(float screenWidth, float screenHeight) const;
};

}  // namespace wl
