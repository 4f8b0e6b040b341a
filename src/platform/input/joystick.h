#pragma once
// The on-screen joystick: a base (background) and a knob (handle) on a touch area, this
// object's rect. The thumb's offset from the base centre, over movementRange, is written to
// the named axes (each -1..1, as a direction inside the unit circle); on release the knob
// returns and the axes go to 0 (a snake reading them keeps its heading).
//
// Three options change where the base is: snapToFinger puts it under the finger at each
// press; moveBaseWithFinger drags it along when the thumb goes beyond the range;
// hideOnRelease hides the base (and so the knob) between touches. With all three off the
// joystick stays where the layout puts it and stays visible.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/math/vector2.h"
#include "platform/ui/pointer_handlers.h"

namespace wl {

class RectTransform;

class Joystick : public Behaviour, public PointerDownHandler, public DragHandler, public PointerUpHandler {
 public:
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  RectTransform* background = nullptr;  // the base; a child of this object
  RectTransform* handle = nullptr;      // the knob; a child of the base
  float movementRange = 110.0f;         // canvas units from the base centre to full tilt
  bool snapToFinger = true;
  bool moveBaseWithFinger = true;
  bool hideOnRelease = true;

  float horizontal() const { return value_.x; }
  float vertical() const { return value_.y; }
  bool isHeld() const { return pointerId_ != kNoPointer; }

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 private:
  static constexpr int kNoPointer = -1000;
  void Track(const PointerEventData& e);
  void Release();
  void ShowBase(bool show);
  Vector2 ToLocal(Vector2 screen) const;  // canvas units, relative to this rect's pivot

  Vector2 value_{};
  Vector2 restPosition_{};
  bool restKnown_ = false;
  int pointerId_ = kNoPointer;
};

}  // namespace wl
