/*
 * Slides a panel between two heights with a coroutine. A click picks the target from isOpen, stops
 * a slide still running and starts a new one, which flips isOpen itself; the target must therefore
 * be read before the start.
 */
#include "menus/slider_animation.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"

namespace wl {

void SliderAnimation::OnEnable() {
  isOpen = false;
  isMoving = false;
  if (contentPanel != nullptr) contentPanel->anchoredPosition = {contentPanel->anchoredPosition.x, lowerPosition};
  if (hideWhenClosed != nullptr) hideWhenClosed->SetActive(false);
  if (hideWhenOpen != nullptr) hideWhenOpen->SetActive(true);
}

void SliderAnimation::GearButtonClicked() {
  const float target = isOpen ? lowerPosition : upperPosition;
  if (slide_ != 0 && IsCoroutineRunning(slide_)) StopCoroutine(slide_);
  slide_ = StartCoroutine(PlayAnimation(target));
}

Routine SliderAnimation::PlayAnimation(float position) {
  isOpen = !isOpen;
  isMoving = true;
  if (isOpen && hideWhenClosed != nullptr) hideWhenClosed->SetActive(true);
  if (isOpen && hideWhenOpen != nullptr) hideWhenOpen->SetActive(false);
  if (contentPanel == nullptr) co_return;
  float t = 0.0f;
  const Vector2 goal{contentPanel->anchoredPosition.x, position};
  while (t < 1.0f) {
    t += Time::unscaledDeltaTime();
    const Vector2 from = contentPanel->anchoredPosition;
    // The fraction applies to the distance left, not the whole way. From 0 to 100 in frames of
    // 0.25 s the panel stands at 25, 62.5, 90.6 and then 100, since t = 1 covers all that remains.
    contentPanel->anchoredPosition = from + (goal - from) * std::min(t, 1.0f);
    co_await NextFrame();
  }
  isMoving = false;
  if (!isOpen && hideWhenClosed != nullptr) hideWhenClosed->SetActive(false);
  if (!isOpen && hideWhenOpen != nullptr) hideWhenOpen->SetActive(true);
}

}  // namespace wl
