#pragma once
// The sound card through SDL2's audio: a stereo float device at the mixer's rate, fed from the
// main thread. Each Pump tops the pending sound up to about kLeadSeconds (more when frames come
// slowly); SDL's audio thread only copies out what is pending, so the game mixes on its own
// thread alone. The copy is a callback of ours rather than SDL's own queue: SDL runs its
// queue's thread on a 64 KB stack, which a driver that writes through the C library (the disk
// driver) can overrun under the sanitizers. SDL_AUDIODRIVER picks the driver as usual ("disk"
// writes the sound to a file, "dummy" discards it).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/audio/audio.h"

namespace wl {

class SdlAudioOutput : public AudioOutput {
 public:
  static constexpr float kLeadSeconds = 0.08f;

  SdlAudioOutput() = default;
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // False (logged) when there is no sound device; the game then plays silent.
  bool Open(int sampleRate);
  void Close();
  bool isOpen() const { return device_ != 0; }

  void Pump(Mixer& mixer, float frameSeconds) override;
  std::string name() const override { return name_; }

  // On SDL's audio thread, with the device locked: the next `count` samples of what is
  // pending into `out`, silence past its end.
  void TakePending(float* out, size_t count);

 private:
  uint32_t device_ = 0;
  bool startedSubsystem_ = false;
  std::string name_ = "sdl";
  std::vector<float> block_;
  std::deque<float> pending_;  // interleaved stereo; guarded by the device's lock
};

}  // namespace wl
