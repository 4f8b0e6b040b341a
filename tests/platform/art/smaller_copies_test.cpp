/*
 * Packs two identical 128-pixel pictures into one sheet, one of them asking for smaller copies,
 * and checks which copy is picked for a given drawn size. Copies halve from 128 down to 16, and
 * Fitting returns the smallest that is no smaller than the size asked for. The last checks read
 * the pixels of a copy, to see that it was filtered and not just thinned out.
 */
#include <gtest/gtest.h>

#include "platform/art/atlas_packer.h"

namespace wl {
namespace {

// Single pixels alternate between solid white and fully clear, so each block of two by two holds
// two of each.
PixelImage Checker(int size) {
  PixelImage img(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) img.Set(x, y, (x + y) % 2 == 0 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 0});
  }
  return img;
}

TEST(SmallerCopiesTest, ASpriteDrawnSmallIsDrawnFromTheSmallestCopyStillAsLargeAsIt) {
  std::vector<art::SpriteArt> sprites;
  sprites.push_back({"face", Checker(128)});
  sprites.back().smallerCopies = true;
  sprites.push_back({"plain", Checker(128)});
  SpriteSheet sheet = art::PackSprites(std::move(sprites), 512);
  const int face = sheet.Find("face");
  ASSERT_GE(face, 0);
  const struct {
    float pixels;
    int width;
  } cases[] = {{300, 128}, {128, 128}, {100, 128}, {64, 64}, {40, 64}, {27, 32}, {17, 32}, {16, 16}, {3, 16}};
  for (const auto& c : cases) {
    EXPECT_EQ(sheet.region(sheet.Fitting(face, c.pixels)).width, c.width) << c.pixels << " pixels";
  }
  const int plain = sheet.Find("plain");
  EXPECT_EQ(sheet.Fitting(plain, 10), plain) << "only sprites that ask for copies get them";
  // A copy is the picture filtered down: a fine checker becomes an even half-seen white.
  const SpriteRegion& half = sheet.region(sheet.Find("face@64"));
  const Rgba p = sheet.pixels().Get(half.x + 10, half.y + 10);
  // Half the pixels are solid, so alpha averages to about 128. Red stays at 255 because the clear
  // pixels, though black, add no colour; a plain average would have darkened it.
  EXPECT_EQ(p.r, 255);
  EXPECT_NEAR(p.a, 128, 1);
}

}  // namespace
}  // namespace wl
