/*
 * Turns presses, drags and code calls into one clamped value and moves the fill and handle to
 * match. Pointer input becomes a fraction of the track, then a value, and ends in Set, where the
 * setters meet too. The visuals are redrawn from value_, so a rounded value also snaps the handle.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace wl {

float Slider::Clamped(float v) const {
  // The bounds are ordered first, so a range with minValue above maxValue still clamps. NaN
  // becomes the lower bound, since it would pass through comparisons unchanged.
  float lo = minValue < maxValue ? minValue : maxValue;
  float hi = minValue < maxValue ? maxValue : minValue;
  if (std::isnan(v)) v = lo;
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = Mathf::Round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  v = Clamped(v);
  bool changed = v != value_;
  value_ = v;
  // Runs before the listeners, so they see the fill and handle already at the new value.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  if (minValue == maxValue) return 0.0f;
  return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t))); }

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (fillRect) {
    fillRect->anchorMin = {0, fillRect->anchorMin.y};
    fillRect->anchorMax = {t, fillRect->anchorMax.y};
  }
  if (handleRect) {
    handleRect->anchorMin = {t, handleRect->anchorMin.y};
    handleRect->anchorMax = {t, handleRect->anchorMax.y};
  }
}

void Slider::OnEnable() {
  // The limits may have changed while disabled; the value is brought into them without calling
  // listeners.
  value_ = Clamped(value_);
  UpdateVisuals();
}

void Slider::SetFromPointer(const PointerEventData& e) {
  if (!interactable) return;
  RectTransform* rt = GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!canvas) return;
  // The track is the area the fill can span: the fill's parent if there is one.
  RectTransform* track = fillRect && fillRect->parentRect() ? fillRect->parentRect() : rt;
  Rect r = track->canvasRect();
  if (r.width <= 0.0f) return;
  Vector2 p = canvas->ScreenToCanvas(e.position);
  // With the track starting at 100 and 200 wide, a pointer at 150 gives 0.25; places beyond the
  // ends are clamped by SetNormalizedValue.
  SetNormalizedValue((p.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) { SetFromPointer(e); }
void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e); }

}  // namespace wl
