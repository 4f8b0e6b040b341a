/*
 * Steps a composer to completion, on a worker thread or inside Poll, and hands the clip over once.
 */
#include "platform/audio/background_composer.h"

#include <utility>

namespace wl {

BackgroundComposer::BackgroundComposer(std::unique_ptr<ClipComposer> composer, bool threaded)
    : composer_(std::move(composer)) {
  if (composer_ == nullptr) {
    handedOver_ = true;
    return;
  }
  if (threaded) worker_ = std::thread([this] { Run(); });
}

BackgroundComposer::~BackgroundComposer() {
  stop_.store(true, std::memory_order_relaxed);
  if (worker_.joinable()) worker_.join();
}

void BackgroundComposer::Run() {
  while (!stop_.load(std::memory_order_relaxed)) {
    if (composer_->Step()) {
      // Release pairs with the acquire in Poll, which joins the worker before touching the
      // composer itself.
      done_.store(true, std::memory_order_release);
      return;
    }
  }
}

ClipHandle BackgroundComposer::Poll() {
  if (handedOver_) return nullptr;
  if (!worker_.joinable()) {
    if (!composer_->Step()) return nullptr;
  } else {
    if (!done_.load(std::memory_order_acquire)) return nullptr;
    worker_.join();
  }
  // After the join the worker is no longer joinable, so without this flag the next Poll would
  // start stepping the finished composer.
  handedOver_ = true;
  return composer_->Take();
}

}  // namespace wl
