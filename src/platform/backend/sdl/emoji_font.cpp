/*
 * Turns an emoji into a square RGBA picture. Open finds and loads a colour font, and Paint renders
 * the text at that font's one bitmap size, then shrinks the result by averaging. The pixels go
 * from an SDL_ttf surface, through one with a known byte order, into the caller's PixelImage.
 * Paint returns false until Open has succeeded.
 */
#include "platform/backend/sdl/emoji_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/backend/sdl/font_library.h"
#include "platform/core/log.h"

namespace wl {
namespace {

constexpr const char* kEmojiFonts[] = {"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
                                       "/usr/share/fonts/noto/NotoColorEmoji.ttf",
                                       "/usr/share/fonts/google-noto-emoji/NotoColorEmoji.ttf",
                                       "/usr/share/fonts/TTF/NotoColorEmoji.ttf", nullptr};

// The colour emoji font holds bitmaps of one size only.
constexpr int kBitmapSize = 109;

}  // namespace

EmojiFont::~EmojiFont() {
  if (font_) TTF_CloseFont(font_);
}

bool EmojiFont::Open() {
  std::string path = FontLibrary::FindFont(kEmojiFonts, "Noto Color Emoji");
  // fc-match names its closest font even when no emoji font is installed, so a path counts only if
  // it contains "moji", which fits both "Emoji" and "emoji".
  if (path.empty() || path.find("moji") == std::string::npos) {
    Log::Info("Masks: no colour emoji font found (Debian package fonts-noto-color-emoji)");
    return false;
  }
  font_ = TTF_OpenFont(path.c_str(), kBitmapSize);
  if (!font_) {
    Log::Warning(std::string("Masks: cannot open the emoji font ") + path + ": " + TTF_GetError());
    return false;
  }
  Log::Info("Masks: colour emoji from " + path);
  return true;
}

// A failure before the Resize leaves `out` as it was. A glyph with nothing visible also returns
// false, but by then `out` has been resized.
bool EmojiFont::Paint(std::string_view utf8, int size, PixelImage& out) {
  if (!font_ || size <= 0) return false;
  std::string text(utf8);
  SDL_Surface* glyph = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyph) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(glyph);
  if (!rgba) return false;
  // Box-filter the glyph down into a square picture, centred.
  int gw = rgba->w, gh = rgba->h;
  // The longer side fills the picture and the shorter one is centred: a 128x64 glyph at size 32
  // gives scale 0.25, 32x16 pixels and offsets 0 and 8.
  float scale = static_cast<float>(size) / static_cast<float>(std::max(gw, gh));
  out.Resize(size, size);
  int ox = static_cast<int>((size - gw * scale) * 0.5f), oy = static_cast<int>((size - gh * scale) * 0.5f);
  const auto* px = static_cast<const uint8_t*>(rgba->pixels);
  bool any = false;
  for (int y = 0; y < static_cast<int>(gh * scale); ++y) {
    for (int x = 0; x < static_cast<int>(gw * scale); ++x) {
      // At scale 0.25, x = 3 averages source columns 12 to 15. The max keeps at least one column
      // when the glyph is enlarged.
      int x0 = static_cast<int>(x / scale), x1 = std::max(x0 + 1, static_cast<int>((x + 1) / scale));
      int y0 = static_cast<int>(y / scale), y1 = std::max(y0 + 1, static_cast<int>((y + 1) / scale));
      float r = 0, g = 0, b = 0, a = 0;
      int n = 0;
      for (int sy = y0; sy < std::min(y1, gh); ++sy) {
        for (int sx = x0; sx < std::min(x1, gw); ++sx) {
          const uint8_t* p = px + sy * rgba->pitch + sx * 4;
          // Colours are weighted by alpha so that transparent pixels do not tint the edges;
          // dividing by `a` below undoes the weight. An opaque red of 200 beside a clear pixel
          // gives red 200 with alpha 127.
          float pa = p[3] / 255.0f;
          r += p[0] * pa;
          g += p[1] * pa;
          b += p[2] * pa;
          a += pa;
          ++n;
        }
      }
      if (n == 0 || a <= 0.0f) continue;
      any = true;
      out.Set(ox + x, oy + y,
              Rgba{static_cast<uint8_t>(r / a), static_cast<uint8_t>(g / a), static_cast<uint8_t>(b / a),
                   static_cast<uint8_t>(std::min(255.0f, a / n * 255.0f))});
    }
  }
  SDL_FreeSurface(rgba);
  return any;
}

}  // namespace wl
