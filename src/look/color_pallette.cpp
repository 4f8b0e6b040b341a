/*
 * Turns a press or a key-driven cursor on the palette picture into a colour for the selected ring.
 * A press is converted to picture fractions by ToPicture, moves the cursor and is sampled by
 * ColorAt; the keys move the same cursor_, and submitting samples there. Both ways end in the
 * colour screen's SetColorToRing.
 */
#include "look/color_pallette.h"

#include <algorithm>
#include <cmath>

#include "look/color_selection_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace wl {

void ColorPallette::Start() {
  if (const RectTransform* rt = GetComponent<RectTransform>()) {
    const Rect r = rt->rect();
    imageWidth = r.width * transform()->localScale().x;
    imageHeight = r.height * transform()->localScale().y;
  }
  if (colorPlate.empty()) Log::Warning("ColorPallette: the palette has no picture to read; every pick is white");
  PlaceCursor(cursor_);
}

Color ColorPallette::ColorAt(float u, float v) const {
  if (colorPlate.empty()) return Color::white();
  const int w = colorPlate.width(), h = colorPlate.height();
  // Pixel centres sit at half steps; rows run top down while v runs bottom up.
  const float x = std::clamp(u, 0.0f, 1.0f) * w - 0.5f;
  const float y = (1.0f - std::clamp(v, 0.0f, 1.0f)) * h - 0.5f;
  // Picks the two columns around the point and the share of the second. In a picture 4 wide, u =
  // 0.5 gives x = 1.5, so columns 1 and 2 mix half and half; u = 0 gives x = -0.5, which clamps to
  // column 0 alone.
  const int x0 = std::clamp(static_cast<int>(std::floor(x)), 0, w - 1), x1 = std::min(x0 + 1, w - 1);
  const int y0 = std::clamp(static_cast<int>(std::floor(y)), 0, h - 1), y1 = std::min(y0 + 1, h - 1);
  const float fx = std::clamp(x - static_cast<float>(x0), 0.0f, 1.0f);
  const float fy = std::clamp(y - static_cast<float>(y0), 0.0f, 1.0f);
  auto at = [&](int px, int py) {
    const Rgba p = colorPlate.Get(px, py);
    return Color::FromBytes(p.r, p.g, p.b, p.a);
  };
  auto mix = [](Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  };
  return mix(mix(at(x0, y0), at(x1, y0), fx), mix(at(x0, y1), at(x1, y1), fx), fy);
}

// Leaves uv unclamped, so it can fall outside 0..1; PlaceCursor and ColorAt clamp it themselves.
// On false, uv is not written.
bool ColorPallette::ToPicture(Vector2 screenPosition, Vector2& uv) const {
  const RectTransform* rt = GetComponent<RectTransform>();
  const Canvas* canvas = rt != nullptr ? rt->canvas() : nullptr;
  if (canvas == nullptr) return false;
  const Rect r = rt->canvasRect();
  if (r.width <= 0.0f || r.height <= 0.0f) return false;
  const Vector2 p = canvas->ScreenToCanvas(screenPosition);
  uv = {(p.x - r.x) / r.width, (p.y - r.y) / r.height};
  return true;
}

Color ColorPallette::GetColor(Vector2 screenPosition) const {
  Vector2 uv;
  return ToPicture(screenPosition, uv) ? ColorAt(uv.x, uv.y) : Color::white();
}

void ColorPallette::PlaceCursor(Vector2 uv) {
  cursor_ = {std::clamp(uv.x, 0.0f, 1.0f), std::clamp(uv.y, 0.0f, 1.0f)};
  if (cursorMark == nullptr) return;
  if (auto* mark = cursorMark->GetComponent<RectTransform>()) {
    // Both anchors on one point with no offset pin the mark to a fraction of its parent, so it
    // keeps its place when the parent is resized.
    mark->anchorMin = mark->anchorMax = cursor_;
    mark->anchoredPosition = {0, 0};
  }
}

void ColorPallette::OnPointerDown(PointerEventData& e) {
  Vector2 uv;
  if (!ToPicture(e.position, uv)) return;
  PlaceCursor(uv);
  if (ColorSelectionManager::_instance != nullptr)
    ColorSelectionManager::_instance->SetColorToRing(ColorAt(uv.x, uv.y));
}

bool ColorPallette::OnNavigate(int dx, int dy) {
  // PlaceCursor stops the cursor at the edges. With the default step, 12 presses lead from the
  // centre to an edge.
  PlaceCursor({cursor_.x + dx * cursorStep, cursor_.y + dy * cursorStep});
  return true;
}

void ColorPallette::OnSubmit() {
  if (ColorSelectionManager::_instance != nullptr) {
    ColorSelectionManager::_instance->SetColorToRing(ColorAt(cursor_.x, cursor_.y));
  }
}

}  // namespace wl
