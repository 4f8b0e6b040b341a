#pragma once
// Lays out texts with the system font (SDL_ttf) and paints them into a picture, for the
// SoftwareRasterizer. Laid-out texts are kept while they are in use, and so is the fact that a
// text cannot be drawn, so it is not laid out again every frame. A one-line label is cut to its
// box with an ellipsis.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/pixel_image.h"

namespace wl {

class FontLibrary;

class SoftwareTextPainter {
 public:
  explicit SoftwareTextPainter(FontLibrary* fonts) : fonts_(fonts) {}

  void Paint(const DrawText& text, const DrawCommand& c, PixelImage& target, const ClipRect* clip);
  // The same in two steps, for the rasterizer's band threads: Prepare lays the frame's text
  // c.text out (on the drawing thread); PaintPrepared then only reads, so several threads may
  // paint it at once into different rows.
  void Prepare(const DrawText& text, const DrawCommand& c);
  void PaintPrepared(const DrawText& text, const DrawCommand& c, PixelImage& target, const ClipRect* clip) const;
  // Call once a frame: forgets texts unused for a few seconds.
  void EndFrame();
  // Texts laid out so far, those that could not be drawn included.
  uint64_t layouts() const { return layouts_; }

 private:
  // A text as the painter keeps it: one byte of glyph coverage a pixel, and each row's
  // stretch from its first covered pixel to past its last, so painting walks only that.
  struct Laid {
    int width = 0, height = 0;
    std::vector<uint8_t> coverage;
    std::vector<std::pair<int, int>> rows;
    uint64_t lastUsed = 0;
    bool drawable = false;
  };
  // wrapWidth 0: one line, cut to fitWidth pixels.
  const Laid* Layout(const DrawText& text, int wrapWidth, int align, int fitWidth);
  static void Blit(const Laid& glyphs, int x, int y, Color color, PixelImage& target, const ClipRect* clip);
  static void PaintLaid(const Laid& laid, const DrawText& text, const DrawCommand& c, PixelImage& target,
                        const ClipRect* clip);
  const Laid* LayoutFor(const DrawText& text, const DrawCommand& c);

  FontLibrary* fonts_;
  std::unordered_map<std::string, Laid> cache_;
  uint64_t frame_ = 0;
  uint64_t layouts_ = 0;
  std::vector<const Laid*> prepared_;  // this frame's, by text index
};

}  // namespace wl
