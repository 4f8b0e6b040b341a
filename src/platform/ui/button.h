#pragma once
// A clickable control: onClick runs when the pointer goes down and up on it. It tints its
// target graphic (by default the Image on its own object) to show hover, press and disabled.
#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/ui_event.h"

namespace wl {

class Graphic;

class Button : public Behaviour,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler,
               public PointerExitHandler {
 public:
  UiEvent<> onClick;
  // A button that is not interactable still catches the pointer but does nothing.
  bool interactable = true;
  Graphic* targetGraphic = nullptr;  // nullptr: the Graphic on this object
  Color normalColor = Color::white();
  Color highlightedColor = Color(0.92f, 0.92f, 0.92f, 1.0f);
  Color pressedColor = Color(0.74f, 0.74f, 0.74f, 1.0f);
  Color disabledColor = Color(0.6f, 0.6f, 0.6f, 0.55f);

  void SetInteractable(bool value);
  bool isPressed() const { return pressed_; }
  bool isHovered() const { return hovered_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 private:
  Graphic* target() const;
  void ApplyTint();

  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace wl
