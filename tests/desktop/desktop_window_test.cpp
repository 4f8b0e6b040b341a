// The desktop window itself, opened in this process on SDL's offscreen video driver: which
// OpenGL drivers count as drawing on the processor, and that a hidden window runs no game
// time and goes on where it was.
#if WRENLOOP_HAS_SDL
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend/sdl/desktop_window.h"
#include "platform/backend/sdl/gl_probe.h"
#include "platform/render/screen.h"

namespace wl {
namespace {

TEST(GlProbeTest, MesaProcessorDriversAreToldFromGraphicsCards) {
  struct Case {
    const char* renderer;
    bool software;
  };
  for (const Case& c :
       {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true}, Case{"Software Rasterizer", true},
        Case{"Mesa DRI swrast", true}, Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false}, Case{"AMD Radeon RX 6600 (radeonsi)", false},
        Case{"", false}}) {
    EXPECT_EQ(IsSoftwareOpenGl(c.renderer), c.software) << c.renderer;
  }
}

// The offscreen driver for the length of one test, the caller's driver back afterwards.
struct OffscreenDriver {
  OffscreenDriver() {
    if (const char* d = std::getenv("SDL_VIDEODRIVER")) old = d;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  ~OffscreenDriver() {
    if (old.empty())
      unsetenv("SDL_VIDEODRIVER");
    else
      setenv("SDL_VIDEODRIVER", old.c_str(), 1);
    Screen::SetSize(1920, 1080);
  }
  std::string old;
};

TEST(DesktopWindowTest, AHiddenWindowRunsNoGameTimeAndGoesOnWhereItWas) {
  OffscreenDriver driver;
  DesktopWindow window;
  WindowOptions options;
  options.width = 640;
  options.height = 400;
  options.forceSoftware = true;
  ASSERT_TRUE(window.Open(options));
  EXPECT_EQ(window.rendererName(), "software");
  int frames = 0;
  float gameTime = 0.0f;
  auto frame = [&](float dt) {
    ++frames;
    gameTime += dt;
  };
  ASSERT_TRUE(window.RunFrame(frame));
  ASSERT_TRUE(window.RunFrame(frame));
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(Screen::width(), 640);
  EXPECT_EQ(Screen::height(), 400);

  SDL_HideWindow(window.sdlWindow());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(window.RunFrame(frame));
  EXPECT_TRUE(window.suspended());
  EXPECT_EQ(frames, 2) << "hidden, the game is not stepped";

  SDL_ShowWindow(window.sdlWindow());
  const float before = gameTime;
  ASSERT_TRUE(window.RunFrame(frame));
  EXPECT_FALSE(window.suspended());
  EXPECT_EQ(frames, 3);
  EXPECT_LT(gameTime - before, 0.05f) << "the time away is not handed to the game as one frame";
  window.Close();
}

}  // namespace
}  // namespace wl
#endif
