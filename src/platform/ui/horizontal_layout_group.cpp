/*
 * Measures the row in a first pass over the children and places them in a second, since the left
 * end is known only once the whole width is.
 */
#include "platform/ui/horizontal_layout_group.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace wl {

void HorizontalLayoutGroup::Layout() {
  std::vector<RectTransform*> row;
  float width = 0.0f;
  for (Transform* child : transform()->children()) {
    GameObject* o = child->gameObject();
    RectTransform* rt = o->GetComponent<RectTransform>();
    if (rt == nullptr || !o->activeSelf() || o->destroyRequested()) continue;
    if (!row.empty()) width += spacing;
    width += rt->sizeDelta.x;
    row.push_back(rt);
  }
  // Widths 100 and 50 with spacing 10 give 160, so x starts at -80 and the centres land at -30 and
  // 55.
  float x = -width * 0.5f;
  for (RectTransform* rt : row) {
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {x + rt->sizeDelta.x * 0.5f, 0.0f};
    x += rt->sizeDelta.x + spacing;
  }
}

void HorizontalLayoutGroup::OnEnable() { Layout(); }

void HorizontalLayoutGroup::LateUpdate() { Layout(); }

}  // namespace wl
