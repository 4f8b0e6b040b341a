/*
 * Looks the RectTransform up on each call, so no pointer is kept.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace wl {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace wl
