#pragma once
// Draws a sprite (by id, as SpriteRenderer does) stretched over its rect, tinted by color.
// An empty sprite id draws a plain rectangle. Sliced keeps the sprite's corners unstretched
// (panels and buttons with rounded corners); preserveAspect fits the sprite inside the rect.
#include <string>

#include "platform/ui/graphic.h"

namespace wl {

enum class ImageType { Simple, Sliced };

class Image : public Graphic {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  // For Sliced: how many canvas units the sprite's border pixels take up.
  float pixelsPerUnitMultiplier = 1.0f;
};

}  // namespace wl
