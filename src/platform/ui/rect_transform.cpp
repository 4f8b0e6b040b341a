/*
 * Resolves anchors, pivot and scale into rectangles. The climb in placement ends at a canvas or at
 * an element whose parent has no RectTransform; PlaceUnder then works out each element from its
 * parent's result on the way down. An element's rect leaves out scaling, while canvasRect carries
 * the scales of the chain. Nothing is cached, so each getter call climbs again.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace wl {

void RectTransform::Set(Vector2 anchor, Vector2 pivotFraction, Vector2 position, Vector2 size) {
  anchorMin = anchorMax = anchor;
  pivot = pivotFraction;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {0, 0};
  // With both anchors stretched, the size is the parent's plus this: inset 10 in a width of 200
  // gives 180.
  sizeDelta = {-2.0f * inset, -2.0f * inset};
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  for (Transform* t = transform(); t; t = t->parent()) {
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c;
  }
  return nullptr;
}

RectTransform::Placement RectTransform::PlaceUnder(const Placement* parent) const {
  Placement out;
  // The canvas object's own rect is the whole canvas.
  if (Canvas* own = GetComponent<Canvas>()) {
    out.rect = own->rect();
    out.canvasRect = out.rect;
    out.canvasScale = {1, 1};
    return out;
  }
  Rect within;
  if (parent != nullptr) {
    // The parent's own x and y are dropped, since a child's rect is measured from its parent's
    // bottom-left corner.
    within = {0, 0, parent->rect.width, parent->rect.height};
  } else if (Canvas* c = canvas()) {
    within = c->rect();
  }
  Vector2 lo{within.x + anchorMin.x * within.width, within.y + anchorMin.y * within.height};
  Vector2 hi{within.x + anchorMax.x * within.width, within.y + anchorMax.y * within.height};
  Vector2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
  Vector2 anchorPoint{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
  Vector2 pivotAt = anchorPoint + anchoredPosition;
  // In a parent 200 wide, anchors and pivot at 0.5, position 10 and size 40 put the pivot at 110
  // and the rect from 90 to 130.
  const Rect local{pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
  out.rect = local;

  // Scaled about the pivot, then carried into the parent's canvas rect (which has the
  // parent's scales applied).
  const Vector3 s3 = transform()->localScale();
  out.canvasScale = {s3.x, s3.y};
  const Vector2 at{local.x + pivot.x * local.width, local.y + pivot.y * local.height};
  // The pivot stays put: at scale 0.5 that rect runs from 100 to 120.
  const Rect scaled{at.x - pivot.x * local.width * s3.x, at.y - pivot.y * local.height * s3.y, local.width * s3.x,
                    local.height * s3.y};
  if (parent == nullptr) {
    out.canvasRect = scaled;
    return out;
  }
  const Rect& pr = parent->canvasRect;
  const Vector2 k = parent->canvasScale;
  out.canvasScale = {out.canvasScale.x * k.x, out.canvasScale.y * k.y};
  // Offsets need the parent's scale too: under a parent at 50 with scale 2, x 100 and width 20
  // become 250 and 40.
  out.canvasRect = {pr.x + scaled.x * k.x, pr.y + scaled.y * k.y, scaled.width * k.x, scaled.height * k.y};
  return out;
}

RectTransform::Placement RectTransform::placement() const {
  // One climb to the canvas, each element placed once on the way back down.
  const RectTransform* parent = GetComponent<Canvas>() ? nullptr : parentRect();
  if (parent == nullptr) return PlaceUnder(nullptr);
  const Placement above = parent->placement();
  return PlaceUnder(&above);
}

Rect RectTransform::rect() const { return placement().rect; }
Vector2 RectTransform::canvasScale() const { return placement().canvasScale; }
Rect RectTransform::canvasRect() const { return placement().canvasRect; }

}  // namespace wl
