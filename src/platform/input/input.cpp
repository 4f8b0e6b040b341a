/*
 * Turns device reports into state the game can poll. Reports update what is held, which lasts
 * until a release, and what happened this frame (presses, key releases, text, pointer events),
 * which BeginFrame empties; so BeginFrame has to come before a frame's reports. Pointer, key,
 * stick and pad button reports also decide the device in use. The state is per thread: reports
 * made on one thread are not seen by readers on another.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <array>

#include "platform/math/mathf.h"

namespace wl {
namespace {

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
constexpr size_t kButtons = static_cast<size_t>(GamepadButton::Count);

struct State {
  std::array<bool, kKeys> held{}, down{}, up{};
  std::array<bool, kButtons> padHeld{}, padDown{};
  std::string typed;
  std::vector<PointerEvent> events;
  // At most one entry per id: PointerDown releases an earlier entry before it adds a new one.
  std::vector<PointerState> pointers;
  Vector2 mouse;
  uint64_t generation = 1;
  bool touchSeen = false;
  bool padConnected = false;
  Vector2 stick;
  float trigger = 0.0f;
  InputDevice device = InputDevice::None;
  bool keyThisFrame = false;  // counts as the keyboard's unless it typed text
  Vector2 lastTouch{-1e9f, -1e9f};
};

State& S() {
  static thread_local State s;
  return s;
}

// A browser copies a tap into mouse events at the finger's place, within a pixel or so.
constexpr float kTapCopyDistance = 2.0f;
// A stick pushed this far is the player's, not a resting thumb.
constexpr float kStickUse = 0.5f;

// Has to run before the new mouse position is stored, because a mouse event at the stored position
// counts as no movement. With the last touch at (100, 100), a mouse event at (101, 100) is 1 away
// and changes nothing; one at (110, 100) makes the mouse the device.
void SawPointer(int pointerId, Vector2 position) {
  State& s = S();
  if (pointerId != Input::kMousePointerId) {
    s.device = InputDevice::Touch;
    s.lastTouch = position;
  } else if ((position - s.lastTouch).magnitude() > kTapCopyDistance && position != s.mouse) {
    s.device = InputDevice::Mouse;
  }
}

size_t Index(KeyCode k) { return static_cast<size_t>(k); }
size_t Index(GamepadButton b) { return static_cast<size_t>(b); }
bool ValidKey(KeyCode k) { return Index(k) < kKeys && k != KeyCode::None; }
bool ValidButton(GamepadButton b) { return Index(b) < kButtons; }

// The result points into the pointers vector, so callers copy what they need from it before
// Release erases the entry.
PointerState* Held(int id) {
  for (PointerState& p : S().pointers) {
    if (p.pointerId == id) return &p;
  }
  return nullptr;
}

void Release(int id) {
  std::erase_if(S().pointers, [id](const PointerState& p) { return p.pointerId == id; });
}

}  // namespace

void Input::BeginFrame() {
  State& s = S();
  // Has to come before the clearing below: deviceInUse can judge the ending frame's key press only
  // while keyThisFrame and typed still hold it.
  s.device = deviceInUse();
  s.keyThisFrame = false;
  s.down.fill(false);
  s.up.fill(false);
  s.padDown.fill(false);
  s.typed.clear();
  s.events.clear();
  ++s.generation;
}

void Input::PointerDown(int pointerId, Vector2 position) {
  State& s = S();
  // A press away from the last touch counts even if the mouse has not moved, which SawPointer
  // alone would ignore.
  if (pointerId == kMousePointerId && (position - s.lastTouch).magnitude() > kTapCopyDistance) {
    s.device = InputDevice::Mouse;
  } else {
    SawPointer(pointerId, position);
  }
  if (pointerId == kMousePointerId) s.mouse = position;
  if (pointerId != kMousePointerId) s.touchSeen = true;
  if (PointerState* p = Held(pointerId)) {
    // A second down without an up (a lost event): treat the first as released.
    s.events.push_back({pointerId, PointerPhase::Up, p->position});
    Release(pointerId);
  }
  s.pointers.push_back({pointerId, position, true});
  s.events.push_back({pointerId, PointerPhase::Down, position});
}

void Input::PointerMove(int pointerId, Vector2 position) {
  State& s = S();
  SawPointer(pointerId, position);
  if (pointerId == kMousePointerId) s.mouse = position;
  if (PointerState* p = Held(pointerId)) p->position = position;
  // The mouse moves while no button is held too (hover); a finger only exists while down.
  if (pointerId == kMousePointerId || Held(pointerId)) s.events.push_back({pointerId, PointerPhase::Move, position});
}

void Input::PointerUp(int pointerId, Vector2 position) {
  State& s = S();
  if (pointerId == kMousePointerId) s.mouse = position;
  // An up with nothing held, such as one arriving after ReleaseAll, adds no second event.
  if (!Held(pointerId)) return;
  Release(pointerId);
  s.events.push_back({pointerId, PointerPhase::Up, position});
}

void Input::PointerCancel(int pointerId) {
  PointerState* p = Held(pointerId);
  if (!p) return;
  Vector2 at = p->position;
  Release(pointerId);
  S().events.push_back({pointerId, PointerPhase::Cancel, at});
}

void Input::KeyDown(KeyCode key) {
  if (!ValidKey(key)) return;
  State& s = S();
  // A press and release within one frame leave down and up both set and held false, so GetKeyDown
  // sees a tap that GetKey misses.
  if (!s.held[Index(key)]) {
    s.down[Index(key)] = true;  // key repeat is not a new press
    s.keyThisFrame = true;
  }
  s.held[Index(key)] = true;
}

void Input::KeyUp(KeyCode key) {
  if (!ValidKey(key)) return;
  State& s = S();
  if (s.held[Index(key)]) s.up[Index(key)] = true;
  s.held[Index(key)] = false;
}

void Input::TextTyped(std::string_view utf8) { S().typed.append(utf8); }

void Input::SetGamepadConnected(bool connected) {
  State& s = S();
  s.padConnected = connected;
  if (!connected) {
    s.padHeld.fill(false);
    s.stick = {};
    s.trigger = 0.0f;
  }
}

void Input::SetGamepadStick(float x, float y) {
  State& s = S();
  s.stick = {Mathf::Clamp(x, -1.0f, 1.0f), Mathf::Clamp(y, -1.0f, 1.0f)};
  if (s.stick.magnitude() >= kStickUse) s.device = InputDevice::Gamepad;
}
void Input::SetGamepadTrigger(float value) { S().trigger = Mathf::Clamp01(value); }

void Input::GamepadButtonDown(GamepadButton button) {
  if (!ValidButton(button)) return;
  State& s = S();
  if (!s.padHeld[Index(button)]) s.padDown[Index(button)] = true;
  s.padHeld[Index(button)] = true;
  s.device = InputDevice::Gamepad;
}

void Input::GamepadButtonUp(GamepadButton button) {
  if (ValidButton(button)) S().padHeld[Index(button)] = false;
}

void Input::ReleaseAll() {
  State& s = S();
  for (size_t i = 0; i < kKeys; ++i) {
    // Has to be noted before held is cleared, which is the only record of the keys that were down.
    if (s.held[i]) s.up[i] = true;
  }
  s.held.fill(false);
  s.padHeld.fill(false);
  s.stick = {};
  s.trigger = 0.0f;
  // A copy, since PointerCancel erases from the vector this would otherwise loop over.
  std::vector<PointerState> held = s.pointers;
  for (const PointerState& p : held) PointerCancel(p.pointerId);
}

void Input::AssumeDevice(InputDevice device) {
  if (S().device == InputDevice::None) S().device = device;
}

// A key's verdict stays open during the frame, because its text may be reported after the press:
// the keyboard counts until text arrives, then the earlier device stands again.
InputDevice Input::deviceInUse() {
  const State& s = S();
  return s.keyThisFrame && s.typed.empty() ? InputDevice::Keyboard : s.device;
}

void Input::Reset() {
  // The count runs on across the reset, say from 7 to 8 and not back to 1, so a reader that
  // remembers a number does not take the new state for one it has seen.
  uint64_t generation = S().generation;
  S() = State{};
  S().generation = generation + 1;
}

bool Input::GetKey(KeyCode key) { return ValidKey(key) && S().held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && S().down[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && S().up[Index(key)]; }
const std::string& Input::typedText() { return S().typed; }
const std::vector<PointerEvent>& Input::pointerEvents() { return S().events; }
uint64_t Input::frameGeneration() { return S().generation; }
const std::vector<PointerState>& Input::heldPointers() { return S().pointers; }
Vector2 Input::mousePosition() { return S().mouse; }
bool Input::touchSeen() { return S().touchSeen; }
bool Input::gamepadConnected() { return S().padConnected; }
Vector2 Input::gamepadStick() { return S().stick; }
float Input::gamepadTrigger() { return S().trigger; }
bool Input::GetGamepadButton(GamepadButton button) { return ValidButton(button) && S().padHeld[Index(button)]; }
bool Input::GetGamepadButtonDown(GamepadButton button) { return ValidButton(button) && S().padDown[Index(button)]; }

}  // namespace wl
