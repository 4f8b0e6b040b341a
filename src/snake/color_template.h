#pragma once
// An ordered list of colours worn along a snake: the head wears entry 0 and body piece i
// wears entry (i mod length).
#include <vector>

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace wl {

class ColorTemplate : public Component {
 public:
  std::vector<Color> colors;
};

}  // namespace wl
