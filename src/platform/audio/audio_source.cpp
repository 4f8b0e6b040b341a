/*
 * Plays one clip on the thread's shared mixer, composing it first when none is set. Play either
 * starts the clip at once or records that it is wanted; Update then polls the composer, starts the
 * finished clip and moves its fade along.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/audio.h"
#include "platform/core/time.h"

namespace wl {

void AudioSource::SetVolume(float volume) {
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (playing_) Audio::mixer().SetMusicVolume(volume_ * Faded());
}

void AudioSource::Play() {
  if (clip == nullptr && composer_ == nullptr && composerSource && Audio::output() != nullptr) {
    if (std::unique_ptr<ClipComposer> made = composerSource()) {
      composer_ = std::make_unique<BackgroundComposer>(std::move(made));
    }
  }
  if (clip == nullptr) {
    // With nothing being composed either, the request is dropped, not remembered.
    wanted_ = composer_ != nullptr;
    return;
  }
  StartPlaying(0.0f);
}

void AudioSource::StartPlaying(float fadeSeconds) {
  fadeSeconds_ = fadeSeconds;
  fadedFor_ = 0.0f;
  Audio::mixer().SetMusicVolume(volume_ * Faded());
  Audio::mixer().PlayMusic(clip, loop);
  playing_ = true;
}

float AudioSource::Faded() const {
  if (fadeSeconds_ <= 0.0f) return 1.0f;
  return std::clamp(fadedFor_ / fadeSeconds_, 0.0f, 1.0f);
}

void AudioSource::Stop() {
  wanted_ = false;
  // The music channel is shared, so it is stopped only while it still holds this clip; another
  // source's music plays on.
  if (playing_ && Audio::mixer().musicClip() == clip.get()) Audio::mixer().StopMusic();
  playing_ = false;
}

bool AudioSource::isPlaying() const { return playing_ && Audio::mixer().musicClip() == clip.get(); }

void AudioSource::Start() {
  if (playOnStart) Play();
}

void AudioSource::Update() {
  if (composer_ != nullptr) {
    if (ClipHandle made = composer_->Poll()) {
      composer_.reset();
      clip = std::move(made);
      if (wanted_) StartPlaying(fadeInSeconds);
      wanted_ = false;
    }
    return;
  }
  if (!playing_ || Faded() >= 1.0f) return;
  // Unscaled time drives the fade: 0.75 s into a 1.5 s fade, a volume of 0.8 reaches the mixer as
  // 0.4.
  fadedFor_ += Time::unscaledDeltaTime();
  Audio::mixer().SetMusicVolume(volume_ * Faded());
}

void AudioSource::OnDestroy() {
  Stop();
  composer_.reset();
}

}  // namespace wl
