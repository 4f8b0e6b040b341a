/*
 * Calls the given painter once, lending it an emoji font that lives only for that call.
 */
#include "platform/backend/sdl/desktop_art.h"

#include <SDL_ttf.h>

#include "platform/backend/sdl/emoji_font.h"
#include "platform/backend/sdl/font_library.h"
#include "platform/core/log.h"

namespace wl {

SpriteSheet BuildDesktopArt(FontLibrary&, const SheetPainter& paint) {
  if (!paint) {
    Log::Warning("No art was given to the front end: nothing but texts will show");
    return SpriteSheet();
  }
  EmojiFont emoji;
  EmojiPainter painter;
  if (TTF_WasInit() && emoji.Open()) {
    // Refers to the local font, so it must not be kept after paint returns. Without a font the
    // painter stays empty.
    painter = [&emoji](std::string_view utf8, int size, PixelImage& out) { return emoji.Paint(utf8, size, out); };
  }
  return paint(painter);
}

}  // namespace wl
