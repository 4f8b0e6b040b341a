#pragma once
// Shows one catalogue item on a snake's head: the plain eyes, a face mask, a smiley (tinted
// with the player's ring 1 colour) or a hat over the eyes.
#include "platform/core/component.h"

namespace wl {

class GameObject;
class SpriteRenderer;

class MaskScript : public Component {
 public:
  GameObject* Eyes = nullptr;
  GameObject* Mask = nullptr;  // carries the mask's sprite renderer
  GameObject* Hat = nullptr;   // carries the hat's sprite renderer
  GameObject* head = nullptr;
  GameObject* smiley = nullptr;  // carries the tinted smiley element
  SpriteRenderer* smileyRenderer = nullptr;
  bool isPlayer = false;

  void SetMask(int maskNo);
};

}  // namespace wl
