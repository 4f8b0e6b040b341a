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

// A stereo echo three eighths behind, fed back, in the loop's own time: each repeat is the
// echo of the one before, wrapping round the end, so the echo crosses the seam. Made in place,
// a block of frames at a time from the end of the track down: a frame's repeats come from
// earlier frames of the dry track, not yet overwritten when the frames are visited from the
// last down, and the repeats that wrap round the seam read a copy of the dry track's end,
// taken first. The loudest sample is noted on the way, for the level.
class LoopEcho {
 public:
  static constexpr int kRepeats = 6;

  LoopEcho(std::vector<float>& stereo, int64_t delayFrames, float feedback, float wet)
      : stereo_(stereo),
        frames_(static_cast<int64_t>(stereo.size() / 2)),
        delay_(std::max<int64_t>(0, delayFrames)),
        next_(frames_) {
    float gain = wet;
    for (float& g : gains_) {
      g = gain;
      gain *= feedback;
    }
    const int64_t tail = std::min(frames_, delay_ * kRepeats);
    tailStart_ = frames_ - tail;
    tail_.assign(stereo.begin() + static_cast<std::ptrdiff_t>(tailStart_ * 2), stereo.end());
  }

  // Echoes at most `count` more frames, going down; true once the first frame is done.
  bool Block(int64_t count) {
    const int64_t stop = std::max<int64_t>(0, next_ - count);
    for (int64_t i = next_ - 1; i >= stop; --i) EchoFrame(i);
    next_ = stop;
    return next_ == 0;
  }
  float peak() const { return peak_; }

 private:
  // The dry track's sample at frame `j` (before the start: wrapped round to its end).
  float Dry(int64_t j, int channel) const {
    if (j >= 0) return stereo_[static_cast<size_t>(j * 2 + channel)];
    const int64_t wrapped = (j % frames_ + frames_) % frames_;
    return tail_[static_cast<size_t>((wrapped - tailStart_) * 2 + channel)];
  }

  void EchoFrame(int64_t i) {
    for (int channel = 0; channel < 2; ++channel) {
      float s = stereo_[static_cast<size_t>(i * 2 + channel)];
      for (int r = 0; r < kRepeats; ++r) {
        // Ping-pong: each repeat comes from the other side than the one before.
        const int from = (r % 2 == 0) ? 1 - channel : channel;
        s += Dry(i - delay_ * (r + 1), from) * gains_[static_cast<size_t>(r)];
      }
      stereo_[static_cast<size_t>(i * 2 + channel)] = s;
      peak_ = std::max(peak_, std::fabs(s));
    }
  }

  std::vector<float>& stereo_;
  int64_t frames_;
  int64_t delay_;
  int64_t next_;
  int64_t tailStart_ = 0;
  std::array<float, kRepeats> gains_{};
  std::vector<float> tail_;
  float peak_ = 0.0f;
};

// The track a share at a time: a bar a step, then the melody, then the echo and the level in
// blocks, each step a small fraction of the whole.
class ThemeComposer final : public ClipComposer {
 public:
  explicit ThemeComposer(int sampleRate) : beat_(60.0 / ThemeMusic::kBeatsPerMinute) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = sampleRate;
    const auto frames = static_cast<int64_t>(std::llround(ThemeMusic::kBars * 4 * beat_ * sampleRate));
    clip->samples.assign(static_cast<size_t>(frames) * 2, 0.0f);
    clip_ = std::move(clip);
    composer_ = std::make_unique<Composer>(Composer{sampleRate, beat_, StereoWriter(clip_->samples, true)});
    blockFrames_ = std::max<int64_t>(1, frames / kBlocks);
  }

  bool Step() override {
    if (bar_ < ThemeMusic::kBars) {
      ComposeBar(bar_++);
    } else if (!melodyDone_) {
      Melody(*composer_, 16 * 4 * beat_, 16);
      melodyDone_ = true;
      echo_ = std::make_unique<LoopEcho>(clip_->samples, std::llround(beat_ * 0.75 * clip_->sampleRate), 0.35f, 0.22f);
    } else if (echo_ != nullptr) {
      if (echo_->Block(blockFrames_)) {
        levelGain_ = echo_->peak() > 0.0f ? ThemeMusic::kPeak / echo_->peak() : 1.0f;
        echo_.reset();
      }
    } else if (levelled_ < clip_->samples.size()) {
      const size_t end = std::min(clip_->samples.size(), levelled_ + static_cast<size_t>(blockFrames_) * 2);
      for (size_t k = levelled_; k < end; ++k) clip_->samples[k] *= levelGain_;
      levelled_ = end;
    }
    return done();
  }

  ClipHandle Take() override {
    if (!done()) return nullptr;
    return clip_;
  }

 private:
  static constexpr int64_t kBlocks = 16;

  bool done() const {
    return bar_ >= ThemeMusic::kBars && melodyDone_ && echo_ == nullptr && levelled_ >= clip_->samples.size();
  }

  void ComposeBar(int bar) {
    const double start = bar * 4 * beat_;
    const Chord& chord = kProgression[static_cast<size_t>(bar)];
    const int phrase = bar / 8;
    composer_->Pad(start, chord, 1.0);
    composer_->Bass(start, chord);
    composer_->Arpeggio(start, chord, phrase == 0);
    if (phrase != 0) composer_->Pulse(start);
  }

  double beat_;
  std::shared_ptr<AudioClip> clip_;
  std::unique_ptr<Composer> composer_;
  std::unique_ptr<LoopEcho> echo_;
  int64_t blockFrames_ = 1;
  int bar_ = 0;
  bool melodyDone_ = false;
  float levelGain_ = 1.0f;
  size_t levelled_ = 0;
};

}  // namespace

namespace {

ClipHandle ComposeNow(int sampleRate) {
  ThemeComposer composer(sampleRate);
  while (!composer.Step()) {}
  return composer.Take();
}

}  // namespace

AudioClip ThemeMusic::Compose(int sampleRate) { return *ComposeNow(sampleRate); }

ClipHandle ThemeMusic::Theme(int sampleRate) {
  // Shared by every thread that plays a game: composing takes a while, and the clip never
  // changes once made.
  static std::mutex guard;
  static ClipHandle cached;
  const std::lock_guard lock(guard);
  if (cached == nullptr || cached->sampleRate != sampleRate) { cached = ComposeNow(sampleRate); }
  return cached;
}

std::unique_ptr<ClipComposer> ThemeMusic::MakeComposer(int sampleRate) {
  return std::make_unique<ThemeComposer>(sampleRate);
}

}  // namespace wl
