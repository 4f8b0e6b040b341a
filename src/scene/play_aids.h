#pragma once
// What helps a player read a match, beyond the screens themselves: the cue that the arena's
// edge is steering the player's head back (a brighter rim and a short hint), the minimap, and
// the names under the heads of nearby snakes.
#include "platform/core/scene.h"
#include "scene/tuning.h"

namespace wl {

class EdgeCue;
class GameObject;
class Minimap;
class NameTags;

// The rim's lit pieces are world objects; the hint hangs on `hud`, so it shows only with the
// in-game screen.
EdgeCue* BuildEdgeCue(Scene& scene, const Tuning& tuning, GameObject* hud);

// In the top left corner under the points and the home button, clear of the scoreboard and
// of the steering and sprint controls at every window shape from 9:16 to 21:9.
Minimap* BuildMinimap(Scene& scene, GameObject* hud);

// On the in-game screen `hud`, kept off every control and panel of `matchCanvas` (call it
// once the match screens, the edge cue and the minimap are built).
NameTags* BuildNameTags(Scene& scene, const Tuning& tuning, GameObject* hud, GameObject* matchCanvas);

}  // namespace wl
