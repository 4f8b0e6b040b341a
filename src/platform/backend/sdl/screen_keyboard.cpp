#include "platform/backend/sdl/screen_keyboard.h"

#if defined(__EMSCRIPTEN__)
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <string_view>

// The page (shell.html) focuses or lets go of its box.
// clang-format off
EM_JS(void, wl_page_screen_keyboard, (int shown), {
  if (Module.wlScreenKeyboard) Module.wlScreenKeyboard(shown != 0);
});
// clang-format on

namespace wl {

void ShowScreenKeyboard(bool shown) { wl_page_screen_keyboard(shown ? 1 : 0); }

}  // namespace wl

// What an on-screen keyboard committed into the page's box, queued as SDL's own text events
// (a few bytes each, whole characters), so the game reads it as any other typing.
extern "C" EMSCRIPTEN_KEEPALIVE void wl_screen_keyboard_text(const char* utf8) {
  std::string_view rest = utf8 != nullptr ? utf8 : "";
  while (!rest.empty()) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    const size_t room = sizeof e.text.text - 1;
    size_t n = std::min(rest.size(), room);
    while (n > 0 && n < rest.size() && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80) --n;
    if (n == 0) n = std::min(rest.size(), room);  // not UTF-8: passed on as it is, never stuck
    std::copy(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(n), e.text.text);
    SDL_PushEvent(&e);
    rest.remove_prefix(n);
  }
}

#else

namespace wl {

void ShowScreenKeyboard(bool) {}

}  // namespace wl

#endif
