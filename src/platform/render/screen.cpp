/*
 * Keeps the screen's size, scale, insets and fullscreen flag per thread, so a setter changes only
 * what its own thread reads, while the fullscreen switch is one object shared by the whole
 * process.
 */
#include "platform/render/screen.h"

#include <utility>

namespace wl {
namespace {

constinit thread_local int g_width = 1920;
constinit thread_local int g_height = 1080;
constinit thread_local float g_dpi = 1.0f;
constinit thread_local bool g_fullScreen = false;
constinit thread_local SafeInsets g_insets{};
constinit thread_local std::optional<SafeInsets> g_forcedInsets{};

// Built on first call, so it can be used even during static initialisation.
std::function<bool(bool)>& FullScreenSwitch() {
  static std::function<bool(bool)> change;
  return change;
}

}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpiScale() { return g_dpi; }
void Screen::SetSize(int width, int height) {
  // Zero or negative sizes become 1, so dividing by a dimension stays defined.
  g_width = width > 0 ? width : 1;
  g_height = height > 0 ? height : 1;
}
void Screen::SetDpiScale(float scale) { g_dpi = scale > 0.0f ? scale : 1.0f; }

SafeInsets Screen::safeInsets() { return g_forcedInsets.value_or(g_insets); }
// Stored even while forced insets hide it: ForceSafeInsets(nullopt) brings back the latest value.
void Screen::SetSafeInsets(SafeInsets insets) { g_insets = insets; }
void Screen::ForceSafeInsets(std::optional<SafeInsets> insets) { g_forcedInsets = insets; }

bool Screen::fullScreen() { return g_fullScreen; }
bool Screen::canChangeFullScreen() { return static_cast<bool>(FullScreenSwitch()); }
void Screen::SetFullScreen(bool on) {
  // Keeps the state the switch returns, not `on`; this also overwrites a NoteFullScreen made
  // during the call.
  if (FullScreenSwitch()) g_fullScreen = FullScreenSwitch()(on);
}
void Screen::InstallFullScreenSwitch(std::function<bool(bool)> change) {
  FullScreenSwitch() = std::move(change);
  if (!FullScreenSwitch()) g_fullScreen = false;
}
void Screen::NoteFullScreen(bool on) { g_fullScreen = on; }

}  // namespace wl
