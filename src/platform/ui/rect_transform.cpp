/*
 * Works out where an element lies by walking up its parents on each call, with nothing cached, so
 * a changed anchor or size shows in the next query. rect gives the unscaled rect, measured from
 * the parent's corner; canvasRect scales it about the pivot and carries it up to canvas units
 * through the parent's canvasRect and canvasScale. The recursion ends at the canvas object, or at
 * an object whose direct parent has no RectTransform.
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

Rect RectTransform::rect() const {
  // The canvas object's own rect is the whole canvas.
  if (Canvas* own = GetComponent<Canvas>()) return own->rect();
  Rect parent;
  if (RectTransform* p = parentRect()) {
    Rect pr = p->rect();
    // The parent's own x and y are dropped because children measure from its bottom-left corner.
    parent = {0, 0, pr.width, pr.height};
  } else if (Canvas* c = canvas()) {
    parent = c->rect();
  }
  Vector2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
  Vector2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
  // With anchors 0 and 1 in a parent 200 wide and sizeDelta -20, the width is 180 and, with a
  // centred pivot, x is 10.
  Vector2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
  Vector2 anchorPoint{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
  Vector2 pivotAt = anchorPoint + anchoredPosition;
  return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::canvasScale() const {
  if (GetComponent<Canvas>()) return {1, 1};
  Vector3 s = transform()->localScale();
  Vector2 scale{s.x, s.y};
  if (RectTransform* p = parentRect()) {
    Vector2 ps = p->canvasScale();
    scale = {scale.x * ps.x, scale.y * ps.y};
  }
  return scale;
}

Rect RectTransform::canvasRect() const {
  // Local rect relative to the parent's bottom-left corner, scaled about our pivot, then
  // carried into the parent's canvas rect (which has the parent's scales applied).
  Rect local = rect();
  if (GetComponent<Canvas>()) return local;
  Vector3 s3 = transform()->localScale();
  Vector2 pivotAt{local.x + pivot.x * local.width, local.y + pivot.y * local.height};
  // At scale 0.5, x 10 and width 180 with a centred pivot become x 55 and width 90.
  Rect scaled{pivotAt.x - pivot.x * local.width * s3.x, pivotAt.y - pivot.y * local.height * s3.y, local.width * s3.x,
              local.height * s3.y};
  RectTransform* p = parentRect();
  if (!p) return scaled;
  Rect pr = p->canvasRect();
  Vector2 k = p->canvasScale();
  return {pr.x + scaled.x * k.x, pr.y + scaled.y * k.y, scaled.width * k.x, scaled.height * k.y};
}

}  // namespace wl
