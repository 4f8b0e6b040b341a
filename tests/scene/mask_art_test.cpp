#include "scene/art/mask_art.h"

#include <gtest/gtest.h>

#include <string>

namespace wl {
namespace {

// Without a colour emoji font every catalogue item is still a picture of its own.
TEST(MaskArtTest, WithoutAnEmojiFontEveryItemIsDrawn) {
  const std::vector<art::SpriteArt> masks = art::MakeMaskArt({}, 32);
  ASSERT_EQ(masks.size(), static_cast<size_t>(art::kMaskCount));
  for (size_t i = 0; i < masks.size(); ++i) {
    EXPECT_EQ(masks[i].name, "mask_" + std::to_string(i));
    EXPECT_EQ(masks[i].image.width(), 32);
    EXPECT_TRUE(masks[i].smallerCopies) << "drawn small on the arena's heads";
    int opaque = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) opaque += masks[i].image.Get(x, y).a > 200 ? 1 : 0;
    }
    EXPECT_GT(opaque, 32 * 32 / 8) << "mask " << i;
  }
  EXPECT_NE(masks[20].image.Get(16, 16), masks[5].image.Get(16, 16)) << "a hero is not drawn as an animal";
}

}  // namespace
}  // namespace wl
