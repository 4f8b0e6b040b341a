#pragma once
// The few pieces the game's music and sounds are made of: a sine oscillator that turns by a
// rotation instead of calling sin for every sample, and a writer that adds a voice into a
// stereo clip, either wrapping round its end (a loop: a note that rings past the end of the
// track goes on at its start, so the seam is as smooth as the middle) or cut at it.
#include <cmath>
#include <cstdint>
#include <vector>

namespace wl::sound {

inline constexpr double kTwoPi = 6.283185307179586;

class Sine {
 public:
  Sine(double hz, int sampleRate) : cr_(std::cos(kTwoPi * hz / sampleRate)), sr_(std::sin(kTwoPi * hz / sampleRate)) {}
  // The next sample, starting at 0.
  double Next() {
    const double out = s_;
    const double c = c_ * cr_ - s_ * sr_;
    s_ = s_ * cr_ + c_ * sr_;
    c_ = c;
    return out;
  }

 private:
  double cr_, sr_;
  double c_ = 1.0, s_ = 0.0;
};

// The left and right gains of an equal-power pan, -1 (left) to 1 (right).
struct Pan {
  double left = 1.0, right = 1.0;
  explicit Pan(double pan) {
    const double angle = (pan + 1.0) * 0.25 * 3.141592653589793;
    left = std::cos(angle) * 1.4142135623730951;
    right = std::sin(angle) * 1.4142135623730951;
  }
};

// Adds mono samples into an interleaved stereo buffer.
class StereoWriter {
 public:
  StereoWriter(std::vector<float>& stereo, bool wrap) : stereo_(stereo), wrap_(wrap) {}
  int64_t frames() const { return static_cast<int64_t>(stereo_.size() / 2); }
  void Add(int64_t frame, double sample, const Pan& pan) {
    const int64_t n = frames();
    if (n == 0) return;
    if (wrap_) {
      frame %= n;
      if (frame < 0) frame += n;
    } else if (frame < 0 || frame >= n) {
      return;
    }
    stereo_[static_cast<size_t>(frame) * 2] += static_cast<float>(sample * pan.left);
    stereo_[static_cast<size_t>(frame) * 2 + 1] += static_cast<float>(sample * pan.right);
  }

 private:
  std::vector<float>& stereo_;
  bool wrap_;
};

// A note's loudness over its life: a straight rise over `attack` seconds, then `hold` at
// full, then an exponential fall with time constant `decay`, faded to exactly 0 over the
// last `fade` seconds of `length`, so no note ever stops on a step.
struct Envelope {
  double attack = 0.005;
  double hold = 0.0;
  double decay = 0.3;  // 0: no fall (a pad), only the final fade
  double length = 1.0;
  double fade = 0.05;

  double At(double t) const {
    if (t < 0.0 || t >= length) return 0.0;
    double a = attack > 0.0 && t < attack ? t / attack : 1.0;
    if (decay > 0.0 && t > attack + hold) a *= std::exp(-(t - attack - hold) / decay);
    const double left = length - t;
    if (left < fade) a *= left / fade;
    return a;
  }
};

inline double MidiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

}  // namespace wl::sound
