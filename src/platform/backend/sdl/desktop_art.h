#pragma once
// The game's sprite sheet as the desktop paints it: the procedural art, with colour emoji
// masks when the system has an emoji font.
#include "platform/render/sprite_sheet.h"

namespace wl {

class FontLibrary;

// `fonts` must be open (it starts SDL_ttf) for emoji to be tried; otherwise masks are drawn.
SpriteSheet BuildDesktopArt(FontLibrary& fonts);

}  // namespace wl
