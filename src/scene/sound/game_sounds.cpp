/*
 * Synthesises each effect as an interleaved stereo buffer. Make chooses the pitches, envelopes and
 * gains and passes them to two helpers, one gliding a single tone and the other ringing two
 * overlapping bell notes. Both size the buffer before filling it, because their writer drops
 * samples past the end.
 */
#include "scene/sound/game_sounds.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "scene/sound/synth.h"

namespace wl {
namespace {

using sound::Envelope;

// A tone gliding from `fromHz` to `toHz` over its length, with a touch of its octave.
ClipHandle Sweep(int rate, double fromHz, double toHz, const Envelope& env, double gain, double octave = 0.2) {
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = rate;
  clip->samples.assign(static_cast<size_t>(env.length * rate) * 2, 0.0f);
  sound::StereoWriter out(clip->samples, false);
  const sound::Pan centre(0.0);
  double phase = 0.0;
  for (int64_t i = 0; i < out.frames(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // The glide is geometric, so equal times cover equal musical intervals: 440 to 110 Hz passes
    // 220 Hz halfway. Both frequencies must be above zero.
    const double hz = fromHz * std::pow(toHz / fromHz, t / env.length);
    // Summing the phase sample by sample keeps the wave continuous while its frequency changes.
    phase += sound::kTwoPi * hz / rate;
    out.Add(i, (std::sin(phase) + octave * std::sin(2.0 * phase)) * env.At(t) * gain, centre);
  }
  return clip;
}

// Two bell notes, the second a fifth above, `gap` seconds later.
ClipHandle Chime(int rate, int firstNote, double gap, double gain) {
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = rate;
  // The 0.45 matches the envelope length below; any shorter and the second note would be cut. A
  // gap of 0.08 gives 0.53 seconds.
  const double length = gap + 0.45;
  clip->samples.assign(static_cast<size_t>(length * rate) * 2, 0.0f);
  sound::StereoWriter out(clip->samples, false);
  const sound::Pan centre(0.0);
  for (int n = 0; n < 2; ++n) {
    const double hz = sound::MidiHz(firstNote + 7 * n);
    const Envelope env{0.003, 0.0, 0.12, 0.45, 0.05};
    sound::Sine a(hz, rate), b(hz * 2.0, rate), c(hz * 3.0, rate);
    const auto first = static_cast<int64_t>(n * gap * rate);
    for (int64_t i = 0; i < static_cast<int64_t>(env.length * rate); ++i) {
      const double t = static_cast<double>(i) / rate;
      out.Add(first + i, (a.Next() + 0.3 * b.Next() + 0.1 * c.Next()) * env.At(t) * gain, centre);
    }
  }
  return clip;
}

}  // namespace

GameSounds GameSounds::Make(int rate) {
  GameSounds s;
  const Envelope blip{0.004, 0.0, 0.03, 0.08, 0.02};
  const double bases[] = {620.0, 700.0, 780.0};
  for (size_t i = 0; i < s.eat.size(); ++i) s.eat[i] = Sweep(rate, bases[i], bases[i] * 1.5, blip, 0.16);
  s.kill = Chime(rate, 81, 0.08, 0.16);
  s.death = Sweep(rate, 440.0, 110.0, Envelope{0.01, 0.05, 0.35, 0.7, 0.15}, 0.2, 0.35);
  s.button = Sweep(rate, 1500.0, 1100.0, Envelope{0.002, 0.0, 0.008, 0.035, 0.01}, 0.12, 0.0);
  return s;
}

}  // namespace wl
