/*
 * Chooses how many rows show from the board's aspect, then derives the panel's height from that
 * count and places the shadow and the own row from that height.
 */
#include "population/compact_scoreboard.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace wl {

void CompactScoreboard::Lay() {
  const RectTransform* board = panel != nullptr ? panel->parentRect() : nullptr;
  if (board == nullptr) return;
  const Vector2 size = board->rect().size();
  // A board without height counts as not compact, which also avoids dividing by zero.
  compact_ = size.y > 0.0f && size.x / size.y < narrowAspect;
  const int shown = compact_ ? compactRows : static_cast<int>(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const bool show = static_cast<int>(i) < shown;
    for (GameObject* part : rows[i]) {
      if (part != nullptr && part->activeSelf() != show) part->SetActive(show);
    }
  }
  // With the default sizes, three rows give 64 + 3 * 44 + 18 = 214.
  const float height = header + static_cast<float>(shown) * rowHeight + footer;
  panel->sizeDelta.y = height;
  if (shadow != nullptr) {
    shadow->sizeDelta.y = height + 2.0f * shadowSpread;
    // The shadow hangs by its centre, hence half the height below the panel's top.
    shadow->anchoredPosition.y = panel->anchoredPosition.y - 0.5f * height - shadowDrop;
  }
  if (ownRow != nullptr) ownRow->anchoredPosition.y = panel->anchoredPosition.y - height - ownGap;
}

}  // namespace wl
