#pragma once
// Packs separately painted sprites into one SpriteSheet: rows of sprites sorted by height,
// each with its edge pixels repeated into a small gutter so filtering at a sprite's rim never
// picks up its neighbour.
#include <string>
#include <utility>
#include <vector>

#include "platform/render/pixel_image.h"
#include "platform/render/sprite_sheet.h"

namespace wl::art {

struct SpriteArt {
  SpriteArt(std::string n, PixelImage img, int sliceBorder = 0)
      : name(std::move(n)), image(std::move(img)), border(sliceBorder) {}

  std::string name;
  PixelImage image;
  int border = 0;       // for sliced drawing
  std::string pattern;  // id of a sprite repeated over this one
  float patternTiles = 0.0f;
  std::string overlay;  // id of an untinted sprite drawn over this one
  // Also pack copies at half, a quarter... of the size, down to kSmallestCopy pixels, for
  // drawing it small (SpriteRegion::smaller): masks and faces seen at the arena's zoom.
  bool smallerCopies = false;
};

inline constexpr int kSmallestCopy = 16;

// sheetWidth is fixed; the height grows to what the sprites need. The copies of a sprite made
// smaller are named after it ("mask_3@64").
SpriteSheet PackSprites(std::vector<SpriteArt> sprites, int sheetWidth = 2048);

}  // namespace wl::art
