#pragma once
// Free steering: the player touches anywhere on this area and drags. The direction from a
// virtual start point to the finger is written to the steering axes, and a direction arrow
// in the world fades in while the finger is down and fades out, sliding forward, after it
// lifts. The start point is put behind the finger along the snake's present heading, so a
// drag continues from the heading the snake already has.
#include <optional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/ui/pointer_handlers.h"

namespace wl {

class Image;
class SpriteRenderer;

class ArrowController : public Behaviour, public PointerDownHandler, public DragHandler, public PointerUpHandler {
 public:
  Image* _arrowImage = nullptr;            // on-screen arrow, placed only by UpdateArrowTransform
  SpriteRenderer* _arrowSprite = nullptr;  // the arrow drawn in the world; its alpha fades
  Vector3 defaultArrowPosition{};          // rest position of the arrow sprite, local
  float _minDistance = 6.0f;
  float _maxDistance = 20.0f;
  float _smoothDistance = 3.0f;          // divisor of the drag length
  float _startPositionDistance = 40.0f;  // pixels from the finger back to the start point
  float _fadeInSpeed = 4.0f;             // alpha per second
  float _fadeOutSpeed = 1.0f;            // alpha per second
  float _moveForwardSpeed = 1.0f;        // growth of _distance per second while fading out
  std::string HorizontalAxisName = "Horizontal";
  std::string VerticalAxisName = "Vertical";
  std::optional<std::string> HorizintalAxis;  // the axes this control owns, once made
  std::optional<std::string> VerticalAxis;
  Vector2 _startPoisition{};        // virtual start point of the drag, pixels
  float _distance = 0.0f;           // distance of the on-screen arrow from the screen centre
  Vector2 _normalizedDifference{};  // steering direction on the screen, length 1 or 0
  Vector2 _screenCenter{};

  Routine FadeInCoroutine();
  Routine FadeOutCoroutine();
  void SetArrowAlpha(float i);
  void UpdateArrowTransform();

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
};

}  // namespace wl
