#pragma once
// A scroll view: dragging moves `content` inside `viewport` (by default this object's own
// rect), horizontally and/or vertically, kept within the content's bounds; on release it
// glides on and slows down (inertia). Put a RectMask on the viewport to clip the content.
#include "platform/core/behaviour.h"
#include "platform/math/vector2.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/ui_event.h"

namespace wl {

class RectTransform;

class ScrollRect : public Behaviour,
                   public PointerDownHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;
  bool horizontal = true;
  bool vertical = false;
  bool inertia = true;
  // Fraction of the velocity left after one second of gliding.
  float decelerationRate = 0.135f;
  UiEvent<Vector2> onValueChanged;

  // 0: the content's left edge at the viewport's left; 1: its right edge at the right.
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float t);
  // 0: bottom, 1: top.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float t);
  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  void LateUpdate() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 private:
  RectTransform* view() const;
  // Moves the content by `delta` canvas units, kept in bounds; returns the part applied.
  Vector2 MoveContent(Vector2 delta);
  // How far the content may move each way from where it is now (canvas units).
  void Bounds(Vector2& minOffset, Vector2& maxOffset) const;

  Vector2 velocity_{};
  Vector2 lastDragDelta_{};
  float lastDragTime_ = 0.0f;
  bool dragging_ = false;
};

}  // namespace wl
