/*
 * Keeps an interface element over a world object by carrying a point through four spaces: world,
 * screen, canvas, then the element's parent rect. OnEnable takes the duel flag once, so a change
 * of mode while the marker is shown has no effect until it is enabled again. LateUpdate does the
 * conversion and gives up quietly when a reference or the main camera is absent.
 */
#include "match/update_ui_image_over_sprite.h"

#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace wl {

void UpdateUIImageOverSprite::OnEnable() {
  isDuelModeOn = GameManager::instance != nullptr && GameManager::instance->isDuelModeOn;
}

void UpdateUIImageOverSprite::LateUpdate() {
  if (!isDuelModeOn || targetTransform == nullptr || uiTransform == nullptr || canvas == nullptr) return;
  const Camera* cam = Camera::main();
  if (cam == nullptr) return;
  const Vector3 screen = cam->WorldToScreenPoint(targetTransform->position());
  const Vector2 onCanvas = canvas->ScreenToCanvas({screen.x, screen.y});
  // Into the element's parent rect, then relative to the element's anchor point there.
  Vector2 local = onCanvas;
  Vector2 parentSize = canvas->rect().size();
  if (const RectTransform* parent = uiTransform->parentRect()) {
    const Rect pr = parent->canvasRect();
    const Vector2 k = parent->canvasScale();
    local = {(onCanvas.x - pr.x) / k.x, (onCanvas.y - pr.y) / k.y};
    parentSize = parent->rect().size();
  }
  const Vector2 lo{uiTransform->anchorMin.x * parentSize.x, uiTransform->anchorMin.y * parentSize.y};
  const Vector2 hi{uiTransform->anchorMax.x * parentSize.x, uiTransform->anchorMax.y * parentSize.y};
  // anchoredPosition counts from this point. With a parent 200 wide, anchors 0.25 and 0.75 and
  // pivot 0.5, it lies at 100, so a local x of 130 gives 30.
  const Vector2 anchorPoint{lo.x + (hi.x - lo.x) * uiTransform->pivot.x, lo.y + (hi.y - lo.y) * uiTransform->pivot.y};
  uiTransform->anchoredPosition = local - anchorPoint;
}

}  // namespace wl
