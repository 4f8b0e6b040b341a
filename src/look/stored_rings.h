#pragma once
// The ring colours the player chose on the colour screen, read as the look board reads them
// at its start: ring 1 colours all three; once ring 2 is unlocked its colour takes the second
// ring and the third repeats ring 1; once ring 3 is unlocked its colour takes the third.
// Something that needs the look before the board has started (joining a server from the
// command line) reads it here.
#include <array>

#include "platform/math/color.h"

namespace wl {

// `unchosen` for every ring when no colour was ever stored.
std::array<Color, 3> StoredRingColours(Color unchosen);

}  // namespace wl
