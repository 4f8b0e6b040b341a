#include "app/display_check.h"

#include <cstdlib>

namespace wl {

#if defined(__linux__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

}  // namespace
#endif

std::string NoDisplayMessage() {
#if defined(__linux__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
  // An X or Wayland desktop names its display in the environment; SDL_VIDEODRIVER names
  // another way to show a window (offscreen, kmsdrm), which is the caller's to answer for.
  if (Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER")) return {};
  return "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so there is nowhere to show the game's "
         "window.\nStart it from a desktop session, or play without a window: wrenloop --headless (see "
         "wrenloop --help)\n";
#else
  // Elsewhere (macOS, Windows, a browser) a program started by the player has a screen.
  return {};
#endif
}

}  // namespace wl
