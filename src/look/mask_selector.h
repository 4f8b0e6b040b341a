#pragma once
// One icon of the mask screen: the catalogue number it stands for and the image that shows
// the item's picture. Its click chooses that item for the player.
#include <string>

#include "platform/core/component.h"

namespace wl {

class Image;

class MaskSelector : public Component {
 public:
  int maskID = 0;
  Image* maskImageHolder = nullptr;

  // The icon's click handler.
  void OnMaskSelection();
  void SetMaskDetails(int _maskID, const std::string& _maskImage);
};

}  // namespace wl
