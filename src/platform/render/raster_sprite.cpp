#include "platform/render/raster_sprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wl {
namespace {

// The discs' margin, in texels: the chords of a row are found in single precision, good to
// a small fraction of a texel, so a whole one is far more than enough.
constexpr float kSampleSlack = 1.0f;

}  // namespace

RasterSprite RasterSprite::From(const PixelImage& sheet, const SpriteRegion& region) {
  RasterSprite s;
  s.left = std::clamp(region.x, 0, sheet.width());
  s.top = std::clamp(region.y, 0, sheet.height());
  s.width = std::clamp(region.width, 0, sheet.width() - s.left);
  s.height = std::clamp(region.height, 0, sheet.height() - s.top);
  s.centerX = static_cast<float>(s.left) + static_cast<float>(s.width) * 0.5f;
  s.centerY = static_cast<float>(s.top) + static_cast<float>(s.height) * 0.5f;
  const size_t stride = static_cast<size_t>(s.stride());
  s.texels.assign(stride * static_cast<size_t>(s.height + 2 * kPad), 0);
  const auto* src = reinterpret_cast<const uint32_t*>(sheet.data());
  for (int y = 0; y < s.height; ++y) {
    std::memcpy(&s.texels[static_cast<size_t>(y + kPad) * stride + kPad],
                src + static_cast<size_t>(s.top + y) * static_cast<size_t>(sheet.width()) + static_cast<size_t>(s.left),
                static_cast<size_t>(s.width) * sizeof(uint32_t));
  }
  auto texel = [&](int x, int y) {
    return s.texels[static_cast<size_t>(y + kPad) * stride + static_cast<size_t>(x + kPad)];
  };

  // A texel is the unit square [x, x+1) x [y, y+1). A point inside a visible texel is no
  // farther from the centre than that texel's farthest corner; a point nearer the centre
  // than every non-opaque texel's nearest point lies in an opaque texel.
  // Squared distances while looking, as a 1024-texel floor has a million texels to look at.
  float farthest = -1.0f, nearestClear = RasterSprite::kNoLimit;
  for (int y = 0; y < s.height; ++y) {
    float dy0 = static_cast<float>(s.top + y) - s.centerY, dy1 = dy0 + 1.0f;
    float farY = std::max(std::fabs(dy0), std::fabs(dy1));
    float nearY = dy0 <= 0.0f && dy1 >= 0.0f ? 0.0f : std::min(std::fabs(dy0), std::fabs(dy1));
    for (int x = 0; x < s.width; ++x) {
      uint32_t alpha = texel(x, y) >> 24;
      float dx0 = static_cast<float>(s.left + x) - s.centerX, dx1 = dx0 + 1.0f;
      if (alpha > 0) {
        float farX = std::max(std::fabs(dx0), std::fabs(dx1));
        farthest = std::max(farthest, farX * farX + farY * farY);
      }
      if (alpha < 255) {
        float nearX = dx0 <= 0.0f && dx1 >= 0.0f ? 0.0f : std::min(std::fabs(dx0), std::fabs(dx1));
        nearestClear = std::min(nearestClear, nearX * nearX + nearY * nearY);
      }
    }
  }
  // Clear texels show nothing whatever their colour, so they count as grey (and become 0).
  const bool grey = std::all_of(s.texels.begin(), s.texels.end(), [](uint32_t t) {
    return t < 0x01000000u || ((t & 0xFFu) == ((t >> 8) & 0xFFu) && (t & 0xFFu) == ((t >> 16) & 0xFFu));
  });
  if (grey) {
    s.greys.reserve(s.texels.size() + 1);
    for (uint32_t t : s.texels)
      s.greys.push_back(t < 0x01000000u ? 0 : static_cast<uint16_t>((t & 0xFFu) | ((t >> 16) & 0xFF00u)));
    s.greys.push_back(0);  // the wide loop reads four bytes for each pair
  }
  s.visibleRadius = farthest < 0.0f ? -1.0f : std::sqrt(farthest) + kSampleSlack;
  s.opaqueRadius = nearestClear == RasterSprite::kNoLimit ? RasterSprite::kNoLimit
                                                          : std::max(0.0f, std::sqrt(nearestClear) - kSampleSlack);
  return s;
}

}  // namespace wl
