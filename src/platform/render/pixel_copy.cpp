/*
 * Limits the copy to the source's size, then goes row by row, because source rows are packed while
 * destination rows start dstPitch bytes apart. RGBA rows are copied whole; BGRA rows are converted
 * a pixel at a time.
 */
#include "platform/render/pixel_copy.h"

#include <algorithm>
#include <cstring>

namespace wl {

void CopyPixels(const PixelImage& src, uint8_t* dst, int dstPitch, int width, int height, PixelOrder order) {
  width = std::min(width, src.width());
  height = std::min(height, src.height());
  if (width <= 0 || height <= 0) return;
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    const uint8_t* from = src.data() + static_cast<size_t>(y) * static_cast<size_t>(src.width()) * 4;
    uint8_t* to = dst + static_cast<size_t>(y) * static_cast<size_t>(dstPitch);
    if (order == PixelOrder::kRgba) {
      std::memcpy(to, from, rowBytes);
      continue;
    }
    // Word by word, which the compiler turns into wide shuffles.
    for (int x = 0; x < width; ++x) {
      uint32_t p;
      std::memcpy(&p, from + x * 4, 4);
      // On a little-endian machine red is the low byte: 0xAABBGGRR becomes 0xAARRGGBB, with alpha
      // and green left in place.
      p = (p & 0xFF00FF00u) | ((p & 0x000000FFu) << 16) | ((p >> 16) & 0x000000FFu);
      std::memcpy(to + x * 4, &p, 4);
    }
  }
}

}  // namespace wl
