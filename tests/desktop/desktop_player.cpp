/*
 * Turns scripted player actions into scene frames. The input helpers all go through Frame, which
 * opens the input frame, reports the events and then steps the scene, so an action has been
 * through a step when its call returns. Input is shared state reached by static calls, so a player
 * resets it at both ends of its life.
 */
#include "desktop/desktop_player.h"

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "support/scenario.h"

namespace wl {

ScenarioOptions ReturningPlayer(ScenarioOptions options) {
  // Taken out before the field is overwritten, so the caller's own hook still runs inside the new
  // one.
  auto seed = std::move(options.beforeBuild);
  options.beforeBuild = [seed](PreferenceStore& prefs) {
    if (seed) seed(prefs);  // first: it may load a store from disk
    prefs.SetInt("GDPR_Window", 1);
  };
  return options;
}

DesktopPlayer::DesktopPlayer(Scenario& scenario) : scenario_(scenario) { Input::Reset(); }

DesktopPlayer::~DesktopPlayer() { Input::Reset(); }

void DesktopPlayer::Frame(const std::function<void()>& feed) {
  Input::BeginFrame();
  if (feed) feed();
  scenario_.StepFrame();
}

void DesktopPlayer::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

bool DesktopPlayer::FramesUntil(const std::function<bool()>& condition, int maxFrames) {
  // With maxFrames 3, at most three frames run and the condition is tested up to four times, the
  // last test catching what the third frame changed. Zero steps nothing and tests once.
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Frame();
  }
  return condition();
}

Vector2 DesktopPlayer::ScreenCentre(const GameObject* control) {
  const RectTransform* rect = control->GetComponent<RectTransform>();
  const Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
  if (canvas == nullptr) return {};
  return canvas->CanvasToScreen(rect->canvasRect().center());
}

bool DesktopPlayer::Reachable(const GameObject* control) {
  const Graphic* hit = EventSystem::RaycastTop(ScreenCentre(control));
  // Climbs from the hit graphic through its parents; no hit skips the loop and gives false.
  for (const Transform* t = hit != nullptr ? hit->transform() : nullptr; t != nullptr; t = t->parent()) {
    if (t->gameObject() == control) return true;
  }
  return false;
}

void DesktopPlayer::Click(const GameObject* control) {
  // Measured once, so the release uses the press's point even if that frame moves the control.
  const Vector2 at = ScreenCentre(control);
  Frame([&] { Input::PointerDown(Input::kMousePointerId, at); });
  Frame([&] { Input::PointerUp(Input::kMousePointerId, at); });
}

void DesktopPlayer::PressKey(KeyCode key) {
  Frame([&] { Input::KeyDown(key); });
  Frame([&] { Input::KeyUp(key); });
}

void DesktopPlayer::HoldKey(KeyCode key) {
  Frame([&] { Input::KeyDown(key); });
}

void DesktopPlayer::ReleaseKey(KeyCode key) {
  Frame([&] { Input::KeyUp(key); });
}

void DesktopPlayer::Type(const std::string& utf8) {
  Frame([&] { Input::TextTyped(utf8); });
}

void DesktopPlayer::PointerDown(int pointerId, Vector2 at) {
  Frame([&] { Input::PointerDown(pointerId, at); });
}

void DesktopPlayer::PointerMove(int pointerId, Vector2 to) {
  Frame([&] { Input::PointerMove(pointerId, to); });
}

void DesktopPlayer::PointerUp(int pointerId, Vector2 at) {
  Frame([&] { Input::PointerUp(pointerId, at); });
}

}  // namespace wl
