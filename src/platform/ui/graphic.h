#pragma once
// Something a canvas draws in its RectTransform: the base of Image and Text. A graphic with
// raycastTarget catches pointer events (and keeps them from what lies beneath it).
#include "platform/core/component.h"
#include "platform/math/color.h"

namespace wl {

class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // Multiplies `color` when drawn; buttons and other controls set it to show their state, so
  // the colour the game sets stays its own.
  Color stateTint = Color::white();

  RectTransform* rectTransform() const;
  Color drawColor() const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
  }
};

}  // namespace wl
