#pragma once
// Draws a DrawList into a picture on the CPU, fast enough for a full arena at 1920x1080: each
// quad is walked row by row over just the span its sprite covers, texels fetched nearest and
// tinted in integers, opaque texels written without blending. It is the desktop's fallback
// when there is no GPU, and the offscreen path behind screenshots.
//
// Texts are left to `paintText` (the backend lays them out with its font); without it they
// are skipped.
#include <functional>

#include "platform/render/draw_list.h"
#include "platform/render/pixel_image.h"

namespace wl {

class SpriteSheet;

class SoftwareRasterizer {
 public:
  // Paints one text command into `target`, inside `clip` (nullptr: the whole picture).
  using TextPainter = std::function<void(const DrawText& text, const DrawCommand& c, PixelImage& target,
                                         const ClipRect* clip)>;

  explicit SoftwareRasterizer(const SpriteSheet* sheet) : sheet_(sheet) {}

  // Resizes `target` to the list's size, clears it to the background and draws.
  void Draw(const DrawList& list, PixelImage& target, const TextPainter& paintText = {}) const;

 private:
  struct Clip {
    int x0, y0, x1, y1;
  };
  void Quad(const DrawCommand& c, float u0, float v0, float u1, float v1, float alpha, PixelImage& target,
            const Clip& clip) const;
  void Pattern(const DrawCommand& c, PixelImage& target, const Clip& clip) const;

  const SpriteSheet* sheet_;
};

}  // namespace wl
