#pragma once
// Draws one sprite at its object's position, sized by the object's scale. What the sprite
// looks like is the renderer backend's business; the game only names it.
#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace wl {

class SpriteRenderer : public Component {
 public:
  std::string sprite;  // id of a sprite the backend knows ("" draws nothing)
  Color color = Color::white();
  int sortingOrder = 0;  // higher draws on top
  float size = 1.0f;     // world units across at scale 1
};

}  // namespace wl
