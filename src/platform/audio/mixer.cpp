/*
 * Sums one music voice and a fixed set of effect voices into stereo frames. The play calls fill a
 * voice and the volume setters move a target; Mix then glides the gains, advances the voices and
 * frees those that end. A voice without a clip is free. Clips with no frames are refused at the
 * start, which lets Mix read a sample before testing for the end.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace wl {
namespace {

constexpr float kKnee = 0.8f;

float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

void Mixer::PlayMusic(ClipHandle clip, bool loop) {
  if (clip == nullptr || clip->frames() == 0) {
    StopMusic();
    return;
  }
  music_ = Voice{std::move(clip), 0, loop, 1.0f, 1.0f};
  musicGain_ = 0.0f;  // glides in: a track need not start at silence
}

void Mixer::StopMusic() { music_ = Voice{}; }

void Mixer::SetMusicVolume(float volume) { musicTarget_ = Clamp01(volume); }

void Mixer::SetEffectsVolume(float volume) { effectsTarget_ = Clamp01(volume); }

bool Mixer::PlayEffect(ClipHandle clip, float gain, float pan) {
  if (clip == nullptr || clip->frames() == 0) return false;
  for (Voice& v : effects_) {
    if (v.clip != nullptr) continue;
    const float g = Clamp01(gain);
    const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // Equal-power pan: the sound keeps its loudness as it moves across.
    const float angle = (p + 1.0f) * 0.25f * 3.14159265f;
    // The factor of root 2 makes the centre neutral: pan 0 gives gain 1 on both sides, and full
    // left gives about 1.41 and 0.
    v = Voice{std::move(clip), 0, false, g * std::cos(angle) * 1.41421356f, g * std::sin(angle) * 1.41421356f};
    return true;
  }
  return false;
}

int Mixer::effectsPlaying() const {
  return static_cast<int>(std::count_if(effects_.begin(), effects_.end(), [](const Voice& v) { return v.clip; }));
}

bool Mixer::EffectPlaying(const AudioClip* clip) const {
  return std::any_of(effects_.begin(), effects_.end(), [clip](const Voice& v) { return v.clip.get() == clip; });
}

void Mixer::StopAll() {
  StopMusic();
  for (Voice& v : effects_) v = Voice{};
}

float Mixer::Glide(float current, float target) const {
  // At 44100 Hz the glide spans 1323 frames for a change from 0 to 1; a smaller change ends
  // sooner. The min and max below stop it at the target.
  const float step = 1.0f / (kGlideSeconds * static_cast<float>(sampleRate_));
  if (current < target) return std::min(target, current + step);
  return std::max(target, current - step);
}

float Mixer::Limit(float sample) {
  const float magnitude = std::fabs(sample);
  if (magnitude <= kKnee) return sample;
  const float room = 1.0f - kKnee;
  // Under 1 for any input: tanh stays below 1, and a float rounding it up is pulled back.
  const float bent = std::min(kKnee + room * std::tanh((magnitude - kKnee) / room), 0.99999f);
  return std::copysign(bent, sample);
}

void Mixer::Mix(std::span<float> stereo) {
  const size_t frames = stereo.size() / 2;
  for (size_t f = 0; f < frames; ++f) {
    float left = 0.0f, right = 0.0f;
    // The gains move even while nothing plays, so a volume changed in silence has settled before
    // the next effect.
    musicGain_ = Glide(musicGain_, musicTarget_);
    effectsGain_ = Glide(effectsGain_, effectsTarget_);
    if (music_.clip != nullptr) {
      const std::vector<float>& s = music_.clip->samples;
      left += s[static_cast<size_t>(music_.position) * 2] * musicGain_;
      right += s[static_cast<size_t>(music_.position) * 2 + 1] * musicGain_;
      // Comes after both samples are read: clearing the voice can free the clip that s refers to.
      if (++music_.position >= music_.clip->frames()) {
        if (music_.loop) {
          music_.position = 0;
        } else {
          music_ = Voice{};
        }
      }
    }
    for (Voice& v : effects_) {
      if (v.clip == nullptr) continue;
      const std::vector<float>& s = v.clip->samples;
      left += s[static_cast<size_t>(v.position) * 2] * v.left * effectsGain_;
      right += s[static_cast<size_t>(v.position) * 2 + 1] * v.right * effectsGain_;
      if (++v.position >= v.clip->frames()) v = Voice{};
    }
    stereo[f * 2] = Limit(left);
    stereo[f * 2 + 1] = Limit(right);
  }
}

}  // namespace wl
