#pragma once
// The keeper of the player's look. For now only what the snakes and the scene need: the three
// ring colours (every smiley wears ring 1's) and the colour template the player's snake is
// drawn with.
#include "platform/core/behaviour.h"
#include "platform/math/color.h"

namespace wl {

class ColorTemplate;

class LooknFeelDisplay : public Behaviour {
 public:
  static LooknFeelDisplay* _instance;
  Color color1 = Color::white();
  Color color2 = Color::white();
  Color color3 = Color::white();
  ColorTemplate* selectedColorTemplate = nullptr;  // holds at least three colours

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace wl
