#pragma once
// The pointer events a component can take. A component that derives from one of these is
// found by the event system on the element the pointer hits or on its nearest ancestor that
// has one; the first such component gets the event.
//
//   class ArrowController : public Behaviour, public PointerDownHandler,
//                           public DragHandler, public PointerUpHandler { ... };
#include "platform/ui/pointer_event_data.h"

namespace wl {

// Every handler is registered while it exists, so the event system can tell whether a
// control it still remembers from an earlier frame (the one pressed, say) has been destroyed.
class EventHandlerBase {
 public:
  static bool IsAlive(const EventHandlerBase* handler);

 protected:
  EventHandlerBase();
  EventHandlerBase(const EventHandlerBase&);
  EventHandlerBase& operator=(const EventHandlerBase&) = default;
  ~EventHandlerBase();
};

class PointerDownHandler : public EventHandlerBase {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};

class PointerUpHandler : public EventHandlerBase {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};

// Down and up on the same control, without a drag taken over by another control between.
class PointerClickHandler : public EventHandlerBase {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};

class BeginDragHandler : public EventHandlerBase {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};

// Every pointer movement while held, once the drag has begun; the drag stays with this
// control wherever the pointer goes. A control that takes both the press and the drag drags
// from the first movement; otherwise the drag begins past EventSystem::pixelDragThreshold, so a
// press on a button inside a scroll view can still turn into a scroll.
class DragHandler : public EventHandlerBase {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};

class EndDragHandler : public EventHandlerBase {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

// The mouse entering and leaving an element (hover highlight on the desktop).
class PointerEnterHandler : public EventHandlerBase {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};

class PointerExitHandler : public EventHandlerBase {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};

// Keyboard focus: given by a press on the control, taken away by a press elsewhere.
class SelectHandler : public EventHandlerBase {
 public:
  virtual ~SelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
};

}  // namespace wl
