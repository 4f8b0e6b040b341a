#pragma once
// Routes the pointers of Input to the user interface, once per frame in its Update (make it
// early in the scene so controls see this frame's input). A press goes to the topmost
// element under the pointer that is a raycast target (canvases by sorting order, then
// hierarchy order); that element blocks everything beneath it, whether or not it handles
// the press. The handlers are looked up on the hit element and then its ancestors.
//
// Rules: a drag stays with the control it began on; a click needs down and up on the same
// control; when a drag is taken by another control than the one pressed (a scroll view
// under a button), the press is cancelled (up, no click).
#include <map>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/input/pointer_event.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/pointer_handlers.h"

namespace wl {

class Canvas;
class Graphic;
class GameObject;

class EventSystem : public Behaviour {
 public:
  static constinit thread_local EventSystem* current;

  // Movement in pixels before a press turns into a drag of another control.
  float pixelDragThreshold = 10.0f;

  // The element that holds keyboard focus (an InputField), or nullptr.
  GameObject* currentSelectedGameObject() const { return selected_; }
  void SetSelectedGameObject(GameObject* object);
  // True while a focused control wants typed text (the backend turns on text input).
  bool wantsTextInput() const;
  // True when this pointer is over (or holding) an element: the world under it is covered.
  bool IsPointerOverGameObject(int pointerId) const;

  // The topmost raycast-target graphic at a screen point, or nullptr.
  static Graphic* RaycastTop(Vector2 screenPoint);
  // True when a press at the centre of the control's rect would reach it: the topmost target
  // there is the control or lies inside it. A control under another screen is not reachable.
  static bool IsReachable(const GameObject* control);

  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;
  void Update() override;

  // Feeds one pointer event (Update does this for Input's events); tests may call it too.
  void ProcessPointer(const PointerEvent& event);

 private:
  // What one pointer is doing; the handlers are checked for life before every use.
  struct Tracked {
    PointerEventData data;
    bool held = false;
    PointerDownHandler* down = nullptr;
    PointerUpHandler* up = nullptr;
    PointerClickHandler* click = nullptr;
    DragHandler* drag = nullptr;
    BeginDragHandler* beginDrag = nullptr;
    EndDragHandler* endDrag = nullptr;
    GameObject* dragObject = nullptr;
    GameObject* clickObject = nullptr;
    PointerEnterHandler* enter = nullptr;
    PointerExitHandler* exit = nullptr;
    GameObject* over = nullptr;  // object of the hovered handlers
  };

  void Down(Tracked& t);
  void Move(Tracked& t);
  void Up(Tracked& t, bool cancelled);
  void Hover(Tracked& t, GameObject* hit);
  void EndDrag(Tracked& t);
  void CancelPress(Tracked& t);
  static void ForgetDead(Tracked& t);

  std::map<int, Tracked> pointers_;
  GameObject* selected_ = nullptr;
  SelectHandler* selectedHandler_ = nullptr;
  uint64_t seenGeneration_ = 0;
  size_t seenEvents_ = 0;
};

}  // namespace wl
