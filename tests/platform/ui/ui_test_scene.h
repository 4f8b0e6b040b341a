#pragma once
// A scene with one scaled canvas and an event system, and helpers to lay out elements and to
// press, move and release the mouse as the backend would report it.
#include <functional>
#include <string>

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace wl::testing {

class UiTestScene {
 public:
  explicit UiTestScene(int width = 1920, int height = 1080) {
    Screen::SetSize(width, height);
    Input::Reset();
    VirtualInput::Reset();
    scene.Build([&] {
      GameObject* es = scene.CreateGameObject("EventSystem");
      events = es->AddComponent<EventSystem>();
      canvasObject = scene.CreateGameObject("Canvas");
      canvas = canvasObject->AddComponent<Canvas>();
      canvasObject->AddComponent<CanvasScaler>();
    });
  }
  ~UiTestScene() {
    Input::Reset();
    VirtualInput::Reset();
  }

  // An element with an Image, placed by its centre in canvas units (1920 x 1080 here).
  GameObject* Element(const std::string& name, Vector2 center, Vector2 size, GameObject* parent = nullptr) {
    GameObject* o = nullptr;
    scene.Build([&] {
      o = scene.CreateGameObject(name, (parent ? parent : canvasObject)->transform());
      auto* rt = o->AddComponent<RectTransform>();
      if (parent)
        rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, center, size);
      else
        rt->Set({0, 0}, {0.5f, 0.5f}, center, size);
      o->AddComponent<Image>();
    });
    return o;
  }
  template <class T>
  T* Add(GameObject* o) {
    T* c = nullptr;
    scene.Build([&] { c = o->AddComponent<T>(); });
    return c;
  }

  // Each call is one frame with these pointer events in it.
  void Frame(const std::function<void()>& events = {}) {
    Input::BeginFrame();
    if (events) events();
    scene.Frame(1.0f / 60.0f);
  }
  void Press(Vector2 p) {
    Frame([&] { Input::PointerDown(Input::kMousePointerId, p); });
  }
  void MoveTo(Vector2 p) {
    Frame([&] { Input::PointerMove(Input::kMousePointerId, p); });
  }
  void Release(Vector2 p) {
    Frame([&] { Input::PointerUp(Input::kMousePointerId, p); });
  }
  void Click(Vector2 p) {
    Press(p);
    Release(p);
  }

  Scene scene;
  EventSystem* events = nullptr;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace wl::testing
