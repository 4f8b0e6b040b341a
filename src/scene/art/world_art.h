#pragma once
// The arena's pictures: snake parts, food, crown, ground, shadow, steering arrow.
#include <vector>

#include "platform/art/atlas_packer.h"

namespace wl::art {

// The pellet's bright core spans this fraction of its picture; the rest is its soft glow.
// The pellet's collider matches the core, not the glow.
inline constexpr float kPelletCoreFraction = 0.28f;

std::vector<SpriteArt> MakeWorldArt();

}  // namespace wl::art
