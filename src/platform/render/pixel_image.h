#pragma once
// A picture in memory: 8-bit red, green, blue, alpha per pixel, rows top to bottom, alpha
// not premultiplied. Procedural art paints into these; screenshots come back as one.
#include <cstdint>
#include <vector>

namespace wl {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba&) const = default;
};

class PixelImage {
 public:
  PixelImage() = default;
  PixelImage(int width, int height) { Resize(width, height); }

  void Resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  Rgba Get(int x, int y) const;
  void Set(int x, int y, Rgba c);
  // Paints `c` over the pixel with its alpha times `coverage` (0..1).
  void Blend(int x, int y, Rgba c, float coverage = 1.0f);
  // Copies `src` with its top-left corner at (x, y), replacing what is there.
  void Paste(const PixelImage& src, int x, int y);
  // Paints `src` over this picture, scaled to w x h at (x, y) (nearest pixel).
  void BlendScaled(const PixelImage& src, int x, int y, int w, int h);

  uint8_t* data() { return rgba_.data(); }
  const uint8_t* data() const { return rgba_.data(); }

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> rgba_;
};

}  // namespace wl
