#pragma once
// The sound card through SDL2's audio: a stereo float device at the mixer's rate, fed from the
// main thread. Each Pump tops the device's queue up to about kLeadSeconds of sound (more when
// frames come slowly), so SDL's own callback only plays what was queued and the game runs no
// thread of its own. SDL_AUDIODRIVER picks the driver as usual ("disk" writes the sound to a
// file, "dummy" discards it).
#include <cstdint>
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

 private:
  uint32_t device_ = 0;
  bool startedSubsystem_ = false;
  std::string name_ = "sdl";
  std::vector<float> block_;
};

}  // namespace wl
