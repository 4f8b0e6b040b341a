#pragma once
// The background music's source: a component that plays its clip on the mixer's music
// channel, looping, at its volume (0 to 1, clamped). It starts when the component starts if
// playOnStart is set, and stops when it is destroyed.
//
// The clip may be left to `composerSource`, asked for only when an output device is
// installed: composing a track takes time that a headless run or a test has no use for, and
// a window's first frame should not wait for it. The track is composed in the background
// (BackgroundComposer) and fades in over fadeInSeconds once it is whole.
#include <functional>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/background_composer.h"
#include "platform/audio/clip_composer.h"
#include "platform/core/behaviour.h"

namespace wl {

class AudioSource : public Behaviour {
 public:
  ClipHandle clip;
  std::function<std::unique_ptr<ClipComposer>()> composerSource;
  bool loop = true;
  bool playOnStart = true;
  float fadeInSeconds = 1.5f;  // how long a clip that was still being composed takes to come in

  float volume() const { return volume_; }
  void SetVolume(float volume);
  // Plays the clip; with no clip yet, starts composing it and plays it once it is whole.
  void Play();
  void Stop();
  bool isPlaying() const;
  // Composing in the background, with the clip to follow.
  bool composing() const { return composer_ != nullptr; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StartPlaying(float fadeSeconds);
  // The share of the volume the fade-in lets through now, 0 to 1.
  float Faded() const;

  float volume_ = 1.0f;
  bool playing_ = false;
  bool wanted_ = false;  // Play was asked for while the clip was being composed
  float fadeSeconds_ = 0.0f;
  float fadedFor_ = 0.0f;
  std::unique_ptr<BackgroundComposer> composer_;
};

}  // namespace wl
