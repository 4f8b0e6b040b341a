#pragma once
// What a front end needs to get the game's pictures without knowing them: the game hands it
// a SheetPainter, and the front end calls it once with the emoji painter it can offer.
#include <functional>
#include <string_view>

#include "platform/render/pixel_image.h"
#include "platform/render/sprite_sheet.h"

namespace wl {

// Paints one colour emoji centred in a size x size picture; false when it cannot (no
// colour emoji font). An empty one means there is none to ask.
using EmojiPainter = std::function<bool(std::string_view utf8, int size, PixelImage& out)>;

// Paints the whole sprite sheet, with colour emoji where `emoji` can paint them.
using SheetPainter = std::function<SpriteSheet(const EmojiPainter& emoji)>;

}  // namespace wl
