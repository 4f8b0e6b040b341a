#pragma once
// The frame rate the game asks for; the desktop window paces its frames to it (vsync
// permitting). 0 or less: as fast as the display allows.
namespace wl {

class FrameRate {
 public:
  static void SetTarget(int framesPerSecond);
  static int target();
};

}  // namespace wl
