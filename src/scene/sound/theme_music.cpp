#include "scene/sound/theme_music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

#include "scene/sound/synth.h"

namespace wl {
namespace {

using sound::Envelope;
using sound::MidiHz;
using sound::Sine;
using sound::StereoWriter;

// A chord as the root's note number and whether it is minor.
struct Chord {
  int root;
  bool minor;
};

constexpr Chord kD{50, false}, kBm{47, true}, kG{43, false}, kA{45, false}, kEm{52, true}, kFsm{42, true};

// Bar by bar: the tune (A), a lift (B), the tune again under a melody, a bridge whose last A
// leads back to the D that opens the loop.
constexpr std::array<Chord, ThemeMusic::kBars> kProgression = {
    kD,  kBm, kG,  kA,  kD,  kBm,  kEm, kA,  // A
    kG,  kD,  kEm, kBm, kG,  kD,   kA,  kA,  // B
    kD,  kBm, kG,  kA,  kD,  kFsm, kEm, kA,  // A with the melody
    kBm, kG,  kD,  kA,  kBm, kG,   kEm, kA,  // bridge
};

// D major pentatonic from D4 up, for the melody.
constexpr std::array<int, 8> kPentatonic = {62, 64, 66, 69, 71, 74, 76, 78};

struct Composer {
  int rate;
  double beat;  // seconds
  StereoWriter out;

  int64_t FrameAt(double seconds) const { return static_cast<int64_t>(std::llround(seconds * rate)); }

  // Adds `partials` (relative amplitudes of harmonics 1, 2, 3, ...) at `hz`.
  void Tone(double start, double hz, const std::vector<double>& partials, const Envelope& env, double gain,
            double pan) {
    std::vector<Sine> oscillators;
    for (size_t k = 0; k < partials.size(); ++k) oscillators.emplace_back(hz * static_cast<double>(k + 1), rate);
    const int64_t first = FrameAt(start);
    const auto count = static_cast<int64_t>(env.length * rate);
    const sound::Pan where(pan);
    for (int64_t i = 0; i < count; ++i) {
      double s = 0.0;
      for (size_t k = 0; k < partials.size(); ++k) s += partials[k] * oscillators[k].Next();
      out.Add(first + i, s * env.At(static_cast<double>(i) / rate) * gain, where);
    }
  }

  // A soft, slow chord: root, third and fifth, each voice a detuned pair.
  void Pad(double start, const Chord& c, double bars) {
    const int third = c.minor ? 3 : 4;
    const int notes[] = {c.root + 12, c.root + 12 + third, c.root + 19};
    Envelope env{0.9, 0.0, 0.0, bars * 4 * beat + 1.4, 1.3};
    for (int i = 0; i < 3; ++i) {
      const double hz = MidiHz(notes[i]);
      const double pan = (i - 1) * 0.35;
      Tone(start, hz * 1.0015, {1.0, 0.25, 0.08}, env, 0.030, pan);
      Tone(start, hz * 0.9985, {1.0, 0.25, 0.08}, env, 0.030, -pan);
    }
  }

  void Bass(double start, const Chord& c) {
    for (int half = 0; half < 2; ++half) {
      Envelope env{0.012, 0.05, 0.9, 2 * beat * 0.95, 0.08};
      Tone(start + half * 2 * beat, MidiHz(c.root - 12 + (half == 1 && c.root < 46 ? 12 : 0)), {1.0, 0.35, 0.1}, env,
           0.20, 0.0);
    }
  }

  // Eighth notes up and down the chord, two octaves up; every other note leans left or right.
  void Arpeggio(double start, const Chord& c, bool sparse) {
    const int third = c.minor ? 3 : 4;
    const int shape[] = {0, third, 7, 12, 7 + 12, 12, 7, third};
    for (int i = 0; i < 8; ++i) {
      if (sparse && i % 2 == 1) continue;
      Envelope env{0.004, 0.0, 0.22, 0.9, 0.05};
      Tone(start + i * beat * 0.5, MidiHz(c.root + 24 + shape[i]), {1.0, 0.4, 0.12}, env, 0.055,
           (i % 2 == 0 ? -0.45 : 0.45));
    }
  }

  // A low, round thump on the first and third beats.
  void Pulse(double start) {
    for (int b = 0; b < 4; b += 2) {
      const int64_t first = FrameAt(start + b * beat);
      const auto count = static_cast<int64_t>(0.22 * rate);
      double phase = 0.0;
      Envelope env{0.003, 0.0, 0.06, 0.22, 0.03};
      const sound::Pan centre(0.0);
      for (int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        phase += sound::kTwoPi * (48.0 + 60.0 * std::exp(-t / 0.03)) / rate;
        out.Add(first + i, std::sin(phase) * env.At(t) * 0.16, centre);
      }
    }
  }

  // A bell-like melody note: a sine with a little of its octave and twelfth.
  void Bell(double start, int note, double beats, double pan) {
    Envelope env{0.01, 0.05, 0.7, beats * beat + 0.8, 0.2};
    Tone(start, MidiHz(note), {1.0, 0.18, 0.06}, env, 0.085, pan);
  }
};

// The melody of the third phrase: a few long notes a bar, chosen from the pentatonic scale
// near the chord, the same every time (a fixed little generator, not the game's random).
void Melody(Composer& c, double phraseStart, int firstBar) {
  uint32_t state = 0x2545F491u;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return state >> 16;
  };
  int index = 3;
  for (int bar = 0; bar < 8; ++bar) {
    const double barStart = phraseStart + bar * 4 * c.beat;
    const Chord& chord = kProgression[static_cast<size_t>(firstBar) + static_cast<size_t>(bar)];
    // Two or three notes a bar, the first on the beat.
    const int notes = bar % 4 == 3 ? 1 : 2 + static_cast<int>(next() % 2);
    double at = 0.0;
    for (int n = 0; n < notes; ++n) {
      index = std::clamp(index + static_cast<int>(next() % 5) - 2, 0, static_cast<int>(kPentatonic.size()) - 1);
      int note = kPentatonic[static_cast<size_t>(index)];
      // The bar's last note lands on a tone of its chord.
      if (n == notes - 1) {
        const int third = chord.minor ? 3 : 4;
        for (const int tone : {0, third, 7}) {
          const int pitch = (chord.root + tone) % 12;
          if (std::abs((note % 12) - pitch) <= 1) note = note - (note % 12) + pitch;
        }
      }
      const double length = notes == 1 ? 4.0 : (n == notes - 1 ? 4.0 - at : (notes == 2 ? 2.0 : 1.0 + (n % 2)));
      c.Bell(barStart + at * c.beat, note, length, n % 2 == 0 ? 0.2 : -0.2);
      at += length;
    }
  }
}

// A stereo echo three eighths behind, fed back, in the loop's own time: each pass adds the
// echo of what the last pass added, wrapping round the end, so the echo crosses the seam.
void Echo(std::vector<float>& stereo, int64_t delayFrames, float feedback, float wet) {
  const auto n = static_cast<int64_t>(stereo.size() / 2);
  if (n == 0 || delayFrames <= 0) return;
  std::vector<float> layer = stereo;
  std::vector<float> next(stereo.size());
  float gain = wet;
  for (int pass = 0; pass < 6; ++pass) {
    for (int64_t i = 0; i < n; ++i) {
      const int64_t from = ((i - delayFrames) % n + n) % n;
      // Ping-pong: the left echo comes from the right, and the other way round.
      next[static_cast<size_t>(i) * 2] = layer[static_cast<size_t>(from) * 2 + 1];
      next[static_cast<size_t>(i) * 2 + 1] = layer[static_cast<size_t>(from) * 2];
    }
    layer.swap(next);
    for (size_t k = 0; k < stereo.size(); ++k) stereo[k] += layer[k] * gain;
    gain *= feedback;
  }
}

}  // namespace

AudioClip ThemeMusic::Compose(int sampleRate) {
  AudioClip clip;
  clip.sampleRate = sampleRate;
  const double beat = 60.0 / kBeatsPerMinute;
  const auto frames = static_cast<int64_t>(std::llround(kBars * 4 * beat * sampleRate));
  clip.samples.assign(static_cast<size_t>(frames) * 2, 0.0f);
  Composer c{sampleRate, beat, StereoWriter(clip.samples, true)};
  for (int bar = 0; bar < kBars; ++bar) {
    const double start = bar * 4 * beat;
    const Chord& chord = kProgression[static_cast<size_t>(bar)];
    const int phrase = bar / 8;
    c.Pad(start, chord, 1.0);
    c.Bass(start, chord);
    c.Arpeggio(start, chord, phrase == 0);
    if (phrase != 0) c.Pulse(start);
  }
  Melody(c, 16 * 4 * beat, 16);
  Echo(clip.samples, std::llround(beat * 0.75 * sampleRate), 0.35f, 0.22f);

  float peak = 0.0f;
  for (const float s : clip.samples) peak = std::max(peak, std::fabs(s));
  if (peak > 0.0f) {
    const float k = kPeak / peak;
    for (float& s : clip.samples) s *= k;
  }
  return clip;
}

ClipHandle ThemeMusic::Theme(int sampleRate) {
  // Shared by every thread that plays a game: composing takes a while, and the clip never
  // changes once made.
  static std::mutex guard;
  static ClipHandle cached;
  const std::lock_guard lock(guard);
  if (cached == nullptr || cached->sampleRate != sampleRate) {
    cached = std::make_shared<const AudioClip>(Compose(sampleRate));
  }
  return cached;
}

}  // namespace wl
