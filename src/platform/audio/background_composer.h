#pragma once
// Runs a ClipComposer without holding up the frames: on a thread of its own where there are
// threads, a step each Poll where there are none (the browser build). Poll, from the owner's
// thread, hands over the clip once it is whole. Going away stops the work after the step that
// is running and waits for it, so nothing outlives its owner.
#include <atomic>
#include <memory>
#include <thread>

#include "platform/audio/clip_composer.h"

namespace wl {

class BackgroundComposer {
 public:
#if defined(__EMSCRIPTEN__)
  static constexpr bool kThreadsAvailable = false;
#else
  static constexpr bool kThreadsAvailable = true;
#endif

  // `threaded` false: the steps run inside Poll, one a call (what the browser build does).
  explicit BackgroundComposer(std::unique_ptr<ClipComposer> composer, bool threaded = kThreadsAvailable);
  ~BackgroundComposer();
  BackgroundComposer(const BackgroundComposer&) = delete;
  BackgroundComposer& operator=(const BackgroundComposer&) = delete;

  // The whole clip once it is ready, handed over once (nullptr before and after).
  ClipHandle Poll();

 private:
  void Run();

  std::unique_ptr<ClipComposer> composer_;
  std::atomic<bool> done_{false};
  std::atomic<bool> stop_{false};
  bool handedOver_ = false;
  std::thread worker_;
};

}  // namespace wl
