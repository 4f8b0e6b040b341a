#include "platform/backend/sdl/software_text_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backend/sdl/font_library.h"
#include "platform/core/log.h"

namespace wl {

const SoftwareTextPainter::Laid* SoftwareTextPainter::Layout(const DrawText& t, int wrapWidth, int align,
                                                            int fitWidth) {
  if (!fonts_ || !fonts_->available()) return nullptr;
  int pixels = static_cast<int>(std::lround(t.fontPixels));
  std::string key = std::to_string(pixels) + (t.bold ? "b" : "r") + std::to_string(wrapWidth) + ":" +
                    std::to_string(align) + ":" + std::to_string(fitWidth) + ":" + t.text;
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.lastUsed = frame_;
    return it->second.drawable ? &it->second : nullptr;
  }
  ++layouts_;
  Laid& laid = cache_[key];
  laid.lastUsed = frame_;
  std::string problem;
  SDL_Surface* s = fonts_->Render(t.text, pixels, t.bold, wrapWidth, align, fitWidth, problem);
  SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (s) SDL_FreeSurface(s);
  if (s && !rgba) problem = SDL_GetError();
  if (!rgba) {
    Log::Warning("Text: cannot draw a text of " + std::to_string(t.text.size()) + " bytes (" + problem +
                 "); it is left out while it is shown");
    return nullptr;
  }
  laid.alpha.Resize(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(laid.alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4,
                static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
  }
  SDL_FreeSurface(rgba);
  laid.drawable = true;
  return &laid;
}

void SoftwareTextPainter::Blit(const PixelImage& glyphs, int x0, int y0, Color color, PixelImage& target,
                               const ClipRect* clip) {
  int cx0 = 0, cy0 = 0, cx1 = target.width(), cy1 = target.height();
  if (clip) {
    cx0 = std::max(cx0, clip->x);
    cy0 = std::max(cy0, clip->y);
    cx1 = std::min(cx1, clip->x + clip->width);
    cy1 = std::min(cy1, clip->y + clip->height);
  }
  Rgba tint{static_cast<uint8_t>(std::clamp(color.r, 0.0f, 1.0f) * 255), static_cast<uint8_t>(std::clamp(color.g, 0.0f, 1.0f) * 255),
            static_cast<uint8_t>(std::clamp(color.b, 0.0f, 1.0f) * 255), 255};
  float alpha = std::clamp(color.a, 0.0f, 1.0f);
  const uint32_t scale = static_cast<uint32_t>(alpha * 256.0f + 0.5f);  // 0..256
  const int xs = std::max(x0, cx0), xe = std::min(x0 + glyphs.width(), cx1);
  const int ys = std::max(y0, cy0), ye = std::min(y0 + glyphs.height(), cy1);
  if (xs >= xe || ys >= ye) return;
  for (int y = ys; y < ye; ++y) {
    // Straight along the rows: the frame is opaque, so a glyph pixel is one integer blend.
    const uint8_t* g = glyphs.data() + (static_cast<size_t>(y - y0) * static_cast<size_t>(glyphs.width()) + static_cast<size_t>(xs - x0)) * 4;
    uint8_t* p = target.data() + (static_cast<size_t>(y) * static_cast<size_t>(target.width()) + static_cast<size_t>(xs)) * 4;
    for (int x = xs; x < xe; ++x, g += 4, p += 4) {
      if (g[3] == 0) continue;
      if (p[3] != 255) {  // a see-through picture blends the long way
        target.Blend(x, y, tint, g[3] / 255.0f * alpha);
        continue;
      }
      const uint32_t a = (g[3] * scale + 128) >> 8, ia = 255 - a;
      p[0] = static_cast<uint8_t>((tint.r * a + p[0] * ia + 127) / 255);
      p[1] = static_cast<uint8_t>((tint.g * a + p[1] * ia + 127) / 255);
      p[2] = static_cast<uint8_t>((tint.b * a + p[2] * ia + 127) / 255);
    }
  }
}

void SoftwareTextPainter::Paint(const DrawText& t, const DrawCommand& c, PixelImage& target, const ClipRect* clip) {
  int col = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
  const int boxWidth = std::max(1, static_cast<int>(c.halfWidth * 2.0f));
  const Laid* laid = t.wrap ? Layout(t, boxWidth, col, 0) : Layout(t, 0, col, boxWidth);
  if (!laid) return;
  int w = laid->alpha.width(), h = laid->alpha.height();
  float left = c.x - c.halfWidth, top = c.y - c.halfHeight;
  int x = static_cast<int>(std::lround(col == 0 ? left : (col == 1 ? c.x - w * 0.5f : c.x + c.halfWidth - w)));
  int y = static_cast<int>(std::lround(row == 0 ? top : (row == 1 ? c.y - h * 0.5f : c.y + c.halfHeight - h)));
  if (t.shadow) {
    int off = std::max(1, static_cast<int>(std::lround(t.fontPixels * 0.06f)));
    Blit(laid->alpha, x + off / 2, y + off, Color(0, 0, 0, c.color.a * 0.55f), target, clip);
  }
  Blit(laid->alpha, x, y, c.color, target, clip);
}

void SoftwareTextPainter::EndFrame() {
  ++frame_;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.lastUsed > 180) it = cache_.erase(it);
    else ++it;
  }
}

}  // namespace wl
