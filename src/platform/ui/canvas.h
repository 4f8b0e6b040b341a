#pragma once
// The root of a user-interface tree, drawn over the world in screen space. Canvases draw in
// increasing sortingOrder (then creation order); within one, elements draw in hierarchy
// order, parents before children, so later siblings lie on top.
//
// A Canvas measures its tree in canvas units: the screen's pixels divided by scaleFactor(),
// which a CanvasScaler on the same object sets from a reference resolution.
#include <vector>

#include "platform/core/component.h"
#include "platform/math/vector2.h"
#include "platform/ui/rect.h"

namespace wl {

class Canvas final : public Component {
 public:
  Canvas();
  int sortingOrder = 0;

  // Pixels per canvas unit.
  float scaleFactor() const;
  // The whole canvas in canvas units: (0, 0, screen width / scale, screen height / scale).
  Rect rect() const;
  // Screen pixels (origin bottom-left, y up) to canvas units and back.
  Vector2 ScreenToCanvas(Vector2 screen) const;
  Vector2 CanvasToScreen(Vector2 canvasPoint) const;

  // Enabled canvases on active objects, in drawing order (bottom first).
  static std::vector<Canvas*> ActiveCanvases();

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t order_ = 0;  // creation order among canvases, for ties of sortingOrder
};

}  // namespace wl
