#include "platform/art/atlas_packer.h"

#include <algorithm>
#include <numeric>

#include "platform/core/log.h"

namespace wl::art {
namespace {

constexpr int kGutter = 2;

struct Place {
  int x = 0, y = 0;
};

}  // namespace

SpriteSheet PackSprites(std::vector<SpriteArt> sprites, int sheetWidth) {
  std::vector<size_t> order(sprites.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return sprites[a].image.height() > sprites[b].image.height(); });
  std::vector<Place> places(sprites.size());
  int x = 0, y = 0, rowHeight = 0;
  for (size_t i : order) {
    const PixelImage& img = sprites[i].image;
    int w = img.width() + 2 * kGutter, h = img.height() + 2 * kGutter;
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
  }
  return sheet;
}

}  // namespace wl::art
