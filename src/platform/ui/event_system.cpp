/*
 * Turns pointer events into calls on the interface's handlers. Update feeds each new event to
 * ProcessPointer, which keeps one Tracked record per pointer id and passes it to Down, Move or Up.
 * Down finds the topmost graphic, searches from its object upwards and records which handlers the
 * rest of the press can reach. Handlers may destroy objects, so Send checks that a recorded
 * handler is alive before calling it, and ForgetDead clears the dead ones at the start of each
 * event.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"

namespace wl {

constinit thread_local EventSystem* EventSystem::current = nullptr;

namespace {

// Walks one canvas's tree in drawing order, remembering the last graphic that contains the
// point: the one drawn on top. Each element is placed from its parent's placement on the way.
void FindTop(GameObject* o, Vector2 p, Graphic*& top, bool isRoot, const RectTransform::Placement* parent) {
  if (!o->activeInHierarchy()) return;
  if (!isRoot && o->GetComponent<Canvas>()) return;  // a nested canvas answers for itself
  RectTransform* rt = o->GetComponent<RectTransform>();
  RectTransform::Placement here;
  if (rt) here = rt->PlaceUnder(parent);
  const bool inside = rt && here.canvasRect.Contains(p);
  // Nothing under a mask the point lies outside can be hit (a nested canvas answers for itself).
  if (rt && o->GetComponent<RectMask>() && !inside) return;
  if (rt) {
    for (const auto& c : o->components()) {
      auto* g = ComponentCast<Graphic>(c.get());
      if (g && g->raycastTarget && g->isActiveAndEnabled() && inside) top = g;
    }
  }
  for (Transform* child : o->transform()->children()) {
    // Children of an object with no RectTransform get no parent placement, even if one stands
    // higher up.
    FindTop(child->gameObject(), p, top, false, rt ? &here : nullptr);
  }
}

// Searches `from` and then its parents for the first enabled H, so a press on a button's label
// reaches the button. The object holding the Canvas is still tried, but nothing above it. `owner`,
// if given, receives the handler's object, or null when none is found.
template <class H>
H* FindHandler(GameObject* from, GameObject** owner) {
  for (GameObject* o = from; o; o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr) {
    for (const auto& c : o->components()) {
      if (auto* h = ComponentCast<H>(c.get()); h && c->isActiveAndEnabled()) {
        if (owner) *owner = o;
        return h;
      }
    }
    if (o->GetComponent<Canvas>()) break;
  }
  if (owner) *owner = nullptr;
  return nullptr;
}

// Looks at this one object, not its parents, and also returns a handler whose component is off;
// Send tests that when the call is due.
template <class H>
H* HandlerOn(GameObject* o) {
  if (!o) return nullptr;
  for (const auto& c : o->components()) {
    if (auto* h = ComponentCast<H>(c.get())) return h;
  }
  return nullptr;
}

// Calls a handler that still exists and whose component is on.
template <class H, class F>
void Send(H* h, F&& call) {
  // Must come before the cast, which reads the object and so must not be given a destroyed
  // handler.
  if (!EventHandlerBase::IsAlive(h)) return;
  auto* c = dynamic_cast<Component*>(h);
  if (c && !c->isActiveAndEnabled()) return;
  call(h);
}

template <class H>
void DropIfDead(H*& h) {
  if (h && !EventHandlerBase::IsAlive(h)) h = nullptr;
}

}  // namespace

Graphic* EventSystem::RaycastTop(Vector2 screenPoint) {
  std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
  // The list is bottom first, so walking it backwards lets the uppermost canvas with a hit win.
  // The point is converted for each canvas, as each may have its own scale.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    Graphic* top = nullptr;
    FindTop(canvas->gameObject(), canvas->ScreenToCanvas(screenPoint), top, true, nullptr);
    if (top) return top;
  }
  return nullptr;
}

// Tests the middle of the control as a pointer would, and accepts a hit on the control itself or
// on anything below it in the hierarchy, such as its label. If another control's graphic covers
// the middle the answer is false, even when the edges are free.
bool EventSystem::IsReachable(const GameObject* control) {
  const RectTransform* rt = control != nullptr ? control->GetComponent<RectTransform>() : nullptr;
  const Canvas* canvas = rt != nullptr ? rt->canvas() : nullptr;
  if (canvas == nullptr || !control->activeInHierarchy()) return false;
  const Rect r = rt->canvasRect();
  const Graphic* hit = RaycastTop(canvas->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f}));
  for (const Transform* t = hit != nullptr ? hit->transform() : nullptr; t != nullptr; t = t->parent()) {
    if (t->gameObject() == control) return true;
  }
  return false;
}

void EventSystem::Awake() { current = this; }

void EventSystem::OnDestroy() {
  // Another system may have become current since this one awoke, and it must stay so.
  if (current == this) current = nullptr;
}

void EventSystem::OnDisable() {
  for (auto& [id, t] : pointers_) {
    // Ends a held press as cancelled, so its handler gets the up but no click.
    if (t.held) Up(t, true);
  }
  pointers_.clear();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  SelectHandler* next = HandlerOn<SelectHandler>(object);
  if (next == selectedHandler_ && EventHandlerBase::IsAlive(next)) return;
  SelectHandler* previous = selectedHandler_;
  // The new selection is stored before either handler is called, so both already see it; the old
  // one is told first. An object with no SelectHandler of its own clears the selection.
  selectedHandler_ = next;
  selected_ = next ? object : nullptr;
  Send(previous, [](SelectHandler* h) { h->OnDeselect(); });
  Send(next, [](SelectHandler* h) { h->OnSelect(); });
}

bool EventSystem::wantsTextInput() const {
  if (!EventHandlerBase::IsAlive(selectedHandler_)) return false;
  auto* field = dynamic_cast<InputField*>(selectedHandler_);
  return field && field->isFocused();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  // A held pointer whose press a control took counts as over the interface even after it slides
  // off.
  if (it != pointers_.end() && it->second.held && it->second.data.pointerPress) return true;
  Vector2 at = pointerId == Input::kMousePointerId ? Input::mousePosition()
                                                   : (it != pointers_.end() ? it->second.data.position : Vector2{});
  return RaycastTop(at) != nullptr;
}

void EventSystem::Update() {
  // A new generation means a new event list, so the count starts again; a second Update in the
  // same generation delivers nothing twice.
  if (Input::frameGeneration() != seenGeneration_) {
    seenGeneration_ = Input::frameGeneration();
    seenEvents_ = 0;
  }
  if (!EventHandlerBase::IsAlive(selectedHandler_)) {
    selectedHandler_ = nullptr;
    selected_ = nullptr;
  }
  // Handlers may make or remove objects, but not Input's list: index, don't iterate.
  while (seenEvents_ < Input::pointerEvents().size()) {
    // Copied and counted before it is handled, so an Update run from within a handler goes on with
    // the next event.
    PointerEvent e = Input::pointerEvents()[seenEvents_++];
    ProcessPointer(e);
  }
}

void EventSystem::ProcessPointer(const PointerEvent& event) {
  Tracked& t = pointers_[event.pointerId];
  ForgetDead(t);
  t.data.pointerId = event.pointerId;
  t.data.delta = event.position - t.data.position;
  // A press may land far from the last known position, and that jump is not a movement.
  if (event.phase == PointerPhase::Down) t.data.delta = {};
  t.data.position = event.position;
  switch (event.phase) {
    case PointerPhase::Down:
      // A second press with no release between them ends the first one without a click.
      if (t.held) Up(t, true);
      Down(t);
      break;
    case PointerPhase::Move: Move(t); break;
    case PointerPhase::Up:
      if (t.held) Up(t, false);
      break;
    case PointerPhase::Cancel:
      if (t.held) Up(t, true);
      break;
  }
  if (!t.held && event.pointerId != Input::kMousePointerId && event.phase != PointerPhase::Down &&
      event.phase != PointerPhase::Move) {
    Hover(t, nullptr);  // a lifted finger hovers over nothing
    // `t` refers into the map, so nothing may use it after this. The mouse keeps its record, and
    // with it its hover, between presses.
    pointers_.erase(event.pointerId);
  }
}

void EventSystem::Down(Tracked& t) {
  Graphic* hit = RaycastTop(t.data.position);
  GameObject* hitObject = hit ? hit->gameObject() : nullptr;
  Hover(t, hitObject);
  t.held = true;
  t.data.pointerEnter = hitObject;
  t.data.pressPosition = t.data.position;
  t.data.dragging = false;
  t.data.eligibleForClick = true;

  // Focus follows the press: an input field gains it, a press elsewhere takes it away.
  GameObject* selectObject = nullptr;
  FindHandler<SelectHandler>(hitObject, &selectObject);
  SetSelectedGameObject(selectObject);

  GameObject* downObject = nullptr;
  t.down = FindHandler<PointerDownHandler>(hitObject, &downObject);
  t.click = FindHandler<PointerClickHandler>(hitObject, &t.clickObject);
  // The object taking the down counts as pressed, or else the one taking clicks. The up handler
  // comes from that same object, so the release goes there wherever the pointer is by then.
  GameObject* press = downObject ? downObject : t.clickObject;
  t.up = HandlerOn<PointerUpHandler>(press);
  t.drag = FindHandler<DragHandler>(hitObject, &t.dragObject);
  t.beginDrag = HandlerOn<BeginDragHandler>(t.dragObject);
  t.endDrag = HandlerOn<EndDragHandler>(t.dragObject);
  t.data.pointerPress = press;
  t.data.pointerDrag = t.dragObject;
  t.data.clickCount = 0;
  // Sent once the record is complete, so the handler can read pointerPress and pointerDrag.
  Send(t.down, [&](PointerDownHandler* h) { h->OnPointerDown(t.data); });
}

void EventSystem::Move(Tracked& t) {
  Graphic* hit = RaycastTop(t.data.position);
  GameObject* hitObject = hit ? hit->gameObject() : nullptr;
  t.data.pointerEnter = hitObject;
  Hover(t, hitObject);
  if (!t.held || !t.drag) return;
  if (!t.data.dragging) {
    // A control that takes both press and drag starts dragging at the first move. Where the drag
    // belongs to another object, say a scrolling list around a button, the pointer must first
    // travel the threshold: if that were 10 pixels, a move of 6 would still leave a click.
    bool sameControl = t.dragObject == t.data.pointerPress;
    float moved = Vector2::Distance(t.data.position, t.data.pressPosition);
    if (!sameControl && moved < pixelDragThreshold) return;
    t.data.dragging = true;
    Send(t.beginDrag, [&](BeginDragHandler* h) { h->OnBeginDrag(t.data); });
    if (!sameControl) CancelPress(t);
  }
  Send(t.drag, [&](DragHandler* h) { h->OnDrag(t.data); });
}

// Gives the pressed control its up, then takes the click from it. `held` and the drag handlers
// stay, so the drag that took over goes on.
void EventSystem::CancelPress(Tracked& t) {
  Send(t.up, [&](PointerUpHandler* h) { h->OnPointerUp(t.data); });
  t.down = nullptr;
  t.up = nullptr;
  t.click = nullptr;
  t.clickObject = nullptr;
  t.data.pointerPress = nullptr;
  t.data.eligibleForClick = false;
}

void EventSystem::Up(Tracked& t, bool cancelled) {
  Graphic* hit = cancelled ? nullptr : RaycastTop(t.data.position);
  GameObject* hitObject = hit ? hit->gameObject() : nullptr;
  t.data.pointerEnter = hitObject;
  t.held = false;
  Send(t.up, [&](PointerUpHandler* h) { h->OnPointerUp(t.data); });
  if (!cancelled && t.data.eligibleForClick && t.click) {
    GameObject* clickUnder = nullptr;
    PointerClickHandler* under = FindHandler<PointerClickHandler>(hitObject, &clickUnder);
    // The release must lead to the same click handler as the press: going from a button's label to
    // its edge clicks, ending on another button does not.
    if (under == t.click) {
      t.data.clickCount = 1;
      Send(t.click, [&](PointerClickHandler* h) { h->OnPointerClick(t.data); });
    }
  }
  // Comes after the click, so a click handler can still see in `dragging` that the pointer was
  // dragged.
  EndDrag(t);
  t.down = nullptr;
  t.up = nullptr;
  t.click = nullptr;
  t.clickObject = nullptr;
  t.data.pointerPress = nullptr;
  t.data.pointerDrag = nullptr;
  t.data.eligibleForClick = false;
}

void EventSystem::EndDrag(Tracked& t) {
  // The end goes out only if a drag began, and while `dragging` is still set.
  if (t.data.dragging) Send(t.endDrag, [&](EndDragHandler* h) { h->OnEndDrag(t.data); });
  t.data.dragging = false;
  t.drag = nullptr;
  t.beginDrag = nullptr;
  t.endDrag = nullptr;
  t.dragObject = nullptr;
}

void EventSystem::Hover(Tracked& t, GameObject* hit) {
  GameObject* enterObject = nullptr;
  PointerEnterHandler* enter = FindHandler<PointerEnterHandler>(hit, &enterObject);
  // Compares the objects that own the enter handler, not the graphics hit, so moving between parts
  // of one button sends nothing. The second test lets a handler be entered anew when the recorded
  // one has been forgotten as dead.
  if (enterObject == t.over && EventHandlerBase::IsAlive(enter) == (t.enter != nullptr)) return;
  Send(t.exit, [&](PointerExitHandler* h) { h->OnPointerExit(t.data); });
  t.over = enterObject;
  t.enter = enter;
  // Looked up on the entered object, so an exit handler with no enter handler beside it or below
  // it on the path is not called.
  t.exit = HandlerOn<PointerExitHandler>(enterObject);
  Send(t.enter, [&](PointerEnterHandler* h) { h->OnPointerEnter(t.data); });
}

void EventSystem::ForgetDead(Tracked& t) {
  DropIfDead(t.down);
  DropIfDead(t.up);
  DropIfDead(t.click);
  DropIfDead(t.drag);
  DropIfDead(t.beginDrag);
  DropIfDead(t.endDrag);
  DropIfDead(t.enter);
  DropIfDead(t.exit);
  // Plain object pointers have no liveness test here, so each is kept only while a handler
  // recorded with it lives.
  if (!t.click) t.clickObject = nullptr;
  if (!t.drag) {
    t.dragObject = nullptr;
    t.data.pointerDrag = nullptr;
  }
  if (!t.down && !t.click && !t.up) t.data.pointerPress = nullptr;
  if (!t.enter && !t.exit) t.over = nullptr;
  // No handler vouches for this one, so it is dropped each time; Down, Move and Up set it again.
  t.data.pointerEnter = nullptr;
}

}  // namespace wl
