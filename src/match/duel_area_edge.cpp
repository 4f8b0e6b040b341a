/*
 * Takes two opposite screen corners, each inset by the head's margin in pixels, turns them into
 * world points, and stretches the four line sprites between them on the ground plane.
 */
#include "match/duel_area_edge.h"

#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "snake/snake_head.h"

namespace wl {

void DuelAreaEdge::LateUpdate() {
  const Camera* camera = Camera::main();
  if (camera == nullptr || head == nullptr) return;
  const float m = head->duelPlayAreaValue;
  const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const Vector3 low = camera->ScreenToWorldPoint({m, m, 0.0f});
  const Vector3 high = camera->ScreenToWorldPoint({w - m, h - m, 0.0f});
  // Pixels become world units here, so a line keeps its thickness on screen: at 10 pixels per
  // unit, 2 pixels give 0.2.
  const float width = widthPixels / camera->pixelsPerUnit();
  const float across = high.x - low.x, along = high.z - low.z;
  const Vector3 middle{(low.x + high.x) * 0.5f, 0.0f, (low.z + high.z) * 0.5f};
  const Vector3 places[4] = {{middle.x, 0.0f, low.z},
                             {middle.x, 0.0f, high.z},
                             {low.x, 0.0f, middle.z},
                             {high.x, 0.0f, middle.z}};
  // Lines are centred on the edge, so one extra width adds half a width at each end and fills the
  // corners.
  const Vector3 scales[4] = {{across + width, 1.0f, width},
                             {across + width, 1.0f, width},
                             {width, 1.0f, along + width},
                             {width, 1.0f, along + width}};
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == nullptr) continue;
    lines[i]->SetPosition(places[i]);
    lines[i]->SetLocalScale(scales[i]);
  }
}

}  // namespace wl
