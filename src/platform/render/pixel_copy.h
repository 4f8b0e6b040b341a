#pragma once
// Copies a picture into a window's pixel memory, in the byte order the window keeps.
#include <cstdint>

#include "platform/render/pixel_image.h"

namespace wl {

enum class PixelOrder { kRgba, kBgra };

// Copies the top-left width x height of `src` (kept within it) to `dst`, `dstPitch` bytes a
// row; with kBgra each pixel's red and blue trade places.
void CopyPixels(const PixelImage& src, uint8_t* dst, int dstPitch, int width, int height, PixelOrder order);

}  // namespace wl
