/*
 * Gives each thread its own mixer and output slot, and includes an output that turns elapsed frame
 * time into mixed samples kept in memory.
 */
#include "platform/audio/audio.h"

#include <cmath>

namespace wl {
namespace {

constinit thread_local AudioOutput* installed = nullptr;

}  // namespace

Mixer& Audio::mixer() {
  static thread_local Mixer shared;
  return shared;
}

void Audio::Install(AudioOutput* output) {
  if (output == nullptr) mixer().StopAll();
  installed = output;
}

AudioOutput* Audio::output() { return installed; }

void Audio::Pump(float frameSeconds) {
  if (installed != nullptr) installed->Pump(mixer(), frameSeconds);
}

bool Audio::PlayEffect(const ClipHandle& clip, float gain, float pan) {
  if (installed == nullptr) return false;
  return mixer().PlayEffect(clip, gain, pan);
}

void NullAudioOutput::Pump(Mixer& mixer, float frameSeconds) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative times.
  if (!(frameSeconds > 0.0f)) return;
  owed_ += static_cast<double>(frameSeconds) * mixer.sampleRate();
  // Only whole frames are mixed and the fraction stays owed: at 44100 Hz, 1/144 s owes 306.25
  // frames, so 306 are mixed and every fourth call mixes 307.
  const auto frames = static_cast<int64_t>(std::floor(owed_));
  if (frames <= 0) return;
  owed_ -= static_cast<double>(frames);
  const size_t start = recent_.size();
  recent_.resize(start + static_cast<size_t>(frames) * 2);
  mixer.Mix(std::span<float>(recent_).subspan(start));
  framesMixed_ += frames;
  const auto keep = static_cast<size_t>(keepSeconds_ * static_cast<float>(mixer.sampleRate())) * 2;
  if (recent_.size() > keep) recent_.erase(recent_.begin(), recent_.end() - static_cast<std::ptrdiff_t>(keep));
}

}  // namespace wl
