#pragma once
// The game's sprite sheet as the desktop paints it: the game's own painter, offered colour
// emoji when the system has an emoji font.
#include "platform/art/sheet_painter.h"
#include "platform/render/sprite_sheet.h"

namespace wl {

class FontLibrary;

// `fonts` must be open (it starts SDL_ttf) for emoji to be offered. Without a painter the
// sheet is empty and every sprite is left out (with a warning each).
SpriteSheet BuildDesktopArt(FontLibrary& fonts, const SheetPainter& paint);

}  // namespace wl
