#pragma once
// The straightforward way to draw a DrawList, for the tests to hold the SoftwareRasterizer
// to: clear every pixel, then for every command, every pixel of its bounding box, one at a
// time, with the sampling rule of QuadScan and the blending rule of TexelRun. No cover
// planning, no bands, no chords, no wide loops, no kept backdrop.
#include <functional>

#include "platform/render/draw_list.h"
#include "platform/render/pixel_image.h"
#include "platform/render/sprite_sheet.h"

namespace wl {

class ReferenceRasterizer {
 public:
  using TextPainter =
      std::function<void(const DrawText& text, const DrawCommand& c, PixelImage& target, const ClipRect* clip)>;

  explicit ReferenceRasterizer(const SpriteSheet* sheet) : sheet_(sheet) {}

  void Draw(const DrawList& list, PixelImage& target, const TextPainter& paintText = {}) const;

 private:
  struct Bounds {
    int x0, y0, x1, y1;
  };
  void Quad(const DrawCommand& c, float u0, float v0, float u1, float v1, float alpha, const Bounds& clip,
            PixelImage& target) const;
  void Pattern(const DrawCommand& c, const Bounds& clip, PixelImage& target) const;

  const SpriteSheet* sheet_;
};

}  // namespace wl
