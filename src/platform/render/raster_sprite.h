#pragma once
// One sprite as the SoftwareRasterizer reads it: its texels copied out of the sheet into rows
// of their own, and two discs about its centre that let a row skip work.
//
// The copy is there for the cache: turned quads walk the texture across rows, and rows of
// the 2048-texel sheet lie 8 KiB apart, which lands them all in the same few cache sets; a
// sprite in rows of its own stays together.
//
// Around the copy runs a border of clear texels, kPad wide, so that a row may be widened to
// whole groups of four pixels: the extra pixels sample the border, or clear texels outside
// the visible disc, and are left as they are.
//
// The discs are there because most of the arena's sprites are round: every visible texel
// (alpha > 0) lies inside `visibleRadius` of the centre, and every texel within
// `opaqueRadius` is opaque (alpha 255), so a pixel whose sample point lies outside the first
// disc is surely transparent and one inside the second surely opaque. Both keep a margin
// for the single precision the rows' chords are worked out in (SampleDisc).
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/render/pixel_image.h"
#include "platform/render/sprite_sheet.h"

namespace wl {

struct RasterSprite {
  static constexpr float kNoLimit = std::numeric_limits<float>::infinity();
  static constexpr int kPad = 16;

  // The region's texels; the sheet's own picture is left as it is.
  static RasterSprite From(const PixelImage& sheet, const SpriteRegion& region);

  // RGBA bytes as one little-endian word (red lowest), stride() to a row, the border
  // included: sheet texel (x, y) is texels[(y − top + kPad)·stride() + x − left + kPad].
  std::vector<uint32_t> texels;
  // The same texels as (grey, alpha) byte pairs (TexelRun::greys) when every visible one is
  // grey; empty otherwise.
  std::vector<uint16_t> greys;
  int stride() const { return width + 2 * kPad; }
  int left = 0, top = 0, width = 0, height = 0;  // where the region lies in the sheet
  float centerX = 0, centerY = 0;                // in sheet texels
  float visibleRadius = -1.0f;                   // < 0: no visible texel at all
  float opaqueRadius = 0.0f;                     // kNoLimit: every texel is opaque
};

}  // namespace wl
