/*
 * Sorts one SDL event at a time by its type and passes it to Input as a pointer, key, text or
 * gamepad call. FeedSdlInput is the way in: it brings mouse and finger positions into one shared
 * pixel space through the caller's PointerSpace and looks keys and buttons up in the two mapping
 * functions. Nothing is remembered here between events; the one piece of earlier state that is
 * needed, the stick's other axis, is read back from Input.
 */
#include "platform/backend/sdl/sdl_input.h"

#include "platform/input/input.h"

namespace wl {
namespace {

// Largest value of a signed 16-bit SDL axis, so a stick or trigger pushed fully to the positive
// end gives exactly 1.
constexpr float kAxisMax = 32767.0f;

// The mouse comes in window points with y down. With a scale of 2 and a drawing 1200 pixels high,
// the point (100, 50) becomes (200, 1200 - 100) = (200, 1100).
Vector2 MousePoint(int x, int y, const PointerSpace& s) {
  return {x * s.scaleX, static_cast<float>(s.pixelHeight) - y * s.scaleY};
}

// SDL gives touches as fractions of the window, so the pixel size is applied directly and the
// point scale is not used. In a 1600 by 1200 drawing, (0.25, 0.25) becomes (400, 900).
Vector2 FingerPoint(float nx, float ny, const PointerSpace& s) {
  return {nx * static_cast<float>(s.pixelWidth), static_cast<float>(s.pixelHeight) * (1.0f - ny)};
}

// Finger ids are 64-bit and arbitrary; fold them into non-negative ints (the mouse is -1).
int FingerId(SDL_FingerID id) { return static_cast<int>(static_cast<unsigned long long>(id) & 0x3fffffff); }

}  // namespace

// Scancodes name a key's place on the keyboard and not its letter, so W, A, S and D keep their
// shape under the hand on other layouts.
KeyCode KeyFromSdl(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_W: return KeyCode::W;
    case SDL_SCANCODE_A: return KeyCode::A;
    case SDL_SCANCODE_S: return KeyCode::S;
    case SDL_SCANCODE_D: return KeyCode::D;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    // Both Enter keys give the same code, so Input cannot tell them apart.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_F3: return KeyCode::F3;
    case SDL_SCANCODE_F11: return KeyCode::F11;
    case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
    // The Android back button acts as Escape.
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
    // A key without a mapping becomes None, which FeedSdlInput still forwards to Input.
    default: return KeyCode::None;
  }
}

// Buttons are mapped by position, following SDL's layout in which A is the bottom button. One that
// is not listed gives Count, which stands for no button here.
GamepadButton GamepadButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    default: return GamepadButton::Count;
  }
}

// The result tells whether the event's type belongs to input, not whether Input was called: a
// right click is dropped and still returns true.
bool FeedSdlInput(const SDL_Event& e, const PointerSpace& s) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report a touch as a mouse event, marked with SDL_TOUCH_MOUSEID. Letting it
      // through would make one finger press twice, as the mouse and as itself.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      Input::PointerDown(Input::kMousePointerId, MousePoint(e.button.x, e.button.y, s));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      Input::PointerUp(Input::kMousePointerId, MousePoint(e.button.x, e.button.y, s));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // the finger events carry it
      Input::PointerMove(Input::kMousePointerId, MousePoint(e.motion.x, e.motion.y, s));
      return true;
    case SDL_FINGERDOWN:
      Input::PointerDown(FingerId(e.tfinger.fingerId), FingerPoint(e.tfinger.x, e.tfinger.y, s));
      return true;
    case SDL_FINGERMOTION:
      Input::PointerMove(FingerId(e.tfinger.fingerId), FingerPoint(e.tfinger.x, e.tfinger.y, s));
      return true;
    case SDL_FINGERUP:
      Input::PointerUp(FingerId(e.tfinger.fingerId), FingerPoint(e.tfinger.x, e.tfinger.y, s));
      return true;
    case SDL_KEYDOWN: Input::KeyDown(KeyFromSdl(e.key.keysym.scancode)); return true;
    case SDL_KEYUP: Input::KeyUp(KeyFromSdl(e.key.keysym.scancode)); return true;
    case SDL_TEXTINPUT: Input::TextTyped(e.text.text); return true;
    case SDL_CONTROLLERBUTTONDOWN: Input::GamepadButtonDown(GamepadButtonFromSdl(e.cbutton.button)); return true;
    case SDL_CONTROLLERBUTTONUP: Input::GamepadButtonUp(GamepadButtonFromSdl(e.cbutton.button)); return true;
    case SDL_CONTROLLERAXISMOTION: {
      float v = e.caxis.value / kAxisMax;
      // An axis event carries a single axis, so the other half of the stick is taken from Input
      // and written back unchanged.
      Vector2 stick = Input::gamepadStick();
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        Input::SetGamepadStick(v, stick.y);
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        Input::SetGamepadStick(stick.x, -v);  // SDL's y is down
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
        Input::SetGamepadTrigger(v);
      // Axes not named above, such as the right stick's, change nothing but still count as input.
      return true;
    }
    default: return false;
  }
}

}  // namespace wl
