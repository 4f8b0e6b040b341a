/*
 * Lays sprites out in rows, tallest first, and returns one sheet holding their pixels and a named
 * region for each sprite placed. Smaller copies are appended to the list first, so they are packed
 * like other sprites. Positions come next, then the pixels, once the height is known, then the
 * regions. Links between sprites are resolved last, by name, when the regions they point to are in
 * the sheet.
 */
#include "platform/art/atlas_packer.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "platform/core/log.h"

namespace wl::art {
namespace {

// Added on both sides, so a sprite 64 pixels wide takes 68 of its row.
constexpr int kGutter = 2;

struct Place {
  int x = 0, y = 0;
};

// Each pixel the average of the 2 x 2 it covers, colour weighted by alpha so a transparent
// rim does not darken the edge.
PixelImage Half(const PixelImage& img) {
  // An odd size rounds down, so the last column or row is dropped: 65 pixels become 32.
  PixelImage out(img.width() / 2, img.height() / 2);
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int k = 0; k < 4; ++k) {
        // The low bit of k picks the column and the high bit the row.
        const Rgba p = img.Get(2 * x + (k & 1), 2 * y + (k >> 1));
        r += p.r * p.a;
        g += p.g * p.a;
        b += p.b * p.a;
        a += p.a;
      }
      // Four fully transparent pixels have no colour to average, and a would be a zero divisor.
      if (a <= 0.0f) continue;
      // One opaque pixel of red 200 among three transparent ones keeps red 200 and gets alpha 64
      // (255 / 4, rounded).
      auto channel = [a](float v) { return static_cast<uint8_t>(std::min(255.0f, v / a + 0.5f)); };
      out.Set(x, y, {channel(r), channel(g), channel(b), static_cast<uint8_t>(a / 4.0f + 0.5f)});
    }
  }
  return out;
}

// Appends the smaller copies of every sprite that asks for them.
void AddSmallerCopies(std::vector<SpriteArt>& sprites) {
  // Taken before the loop appends, so the copies are not visited themselves.
  const size_t count = sprites.size();
  for (size_t i = 0; i < count; ++i) {
    if (!sprites[i].smallerCopies) continue;
    // Image and name are copied because push_back may move the vector's elements.
    PixelImage img = sprites[i].image;
    const std::string name = sprites[i].name;
    // Both sides must stay large enough: 100 x 40 gives one copy, 50 x 20, since the next would be
    // only 10 high.
    while (img.width() / 2 >= kSmallestCopy && img.height() / 2 >= kSmallestCopy) {
      img = Half(img);
      sprites.push_back({name + "@" + std::to_string(img.width()), img});
    }
  }
}

}  // namespace

SpriteSheet PackSprites(std::vector<SpriteArt> sprites, int sheetWidth) {
  AddSmallerCopies(sprites);
  std::vector<size_t> order(sprites.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Sorting indices leaves the sprites in place, so places[i] still belongs to sprites[i]; equal
  // heights keep their given order.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return sprites[a].image.height() > sprites[b].image.height(); });
  std::vector<Place> places(sprites.size());
  int x = 0, y = 0, rowHeight = 0;
  for (size_t i : order) {
    const PixelImage& img = sprites[i].image;
    int w = img.width() + 2 * kGutter, h = img.height() + 2 * kGutter;
    // The two loops below repeat this test, so the unset place of a skipped sprite is not used.
    if (w > sheetWidth) {
      Log::Error("Sprite " + sprites[i].name + " is wider than the sprite sheet; it is left out");
      continue;
    }
    if (x + w > sheetWidth) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    places[i] = {x + kGutter, y + kGutter};
    x += w;
    rowHeight = std::max(rowHeight, h);
  }
  int height = y + rowHeight;
  PixelImage sheetPixels(sheetWidth, std::max(height, 1));
  for (size_t i = 0; i < sprites.size(); ++i) {
    const PixelImage& img = sprites[i].image;
    if (img.width() + 2 * kGutter > sheetWidth || img.empty()) continue;
    Place p = places[i];
    // Runs past the image on each side; clamping makes column -2 read column 0.
    for (int gy = -kGutter; gy < img.height() + kGutter; ++gy) {
      for (int gx = -kGutter; gx < img.width() + kGutter; ++gx) {
        int sx = std::clamp(gx, 0, img.width() - 1), sy = std::clamp(gy, 0, img.height() - 1);
        sheetPixels.Set(p.x + gx, p.y + gy, img.Get(sx, sy));
      }
    }
  }
  SpriteSheet sheet(std::move(sheetPixels));
  for (size_t i = 0; i < sprites.size(); ++i) {
    const PixelImage& img = sprites[i].image;
    if (img.width() + 2 * kGutter > sheetWidth || img.empty()) continue;
    SpriteRegion r;
    r.name = sprites[i].name;
    r.x = places[i].x;
    r.y = places[i].y;
    r.width = img.width();
    r.height = img.height();
    r.border = sprites[i].border;
    r.patternTiles = sprites[i].patternTiles;
    sheet.Add(std::move(r));
  }
  // Patterns refer to sprites by id; resolve once all are in.
  for (size_t i = 0; i < sprites.size(); ++i) {
    int self = sheet.Find(sprites[i].name);
    if (self < 0) continue;
    if (!sprites[i].pattern.empty()) sheet.mutableRegion(self).pattern = sheet.Find(sprites[i].pattern);
    if (!sprites[i].overlay.empty()) sheet.mutableRegion(self).overlay = sheet.Find(sprites[i].overlay);
    if (sprites[i].smallerCopies) {
      // Link each copy to the next smaller one.
      int from = self;
      // Follows the same halving of the width as AddSmallerCopies and stops at the first missing
      // name, as when the height ran out first.
      for (int w = sprites[i].image.width() / 2; w >= kSmallestCopy; w /= 2) {
        const int copy = sheet.Find(sprites[i].name + "@" + std::to_string(w));
        if (copy < 0) break;
        sheet.mutableRegion(from).smaller = copy;
        from = copy;
      }
    }
  }
  return sheet;
}

}  // namespace wl::art
