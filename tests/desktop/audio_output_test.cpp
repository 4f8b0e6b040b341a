// The sound card output through SDL's disk audio driver, which writes what it plays to a
// file: the mix reaches it at the music's volume, a muted channel writes silence, and the
// queue is fed from this thread alone.
#if WRENLOOP_HAS_SDL
#include "platform/backend/sdl/sdl_audio_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/audio/mixer.h"

namespace wl {
namespace {

ClipHandle Level(float value) {
  auto clip = std::make_shared<AudioClip>();
  clip->samples.assign(44100 * 2, value);
  return clip;
}

std::vector<float> ReadFloats(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> out(bytes.size() / sizeof(float));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
  return out;
}

TEST(SdlAudioOutputTest, TheDiskDriverPlaysTheMixAtItsVolumeAndSilenceWhenMuted) {
  std::string made = ::testing::TempDir() + "wrenloop-audio-XXXXXX";
  ASSERT_NE(::mkdtemp(made.data()), nullptr);
  const std::filesystem::path file = std::filesystem::path(made) / "sound.raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  ::setenv("SDL_DISKAUDIODELAY", "1", 1);
  Mixer mixer(44100);
  {
    SdlAudioOutput out;
    if (!out.Open(mixer.sampleRate())) GTEST_SKIP() << "this SDL has no disk audio driver";
    EXPECT_EQ(out.name(), "sdl (disk)");
    mixer.SetMusicVolume(0.5f);
    mixer.PlayMusic(Level(0.25f), true);
    // Pumped as long frames would, so half a second stays queued: on a loaded machine a
    // late wake-up must not starve the driver into writing silence of its own.
    constexpr float kLongFrame = 0.25f;
    for (int i = 0; i < 1000 && std::filesystem::file_size(file) < 44100 * 8 / 2; ++i) {
      out.Pump(mixer, kLongFrame);
      ::usleep(2000);
    }
    mixer.SetMusicVolume(0.0f);
    // What was queued before the mute plays out first, then the glide, then silence.
    for (int i = 0; i < 2000 && std::filesystem::file_size(file) < 44100 * 8 * 2; ++i) {
      out.Pump(mixer, kLongFrame);
      ::usleep(2000);
    }
    out.Close();
  }
  ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("SDL_DISKAUDIOFILE");
  ::unsetenv("SDL_DISKAUDIODELAY");
  const std::vector<float> written = ReadFloats(file);
  ASSERT_GT(written.size(), 44100u);
  int atVolume = 0;
  float loudest = 0.0f;
  for (const float s : written) {
    loudest = std::max(loudest, std::fabs(s));
    if (std::fabs(s - 0.125f) < 1e-5f) ++atVolume;
  }
  EXPECT_GT(atVolume, 10000) << "the music at half volume";
  EXPECT_LE(loudest, 0.125f + 1e-5f) << "nothing louder than the music at its volume";
  // After the mute's glide, silence to the end.
  size_t lastSound = 0;
  for (size_t i = 0; i < written.size(); ++i) {
    if (written[i] != 0.0f) lastSound = i;
  }
  EXPECT_LT(lastSound + 44100 / 4, written.size()) << "the muted end is silent";
  std::filesystem::remove_all(made);
}

}  // namespace
}  // namespace wl
#endif
