// Texts as the SDL front end draws them: a one-line label is cut to its box with an ellipsis,
// and a text that cannot be drawn is given up on once, not laid out again every frame.
#if WRENLOOP_HAS_SDL
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/sdl/font_library.h"
#include "platform/backend/sdl/software_text_painter.h"
#include "platform/backend/sdl/text_cache.h"
#include "platform/render/draw_list.h"
#include "platform/render/pixel_image.h"

namespace wl {
namespace {

// Nothing but zero-width spaces: a name that is all there and shows nothing.
constexpr char kInvisible[] = "\u200b\u200b\u200b";

class TextDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fonts_.Open()) GTEST_SKIP() << "no font to draw with";
  }
  FontLibrary fonts_;
};

// The label's box: 200 pixels wide from x = 100, in an 800-pixel-wide picture.
DrawCommand Box() {
  DrawCommand c;
  c.kind = DrawKind::Text;
  c.x = 200;
  c.y = 40;
  c.halfWidth = 100;
  c.halfHeight = 30;
  return c;
}

DrawText OneLine(const std::string& text) {
  DrawText t;
  t.text = text;
  t.fontPixels = 28;
  t.alignment = TextAnchor::MiddleLeft;
  t.wrap = false;
  return t;
}

int LitPixels(const PixelImage& image, int fromX, int toX) {
  int lit = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = fromX; x < toX; ++x) lit += image.Get(x, y).r > 0 ? 1 : 0;
  }
  return lit;
}

TEST_F(TextDrawingTest, AOneLineLabelIsCutToItsBoxWithAnEllipsis) {
  SoftwareTextPainter painter(&fonts_);
  PixelImage target(800, 80);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 800; ++x) target.Set(x, y, Rgba{0, 0, 0, 255});
  }
  painter.Paint(OneLine(std::string(1000, 'W')), Box(), target, nullptr);
  EXPECT_EQ(LitPixels(target, 300, 800), 0) << "nothing past the box";
  EXPECT_GT(LitPixels(target, 100, 300), 0);
  EXPECT_GT(LitPixels(target, 260, 300), 0) << "the cut text reaches the box's end";
}

TEST_F(TextDrawingTest, ATextThatCannotBeDrawnIsLaidOutOnceWhileItIsShown) {
  SoftwareTextPainter painter(&fonts_);
  PixelImage target(800, 80);
  for (int frame = 0; frame < 10; ++frame) {
    painter.Paint(OneLine(kInvisible), Box(), target, nullptr);
    painter.Paint(OneLine("Ada"), Box(), target, nullptr);
    painter.EndFrame();
  }
  EXPECT_EQ(painter.layouts(), 2u);
}

TEST_F(TextDrawingTest, TheTextureCacheCutsAndGivesUpTheSameWay) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    TextCache cache(renderer, &fonts_);
    for (int frame = 0; frame < 10; ++frame) {
      EXPECT_EQ(cache.Get(kInvisible, 28, false, 0, 0, 200), nullptr);
      const TextCache::Entry* name = cache.Get(std::string(1000, 'W'), 28, false, 0, 0, 200);
      ASSERT_NE(name, nullptr);
      EXPECT_LE(name->width, 200);
      EXPECT_GT(name->width, 160);
      cache.EndFrame();
    }
    EXPECT_EQ(cache.layouts(), 2u);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace wl
#endif
