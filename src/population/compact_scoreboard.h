#pragma once
// The scoreboard made short on a tall screen: where the board's canvas is narrower than
// `narrowAspect` (width / height), only the first `compactRows` rows show, the panel shrinks
// to them and the player's own row moves up under it, so a phone held upright keeps most of
// the arena in view. The rows below stay filled (the ranking is the population's); they are
// only not drawn, and the player counts as off the board while in one of them (the
// highlight's own row then gives the place). It lays itself out after every frame's updates.
#include <vector>

#include "platform/core/behaviour.h"

namespace wl {

class GameObject;
class RectTransform;

class CompactScoreboard : public Behaviour {
 public:
  float narrowAspect = 0.8f;
  int compactRows = 3;
  RectTransform* panel = nullptr;                           // the board's panel, anchored at its top
  RectTransform* shadow = nullptr;                          // the panel's shadow, centred under it (optional)
  float shadowSpread = 26.0f, shadowDrop = 8.0f;            // how far it reaches past the panel, and lies below
  RectTransform* ownRow = nullptr;                          // the player's own row, anchored at its top (optional)
  std::vector<std::vector<GameObject*>> rows;               // each row's labels and icons, top row first
  float header = 64.0f, rowHeight = 44.0f, footer = 18.0f;  // the panel's height in parts
  float ownGap = 14.0f;                                     // between the panel and the own row

  bool compact() const { return compact_; }

  void OnEnable() override { Lay(); }
  void LateUpdate() override { Lay(); }

 private:
  void Lay();
  bool compact_ = false;
};

}  // namespace wl
