/*
 * Turns touch events into a steering direction on two named axes and animates an arrow beside
 * them. Enabling registers the axes and hides the arrow. A press places a virtual start point,
 * each drag measures from it and writes the axes, and a release starts the fade. The press, drag
 * and fade share _distance, which UpdateArrowTransform reads with the direction to place the
 * on-screen arrow.
 */
#include "controls/arrow_controller.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/virtual_input.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "snake/color_template.h"
#include "snake/player_look.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {

void ArrowController::OnEnable() {
  // Halved as whole pixels, then made a float.
  _screenCenter = {static_cast<float>(Screen::width() / 2),    // NOLINT(bugprone-integer-division)
                   static_cast<float>(Screen::height() / 2)};  // NOLINT(bugprone-integer-division)
  if (_arrowSprite != nullptr) {
    _arrowSprite->gameObject()->SetActive(true);
    const PlayerLook* look = PlayerLook::Current();
    if (look != nullptr && look->selectedColorTemplate != nullptr && !look->selectedColorTemplate->colors.empty()) {
      // This assignment replaces the alpha as well, so the SetArrowAlpha(0) at the end of this
      // method must come after it to keep the arrow hidden until a press.
      _arrowSprite->color = look->selectedColorTemplate->colors[0];
    }
  }
  // Names already set are kept, so OnDisable unregisters the same names that were registered here.
  if (!HorizintalAxis) HorizintalAxis = HorizontalAxisName;
  if (!VerticalAxis) VerticalAxis = VerticalAxisName;
  VirtualInput::RegisterAxis(*HorizintalAxis, this);
  VirtualInput::RegisterAxis(*VerticalAxis, this);
  SetArrowAlpha(0.0f);
}

void ArrowController::OnDisable() {
  if (_arrowSprite != nullptr) _arrowSprite->gameObject()->SetActive(false);
  if (HorizintalAxis) VirtualInput::UnregisterAxis(*HorizintalAxis, this);
  if (VerticalAxis) VirtualInput::UnregisterAxis(*VerticalAxis, this);
}

void ArrowController::OnPointerDown(PointerEventData& e) {
  if (_arrowSprite != nullptr) _arrowSprite->transform()->SetLocalPosition(defaultArrowPosition);
  // Stays (0, 0) without a player head; the start point is then the finger itself, and the drag
  // alone gives the direction.
  Vector2 d{};
  if (Snake::player != nullptr && Snake::player->snakeHead != nullptr) {
    const Vector3 forward = Snake::player->snakeHead->transform()->forward();
    d = {forward.x, forward.z};
  }
  _distance = _startPositionDistance;
  _normalizedDifference = d;
  // With the finger at (500, 300) and heading (1, 0), the start is (460, 300). Dragging 40 pixels
  // up gives a difference of (40, 40), a turn of 45 degrees. The axes are not written until a drag
  // arrives.
  _startPoisition = e.position - d * _startPositionDistance;
  StopAllCoroutines();
  StartCoroutine("FadeInCoroutine", FadeInCoroutine());
}

void ArrowController::OnDrag(PointerEventData& e) {
  const Vector2 diff = e.position - _startPoisition;
  _normalizedDifference = diff.normalized();
  // A 30 pixel drag gives 30 / 3 + 6 = 16; from 42 pixels on the result stays at 20.
  _distance = Mathf::Clamp(diff.magnitude() / _smoothDistance + _minDistance, _minDistance, _maxDistance);
  if (HorizintalAxis) VirtualInput::SetAxis(*HorizintalAxis, _normalizedDifference.x);
  if (VerticalAxis) VirtualInput::SetAxis(*VerticalAxis, _normalizedDifference.y);
}

void ArrowController::OnPointerUp(PointerEventData& /*e*/) {
  // No axis is written here, so the last steering direction remains after the finger lifts.
  // Stopping the fade-in first keeps two routines from setting the alpha in turn.
  StopAllCoroutines();
  StartCoroutine("FadeOutCoroutine", FadeOutCoroutine());
}

void ArrowController::SetArrowAlpha(float i) {
  if (_arrowSprite != nullptr) _arrowSprite->color.a = i;
}

Routine ArrowController::FadeInCoroutine() {
  // Starts from the present alpha, so a press during a fade-out brightens the arrow from where it
  // was. From 0 at speed 4 this takes about a quarter of a second.
  float a = _arrowSprite != nullptr ? _arrowSprite->color.a : 0.0f;
  for (;;) {
    if (a > 1.0f) {
      SetArrowAlpha(1.0f);
      co_return;
    }
    SetArrowAlpha(a);
    co_await NextFrame();
    a += Time::deltaTime() * _fadeInSpeed;
  }
}

Routine ArrowController::FadeOutCoroutine() {
  float a = _arrowSprite != nullptr ? _arrowSprite->color.a : 0.0f;
  for (;;) {
    if (a < 0.0f) {
      SetArrowAlpha(0.0f);
      // Undoes the forward slide once the arrow is invisible. A press that interrupts the fade
      // skips this, which is why OnPointerDown resets the position too.
      if (_arrowSprite != nullptr) _arrowSprite->transform()->SetLocalPosition(defaultArrowPosition);
      co_return;
    }
    SetArrowAlpha(a);
    _distance += Time::deltaTime() * _moveForwardSpeed;
    if (_arrowSprite != nullptr) {
      // One unit further each frame, whatever the frame time.
      Transform* arrow = _arrowSprite->transform();
      arrow->SetLocalPosition({0.0f, 0.0f, arrow->localPosition().z + 1.0f});
    }
    co_await NextFrame();
    a -= Time::deltaTime() * _fadeOutSpeed;
  }
}

void ArrowController::UpdateArrowTransform() {
  if (_arrowImage == nullptr) return;
  RectTransform* rect = _arrowImage->rectTransform();
  if (rect == nullptr) return;
  const Vector2 screenPoint = _screenCenter + _normalizedDifference * _distance;
  const Canvas* canvas = rect->canvas();
  // Both anchors go to the parent's lower-left corner, so the anchored position is measured from
  // there.
  rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
  rect->anchoredPosition = canvas != nullptr ? canvas->ScreenToCanvas(screenPoint) : screenPoint;
  // Radians to degrees: a direction of (0, 1) gives 90.
  const float degrees = Mathf::Atan2(_normalizedDifference.y, _normalizedDifference.x) * 57.29578f;
  _arrowImage->transform()->SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

}  // namespace wl
