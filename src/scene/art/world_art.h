#pragma once
// The arena's pictures: snake parts, food, crown, ground, shadow, steering arrow.
#include <vector>

#include "platform/art/atlas_packer.h"

namespace wl::art {

std::vector<SpriteArt> MakeWorldArt();

}  // namespace wl::art
