#pragma once
// The background music's source: a component that plays its clip on the mixer's music
// channel, looping, at its volume (0 to 1, clamped). It starts when the component starts if
// playOnStart is set, and stops when it is destroyed.
//
// The clip may be left to `clipSource`, asked for only when an output device is installed:
// composing a track takes time that a headless run or a test has no use for.
#include <functional>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"

namespace wl {

class AudioSource : public Behaviour {
 public:
  ClipHandle clip;
  std::function<ClipHandle()> clipSource;
  bool loop = true;
  bool playOnStart = true;

  float volume() const { return volume_; }
  void SetVolume(float volume);
  void Play();
  void Stop();
  bool isPlaying() const;

  void Start() override;
  void OnDestroy() override;

 private:
  float volume_ = 1.0f;
  bool playing_ = false;
};

}  // namespace wl
