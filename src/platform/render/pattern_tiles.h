#pragma once
// The arena floor's pattern: a disc (DrawCommand centre, halfWidth as its radius) covered by
// tiles of a sprite `tile` pixels wide, on a grid fixed to the disc so it moves with the world,
// fading out toward the rim. Every renderer cuts it up the same way from here.
#include <algorithm>
#include <cmath>

#include "platform/render/draw_list.h"
#include "platform/render/sprite_sheet.h"

namespace wl {

// How much of the pattern shows at a point: 1 inside, falling to 0 over this part of the
// radius, before the rim.
inline float PatternFade(const DrawCommand& c, float x, float y) {
  constexpr float kFadeStart = 0.88f, kFadeEnd = 0.965f;
  float t = std::hypot(x - c.x, y - c.y) / c.halfWidth;
  return 1.0f - std::clamp((t - kFadeStart) / (kFadeEnd - kFadeStart), 0.0f, 1.0f);
}

// Calls tile(const DrawCommand&) for each tile of the disc that meets [x0, x1) × [y0, y1),
// row by row; each comes with the pattern's colour, to be faded by the caller.
template <class F>
void ForEachPatternTile(const DrawCommand& c, const SpriteRegion& r, float x0, float y0, float x1, float y1, F&& tile) {
  float tw = c.tile, th = c.tile * static_cast<float>(r.height) / static_cast<float>(std::max(r.width, 1));
  float radius = c.halfWidth;
  float left = std::max(x0, c.x - radius), right = std::min(x1, c.x + radius);
  float top = std::max(y0, c.y - radius), bottom = std::min(y1, c.y + radius);
  if (left >= right || top >= bottom) return;
  int i0 = static_cast<int>(std::floor((left - c.x) / tw)), i1 = static_cast<int>(std::ceil((right - c.x) / tw));
  int j0 = static_cast<int>(std::floor((top - c.y) / th)), j1 = static_cast<int>(std::ceil((bottom - c.y) / th));
  for (int j = j0; j < j1; ++j) {
    for (int i = i0; i < i1; ++i) {
      DrawCommand t;
      t.x = c.x + (i + 0.5f) * tw;
      t.y = c.y + (j + 0.5f) * th;
      t.halfWidth = tw * 0.5f;
      t.halfHeight = th * 0.5f;
      t.color = c.color;
      tile(t);
    }
  }
}

}  // namespace wl
