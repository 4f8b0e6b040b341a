#pragma once
// A sound held whole in memory: interleaved stereo float samples (left, right) at one sample
// rate. Clips are made by code (music and effects are synthesised) and shared between the
// voices that play them, so a clip outlives every voice still reading it.
#include <cstdint>
#include <memory>
#include <vector>

namespace wl {

struct AudioClip {
  int sampleRate = 44100;
  std::vector<float> samples;  // left, right, left, right, ...

  int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }
  float seconds() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0; }
};

using ClipHandle = std::shared_ptr<const AudioClip>;

}  // namespace wl
