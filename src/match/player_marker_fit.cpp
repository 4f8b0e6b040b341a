/*
 * Each frame picks the tag's side of the head, then shifts it sideways to stay on screen.
 */
#include "match/player_marker_fit.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace wl {

void PlayerMarkerFit::LateUpdate() {
  if (marker == nullptr || tag == nullptr) return;
  const RectTransform* screen = marker->parentRect();
  if (screen == nullptr) return;
  const Vector2 size = screen->rect().size();
  const Vector2 at = marker->anchoredPosition;  // from the screen's bottom left: its anchor
  const Vector2 pill = tag->sizeDelta;
  // With the default lift and margin, a 40-high pill and a head at 510 need 610; on a 600-high
  // screen the tag drops to y = -92.
  const bool below = at.y + tagLift + pill.y + margin > size.y;
  if (arrow != nullptr && arrow->activeSelf() == below) arrow->SetActive(!below);
  const float y = below ? -tagLift - pill.y : tagLift;
  const float half = pill.x * 0.5f;
  // The max keeps the upper bound from falling under the lower one on a narrow screen, which
  // std::clamp requires; the left margin then wins.
  const float x = std::clamp(0.0f, margin + half - at.x, std::max(margin + half - at.x, size.x - margin - half - at.x));
  tag->anchoredPosition = {x, y};
}

}  // namespace wl
