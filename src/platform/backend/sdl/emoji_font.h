#pragma once
// Colour emoji from the system's emoji font (Debian's fonts-noto-color-emoji), painted into
// pictures for the mask catalogue. Without the font, Paint returns false and the masks are
// drawn instead.
#include <string_view>

#include "platform/render/pixel_image.h"

typedef struct _TTF_Font TTF_Font;

namespace wl {

class EmojiFont {
 public:
  EmojiFont() = default;
  ~EmojiFont();
  EmojiFont(const EmojiFont&) = delete;
  EmojiFont& operator=(const EmojiFont&) = delete;

  // SDL_ttf must be started (FontLibrary::Open does). False when there is no emoji font.
  bool Open();
  bool Paint(std::string_view utf8, int size, PixelImage& out);

 private:
  TTF_Font* font_ = nullptr;
};

}  // namespace wl
