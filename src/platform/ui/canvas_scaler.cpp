#include "platform/ui/canvas_scaler.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace wl {

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenWidth <= 0.0f || screenHeight <= 0.0f) {
    return 1.0f;
  }
  // Blending the logarithms keeps a window twice as wide and half as tall at scale 1.
  float logW = std::log2(screenWidth / referenceResolution.x);
  float logH = std::log2(screenHeight / referenceResolution.y);
  float t = Mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(logW + (logH - logW) * t);
}

}  // namespace wl
