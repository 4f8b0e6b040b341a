/*
 * Feeds a mixer's stereo sound to an SDL audio device through a buffer shared by two threads. Pump
 * mixes what the buffer lacks and appends it, while SDL's audio thread drains it from the front
 * through PlayPending and TakePending. Both sides touch the buffer under the device lock, which
 * SDL itself holds around the callback. Until Open succeeds, Pump returns without mixing.
 */
#include "platform/backend/sdl/sdl_audio_output.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/log.h"

#if defined(__EMSCRIPTEN__)
// sdl_audio_deps.js: links in what SDL's browser audio calls from its JavaScript.
extern "C" void wl_sdl_audio_deps();
#endif

namespace wl {
namespace {

void SDLCALL PlayPending(void* output, Uint8* stream, int bytes) {
  static_cast<SdlAudioOutput*>(output)->TakePending(reinterpret_cast<float*>(stream),
                                                    static_cast<size_t>(bytes) / sizeof(float));
}

}  // namespace

SdlAudioOutput::~SdlAudioOutput() { Close(); }

bool SdlAudioOutput::Open(int sampleRate) {
  if (device_ != 0) return true;
#if defined(__EMSCRIPTEN__)
  wl_sdl_audio_deps();
#endif
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("Audio: no sound (") + SDL_GetError() + "); the game plays silent");
      return false;
    }
    // Remembered so that Close shuts down the audio subsystem only if it was started here.
    startedSubsystem_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = PlayPending;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the card wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Log::Warning(std::string("Audio: the sound device did not open (") + SDL_GetError() + "); the game plays silent");
    Close();
    return false;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  name_ = std::string("sdl (") + (driver != nullptr ? driver : "?") + ")";
  Log::Info("Audio: playing through " + name_);
  // SDL opens a device paused; the callback starts running from here.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioOutput::Close() {
  if (device_ != 0) {
    // Closing waits for the callback to end, so the buffer can then be cleared without the lock.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  pending_.clear();
  if (startedSubsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedSubsystem_ = false;
  }
}

void SdlAudioOutput::Pump(Mixer& mixer, float frameSeconds) {
  if (device_ == 0) return;
  // Two frames' worth, between 0.08 s and 0.5 s: a 0.1 s frame asks for 0.2 s, about 9600 stereo
  // frames at 48000 Hz.
  const float lead = std::max(kLeadSeconds, std::min(frameSeconds, 0.25f) * 2.0f);
  const auto wanted = static_cast<int64_t>(lead * static_cast<float>(mixer.sampleRate()));
  SDL_LockAudioDevice(device_);
  const auto queued = static_cast<int64_t>(pending_.size() / 2);
  SDL_UnlockAudioDevice(device_);
  if (queued >= wanted) return;
  // Mixed outside the lock, so the audio thread never waits on the mixer.
  block_.resize(static_cast<size_t>(wanted - queued) * 2);
  mixer.Mix(block_);
  SDL_LockAudioDevice(device_);
  pending_.insert(pending_.end(), block_.begin(), block_.end());
  SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::TakePending(float* out, size_t count) {
  const size_t taken = std::min(count, pending_.size());
  std::copy_n(pending_.begin(), taken, out);
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(taken));
  // SDL does not clear the stream beforehand: with 2048 samples asked and 1500 pending, the last
  // 548 must be zeroed here.
  std::fill(out + taken, out + count, 0.0f);
}

}  // namespace wl
