#pragma once
// The colour screen's palette picture: a press on it gives the selected ring the colour under
// the pointer. Only presses the palette itself takes count, so a tap on another control of
// the screen never recolours a ring. Drags over it are taken and ignored.
//
// With the keys, while focused, the arrows move a cursor over the picture and Enter picks the
// colour under it; a press with the pointer moves the cursor there too.
#include "menus/keyboard_control.h"
#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/render/pixel_image.h"
#include "platform/ui/pointer_handlers.h"

namespace wl {

class GameObject;
class Image;

class ColorPallette : public Behaviour, public PointerDownHandler, public DragHandler, public KeyboardControl {
 public:
  Image* targetImage = nullptr;  // set in the scene, not used
  // The picture's pixels, rows top down, as the scene painted them for the palette's sprite.
  PixelImage colorPlate;
  float imageWidth = 0.0f, imageHeight = 0.0f;  // taken when it starts
  GameObject* cursorMark = nullptr;             // placed over the cursor's point
  float cursorStep = 1.0f / 24.0f;              // of the picture per arrow press

  // The colour under a screen point (pixels, origin bottom-left).
  Color GetColor(Vector2 screenPosition) const;
  // The picture's colour at (u, v), 0..1 each from the bottom-left, filtered between pixels;
  // points outside take the nearest edge.
  Color ColorAt(float u, float v) const;
  Vector2 cursor() const { return cursor_; }

  void Start() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData&) override {}
  bool OnNavigate(int dx, int dy) override;
  void OnSubmit() override;

 private:
  bool ToPicture(Vector2 screenPosition, Vector2& uv) const;
  void PlaceCursor(Vector2 uv);

  Vector2 cursor_{0.5f, 0.5f};
};

}  // namespace wl
