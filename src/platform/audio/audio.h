#pragma once
// The game's sound, reached from anywhere: one Mixer for each thread that steps a game, and
// the output device that plays it (installed by that thread's game loop). The game loop calls
// Pump once per frame; the output then mixes what the device needs until the next frame and
// hands it over. With no output installed (tests, headless runs, matches on a server's
// threads) nothing is mixed, nothing is composed, and nothing is heard.
#include <string>

#include "platform/audio/mixer.h"

namespace wl {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Mixes from `mixer` whatever the device needs until about `frameSeconds` from now.
  virtual void Pump(Mixer& mixer, float frameSeconds) = 0;
  // For the log: "sdl (pulseaudio)", "null".
  virtual std::string name() const = 0;
};

class Audio {
 public:
  static Mixer& mixer();
  // Not owned; nullptr uninstalls (the mixer is then stopped, so nothing waits on a dead device).
  static void Install(AudioOutput* output);
  static AudioOutput* output();
  static void Pump(float frameSeconds);
  static bool PlayEffect(const ClipHandle& clip, float gain = 1.0f, float pan = 0.0f);
};

// Mixes in step with the frames it is given and keeps what it mixed for a reader: the output
// of headless runs and of the tests.
class NullAudioOutput : public AudioOutput {
 public:
  // Keeps at most this many seconds of what was mixed (the latest).
  explicit NullAudioOutput(float keepSeconds = 2.0f) : keepSeconds_(keepSeconds) {}

  void Pump(Mixer& mixer, float frameSeconds) override;
  std::string name() const override { return "null"; }

  // The frames mixed most recently, interleaved stereo, oldest first.
  const std::vector<float>& recent() const { return recent_; }
  int64_t framesMixed() const { return framesMixed_; }
  void Clear() { recent_.clear(); }

 private:
  float keepSeconds_;
  double owed_ = 0.0;
  int64_t framesMixed_ = 0;
  std::vector<float> recent_;
};

}  // namespace wl
