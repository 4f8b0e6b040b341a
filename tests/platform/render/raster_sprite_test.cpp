// RasterSprite's copy of a sprite: the texels and, for sprites in greys, the same texels as
// (grey, alpha) pairs that the wide loop reads instead.
#include "platform/render/raster_sprite.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace wl {
namespace {

struct GreyCase {
  const char* name;
  Rgba odd;    // the texel painted at (5, 4)
  bool greys;  // whether the copy comes with grey pairs
};

TEST(RasterSpriteTest, KeepsGreyPairsExactlyWhenEveryVisibleTexelIsGrey) {
  const GreyCase cases[] = {
      {"all grey", {90, 90, 90, 200}, true},
      {"a clear texel of any colour", {10, 200, 30, 0}, true},
      {"a faint coloured texel", {90, 91, 90, 1}, false},
      {"an opaque coloured texel", {0, 0, 255, 255}, false},
  };
  for (const GreyCase& c : cases) {
    // Greys of every level and alpha in a region away from the sheet's corner, so that a
    // slip between sheet and copy coordinates shows.
    PixelImage sheet(20, 16);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 20; ++x) {
        const auto v = static_cast<uint8_t>(x * 13 + y * 7), a = static_cast<uint8_t>((x * 31 + y * 17) % 256);
        sheet.Set(x, y, {v, v, v, a});
      }
    }
    sheet.Set(5, 4, c.odd);
    const SpriteRegion region{"s", 3, 2, 12, 9};
    const RasterSprite sprite = RasterSprite::From(sheet, region);
    ASSERT_EQ(!sprite.greys.empty(), c.greys) << c.name;
    if (!c.greys) continue;
    // One pair to spare at the end: the wide loop reads two pairs at a time.
    ASSERT_EQ(sprite.greys.size(), sprite.texels.size() + 1) << c.name;
    for (size_t i = 0; i < sprite.texels.size(); ++i) {
      const uint32_t t = sprite.texels[i], pair = sprite.greys[i];
      const uint32_t alpha = t >> 24;
      EXPECT_EQ(pair >> 8, alpha) << c.name << ", texel " << i;
      if (alpha > 0) { EXPECT_EQ((pair & 0xFFu) * 0x010101u, t & 0xFFFFFFu) << c.name << ", texel " << i; }
    }
    const Rgba first = sheet.Get(region.x, region.y);
    EXPECT_EQ(sprite.greys[static_cast<size_t>(RasterSprite::kPad * sprite.stride() + RasterSprite::kPad)],
              first.a == 0 ? 0 : first.r | first.a << 8)
        << c.name;
  }
}

}  // namespace
}  // namespace wl
