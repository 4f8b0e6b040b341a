#pragma once
// The game's one music track, composed by code: a calm loop in D major, about a minute and a
// half long, for the menus and a ten-minute match alike. Four eight-bar phrases (the tune, a
// lift, the tune again with a melody over it, a bridge that leads back to the start) over a
// soft pad and bass, with a plucked arpeggio, a light pulse and an echo. Notes that ring past
// the end go on at the start, and the last chord leads into the first, so the loop has no
// seam to hear. Peaks stay well under full scale.
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_composer.h"

namespace wl {

struct ThemeMusic {
  static constexpr int kBars = 32;
  static constexpr double kBeatsPerMinute = 88.0;
  static constexpr float kPeak = 0.6f;  // the loudest sample, after mixing every part

  // The whole track at `sampleRate`. Composed once per program and shared after that.
  static ClipHandle Theme(int sampleRate = 44100);
  // Composes it afresh (what Theme caches).
  static AudioClip Compose(int sampleRate);
  // Composes it a bar (or a block of the echo) a step, to run beside the frames.
  static std::unique_ptr<ClipComposer> MakeComposer(int sampleRate = 44100);
};

}  // namespace wl
