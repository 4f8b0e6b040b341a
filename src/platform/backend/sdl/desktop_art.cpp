#include "platform/backend/sdl/desktop_art.h"

#include <SDL_ttf.h>

#include "platform/art/game_art.h"
#include "platform/backend/sdl/emoji_font.h"
#include "platform/backend/sdl/font_library.h"

namespace wl {

SpriteSheet BuildDesktopArt(FontLibrary&) {
  ArtOptions options;
  EmojiFont emoji;
  if (TTF_WasInit() && emoji.Open()) {
    options.emoji = [&emoji](std::string_view utf8, int size, PixelImage& out) { return emoji.Paint(utf8, size, out); };
  }
  return BuildGameArt(options);
}

}  // namespace wl
