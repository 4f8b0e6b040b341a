#pragma once
// Turns SDL's input events into Input's: window points to drawing pixels (high-DPI) with y
// up, touches to pointer ids, SDL keys and gamepad buttons to the game's.
#include <SDL.h>

#include "platform/input/gamepad_button.h"
#include "platform/input/key_code.h"

namespace wl {

struct PointerSpace {
  float scaleX = 1, scaleY = 1;  // drawing pixels per window point
  int pixelWidth = 1, pixelHeight = 1;
};

KeyCode KeyFromSdl(SDL_Scancode code);
GamepadButton GamepadButtonFromSdl(Uint8 button);
// Feeds one event to Input. Returns true if it was an input event.
bool FeedSdlInput(const SDL_Event& e, const PointerSpace& space);

}  // namespace wl
