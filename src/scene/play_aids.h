#pragma once
// What helps a player read a match, beyond the screens themselves: the cue that the arena's
// edge is steering the player's head back (a brighter rim and a short hint).
#include "platform/core/scene.h"
#include "scene/tuning.h"

namespace wl {

class EdgeCue;
class GameObject;

// The rim's lit pieces are world objects; the hint hangs on `hud`, so it shows only with the
// in-game screen.
EdgeCue* BuildEdgeCue(Scene& scene, const Tuning& tuning, GameObject* hud);

}  // namespace wl
