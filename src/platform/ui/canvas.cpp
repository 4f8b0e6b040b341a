/*
 * Keeps a per-thread list of the enabled canvases and converts between screen pixels and canvas
 * units. The scale is worked out anew at each call, so it follows the screen's current size.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas_scaler.h"

namespace wl {
namespace {

std::vector<Canvas*>& Enabled() {
  static thread_local std::vector<Canvas*> canvases;
  return canvases;
}
constinit thread_local uint64_t g_nextOrder = 0;

}  // namespace

float Canvas::scaleFactor() const {
  CanvasScaler* scaler = GetComponent<CanvasScaler>();
  if (!scaler) return 1.0f;
  return scaler->ScaleFactorFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Rect Canvas::rect() const {
  float s = scaleFactor();
  // A screen 1280 pixels wide at scale 2 is 640 units wide.
  return {0, 0, Screen::width() / s, Screen::height() / s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const { return screen / scaleFactor(); }
Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const { return canvasPoint * scaleFactor(); }

std::vector<Canvas*> Canvas::ActiveCanvases() {
  // Sorts a copy, so a caller may enable or disable canvases while walking the result.
  std::vector<Canvas*> out = Enabled();
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->order_ < b->order_;
  });
  return out;
}

// Taken once at construction, so switching a canvas off and on does not change its place among
// equals.
Canvas::Canvas() : order_(g_nextOrder++) {}

void Canvas::OnEnable() { Enabled().push_back(this); }

void Canvas::OnDisable() { std::erase(Enabled(), this); }

}  // namespace wl
