#pragma once
// Size of the drawing surface in pixels. The backend keeps it current; headless runs keep
// the reference size unless told otherwise.
namespace wl {

class Screen {
 public:
  static int width();
  static int height();
  static float dpiScale();
  static void SetSize(int width, int height);
  static void SetDpiScale(float scale);
};

}  // namespace wl
