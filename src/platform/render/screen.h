#pragma once
// Size of the drawing surface in pixels. The backend keeps it current; headless runs keep
// the reference size unless told otherwise.
//
// Fullscreen is asked for here too: a window that can change it installs the switch (and says
// when F11 changed it); without one, canChangeFullScreen() is false and nothing happens.
#include <functional>

namespace wl {

class Screen {
 public:
  static int width();
  static int height();
  static float dpiScale();
  static void SetSize(int width, int height);
  static void SetDpiScale(float scale);

  static bool fullScreen();
  static bool canChangeFullScreen();
  static void SetFullScreen(bool on);
  // For the window: `change` goes fullscreen or back and returns the state it reached (an
  // empty one uninstalls); NoteFullScreen records a change the window made by itself.
  static void InstallFullScreenSwitch(std::function<bool(bool)> change);
  static void NoteFullScreen(bool on);
};

}  // namespace wl
