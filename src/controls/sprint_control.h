#pragma once
// The sprint control of a match: the snake sprints while the on-screen button is held, while
// the keyboard or the gamepad asks for it (Space, Shift, South button, right trigger), or
// while the mouse's button is held as the pointer steers (PointerSteering::sprintHeld). Every
// frame it tells the match controller (GameManager::SnakeSpeedManager) whether sprint is
// wanted, and it lights up while it is. Going away (the match ends) lets go of the sprint.
//
// The button sits in the bottom corner away from the steering control the hand setting
// picks, so each thumb has its own: the objects named left steer on the left for hand 0.
#include "platform/core/behaviour.h"
#include "platform/ui/pointer_handlers.h"

namespace wl {

class GameObject;
class Graphic;
class PointerSteering;

class SprintControl : public Behaviour, public PointerDownHandler, public PointerUpHandler {
 public:
  GameObject* litRing = nullptr;  // shown while sprinting
  Graphic* face = nullptr;        // darkened while held
  float edgeInset = 110.0f;       // canvas units from the screen's edges
  const PointerSteering* pointer = nullptr;

  bool held() const { return pointerId_ != kNoPointer; }
  // The button held, the sprint keys or buttons down, or the mouse's button as it steers.
  bool wanted() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 private:
  static constexpr int kNoPointer = -1000;
  void PlaceForHand();
  void Show(bool sprinting);

  int pointerId_ = kNoPointer;
};

}  // namespace wl
