/*
 * Hands an icon's catalogue number to the mask screen when clicked; with no screen registered, the
 * click does nothing.
 */
#include "look/mask_selector.h"

#include "look/mask_gui_script.h"
#include "platform/ui/image.h"

namespace wl {

void MaskSelector::OnMaskSelection() {
  if (MaskGUIScript::_instance != nullptr) MaskGUIScript::_instance->OnSelectClick(maskID);
}

void MaskSelector::SetMaskDetails(int _maskID, const std::string& _maskImage) {
  maskID = _maskID;
  if (maskImageHolder != nullptr) maskImageHolder->sprite = _maskImage;
}

}  // namespace wl
