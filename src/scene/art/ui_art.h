#pragma once
// The interface's pictures, all white or grey so an Image's colour tints them:
//   "ui_panel" (rounded rectangle, draw Sliced), "ui_button" (rounded, with a light top
//   edge, Sliced), "ui_pill" (fully round ends, Sliced), "ui_shadow" (soft drop shadow,
//   Sliced), "ui_circle", "ui_ring", "ui_ring_thin", "ui_white", "joystick_base", "joystick_knob",
//   icons "icon_play", "icon_home", "icon_settings", "icon_back", "icon_replay",
//   "icon_trophy", "icon_close", "icon_sound_on", "icon_sound_off", "icon_left",
//   "icon_right", "icon_star", "icon_bolt", "icon_video", "icon_share", "icon_check",
//   "icon_person", "icon_crown".
#include <vector>

#include "platform/art/atlas_packer.h"

namespace wl::art {

std::vector<SpriteArt> MakeUiArt();

}  // namespace wl::art
