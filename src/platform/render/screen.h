#pragma once
// Size of the drawing surface in pixels. The backend keeps it current; headless runs keep
// the reference size unless told otherwise.
//
// Fullscreen is asked for here too: a window that can change it installs the switch (and says
// when F11 changed it); without one, canChangeFullScreen() is false and nothing happens.
#include <functional>
#include <optional>

namespace wl {

// The edges a notch, rounded corners or a home bar take, in pixels from each side of the
// drawing surface: what the interface keeps its controls clear of.
struct SafeInsets {
  float top = 0.0f, right = 0.0f, bottom = 0.0f, left = 0.0f;
  bool operator==(const SafeInsets&) const = default;
};

class Screen {
 public:
  static int width();
  static int height();
  static float dpiScale();
  static void SetSize(int width, int height);
  static void SetDpiScale(float scale);

  // The platform's insets (a phone's browser page), unless some were forced (a test, or the
  // command line's --safe-area, so a screenshot can show them): those win while set.
  static SafeInsets safeInsets();
  static void SetSafeInsets(SafeInsets insets);
  static void ForceSafeInsets(std::optional<SafeInsets> insets);

  static bool fullScreen();
  static bool canChangeFullScreen();
  static void SetFullScreen(bool on);
  // For the window: `change` goes fullscreen or back and returns the state it reached (an
  // empty one uninstalls); NoteFullScreen records a change the window made by itself.
  static void InstallFullScreenSwitch(std::function<bool(bool)> change);
  static void NoteFullScreen(bool on);
};

}  // namespace wl
