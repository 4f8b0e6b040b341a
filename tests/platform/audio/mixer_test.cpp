// The mixer: music at its volume, volumes that glide instead of stepping, a loop read across
// its end, and effects summed without ever reaching full scale.
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio.h"

namespace wl {
namespace {

constexpr int kRate = 1000;  // small, so a second is a thousand frames

// Samples are interleaved, left then right, so a clip holds twice as many as it has frames.
ClipHandle Constant(float value, int frames) {
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = kRate;
  clip->samples.assign(static_cast<size_t>(frames) * 2, value);
  return clip;
}

// A ramp 0, 1, 2, ... so a test can tell which frame of the clip played.
ClipHandle Ramp(int frames) {
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = kRate;
  // Both channels hold the frame's number times 0.001, so a sample of 0.049 means frame 49 was
  // played.
  for (int i = 0; i < frames; ++i) clip->samples.insert(clip->samples.end(), {float(i) * 0.001f, float(i) * 0.001f});
  return clip;
}

// At 1000 frames a second, asking for 100 frames moves the mixer on by a tenth of a second.
std::vector<float> Mix(Mixer& m, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  m.Mix(out);
  return out;
}

// Compares each sample with the one two before it, the previous sample of the same channel;
// neighbours belong to different channels.
float LargestStep(const std::vector<float>& s) {
  float step = 0.0f;
  for (size_t i = 2; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 2]));
  return step;
}

TEST(MixerTest, MusicPlaysAtItsVolumeOnceTheStartHasGlidedIn) {
  Mixer m(kRate);
  m.SetMusicVolume(0.5f);
  m.PlayMusic(Constant(0.4f, 5000), true);
  const std::vector<float> start = Mix(m, 100);
  EXPECT_NEAR(start[0], 0.0f, 0.02f) << "a track starts from silence";
  const std::vector<float> later = Mix(m, 10);
  // The clip's 0.4 times the volume of 0.5 gives 0.2 on both channels.
  EXPECT_NEAR(later[0], 0.2f, 1e-5f);
  EXPECT_NEAR(later[1], 0.2f, 1e-5f);
}

TEST(MixerTest, VolumesAreClampedAndChangeWithoutAStep) {
  Mixer m(kRate);
  // NaN fails both comparisons below, so it has to become a real number inside the range and not
  // merely be passed on.
  for (const float wild : {-3.0f, 7.0f, NAN}) {
    m.SetMusicVolume(wild);
    EXPECT_GE(m.musicVolume(), 0.0f);
    EXPECT_LE(m.musicVolume(), 1.0f);
  }
  m.SetMusicVolume(1.0f);
  m.PlayMusic(Constant(0.7f, 10000), true);
  Mix(m, 200);
  m.SetMusicVolume(0.0f);  // the music switched off
  const std::vector<float> out = Mix(m, 200);
  // The full drop of 0.7 is spread evenly over the frames of the glide; one percent is allowed for
  // rounding.
  EXPECT_LT(LargestStep(out), 0.7f / (Mixer::kGlideSeconds * kRate) * 1.01f) << "muting fades, it does not click";
  EXPECT_EQ(out.back(), 0.0f);
}

TEST(MixerTest, ALoopingClipGoesOnFromItsStartAndAOneShotStops) {
  Mixer m(kRate);
  m.PlayMusic(Ramp(50), true);
  Mix(m, 60);  // the glide is over; 10 frames into the second time round
  EXPECT_EQ(m.musicPosition(), 10);
  const std::vector<float> out = Mix(m, 45);
  // Mixing resumes at frame 10, so the last frame, 49, comes 39 frames later, at sample 78 with
  // two samples to a frame. Sample 80 is then frame 0 again.
  EXPECT_NEAR(out[78], 0.049f, 1e-6f) << "the clip's last frame";
  EXPECT_EQ(out[80], 0.0f) << "then its first again";
  m.PlayMusic(Ramp(20), false);
  Mix(m, 25);
  EXPECT_FALSE(m.musicPlaying());
}

TEST(MixerTest, ManyLoudEffectsOverLoudMusicNeverReachFullScale) {
  Mixer m(kRate);
  m.PlayMusic(Constant(0.9f, 4000), true);
  Mix(m, 100);
  // Takes every voice, panned hard left and right in turn, so that each side adds up to far more
  // than 1 before limiting.
  for (int i = 0; i < Mixer::kMaxEffects; ++i)
    EXPECT_TRUE(m.PlayEffect(Constant(0.9f, 300), 1.0f, i % 2 ? 1.0f : -1.0f));
  EXPECT_FALSE(m.PlayEffect(Constant(0.9f, 300))) << "every voice busy: the new one waits, none is cut off";
  // 400 frames outlast the effects' 300, so the same stretch covers the loudest part and the
  // freeing of the voices.
  const std::vector<float> out = Mix(m, 400);
  for (const float s : out) ASSERT_LT(std::fabs(s), 1.0f);
  EXPECT_EQ(m.effectsPlaying(), 0) << "all done";
  EXPECT_TRUE(m.PlayEffect(Constant(0.9f, 300)));
  EXPECT_EQ(Mixer::Limit(0.5f), 0.5f) << "quiet sound passes untouched";
}

TEST(MixerTest, EffectsFollowTheirOwnVolumeAndPan) {
  Mixer m(kRate);
  m.SetEffectsVolume(0.0f);
  // The new volume glides too; an effect started before it reached 0 would still be heard.
  Mix(m, 100);
  m.PlayEffect(Constant(0.5f, 100));
  for (const float s : Mix(m, 100)) EXPECT_EQ(s, 0.0f) << "the effects switched off";
  m.SetEffectsVolume(1.0f);
  Mix(m, 100);
  m.PlayEffect(Constant(0.3f, 100), 1.0f, 1.0f);
  const std::vector<float> out = Mix(m, 10);
  EXPECT_NEAR(out[0], 0.0f, 1e-6f) << "panned right: nothing on the left";
  // Panning keeps the power the same, so a sound moved wholly to one side is raised there by the
  // root of two: 0.3 becomes about 0.424.
  EXPECT_NEAR(out[1], 0.3f * std::sqrt(2.0f), 1e-5f);
}

TEST(NullAudioOutputTest, MixesInStepWithTheFramesItIsGiven) {
  Mixer m(kRate);
  NullAudioOutput out(0.5f);
  m.PlayMusic(Constant(0.25f, 100), true);
  // Thirty frames of a sixtieth are half a second, 500 frames of sound. One step is 16.67 of them,
  // so the fraction has to be carried over; dropping it each time would give only 480.
  for (int i = 0; i < 30; ++i) out.Pump(m, 1.0f / 60.0f);
  EXPECT_EQ(out.framesMixed(), 500);
  EXPECT_EQ(out.recent().size(), 500u * 2) << "half a second kept";
  EXPECT_NEAR(out.recent().back(), 0.25f, 1e-6f);
}

}  // namespace
}  // namespace wl
