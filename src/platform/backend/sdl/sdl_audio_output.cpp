/*
 * Plays the mixer's sound through an SDL device by queueing samples, with no audio callback. After
 * Open, the caller keeps calling Pump, which tops the queue up to a target lead. Without a device,
 * Pump does nothing and the game runs on silently.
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

SdlAudioOutput::~SdlAudioOutput() { Close(); }

bool SdlAudioOutput::Open(int sampleRate) {
  // An open device is kept as it is, even if a different sample rate is asked for.
  if (device_ != 0) return true;
#if defined(__EMSCRIPTEN__)
  wl_sdl_audio_deps();
#endif
  // Close shuts the audio subsystem down only if it was started here, leaving one started
  // elsewhere running.
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("Audio: no sound (") + SDL_GetError() + "); the game plays silent");
      return false;
    }
    startedSubsystem_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = nullptr;  // queued from the main thread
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
  // SDL opens devices paused, so nothing would be heard without this.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioOutput::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (startedSubsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedSubsystem_ = false;
  }
}

void SdlAudioOutput::Pump(Mixer& mixer, float frameSeconds) {
  if (device_ == 0) return;
  constexpr int kBytesPerFrame = 2 * static_cast<int>(sizeof(float));
  // The lead grows to two frames' time so that slow frames do not drain the queue, with the frame
  // time capped at 0.25 s. If that cap sets the lead, 0.5 s at 48000 Hz wants 24000 sample frames;
  // with 20000 queued, 4000 are mixed, which is 8000 floats in stereo.
  const float lead = std::max(kLeadSeconds, std::min(frameSeconds, 0.25f) * 2.0f);
  const auto wanted = static_cast<int64_t>(lead * static_cast<float>(mixer.sampleRate()));
  const int64_t queued = SDL_GetQueuedAudioSize(device_) / kBytesPerFrame;
  if (queued >= wanted) return;
  block_.resize(static_cast<size_t>(wanted - queued) * 2);
  mixer.Mix(block_);
  SDL_QueueAudio(device_, block_.data(), static_cast<Uint32>(block_.size() * sizeof(float)));
}

}  // namespace wl
