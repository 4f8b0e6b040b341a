#pragma once
// Lays out texts with the system font (SDL_ttf) and paints them into a picture, for the
// SoftwareRasterizer. Laid-out texts are kept while they are in use.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/render/draw_list.h"
#include "platform/render/pixel_image.h"

namespace wl {

class FontLibrary;

class SoftwareTextPainter {
 public:
  explicit SoftwareTextPainter(FontLibrary* fonts) : fonts_(fonts) {}

  void Paint(const DrawText& text, const DrawCommand& c, PixelImage& target, const ClipRect* clip);
  // Call once a frame: forgets texts unused for a few seconds.
  void EndFrame();

 private:
  struct Laid {
    PixelImage alpha;  // white glyphs, coverage in alpha
    uint64_t lastUsed = 0;
  };
  const Laid* Layout(const DrawText& text, int wrapWidth, int align);
  static void Blit(const PixelImage& glyphs, int x, int y, Color color, PixelImage& target, const ClipRect* clip);

  FontLibrary* fonts_;
  std::unordered_map<std::string, Laid> cache_;
  uint64_t frame_ = 0;
};

}  // namespace wl
