#pragma once
// Draws one sprite at its object's position, sized by the object's scale. What the sprite
// looks like is the renderer backend's business; the game only names it.
//
// Seen from the camera, the sprite's top points along the object's forward axis; its width
// is size times the lossy scale's x, its height size times the lossy scale's z (the ground
// plane's axes), so a snake's head turns its eyes with its heading.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace wl {

class SpriteRenderer : public Component {
 public:
  SpriteRenderer();

  std::string sprite;  // id of a sprite the backend knows ("" draws nothing)
  Color color = Color::white();
  int sortingOrder = 0;  // higher draws on top
  float size = 1.0f;     // world units across at scale 1

  // Ties of sortingOrder draw in creation order, older first.
  uint64_t creationOrder() const { return order_; }

  void OnEnable() override;
  void OnDisable() override;

  // Renderers that are enabled on active objects, in no particular order.
  static const std::vector<SpriteRenderer*>& Enabled();

 private:
  uint64_t order_;
  int listIndex_ = -1;
};

}  // namespace wl
