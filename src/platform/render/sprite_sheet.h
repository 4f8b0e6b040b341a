#pragma once
// One texture holding every sprite (an atlas), so the renderer can draw the whole arena with
// a handful of draw calls. Sprites are found by id; the draw list refers to them by index.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/pixel_image.h"

namespace wl {

struct SpriteRegion {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  // pixels in the sheet
  int border = 0;                           // pixels kept unstretched at each edge when drawn sliced
  // A sprite drawn repeating over this one (the arena floor's tiles), fading out towards the
  // rim; -1 for none. patternTiles is how many tiles span this sprite's width.
  int pattern = -1;
  float patternTiles = 0.0f;
  // An untinted sprite drawn over this one on the same quad, with this one's alpha (the
  // eyes on a head that takes its snake's colour); -1 for none.
  int overlay = -1;
  // The same picture at half the size, filtered down (and that one's own, and so on); -1 for
  // none. A sprite drawn small is drawn from the smallest copy still as large as it is, so
  // its detail reads at every size instead of breaking up into the pixels that happen to be
  // picked.
  int smaller = -1;
};

class SpriteSheet {
 public:
  SpriteSheet() = default;
  explicit SpriteSheet(PixelImage pixels) : pixels_(std::move(pixels)) {}

  // Registers a region of the sheet's picture; returns its index. A second region of the
  // same name replaces the first's lookup.
  int Add(SpriteRegion region);
  // Index of the sprite with this id, or -1.
  int Find(std::string_view name) const;
  // The copy of sprite `index` to draw `pixels` across: the smallest still at least that big.
  int Fitting(int index, float pixels) const {
    while (index >= 0) {
      const int next = regions_[static_cast<size_t>(index)].smaller;
      if (next < 0 || static_cast<float>(regions_[static_cast<size_t>(next)].width) < pixels) break;
      index = next;
    }
    return index;
  }
  const SpriteRegion& region(int index) const { return regions_[static_cast<size_t>(index)]; }
  SpriteRegion& mutableRegion(int index) { return regions_[static_cast<size_t>(index)]; }
  int count() const { return static_cast<int>(regions_.size()); }
  const PixelImage& pixels() const { return pixels_; }
  PixelImage& mutablePixels() { return pixels_; }

 private:
  PixelImage pixels_;
  std::vector<SpriteRegion> regions_;
  std::unordered_map<std::string, int> byName_;
};

}  // namespace wl
