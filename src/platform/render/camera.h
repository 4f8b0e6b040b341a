#pragma once
// Orthographic camera. Screen points are in pixels from the bottom-left corner, with z the
// depth along the camera's forward axis. The arena camera looks straight down
// (rotation Euler(90, 0, 0)), so screen right is +X and screen up is +Z.
#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace wl {

class Camera : public Component {
 public:
  float orthographicSize = 5.0f;  // half the view's height in world units
  Color backgroundColor = Color::black();
  int depth = 0;  // cameras draw in increasing depth
  // > 0: on a screen narrower than this aspect (width / height) the view keeps the width it
  // has at this aspect and grows taller, so a portrait window, or a window made narrower
  // mid-match, still sees as much of the world across as a wide one.
  float minimumAspect = 0.0f;
  // Part of the screen this camera fills, as fractions (x, y, width, height).
  float viewportX = 0, viewportY = 0, viewportW = 1, viewportH = 1;

  static Camera* main();

  float pixelWidth() const;
  float pixelHeight() const;
  float aspect() const { return pixelWidth() / pixelHeight(); }

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // Pixels per world unit.
  float pixelsPerUnit() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace wl
