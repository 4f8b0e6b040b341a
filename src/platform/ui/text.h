#pragma once
// A text label: UTF-8 text drawn in the system font inside its rect, wrapped at the rect's
// width, placed by alignment. fontSize is in canvas units. Labels catch no pointer events
// unless raycastTarget is set.
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace wl {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  int fontSize = 36;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool wrap = true;
  // A soft dark outline under the glyphs, for labels drawn over the busy arena.
  bool shadow = false;
};

}  // namespace wl
