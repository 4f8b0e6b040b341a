#pragma once
// The mask catalogue's 73 pictures, "mask_0".."mask_72": 0..63 masks (colour emoji faces
// when an emoji font is there, else drawn faces) in three runs for the mask screen's
// categories, animals 0..16, heroes 17..40 and characters 41..63; 64..70 smileys (white
// faces with dark features, tinted by the wearer's colour) and 71, 72 hats (drawn in the
// lower part of the picture, so they sit behind the eyes of the head they are worn on).
#include <vector>

#include "platform/art/atlas_packer.h"
#include "scene/art/game_art.h"

namespace wl::art {

inline constexpr int kMaskCount = 73;
inline constexpr int kFirstHero = 17;
inline constexpr int kFirstCharacter = 41;
inline constexpr int kFirstSmiley = 64;
inline constexpr int kLastSmiley = 70;

std::vector<SpriteArt> MakeMaskArt(const EmojiPainter& emoji, int size);

// The drawn stand-ins, exposed so they can be looked at (and tested) without a font.
PixelImage DrawnMask(int index, int size);
PixelImage Smiley(int index, int size);
PixelImage Hat(int index, int size);

}  // namespace wl::art
