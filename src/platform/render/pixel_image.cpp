/*
 * Pixels lie in one packed vector, four bytes each, row after row, sized by Resize. Get, Set and
 * Blend check bounds themselves, so Paste and BlendScaled can hang over an edge and lose just the
 * part outside.
 */
#include "platform/render/pixel_image.h"

#include <algorithm>

namespace wl {

void PixelImage::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Clears the whole picture to transparent black, even when the size stays the same.
  rgba_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

Rgba PixelImage::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void PixelImage::Set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

// Colours are weighted by alpha, then divided by the resulting alpha oa, which is above zero
// because sa is. Red with alpha 128 over opaque black gives red 128, alpha 255.
void PixelImage::Blend(int x, int y, Rgba c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float sa = (c.a / 255.0f) * std::clamp(coverage, 0.0f, 1.0f);
  if (sa <= 0.0f) return;
  uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  float da = p[3] / 255.0f;
  float oa = sa + da * (1.0f - sa);
  auto mix = [&](uint8_t s, uint8_t d) {
    float v = (s * sa + d * da * (1.0f - sa)) / oa;
    return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
  };
  p[0] = mix(c.r, p[0]);
  p[1] = mix(c.g, p[1]);
  p[2] = mix(c.b, p[2]);
  p[3] = static_cast<uint8_t>(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f));
}

void PixelImage::Paste(const PixelImage& src, int x, int y) {
  for (int sy = 0; sy < src.height(); ++sy) {
    for (int sx = 0; sx < src.width(); ++sx) Set(x + sx, y + sy, src.Get(sx, sy));
  }
}

void PixelImage::BlendScaled(const PixelImage& src, int x, int y, int w, int h) {
  if (src.empty() || w <= 0 || h <= 0) return;
  for (int dy = 0; dy < h; ++dy) {
    // Rounds down, so sy stays below the source height: 2 rows stretched to 4 read rows 0, 0, 1,
    // 1.
    int sy = dy * src.height() / h;
    for (int dx = 0; dx < w; ++dx) {
      int sx = dx * src.width() / w;
      Blend(x + dx, y + dy, src.Get(sx, sy));
    }
  }
}

}  // namespace wl
