// The music composed beside the frames: a composer run on a thread of its own or a step a
// frame gives the same whole clip, a source asks for it only when it can be heard, and the
// track comes in with a fade rather than at full volume once it is ready.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/background_composer.h"
#include "platform/core/scene.h"
#include "support/platform_limits.h"

namespace wl {
namespace {

// A clip of `steps` frames, one frame a step: frame k holds k. While a gate is given and shut,
// its steps make nothing.
class CountingComposer final : public ClipComposer {
 public:
  explicit CountingComposer(int steps, std::atomic<int>* made = nullptr, const std::atomic<bool>* gate = nullptr)
      : steps_(steps), made_(made), gate_(gate) {
    clip_ = std::make_shared<AudioClip>();
  }
  bool Step() override {
    if (gate_ != nullptr && !gate_->load()) return false;
    if (static_cast<int>(clip_->frames()) < steps_) {
      const auto k = static_cast<float>(clip_->frames());
      clip_->samples.insert(clip_->samples.end(), {k, k});
      if (made_ != nullptr) ++*made_;
    }
    return static_cast<int>(clip_->frames()) >= steps_;
  }
  ClipHandle Take() override { return static_cast<int>(clip_->frames()) >= steps_ ? clip_ : nullptr; }

 private:
  int steps_;
  std::atomic<int>* made_;
  const std::atomic<bool>* gate_;
  std::shared_ptr<AudioClip> clip_;
};

TEST(BackgroundComposerTest, WithoutThreadsEachPollDoesOneStepAndTheClipIsHandedOverOnce) {
  BackgroundComposer composer(std::make_unique<CountingComposer>(5), false);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(composer.Poll(), nullptr) << "poll " << i;
  const ClipHandle clip = composer.Poll();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frames(), 5);
  EXPECT_EQ(clip->samples[8], 4.0f);
  EXPECT_EQ(composer.Poll(), nullptr);
}

TEST(BackgroundComposerTest, OnAThreadTheWholeClipArrivesWithoutBeingPolledThrough) {
  SKIP_WITHOUT_THREADS();
  BackgroundComposer composer(std::make_unique<CountingComposer>(2000), true);
  ClipHandle clip;
  // Polls only look: the thread does the steps, however few polls there are.
  for (int i = 0; i < 1'000'000 && clip == nullptr; ++i) {
    clip = composer.Poll();
    if (clip == nullptr) std::this_thread::yield();
  }
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frames(), 2000);
  EXPECT_EQ(clip->samples[2 * 1999], 1999.0f);
}

TEST(BackgroundComposerTest, GoingAwayStopsAComposerThatWouldNeverFinish) {
  SKIP_WITHOUT_THREADS();
  std::atomic<int> made{0};
  {
    BackgroundComposer composer(std::make_unique<CountingComposer>(1 << 30, &made), true);
    while (made.load() < 10) std::this_thread::yield();
  }
  const int atEnd = made.load();
  std::this_thread::yield();
  EXPECT_EQ(made.load(), atEnd) << "no step runs once the composer is gone";
}

class MusicSourceTest : public ::testing::Test {
 protected:
  MusicSourceTest() {
    Audio::Install(&output);
    scene.Build([&] {
      source = scene.CreateGameObject("Music")->AddComponent<AudioSource>();
      source->composerSource = [this] {
        ++asked;
        return std::make_unique<CountingComposer>(4, nullptr, &composable);
      };
      source->fadeInSeconds = 0.5f;
      source->SetVolume(0.8f);
    });
  }
  ~MusicSourceTest() override {
    scene.Quit();
    Audio::Install(nullptr);
  }
  void Frame() { scene.Frame(1.0f / 60.0f); }
  // Frames until the track is composed: the composing thread may take a while to begin.
  void FramesWhileComposing() {
    for (int i = 0; i < 1'000'000 && source->composing(); ++i) {
      Frame();
      std::this_thread::yield();
    }
  }

  NullAudioOutput output;
  std::atomic<bool> composable{true};  // shut: the track cannot be finished yet
  Scene scene;
  AudioSource* source = nullptr;
  int asked = 0;
};

TEST_F(MusicSourceTest, TheFirstFrameDoesNotWaitForTheTrackWhichFadesInOnceComposed) {
  composable = false;
  Frame();  // Start: composing begins, nothing plays yet
  EXPECT_EQ(asked, 1);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FALSE(Audio::mixer().musicPlaying()) << "the frames go on while the track is composed";
  EXPECT_TRUE(source->composing());
  composable = true;
  FramesWhileComposing();
  ASSERT_TRUE(Audio::mixer().musicPlaying());
  EXPECT_FALSE(source->composing());
  EXPECT_LT(Audio::mixer().musicVolume(), 0.1f) << "the track comes in quietly";
  float last = Audio::mixer().musicVolume();
  for (int i = 0; i < 30; ++i) {
    Frame();
    EXPECT_GE(Audio::mixer().musicVolume(), last);
    last = Audio::mixer().musicVolume();
  }
  EXPECT_FLOAT_EQ(Audio::mixer().musicVolume(), 0.8f) << "full volume after the fade's half second";
  EXPECT_EQ(asked, 1);
}

TEST_F(MusicSourceTest, StoppedWhileComposingItStaysSilentWhenTheTrackIsReady) {
  Frame();
  source->Stop();
  FramesWhileComposing();
  EXPECT_FALSE(source->composing());
  EXPECT_NE(source->clip, nullptr);
  EXPECT_FALSE(Audio::mixer().musicPlaying());
  source->Play();  // the clip is kept: it plays at once, at its volume
  EXPECT_TRUE(Audio::mixer().musicPlaying());
  EXPECT_FLOAT_EQ(Audio::mixer().musicVolume(), 0.8f);
}

TEST(MusicSourceSilentTest, WithNoOutputNothingIsComposed) {
  Audio::Install(nullptr);
  Scene scene;
  int asked = 0;
  scene.Build([&] {
    scene.CreateGameObject("Music")->AddComponent<AudioSource>()->composerSource = [&asked] {
      ++asked;
      return std::make_unique<CountingComposer>(1);
    };
  });
  for (int i = 0; i < 10; ++i) scene.Frame(1.0f / 60.0f);
  EXPECT_EQ(asked, 0);
  scene.Quit();
}

}  // namespace
}  // namespace wl
