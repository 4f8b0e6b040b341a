#pragma once
// The look screens' pictures:
//   "color_palette" — the colour screen's palette: hue across, lightness down (light at the
//   top, full colour in the middle, dark at the bottom), over a strip of greys from white to
//   black along the bottom. The game reads the same picture to know the colour under a
//   press, so the painting is exposed here too.
//   "toggle_on", "toggle_off" — a ring's on/off switch, in their own colours.
//   "icon_palette", "icon_mask", "icon_nomask" — white, to be tinted.
#include <vector>

#include "platform/art/atlas_packer.h"

namespace wl::art {

inline constexpr int kPaletteWidth = 512;
inline constexpr int kPaletteHeight = 256;
// The grey strip's share of the palette's height.
inline constexpr float kPaletteGreyShare = 0.16f;

PixelImage ColorPalettePicture(int width = kPaletteWidth, int height = kPaletteHeight);

std::vector<SpriteArt> MakeLookArt();

}  // namespace wl::art
