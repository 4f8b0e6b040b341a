#pragma once
// How every test harness steps its scene: whole frames of a fixed 1/60 s, never timed.
// A harness derives from it, says which scene it steps and what runs before each frame
// (steering written, a manual clock moved on), and gets the stepping calls.
//
//   class MyWorld : public FrameStepper {
//     Scene& SteppedScene() override { return scene; }
//   };
//   w.StepSeconds(0.5f);  // 30 frames
#include <functional>

namespace wl {

class Scene;

class FrameStepper {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  // The whole frames that cover at least `seconds`.
  static int FramesFor(float seconds);

  void StepFrame();
  void StepFrames(int frames);
  void StepSeconds(float seconds);
  // Steps until `condition` holds (checked before each frame), at most `maxFrames` frames.
  // Returns whether it came true.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames);

 protected:
  FrameStepper() = default;
  virtual ~FrameStepper() = default;
  FrameStepper(const FrameStepper&) = delete;
  FrameStepper& operator=(const FrameStepper&) = delete;

  virtual Scene& SteppedScene() = 0;
  virtual void BeforeFrame() {}
};

}  // namespace wl
