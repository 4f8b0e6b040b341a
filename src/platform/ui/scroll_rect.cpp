/*
 * Moves the content within the view: by a drag, by the speed left after one, or to a set position.
 * All three go through MoveContent, which clamps the step with Bounds, converts it from canvas
 * units to the parent's and raises onValueChanged when the applied step is not zero. OnDrag builds
 * up velocity_, OnEndDrag leaves it in place, and LateUpdate then spends it frame by frame until
 * it fades or an edge stops it.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace wl {
namespace {

// Canvas units of the content's parent per anchoredPosition unit.
Vector2 ParentScale(const RectTransform* content) {
  RectTransform* p = content->parentRect();
  return p ? p->canvasScale() : Vector2{1, 1};
}

float Normalized(float viewMin, float viewSize, float contentMin, float contentSize) {
  float room = contentSize - viewSize;
  // Content that fits has no room to scroll; returning here also avoids a division by zero.
  if (room <= 0.0f) return 0.0f;
  return Mathf::Clamp01((viewMin - contentMin) / room);
}

}  // namespace

RectTransform* ScrollRect::view() const { return viewport ? viewport : GetComponent<RectTransform>(); }

void ScrollRect::Bounds(Vector2& minOffset, Vector2& maxOffset) const {
  minOffset = maxOffset = {0, 0};
  RectTransform* v = view();
  if (!content || !v) return;
  Rect c = content->canvasRect();
  Rect r = v->canvasRect();
  // The content may move right until its left edge meets the view's, left until its right
  // edge does; content narrower than the view stays at the view's left (or top).
  float wider = c.width - r.width;
  // View 0 to 100 and content -50 to 250 give -150 and 50 as the furthest moves.
  minOffset.x = wider > 0.0f ? (r.xMax() - c.xMax()) : (r.x - c.x);
  maxOffset.x = r.x - c.x;
  float taller = c.height - r.height;
  // For tall content this is the larger of the pair: view 0 to 100 and content -200 to 100 give
  // 200 here and 0 below.
  minOffset.y = taller > 0.0f ? (r.y - c.y) : (r.yMax() - c.yMax());
  maxOffset.y = r.yMax() - c.yMax();
}

Vector2 ScrollRect::MoveContent(Vector2 delta) {
  if (!content) return {};
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  Vector2 lo, hi;
  Bounds(lo, hi);
  // Bounds may return the vertical pair in reverse order, so the limits are sorted first. A zero
  // delta is clamped too, which brings back content lying out of range.
  Vector2 applied{Mathf::Clamp(delta.x, std::min(lo.x, hi.x), std::max(lo.x, hi.x)),
                  Mathf::Clamp(delta.y, std::min(lo.y, hi.y), std::max(lo.y, hi.y))};
  Vector2 k = ParentScale(content);
  if (k.x != 0.0f) content->anchoredPosition.x += applied.x / k.x;
  if (k.y != 0.0f) content->anchoredPosition.y += applied.y / k.y;
  if (applied.x != 0.0f || applied.y != 0.0f) {
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
  }
  return applied;
}

float ScrollRect::horizontalNormalizedPosition() const {
  RectTransform* v = view();
  if (!content || !v) return 0.0f;
  Rect c = content->canvasRect(), r = v->canvasRect();
  return Normalized(r.x, r.width, c.x, c.width);
}

float ScrollRect::verticalNormalizedPosition() const {
  RectTransform* v = view();
  if (!content || !v) return 0.0f;
  Rect c = content->canvasRect(), r = v->canvasRect();
  // 1 at the top: the content's top edge at the view's top.
  return 1.0f - Normalized(-r.yMax(), r.height, -c.yMax(), c.height);
}

void ScrollRect::SetHorizontalNormalizedPosition(float t) {
  RectTransform* v = view();
  if (!content || !v) return;
  Rect c = content->canvasRect(), r = v->canvasRect();
  float room = std::max(0.0f, c.width - r.width);
  float wantX = r.x - Mathf::Clamp01(t) * room;
  bool h = horizontal;
  // MoveContent drops movement on a switched-off axis, so the axis is turned on for this call and
  // then restored.
  horizontal = true;
  MoveContent({wantX - c.x, 0});
  horizontal = h;
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
  RectTransform* v = view();
  if (!content || !v) return;
  Rect c = content->canvasRect(), r = v->canvasRect();
  float room = std::max(0.0f, c.height - r.height);
  float wantTop = r.yMax() + (1.0f - Mathf::Clamp01(t)) * room;
  bool vv = vertical;
  vertical = true;
  MoveContent({0, wantTop - c.yMax()});
  vertical = vv;
}

void ScrollRect::OnPointerDown(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData&) {
  dragging_ = true;
  velocity_ = {};
  lastDragDelta_ = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* rt = GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->canvas() : nullptr;
  float scale = canvas ? canvas->scaleFactor() : 1.0f;
  Vector2 delta = e.delta / scale;
  MoveContent(delta);
  float dt = Time::unscaledDeltaTime();
  if (dt > 0.0f) {
    // Several drag events may come in one frame: average what one frame moved.
    Vector2 v = delta / dt;
    velocity_ = Vector2::Lerp(velocity_, v, 0.5f);
  }
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  if (dragging_ || !inertia) {
    if (!inertia) velocity_ = {};
    return;
  }
  if (velocity_.sqrMagnitude() < 1.0f) {
    velocity_ = {};
    return;
  }
  float dt = Time::unscaledDeltaTime();
  Vector2 step = velocity_ * dt;
  Vector2 applied = MoveContent(step);
  // A step cut short means an edge or a switched-off axis, so that axis stops coasting.
  if (std::fabs(applied.x - step.x) > 1e-3f) velocity_.x = 0;
  if (std::fabs(applied.y - step.y) > 1e-3f) velocity_.y = 0;
  // decelerationRate is the share of speed left after one second, whatever the frame rate: at 0.1,
  // half a second leaves about 0.32.
  velocity_ = velocity_ * std::pow(decelerationRate, dt);
}

}  // namespace wl
