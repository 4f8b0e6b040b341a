#pragma once
// A horizontal slider: pressing or dragging on it sets the value from the pointer's place,
// left = minValue, right = maxValue. The fill rect's right anchor and the handle's anchors
// follow the value. onValueChanged runs on every change of value, also when set from code
// (SetValueWithoutNotify does not call it).
#include "platform/core/behaviour.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/ui_event.h"

namespace wl {

class RectTransform;

class Slider : public Behaviour, public PointerDownHandler, public DragHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // value as a fraction 0..1 of the range.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnEnable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  float Clamped(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(const PointerEventData& e);
  void UpdateVisuals();

  float value_ = 0.0f;
};

}  // namespace wl
