// The music and the short sounds the game makes by code: a loop with no seam to hear, played
// through the mixer across its end; a sane level; effects that start and end in silence.
#include "scene/sound/theme_music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/mixer.h"
#include "scene/sound/game_sounds.h"

namespace wl {
namespace {

// The largest change from one frame to the next in either channel.
float LargestStep(const std::vector<float>& s, size_t from, size_t to) {
  float step = 0.0f;
  for (size_t i = std::max<size_t>(from, 2); i < to; ++i) step = std::max(step, std::fabs(s[i] - s[i - 2]));
  return step;
}

class ThemeMusicTest : public ::testing::Test {
 protected:
  // At a quarter of the game's rate: the seam and the level do not depend on it, and the
  // debug build composes it four times sooner.
  static void SetUpTestSuite() { theme = ThemeMusic::Theme(kRate); }
  static constexpr int kRate = 11025;
  static void TearDownTestSuite() { theme.reset(); }
  static ClipHandle theme;
};

ClipHandle ThemeMusicTest::theme;

TEST_F(ThemeMusicTest, TheLoopIsAboutAMinuteAndAHalfOfWholeBarsAtASaneLevel) {
  const double bars = theme->seconds() * ThemeMusic::kBeatsPerMinute / 60.0 / 4.0;
  EXPECT_NEAR(bars, ThemeMusic::kBars, 1e-3);
  EXPECT_GT(theme->seconds(), 80.0f);
  float peak = 0.0f;
  double energy = 0.0;
  for (const float s : theme->samples) {
    peak = std::max(peak, std::fabs(s));
    energy += static_cast<double>(s) * s;
  }
  EXPECT_NEAR(peak, ThemeMusic::kPeak, 1e-4f);
  const double rms = std::sqrt(energy / static_cast<double>(theme->samples.size()));
  EXPECT_GT(rms, 0.04) << "audible";
  EXPECT_LT(rms, 0.3) << "background, not a wall of sound";
}

TEST_F(ThemeMusicTest, PlayedAcrossItsEndTheLoopStepsNoMoreThanItsMiddleDoes) {
  const std::vector<float>& s = theme->samples;
  const float middle = LargestStep(s, 0, s.size());
  // The seam: the last frame to the first, as the mixer plays them.
  const float seam = std::max(std::fabs(s[0] - s[s.size() - 2]), std::fabs(s[1] - s[s.size() - 1]));
  EXPECT_LE(seam, middle);
  EXPECT_LT(seam, 0.05f) << "a step this size would click";

  // Through the mixer, a second either side of the loop point.
  Mixer m(kRate);
  m.PlayMusic(theme, true);
  std::vector<float> warm(static_cast<size_t>(theme->frames() - kRate) * 2);
  m.Mix(warm);
  std::vector<float> across(kRate * 2 * 2);
  m.Mix(across);
  EXPECT_EQ(m.musicPosition(), kRate);
  EXPECT_LE(LargestStep(across, 0, across.size()), middle * 1.0001f);
  // The frames after the loop point are the clip's first frames again.
  EXPECT_FLOAT_EQ(across[kRate * 2 + 10], s[10]);
}

TEST(GameSoundsTest, EachEffectStartsAndEndsInSilenceAndStaysQuiet) {
  const GameSounds sounds = GameSounds::Make(44100);
  std::vector<ClipHandle> all(sounds.eat.begin(), sounds.eat.end());
  all.insert(all.end(), {sounds.kill, sounds.death, sounds.button});
  for (const ClipHandle& clip : all) {
    ASSERT_NE(clip, nullptr);
    ASSERT_GT(clip->frames(), 100);
    EXPECT_NEAR(clip->samples.front(), 0.0f, 1e-3f);
    EXPECT_NEAR(clip->samples.back(), 0.0f, 1e-3f);
    float peak = 0.0f;
    for (const float s : clip->samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.02f);
    EXPECT_LT(peak, 0.34f);
    EXPECT_LT(clip->seconds(), 1.0f);
  }
}

}  // namespace
}  // namespace wl
