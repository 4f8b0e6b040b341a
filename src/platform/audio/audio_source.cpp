/*
 * Plays a clip on the shared mixer's single music channel. Another source may take that channel
 * over, so stopping and isPlaying first check that it still holds this source's clip.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"

namespace wl {

void AudioSource::SetVolume(float volume) {
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (playing_) Audio::mixer().SetMusicVolume(volume_);
}

void AudioSource::Play() {
  // The result is kept in clip, so later plays do not compose it again.
  if (clip == nullptr && clipSource && Audio::output() != nullptr) clip = clipSource();
  if (clip == nullptr) return;
  Audio::mixer().SetMusicVolume(volume_);
  Audio::mixer().PlayMusic(clip, loop);
  playing_ = true;
}

void AudioSource::Stop() {
  if (playing_ && Audio::mixer().musicClip() == clip.get()) Audio::mixer().StopMusic();
  playing_ = false;
}

bool AudioSource::isPlaying() const { return playing_ && Audio::mixer().musicClip() == clip.get(); }

void AudioSource::Start() {
  if (playOnStart) Play();
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace wl
