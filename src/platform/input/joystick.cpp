/*
 * Follows one pointer from press to release and turns its offset from the base centre into two
 * axis values. OnPointerDown claims the pointer, Track does the work for the press and for each
 * drag of that pointer, and Release puts knob, base and axes back to rest. OnEnable registers the
 * axes before it calls Release, since writes to unregistered axes are ignored.
 */
#include "platform/input/joystick.h"

#include "platform/core/game_object.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace wl {
namespace {

Vector2 ParentScale(const RectTransform* rt) {
  RectTransform* p = rt->parentRect();
  return p ? p->canvasScale() : Vector2{1, 1};
}

}  // namespace

void Joystick::OnEnable() {
  VirtualInput::RegisterAxis(horizontalAxisName, this);
  VirtualInput::RegisterAxis(verticalAxisName, this);
  // Recorded once only: on a later enable the base may still be where a finger had moved it.
  if (background && !restKnown_) {
    restPosition_ = background->anchoredPosition;
    restKnown_ = true;
  }
  Release();
}

void Joystick::OnDisable() {
  value_ = {};
  pointerId_ = kNoPointer;
  VirtualInput::UnregisterAxis(horizontalAxisName, this);
  VirtualInput::UnregisterAxis(verticalAxisName, this);
}

Vector2 Joystick::ToLocal(Vector2 screen) const {
  RectTransform* rt = GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->canvas() : nullptr;
  return canvas ? canvas->ScreenToCanvas(screen) : screen;
}

void Joystick::ShowBase(bool show) {
  if (background) background->gameObject()->SetActive(show);
}

void Joystick::OnPointerDown(PointerEventData& e) {
  if (pointerId_ != kNoPointer) return;  // one thumb at a time
  pointerId_ = e.pointerId;
  ShowBase(true);
  if (background && snapToFinger) {
    Rect base = background->canvasRect();
    Vector2 shift = ToLocal(e.position) - base.center();
    // The shift is in canvas units but anchoredPosition is in the parent's, so it is divided by
    // the parent's scale: 30 at scale 2 moves the base by 15.
    Vector2 k = ParentScale(background);
    background->anchoredPosition += Vector2{k.x != 0 ? shift.x / k.x : 0, k.y != 0 ? shift.y / k.y : 0};
  }
  Track(e);
}

void Joystick::OnDrag(PointerEventData& e) {
  if (e.pointerId == pointerId_) Track(e);
}

void Joystick::OnPointerUp(PointerEventData& e) {
  if (e.pointerId == pointerId_) Release();
}

void Joystick::Track(const PointerEventData& e) {
  if (!background || movementRange <= 0.0f) return;
  Rect base = background->canvasRect();
  Vector2 k = background->canvasScale();
  float range = movementRange * (k.x > 0 ? k.x : 1.0f);
  Vector2 offset = ToLocal(e.position) - base.center();
  float length = offset.magnitude();
  if (length > range && moveBaseWithFinger) {
    // The base follows so the thumb stays at the rim: turning back is immediate.
    Vector2 shift = offset * ((length - range) / length);
    Vector2 pk = ParentScale(background);
    background->anchoredPosition += Vector2{pk.x != 0 ? shift.x / pk.x : 0, pk.y != 0 ? shift.y / pk.y : 0};
    offset -= shift;
  }
  value_ = Vector2::ClampMagnitude(offset / range, 1.0f);
  // The handle is a child of the base, so it takes the unscaled movementRange and not range.
  if (handle) handle->anchoredPosition = value_ * movementRange;
  VirtualInput::SetAxis(horizontalAxisName, value_.x);
  VirtualInput::SetAxis(verticalAxisName, value_.y);
}

void Joystick::Release() {
  pointerId_ = kNoPointer;
  value_ = {};
  if (handle) handle->anchoredPosition = {0, 0};
  if (background && restKnown_ && (snapToFinger || moveBaseWithFinger)) background->anchoredPosition = restPosition_;
  VirtualInput::SetAxis(horizontalAxisName, 0.0f);
  VirtualInput::SetAxis(verticalAxisName, 0.0f);
  ShowBase(!hideOnRelease);
}

}  // namespace wl
