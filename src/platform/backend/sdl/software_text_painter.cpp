/*
 * Turns texts into masks of glyph coverage and blends them, tinted, into a picture in memory.
 * Layout makes a mask through the FontLibrary or finds it in cache_, PaintLaid places it in the
 * command's box, and Blit mixes the pixels. Paint does all this in one go, while Prepare leaves a
 * pointer in prepared_ for PaintPrepared to pick up. Those pointers lead into cache_, so EndFrame
 * must wait until the frame's painting is done.
 */
#include "platform/backend/sdl/software_text_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backend/sdl/font_library.h"
#include "platform/core/log.h"

namespace wl {

// The pointer returned stays good while other texts are added, because an unordered_map does not
// move its elements; only EndFrame erases them.
const SoftwareTextPainter::Laid* SoftwareTextPainter::Layout(const DrawText& t, int wrapWidth, int align,
                                                             int fitWidth) {
  if (!fonts_ || !fonts_->available()) return nullptr;
  int pixels = static_cast<int>(std::lround(t.fontPixels));
  // Holds everything that shapes the result; colour and shadow are left out as they are applied
  // when painting. Bold "Play" at 18 pixels, centred and cut to 120, gives "18b0:1:120:Play". The
  // text comes last, so colons in it cannot blur the fields.
  std::string key = std::to_string(pixels) + (t.bold ? "b" : "r") + std::to_string(wrapWidth) + ":" +
                    std::to_string(align) + ":" + std::to_string(fitWidth) + ":" + t.text;
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.lastUsed = frame_;
    return it->second.drawable ? &it->second : nullptr;
  }
  ++layouts_;
  // The entry is made before rendering, so a failure leaves it behind with drawable false and
  // later calls stop at the lookup above.
  Laid& laid = cache_[key];
  laid.lastUsed = frame_;
  std::string problem;
  SDL_Surface* s = fonts_->Render(t.text, pixels, t.bold, wrapWidth, align, fitWidth, problem);
  // In this format the alpha is the fourth byte of each pixel, which the loop below relies on.
  SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (s) SDL_FreeSurface(s);
  if (s && !rgba) problem = SDL_GetError();
  if (!rgba) {
    Log::Warning("Text: cannot draw a text of " + std::to_string(t.text.size()) + " bytes (" + problem +
                 "); it is left out while it is shown");
    return nullptr;
  }
  laid.width = rgba->w;
  laid.height = rgba->h;
  laid.coverage.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
  laid.rows.assign(static_cast<size_t>(rgba->h), {0, 0});
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by the surface's pitch, which may be larger than width * 4.
    const uint8_t* in = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    uint8_t* out = laid.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w);
    int first = rgba->w, end = 0;
    for (int x = 0; x < rgba->w; ++x) {
      out[x] = in[x * 4 + 3];
      if (out[x] != 0) first = std::min(first, x), end = x + 1;
    }
    // Coverage 0, 0, 9, 200, 0 is kept as {2, 4}. A row with no coverage ends with first = width
    // and end = 0, and the min turns that into the empty stretch {0, 0}.
    laid.rows[static_cast<size_t>(y)] = {std::min(first, end), end};
  }
  SDL_FreeSurface(rgba);
  laid.drawable = true;
  return &laid;
}

// Draws only where the mask, the picture and the clip overlap, so x0 and y0 may be negative or lie
// past the edge.
void SoftwareTextPainter::Blit(const Laid& glyphs, int x0, int y0, Color color, PixelImage& target,
                               const ClipRect* clip) {
  int cx0 = 0, cy0 = 0, cx1 = target.width(), cy1 = target.height();
  if (clip) {
    cx0 = std::max(cx0, clip->x);
    cy0 = std::max(cy0, clip->y);
    cx1 = std::min(cx1, clip->x + clip->width);
    cy1 = std::min(cy1, clip->y + clip->height);
  }
  Rgba tint{static_cast<uint8_t>(std::clamp(color.r, 0.0f, 1.0f) * 255),
            static_cast<uint8_t>(std::clamp(color.g, 0.0f, 1.0f) * 255),
            static_cast<uint8_t>(std::clamp(color.b, 0.0f, 1.0f) * 255), 255};
  float alpha = std::clamp(color.a, 0.0f, 1.0f);
  const uint32_t scale = static_cast<uint32_t>(alpha * 256.0f + 0.5f);  // 0..256
  const int ys = std::max(y0, cy0), ye = std::min(y0 + glyphs.height, cy1);
  for (int y = ys; y < ye; ++y) {
    const auto [first, end] = glyphs.rows[static_cast<size_t>(y - y0)];
    // With x0 = 10, a stretch of {2, 9} and a clip starting at 15, x runs from 15 up to 19 and
    // reading starts at the mask's column 5.
    const int xs = std::max(x0 + first, cx0), xe = std::min(x0 + end, cx1);
    if (xs >= xe) continue;
    // Straight along the row's covered stretch: the frame is opaque, so a glyph pixel is one
    // integer blend; runs of eight uncovered pixels are stepped over at once.
    const uint8_t* g = glyphs.coverage.data() + static_cast<size_t>(y - y0) * static_cast<size_t>(glyphs.width) +
                       static_cast<size_t>(xs - x0);
    uint8_t* p =
        target.data() + (static_cast<size_t>(y) * static_cast<size_t>(target.width()) + static_cast<size_t>(xs)) * 4;
    for (int x = xs; x < xe; ++x, ++g, p += 4) {
      // Eight bytes are read at once only while they all lie inside the stretch, so the read
      // cannot pass its end.
      if (x + 8 <= xe) {
        uint64_t eight;
        std::memcpy(&eight, g, sizeof eight);
        if (eight == 0) {
          // Steps over seven pixels, 28 bytes of the picture; the loop's own step adds the eighth.
          x += 7, g += 7, p += 28;
          continue;
        }
      }
      if (*g == 0) continue;
      if (p[3] != 255) {  // a see-through picture blends the long way
        target.Blend(x, y, tint, *g / 255.0f * alpha);
        continue;
      }
      // Full coverage at full alpha gives (255 * 256 + 128) >> 8 = 255, which replaces the pixel
      // entirely. Coverage 128 at half alpha gives a = 64 and leaves 191 parts of the old colour.
      // The + 127 below rounds to the nearest value.
      const uint32_t a = (*g * scale + 128) >> 8, ia = 255 - a;
      p[0] = static_cast<uint8_t>((tint.r * a + p[0] * ia + 127) / 255);
      p[1] = static_cast<uint8_t>((tint.g * a + p[1] * ia + 127) / 255);
      p[2] = static_cast<uint8_t>((tint.b * a + p[2] * ia + 127) / 255);
    }
  }
}

// Paint and Prepare both come through here, so they ask for the same layout. The width is at least
// 1 because 0 tells Layout not to wrap.
const SoftwareTextPainter::Laid* SoftwareTextPainter::LayoutFor(const DrawText& t, const DrawCommand& c) {
  const int col = static_cast<int>(t.alignment) % 3;
  const int boxWidth = std::max(1, static_cast<int>(c.halfWidth * 2.0f));
  return t.wrap ? Layout(t, boxWidth, col, 0) : Layout(t, 0, col, boxWidth);
}

void SoftwareTextPainter::PaintLaid(const Laid& laid, const DrawText& t, const DrawCommand& c, PixelImage& target,
                                    const ClipRect* clip) {
  int col = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
  int w = laid.width, h = laid.height;
  float left = c.x - c.halfWidth, top = c.y - c.halfHeight;
  // A mask 41 wide centred on 100 starts at 79.5, which rounds to 80. One larger than its box
  // sticks out evenly on both sides when centred.
  int x = static_cast<int>(std::lround(col == 0 ? left : (col == 1 ? c.x - w * 0.5f : c.x + c.halfWidth - w)));
  int y = static_cast<int>(std::lround(row == 0 ? top : (row == 1 ? c.y - h * 0.5f : c.y + c.halfHeight - h)));
  if (t.shadow) {
    int off = std::max(1, static_cast<int>(std::lround(t.fontPixels * 0.06f)));
    // Goes first so that the text covers it. An offset of 1 halves to 0 in whole numbers, so the
    // shadow of small text lies straight below.
    Blit(laid, x + off / 2, y + off, Color(0, 0, 0, c.color.a * 0.55f), target, clip);
  }
  Blit(laid, x, y, c.color, target, clip);
}

void SoftwareTextPainter::Paint(const DrawText& t, const DrawCommand& c, PixelImage& target, const ClipRect* clip) {
  if (const Laid* laid = LayoutFor(t, c)) PaintLaid(*laid, t, c, target, clip);
}

void SoftwareTextPainter::Prepare(const DrawText& t, const DrawCommand& c) {
  if (c.text < 0) return;
  const size_t index = static_cast<size_t>(c.text);
  // Slots skipped over are filled with null, which PaintPrepared passes by, just as it does a text
  // that could not be drawn.
  if (prepared_.size() <= index) prepared_.resize(index + 1, nullptr);
  prepared_[index] = LayoutFor(t, c);
}

// Touches neither cache_ nor lastUsed; Prepare has already marked the entry as used this frame.
void SoftwareTextPainter::PaintPrepared(const DrawText& t, const DrawCommand& c, PixelImage& target,
                                        const ClipRect* clip) const {
  if (c.text < 0 || static_cast<size_t>(c.text) >= prepared_.size()) return;
  if (const Laid* laid = prepared_[static_cast<size_t>(c.text)]) PaintLaid(*laid, t, c, target, clip);
}

void SoftwareTextPainter::EndFrame() {
  ++frame_;
  prepared_.clear();  // the entries may be let go below
  for (auto it = cache_.begin(); it != cache_.end();) {
    // An entry last used in frame 10 goes when frame_ reaches 191, since 181 is the first
    // difference above 180.
    if (frame_ - it->second.lastUsed > 180)
      it = cache_.erase(it);
    else
      ++it;
  }
}

}  // namespace wl
