/*
 * Keeps pressed and hovered flags from the pointer calls and recolours the target graphic from
 * them, so ApplyTint has to follow each change. A click arrives as a call of its own and leaves
 * the flags alone.
 */
#include "platform/ui/button.h"

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"

namespace wl {

Graphic* Button::target() const { return targetGraphic ? targetGraphic : GetComponent<Graphic>(); }

void Button::SetInteractable(bool value) {
  interactable = value;
  // A press in progress is dropped, so a button made interactable again mid-press does not show as
  // pressed.
  if (!interactable) pressed_ = false;
  ApplyTint();
}

void Button::ApplyTint() {
  Graphic* g = target();
  if (!g) return;
  // Disabled outranks pressed, and pressed outranks hovered.
  if (!interactable)
    g->stateTint = disabledColor;
  else if (pressed_)
    g->stateTint = pressedColor;
  else if (hovered_)
    g->stateTint = highlightedColor;
  else
    g->stateTint = normalColor;
}

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
  pressed_ = false;
  hovered_ = false;
  ApplyTint();
}

void Button::OnPointerDown(PointerEventData&) {
  if (!interactable) return;
  pressed_ = true;
  ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

void Button::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  ApplyTint();
}

void Button::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  ApplyTint();
}

}  // namespace wl
