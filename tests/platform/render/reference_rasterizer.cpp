/*
 * Draws a DrawList one pixel at a time to give a picture other rasterizers can be compared with.
 * Draw fills the background, then takes the commands in list order, since each blends over what is
 * already there. Sprites, plain quads and pattern tiles all end in Quad, which asks QuadScan for
 * coverage and sample points and blends through Over; texts go to the caller's painter. Integer
 * rounding is part of the result, so changing a shift or a scale here changes the expected pixels.
 */
#include "platform/render/reference_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/pattern_tiles.h"
#include "platform/render/quad_scan.h"

namespace wl {
namespace {

uint32_t Byte(float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
// The scale is 256, not 255, so that a full tint followed by >> 8 changes nothing: 200 * 256 >> 8
// is 200, while 255 would give 199.
uint32_t Tint(float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 256.0f + 0.5f); }

uint32_t Pixel(const PixelImage& image, int x, int y) {
  Rgba c = image.Get(x, y);
  // Alpha is widened before its shift because a byte promotes to int, where a set top bit would
  // land in the sign.
  return c.r | (c.g << 8) | (c.b << 16) | (static_cast<uint32_t>(c.a) << 24);
}

void SetPixel(PixelImage& image, int x, int y, uint32_t p) {
  image.Set(x, y,
            {static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p >> 16),
             static_cast<uint8_t>(p >> 24)});
}

// Texel t over pixel d, channel by channel: tint, then blend by the tinted alpha.
uint32_t Over(uint32_t t, uint32_t d, const uint32_t tint[4]) {
  uint32_t a = ((t >> 24) * tint[3]) >> 8;
  if (a == 0) return d;
  uint32_t out = 0xFF000000u;
  for (int k = 0; k < 3; ++k) {
    uint32_t c = (((t >> (8 * k)) & 0xFFu) * tint[k]) >> 8;
    uint32_t under = (d >> (8 * k)) & 0xFFu;
    // Full alpha is a case of its own because the shift divides by 256: 255 * 255 >> 8 would
    // darken 255 to 254. Otherwise, c 200 over 100 at alpha 128 gives (25600 + 12700) >> 8 = 149.
    uint32_t v = a >= 255 ? c : (c * a + under * (255 - a)) >> 8;
    out |= v << (8 * k);
  }
  return out;
}

}  // namespace

void ReferenceRasterizer::Draw(const DrawList& list, PixelImage& target, const TextPainter& paintText) const {
  target.Resize(list.width, list.height);
  uint32_t bg = Byte(list.background.r) | Byte(list.background.g) << 8 | Byte(list.background.b) << 16 | 0xFF000000u;
  for (int y = 0; y < target.height(); ++y) {
    for (int x = 0; x < target.width(); ++x) SetPixel(target, x, y, bg);
  }
  for (const DrawCommand& c : list.commands) {
    Bounds clip{0, 0, target.width(), target.height()};
    const ClipRect* rect = nullptr;
    // An index outside the list, such as -1, means no clip beyond the picture itself.
    if (c.clip >= 0 && c.clip < static_cast<int>(list.clips.size())) {
      rect = &list.clips[static_cast<size_t>(c.clip)];
      // Cuts the clip to the picture: x -30, width 500 on a 200 px wide target becomes 0 to 200.
      clip = {std::max(0, rect->x), std::max(0, rect->y), std::min(clip.x1, rect->x + rect->width),
              std::min(clip.y1, rect->y + rect->height)};
      if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) continue;
    }
    if (c.kind == DrawKind::Text) {
      if (paintText && c.text >= 0 && c.text < static_cast<int>(list.texts.size())) {
        // The painter gets the list's own clip rectangle, not the one cut to the picture, and null
        // when there is none.
        paintText(list.texts[static_cast<size_t>(c.text)], c, target, rect);
      }
    } else if (c.kind == DrawKind::Pattern) {
      Pattern(c, clip, target);
    } else if (c.sprite >= 0 && c.sprite < sheet_->count()) {
      const SpriteRegion& r = sheet_->region(c.sprite);
      // The command's u and v are fractions of the sprite's region, turned here into sheet texels.
      Quad(c, r.x + c.u0 * r.width, r.y + c.v0 * r.height, r.x + c.u1 * r.width, r.y + c.v1 * r.height, 1.0f, clip,
           target);
    } else if (c.sprite < 0 && sheet_->Find("ui_white") >= 0) {
      const SpriteRegion& r = sheet_->region(sheet_->Find("ui_white"));
      // Both corners get the same point, the middle of the white sprite, so every pixel samples
      // one texel and the quad comes out in its flat tint.
      float mu = r.x + r.width * 0.5f, mv = r.y + r.height * 0.5f;
      Quad(c, mu, mv, mu, mv, 1.0f, clip, target);
    }
  }
}

void ReferenceRasterizer::Quad(const DrawCommand& c, float u0, float v0, float u1, float v1, float alpha,
                               const Bounds& clip, PixelImage& target) const {
  // The fade multiplies alpha before rounding, so only one rounding takes place.
  const uint32_t tint[4] = {Tint(c.color.r), Tint(c.color.g), Tint(c.color.b), Tint(c.color.a * alpha)};
  if (tint[3] == 0) return;
  QuadScan scan(c, u0, v0, u1, v1, {clip.x0, clip.y0, clip.x1, clip.y1});
  const PixelImage& sheet = sheet_->pixels();
  for (int y = scan.bounds().y0; y < scan.bounds().y1; ++y) {
    for (int x = scan.bounds().x0; x < scan.bounds().x1; ++x) {
      if (!scan.Covers(x, y)) continue;
      int32_t u, v;
      scan.SampleAt(x, y, u, v);
      // Sample positions are 16.16 fixed point; the shift leaves the whole texel.
      SetPixel(target, x, y, Over(Pixel(sheet, u >> 16, v >> 16), Pixel(target, x, y), tint));
    }
  }
}

void ReferenceRasterizer::Pattern(const DrawCommand& c, const Bounds& clip, PixelImage& target) const {
  if (c.sprite < 0 || c.sprite >= sheet_->count() || c.tile <= 1.0f) return;
  const SpriteRegion& r = sheet_->region(c.sprite);
  ForEachPatternTile(c, r, static_cast<float>(clip.x0), static_cast<float>(clip.y0), static_cast<float>(clip.x1),
                     static_cast<float>(clip.y1), [&](const DrawCommand& tile) {
                       // The fade is taken at the tile's centre against the whole pattern c, so
                       // one tile has one strength throughout.
                       float fade = PatternFade(c, tile.x, tile.y);
                       if (fade <= 0.0f) return;
                       Quad(tile, static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.width),
                            static_cast<float>(r.y + r.height), fade, clip, target);
                     });
}

}  // namespace wl
