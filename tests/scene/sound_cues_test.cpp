// The game's short sounds as a player hears them: a tick for a button, a blip for a pellet,
// a chime for a kill, a sigh for the player's death, and none of them once their switch
// under Settings, More is off.
#include "scene/sound_cues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "desktop/desktop_player.h"
#include "match/game_manager.h"
#include "menus/more_settings.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "snake/snake.h"
#include "support/scenario.h"

namespace wl {
namespace {

// A missing object counts as hidden, and an active object under an inactive parent does too.
bool On(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

// Installs the recording output for as long as it lives and clears it on destruction, so the mixer
// is never left pointing at an output that is gone.
struct Output {
  Output() { Audio::Install(&out); }
  ~Output() { Audio::Install(nullptr); }
  NullAudioOutput out{0.5f};
};

class SoundCuesTest : public ::testing::Test {
 protected:
  // The silent clip replaces the music before the first frame runs, so whatever Loudest measures
  // comes from the effects alone.
  SoundCuesTest() : s(ReturningPlayer()), p(s) {
    auto silence = std::make_shared<AudioClip>();
    silence->samples.assign(2000, 0.0f);
    s.objects().bgMusic->clip = silence;  // the music out of the way
  }
  void SetUp() override {
    ASSERT_TRUE(p.FramesUntil([&] { return On(s.objects().menuUI); }, 60 * 20));
  }
  bool Playing(const ClipHandle& clip) const { return Audio::mixer().EffectPlaying(clip.get()); }
  const GameSounds& sounds() const { return s.objects().soundCues->sounds; }
  // Runs the game and the mixer side by side, one sixtieth of a second of sound per frame, and
  // returns the largest absolute sample. Clearing first keeps sounds from earlier frames out of
  // the result.
  float Loudest(int frames) {
    out.out.Clear();
    for (int i = 0; i < frames; ++i) {
      p.Frame();
      out.out.Pump(Audio::mixer(), 1.0f / 60.0f);
    }
    float loudest = 0.0f;
    for (const float v : out.out.recent()) loudest = std::max(loudest, std::fabs(v));
    return loudest;
  }

  // Members are built in this order and destroyed in reverse: the output must be installed before
  // the scene exists and outlive both the scene and the player.
  Output out;
  Scenario s;
  DesktopPlayer p;
};

TEST_F(SoundCuesTest, AButtonTicksAPelletBlipsAKillChimesAndTheDeathSighs) {
  p.Click(s.objects().menu.statsButton->gameObject());
  EXPECT_TRUE(Playing(sounds().button));
  p.PressKey(KeyCode::Escape);
  GameManager::instance->OnPlayButton();
  ASSERT_TRUE(p.FramesUntil([] { return Snake::player != nullptr && Snake::player->isLoaded; }, 60 * 20));
  p.Frames(10);
  // Raising the points is enough: no real pellet is eaten, and the blip has to follow from the
  // change by the next frame.
  Snake::player->points += 3;  // a pellet
  p.Frame();
  // Any of the three eating clips will do, as the test does not fix which one is picked.
  EXPECT_TRUE(Playing(sounds().eat[0]) || Playing(sounds().eat[1]) || Playing(sounds().eat[2]));
  GameManager::instance->PlayerKills += 1;
  p.Frame();
  EXPECT_TRUE(Playing(sounds().kill));
  Snake::player->DeathRoutine();
  p.Frame();
  EXPECT_TRUE(Playing(sounds().death));
  // The earlier checks only ask the mixer what is playing; this one proves that sound reaches the
  // output.
  EXPECT_GT(Loudest(10), 0.01f);
}

TEST_F(SoundCuesTest, TheEffectsSwitchSilencesThem) {
  MoreSettings* more = s.objects().settings.more;
  more->EffectsClicked(false);
  // The default of -1 tells a switch that was never stored from one stored as 0.
  EXPECT_EQ(PlayerPrefs::GetInt("PREFS_EFFECTS_TOGGLE", -1), 0);
  // Called only to advance the sound; without these frames the rest of the fade could break the
  // exact zero expected below.
  Loudest(3);  // the fade down
  s.objects().soundCues->PlayButton();
  EXPECT_EQ(Loudest(4), 0.0f) << "off: not heard";
  more->EffectsClicked(true);
  Loudest(3);
  s.objects().soundCues->PlayButton();
  EXPECT_GT(Loudest(4), 0.005f) << "on again";
  EXPECT_LT(Loudest(1), 0.35f) << "and quiet";
}

TEST(SoundCuesStartTest, TheStartReadsTheStoredEffectsSwitch) {
  Output out;
  // Both values are tried, so a fixed starting volume could not pass.
  for (const int stored : {0, 1}) {
    ScenarioOptions options;
    // The preference is written before the scene is built, since the start itself has to read it.
    options.beforeBuild = [stored](PreferenceStore& prefs) { prefs.SetInt("PREFS_EFFECTS_TOGGLE", stored); };
    Scenario s(ReturningPlayer(options));
    auto silence = std::make_shared<AudioClip>();
    silence->samples.assign(2000, 0.0f);
    s.objects().bgMusic->clip = silence;
    DesktopPlayer p(s);
    p.Frames(2);
    EXPECT_EQ(Audio::mixer().effectsVolume(), static_cast<float>(stored));
  }
}

}  // namespace
}  // namespace wl
