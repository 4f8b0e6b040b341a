/*
 * Gathers sprint requests from the button, the input mapping and the pointer, and passes the
 * result to the match controller every frame. The button remembers which pointer pressed it, and
 * enabling or disabling forgets that pointer.
 */
#include "controls/sprint_control.h"

#include "controls/pointer_steering.h"
#include "match/game_manager.h"
#include "match/game_utils.h"
#include "platform/core/game_object.h"
#include "platform/input/input_mapping.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace wl {

bool SprintControl::wanted() const {
  return held() || InputMapping::sprintRequested() || (pointer != nullptr && pointer->sprintHeld());
}

void SprintControl::OnEnable() {
  pointerId_ = kNoPointer;
  PlaceForHand();
  Show(false);
}

void SprintControl::OnDisable() {
  pointerId_ = kNoPointer;
  Show(false);
  // Update no longer runs once disabled, so the sprint has to be released here.
  if (GameManager::instance != nullptr) GameManager::instance->SnakeSpeedManager(false);
}

void SprintControl::Update() {
  const bool sprint = wanted();
  if (GameManager::instance != nullptr) GameManager::instance->SnakeSpeedManager(sprint);
  Show(sprint);
}

void SprintControl::OnPointerDown(PointerEventData& e) {
  // The first pointer keeps the button; a second finger neither takes it over nor releases it by
  // lifting.
  if (!held()) pointerId_ = e.pointerId;
}

void SprintControl::OnPointerUp(PointerEventData& e) {
  if (e.pointerId == pointerId_) pointerId_ = kNoPointer;
}

void SprintControl::PlaceForHand() {
  RectTransform* rect = GetComponent<RectTransform>();
  if (rect == nullptr) return;
  const bool steeringOnLeft = PlayerPrefs::GetInt(GameUtils::PREFS_JOYSTICK_CONTROL_HAND, 0) == 0;
  const float side = steeringOnLeft ? 1.0f : 0.0f;
  // Anchor and pivot share the side, so the inset is measured from the button's own corner: hand 0
  // gives side 1 and an offset of (-110, 110).
  rect->anchorMin = rect->anchorMax = {side, 0.0f};
  rect->pivot = {side, 0.0f};
  rect->anchoredPosition = {steeringOnLeft ? -edgeInset : edgeInset, edgeInset};
}

void SprintControl::Show(bool sprinting) {
  if (litRing != nullptr && litRing->activeSelf() != sprinting) litRing->SetActive(sprinting);
  // Follows the button alone, so a keyboard sprint lights the ring without darkening the face.
  if (face != nullptr) face->stateTint = held() ? Color(0.8f, 0.8f, 0.8f, 1.0f) : Color::white();
}

}  // namespace wl
