#pragma once
// Writes a picture as a PNG file with no library: a small deflate encoder (fixed codes,
// matches found through a hash chain) is plenty for screenshots of flat game art.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/pixel_image.h"

namespace wl {

// Returns false (after logging why) if the file cannot be written. withAlpha keeps the alpha
// channel; without it the picture is stored as RGB.
bool WritePng(const PixelImage& image, const std::string& path, bool withAlpha = false);
// The PNG file's bytes.
std::vector<uint8_t> EncodePng(const PixelImage& image, bool withAlpha = false);
// zlib stream (RFC 1950/1951) of `data`; exposed for the encoder's tests.
std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& data);

}  // namespace wl
