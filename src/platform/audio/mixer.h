#pragma once
// Mixes one music stream and a few short effects into interleaved stereo float frames.
//
// The music channel plays one clip, looping or once; the effect channel plays up to
// kMaxEffects clips at once, each with its own gain and pan (a new effect is dropped while
// all are busy, rather than cutting one off with a click). Each channel has a volume, 0 to 1
// (clamped); a volume change glides over kGlideSeconds, so muting or moving a slider never
// clicks. The sum goes through a soft limiter that keeps every sample strictly inside -1..1.
//
// The mixer runs only when asked (Mix): no thread of its own. An output device pulls from it
// on the main thread and queues what it got.
#include <array>
#include <cstdint>
#include <span>

#include "platform/audio/audio_clip.h"

namespace wl {

class Mixer {
 public:
  static constexpr int kMaxEffects = 8;
  static constexpr float kGlideSeconds = 0.03f;

  explicit Mixer(int sampleRate = 44100) : sampleRate_(sampleRate) {}

  int sampleRate() const { return sampleRate_; }

  // Starts `clip` from its beginning on the music channel (replacing what played there).
  void PlayMusic(ClipHandle clip, bool loop);
  void StopMusic();
  bool musicPlaying() const { return music_.clip != nullptr; }
  const AudioClip* musicClip() const { return music_.clip.get(); }
  // The frame of the music clip that plays next.
  int64_t musicPosition() const { return music_.position; }

  void SetMusicVolume(float volume);
  float musicVolume() const { return musicTarget_; }
  void SetEffectsVolume(float volume);
  float effectsVolume() const { return effectsTarget_; }

  // `gain` 0..1 on top of the effects volume; `pan` -1 (left) .. 1 (right). False when every
  // effect voice is busy or the clip is empty.
  bool PlayEffect(ClipHandle clip, float gain = 1.0f, float pan = 0.0f);
  int effectsPlaying() const;
  // Whether this clip is playing on the effect channel now.
  bool EffectPlaying(const AudioClip* clip) const;
  // Stops everything at once (the device is going away).
  void StopAll();

  // Fills `stereo` (frames × 2 floats) with the next frames of the mix.
  void Mix(std::span<float> stereo);

  // The limiter's curve: the identity up to its knee, then a smooth bend that never reaches 1.
  static float Limit(float sample);

 private:
  struct Voice {
    ClipHandle clip;
    int64_t position = 0;
    bool loop = false;
    float left = 1.0f;
    float right = 1.0f;
  };

  float Glide(float current, float target) const;

  int sampleRate_;
  Voice music_;
  std::array<Voice, kMaxEffects> effects_{};
  float musicTarget_ = 1.0f;
  float musicGain_ = 1.0f;
  float effectsTarget_ = 1.0f;
  float effectsGain_ = 1.0f;
};

}  // namespace wl
