// The SoftwareRasterizer against the straightforward drawing of the same lists (every pixel
// of every command, in order): its planning, bands, chords, wide loops and kept backdrop
// must not change a single pixel. Plus the parts it rests on, each against its own rule.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "platform/art/atlas_packer.h"
#include "platform/art/shape_painter.h"
#include "platform/render/quad_scan.h"
#include "platform/render/reference_rasterizer.h"
#include "platform/render/software_rasterizer.h"
#include "platform/render/texel_run.h"
#include "scene/art/game_art.h"
#include "support/platform_limits.h"

namespace wl {
namespace {

using Rng = std::mt19937;

float Uniform(Rng& rng, float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
int Pick(Rng& rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

// The first pixel where two pictures differ, as text; empty when they are the same.
std::string FirstDifference(const PixelImage& a, const PixelImage& b) {
  if (a.width() != b.width() || a.height() != b.height()) return "sizes differ";
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      Rgba p = a.Get(x, y), q = b.Get(x, y);
      if (p == q) continue;
      return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(p.r) + "," +
             std::to_string(p.g) + "," + std::to_string(p.b) + " vs " + std::to_string(q.r) + "," +
             std::to_string(q.g) + "," + std::to_string(q.b);
    }
  }
  return "";
}

// Paints a text command as a flat box, so texts between quads show up in the comparison.
void BoxText(const DrawText&, const DrawCommand& c, PixelImage& target, const ClipRect* clip) {
  int x0 = static_cast<int>(c.x - c.halfWidth), y0 = static_cast<int>(c.y - c.halfHeight);
  int x1 = static_cast<int>(c.x + c.halfWidth), y1 = static_cast<int>(c.y + c.halfHeight);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (clip && (x < clip->x || y < clip->y || x >= clip->x + clip->width || y >= clip->y + clip->height)) continue;
      target.Blend(x, y, {250, 240, 20, 255}, 0.6f);
    }
  }
}

// Sprites of every kind the rasterizer treats apart: round with an opaque middle, a soft
// glow, a ring (clear middle), a fully opaque block, the plain white, a faint tile, a
// panel to slice.
SpriteSheet TestSheet() {
  std::vector<art::SpriteArt> art;
  PixelImage disc(48, 48);
  art::PaintShaded(
      disc, art::sdf::Circle(24, 24, 20),
      [](float x, float y) {
        return Rgba{static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 5), 180, 255};
      },
      3.0f);
  art.push_back({"disc", std::move(disc)});
  PixelImage glow(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      float t = std::hypot(x + 0.5f - 16, y + 0.5f - 16) / 16;
      if (t < 1) glow.Set(x, y, {255, 200, 100, static_cast<uint8_t>(200 * (1 - t))});
    }
  }
  art.push_back({"glow", std::move(glow)});
  PixelImage ring(40, 40);
  art::Paint(ring, art::sdf::Ring(20, 20, 14, 4), {40, 220, 90, 255}, 1.5f);
  art.push_back({"ring", std::move(ring)});
  PixelImage block(16, 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) block.Set(x, y, {static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 20), 77, 255});
  }
  art.push_back({"block", std::move(block)});
  PixelImage white(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) white.Set(x, y, {255, 255, 255, 255});
  }
  art.push_back({"ui_white", std::move(white)});
  PixelImage tile(20, 30);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 20; ++x) tile.Set(x, y, {200, 200, 200, static_cast<uint8_t>((x * 7 + y * 3) % 60)});
  }
  art.push_back({"tile", std::move(tile)});
  PixelImage panel(30, 30);
  art::Paint(panel, art::sdf::RoundBox(15, 15, 13, 13, 6), {90, 90, 255, 230}, 1.2f);
  art.push_back({"panel", std::move(panel), 8});
  // Large, square-ish and drawn small, like the masks: its visible disc reaches past its
  // square into the clear border.
  PixelImage badge(96, 96);
  art::PaintShaded(
      badge, art::sdf::RoundBox(48, 48, 45, 45, 22),
      [](float x, float y) {
        return Rgba{static_cast<uint8_t>(255 - x), static_cast<uint8_t>(y * 2), static_cast<uint8_t>(x + y), 255};
      },
      1.5f);
  art.push_back({"badge", std::move(badge)});
  return art::PackSprites(std::move(art), 256);
}

// A jumble of quads over a patterned floor, with a text and clips between them.
DrawList RandomList(const SpriteSheet& sheet, unsigned seed) {
  Rng rng(seed);
  DrawList list;
  list.width = 200;
  list.height = 150;
  list.background = Color::FromBytes(12, 30, 50);
  list.clips = {{20, 10, 120, 90}, {-30, 100, 500, 20}};
  list.texts.push_back({});
  DrawCommand floor;
  floor.sprite = sheet.Find("block");
  floor.x = 100;
  floor.y = 75;
  floor.halfWidth = floor.halfHeight = 300;
  list.commands.push_back(floor);
  DrawCommand pattern = floor;
  pattern.kind = DrawKind::Pattern;
  pattern.sprite = sheet.Find("tile");
  pattern.halfWidth = 160;
  pattern.tile = 21.5f;
  list.commands.push_back(pattern);
  const char* names[] = {"disc", "glow", "ring", "block", "ui_white", "tile", "panel", "badge", "badge"};
  for (int i = 0; i < 260; ++i) {
    DrawCommand c;
    int kind = Pick(rng, 10);
    c.sprite = kind < 9 ? sheet.Find(names[kind]) : -1;  // and some plain quads
    c.x = Uniform(rng, -20, 220);
    c.y = Uniform(rng, -20, 170);
    float size = Pick(rng, 6) == 0 ? Uniform(rng, 0.2f, 2.0f) : Uniform(rng, 2, 45);
    c.halfWidth = size;
    c.halfHeight = Pick(rng, 3) == 0 ? Uniform(rng, 0.5f, 40) : size;
    if (Pick(rng, 2)) {
      float a = Uniform(rng, 0, 6.2832f);
      c.cos = std::cos(a);
      c.sin = std::sin(a);
    }
    if (Pick(rng, 5) == 0) {  // a slice of the sprite
      c.u0 = Uniform(rng, 0, 0.5f);
      c.u1 = Uniform(rng, 0.5f, 1);
      c.v0 = Uniform(rng, 0, 0.5f);
      c.v1 = Uniform(rng, 0.5f, 1);
    }
    float alphas[] = {1, 1, 0.5f, Uniform(rng, 0, 1), 0};
    c.color = Color(Uniform(rng, 0, 1), Uniform(rng, 0, 1), Uniform(rng, 0, 1), alphas[Pick(rng, 5)]);
    if (Pick(rng, 4) == 0) c.color = Color::white();
    c.clip = Pick(rng, 6) - 4;  // mostly none
    list.commands.push_back(c);
    if (i == 170) {
      DrawCommand text;
      text.kind = DrawKind::Text;
      text.text = 0;
      text.x = 90;
      text.y = 60;
      text.halfWidth = 50;
      text.halfHeight = 12;
      list.commands.push_back(text);
    }
  }
  return list;
}

// A seed for the list, and how many threads paint it.
class SoftwareRasterizerTest : public ::testing::TestWithParam<std::tuple<unsigned, int>> {};

// Texts painted whole between the quads, and laid out first then painted band by band.
TEST_P(SoftwareRasterizerTest, PaintsWhatStraightforwardDrawingPaints) {
  const auto [seed, threads] = GetParam();
  if (threads > 1) SKIP_WITHOUT_THREADS();
  SpriteSheet sheet = TestSheet();
  DrawList list = RandomList(sheet, seed);
  PixelImage expected;
  ReferenceRasterizer(&sheet).Draw(list, expected, BoxText);
  for (const bool textsInBands : {false, true}) {
    SCOPED_TRACE(textsInBands ? "texts in the bands" : "texts whole");
    SoftwareRasterizer rasterizer(&sheet, threads);
    ASSERT_EQ(rasterizer.threads(), threads);
    PixelImage actual;
    int prepared = 0;
    // Twice more, for the kept floor: made on the second frame, used on the third.
    for (int frame = 0; frame < 3; ++frame) {
      if (textsInBands) {
        rasterizer.Draw(list, actual, BoxText, [&](const DrawText&, const DrawCommand&) { ++prepared; });
      } else {
        rasterizer.Draw(list, actual, BoxText);
      }
      EXPECT_EQ(FirstDifference(expected, actual), "") << "frame " << frame;
    }
    if (textsInBands) {
      EXPECT_EQ(prepared, 3) << "each text once a frame, before it is painted";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoftwareRasterizerTest,
                         ::testing::Combine(::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u),
                                            ::testing::Values(1, 3)));

TEST(SoftwareRasterizerThreadsTest, ThreadsPaintWhatOneThreadPaints) {
  SKIP_WITHOUT_THREADS();
  // Frames of changing sizes (so the bands change), with texts between the quads, and
  // still frames for the kept floor; pictures from several threads against one.
  SpriteSheet sheet = TestSheet();
  SoftwareRasterizer one(&sheet, 1), several(&sheet, BandWorkers::kMaxThreads),
      banded(&sheet, BandWorkers::kMaxThreads);
  PixelImage alone, shared, textsInBands;
  const int sizes[][2] = {{200, 150}, {200, 150}, {200, 150}, {333, 97}, {64, 300}, {1, 1}};
  for (unsigned frame = 0; frame < std::size(sizes); ++frame) {
    DrawList list = RandomList(sheet, 40u + (frame < 3 ? 0u : frame));
    list.width = sizes[frame][0];
    list.height = sizes[frame][1];
    one.Draw(list, alone, BoxText);
    several.Draw(list, shared, BoxText);
    banded.Draw(list, textsInBands, BoxText, [](const DrawText&, const DrawCommand&) {});
    EXPECT_EQ(FirstDifference(alone, shared), "") << "frame " << frame;
    EXPECT_EQ(FirstDifference(alone, textsInBands), "") << "frame " << frame << ", texts in the bands";
  }
}

// An arena view with the game's own art: floor disc and pattern, food, glows, chains of
// turned pieces, heads with their eyes, masks and a crown, at a size where the pieces are
// as small as in a busy 1080p view.
DrawList ArenaList(const SpriteSheet& sheet, unsigned seed, float shiftX) {
  Rng rng(seed);
  DrawList list;
  list.width = 480;
  list.height = 270;
  list.background = Color::FromBytes(18, 20, 28);
  auto add = [&](const char* id, float x, float y, float size, float angle, Color color) {
    DrawCommand c;
    c.sprite = sheet.Find(id);
    c.x = x + shiftX;
    c.y = y;
    c.halfWidth = c.halfHeight = size * 0.5f;
    c.cos = std::cos(angle);
    c.sin = std::sin(angle);
    c.color = color;
    list.commands.push_back(c);
    return c;
  };
  DrawCommand ground = add("arena_ground", 240, 135, 1500, 0, Color::white());
  DrawCommand tiles = ground;
  tiles.kind = DrawKind::Pattern;
  tiles.sprite = sheet.Find("arena_tile");
  tiles.tile = 1500.0f / 56.0f;
  list.commands.push_back(tiles);
  for (int i = 0; i < 120; ++i) {
    add("pellet", Uniform(rng, 0, 480), Uniform(rng, 0, 270), Uniform(rng, 4, 8), 0,
        Color(Uniform(rng, 0.3f, 1), Uniform(rng, 0.3f, 1), Uniform(rng, 0.3f, 1)));
  }
  for (int s = 0; s < 8; ++s) {
    float x = Uniform(rng, 40, 440), y = Uniform(rng, 30, 240), a = Uniform(rng, 0, 6.28f), size = Uniform(rng, 9, 16);
    Color color(Uniform(rng, 0.2f, 1), Uniform(rng, 0.2f, 1), Uniform(rng, 0.2f, 1));
    std::vector<std::pair<float, float>> path;
    for (int i = 0; i < 40; ++i) {
      path.push_back({x, y});
      a += 0.08f * std::sin(i * 0.3f);
      x -= std::sin(a) * 0.3f * size;
      y -= std::cos(a) * 0.3f * size;
    }
    if (s % 3 == 0) {
      for (auto [px, py] : path) add("snake_glow", px, py, size * 1.7f, a, color.WithAlpha(0.45f));
    }
    for (size_t i = path.size() - 1; i >= 1; --i) {
      add("snake_body", path[i].first, path[i].second, size, a + 0.1f * static_cast<float>(i),
          i % 2 ? color : Color::Lerp(color, Color::white(), 0.35f));
    }
    add("snake_head", path[0].first, path[0].second, size, a, color);
    add("snake_head_eyes", path[0].first, path[0].second, size, a, Color::white());
    if (s % 2)
      add(("mask_" + std::to_string(s)).c_str(), path[0].first, path[0].second, size * 1.05f, a, Color::white());
    if (s == 5) add("crown", path[0].first, path[0].second - size, size * 0.9f, 0, Color::white());
  }
  return list;
}

TEST(SoftwareRasterizerArenaTest, PaintsTheArenaAsStraightforwardDrawingDoes) {
  SKIP_WITHOUT_THREADS();
  SpriteSheet sheet = BuildGameArt();
  SoftwareRasterizer alone(&sheet, 1), shared(&sheet, 2);
  PixelImage expected, actual;
  // Still frames (the kept floor made, then used), then the camera moving on.
  for (float shift : {0.0f, 0.0f, 0.0f, 7.25f, 7.25f, -3.0f}) {
    DrawList list = ArenaList(sheet, 21u, shift);
    ReferenceRasterizer(&sheet).Draw(list, expected);
    for (SoftwareRasterizer* rasterizer : {&alone, &shared}) {
      rasterizer->Draw(list, actual);
      EXPECT_EQ(FirstDifference(expected, actual), "") << "shift " << shift << ", threads " << rasterizer->threads();
    }
  }
}

TEST(SoftwareRasterizerArenaTest, QuadsMeetingEdgeToEdgeShareTheirSeamsOut) {
  // Tiles 12.5 px wide meet on pixel centres; drawn at half alpha over black, a pixel taken
  // by both tiles, or by neither, stands out from the rest.
  SpriteSheet sheet = TestSheet();
  DrawList list;
  list.width = 100;
  list.height = 40;
  list.background = Color::black();
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 3; ++j) {
      DrawCommand c;
      c.sprite = sheet.Find("ui_white");
      c.x = 0.5f + 12.5f * (i + 0.5f);
      c.y = 0.5f + 12.5f * (j + 0.5f);
      c.halfWidth = c.halfHeight = 6.25f;
      c.color = Color::white().WithAlpha(0.5f);
      list.commands.push_back(c);
    }
  }
  PixelImage picture;
  SoftwareRasterizer(&sheet).Draw(list, picture);
  const Rgba once = picture.Get(50, 20);
  EXPECT_GT(once.r, 100);
  EXPECT_LT(once.r, 160);
  for (int y = 2; y < 36; ++y) {
    for (int x = 2; x < 99; ++x) ASSERT_EQ(picture.Get(x, y), once) << "at " << x << ", " << y;
  }
}

TEST(QuadScanTest, RowsTakeExactlyThePixelsAndSamplesOfThePixelRule) {
  Rng rng(5);
  for (int n = 0; n < 300; ++n) {
    DrawCommand c;
    c.x = Uniform(rng, -10, 70);
    c.y = Uniform(rng, -10, 70);
    c.halfWidth = Uniform(rng, 0.3f, 40);
    c.halfHeight = Uniform(rng, 0.3f, 40);
    float a = Uniform(rng, 0, 6.2832f);
    c.cos = std::cos(a);
    c.sin = std::sin(a);
    float u0 = Uniform(rng, 0, 50), v0 = Uniform(rng, 0, 50);
    float u1 = n % 7 == 0 ? u0 : u0 + Uniform(rng, -40, 40), v1 = v0 + Uniform(rng, 1, 40);
    QuadScan scan(c, u0, v0, u1, v1, {0, 0, 64, 64});
    std::vector<int> seen(64 * 64, 0);
    scan.Rows(0, 64, [&](int y, const QuadRow& row) {
      int32_t u = row.u, v = row.v;
      for (int x = row.x0; x < row.x1; ++x, u += scan.du(), v += scan.dv()) {
        ASSERT_TRUE(scan.Covers(x, y)) << "quad " << n << " pixel " << x << ", " << y;
        int32_t eu, ev;
        scan.SampleAt(x, y, eu, ev);
        ASSERT_EQ(u, eu);
        ASSERT_EQ(v, ev);
        ASSERT_GE(u >> 16, scan.umin());
        ASSERT_LE(u >> 16, scan.umax());
        ASSERT_GE(v >> 16, scan.vmin());
        ASSERT_LE(v >> 16, scan.vmax());
        seen[static_cast<size_t>(y) * 64 + static_cast<size_t>(x)] = 1;
      }
    });
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) ASSERT_EQ(seen[static_cast<size_t>(y * 64 + x)], scan.Covers(x, y) ? 1 : 0);
    }
  }
}

TEST(TexelRunTest, EveryLoopPaintsTheSamePixels) {
  Rng rng(9);
  // A texture of every kind of texel, one nearly all opaque, where whole groups of texels
  // cover what is under them, and one of greys (clear texels of any colour) that also comes
  // as (grey, alpha) pairs, which the loops may read instead.
  std::vector<uint32_t> mixed(64 * 64), solid(64 * 64), grey(64 * 64);
  std::vector<uint16_t> greyPairs(64 * 64 + 1, 0);
  for (size_t i = 0; i < mixed.size(); ++i) {
    uint32_t alpha[] = {0, 0, 255, 255, 1, 128, static_cast<uint32_t>(Pick(rng, 256))};
    mixed[i] = (static_cast<uint32_t>(rng()) & 0xFFFFFFu) | (alpha[Pick(rng, 7)] << 24);
    solid[i] = (static_cast<uint32_t>(rng()) & 0xFFFFFFu) | (Pick(rng, 40) ? 0xFF000000u : 0x80000000u);
    const uint32_t a = alpha[Pick(rng, 7)], g = static_cast<uint32_t>(Pick(rng, 256));
    grey[i] = a == 0 ? static_cast<uint32_t>(rng()) & 0xFFFFFFu : g * 0x010101u | a << 24;
    greyPairs[i] = a == 0 ? 0 : static_cast<uint16_t>(g | a << 8);
  }
  struct Texture {
    const std::vector<uint32_t>* texels;
    const uint16_t* greys;
  };
  const Texture textures[] = {{&mixed, nullptr}, {&solid, nullptr}, {&grey, greyPairs.data()}};
  for (TexelLoop loop : {TexelLoop::FourWide, TexelLoop::EightWide}) {
    if (!Available(loop)) continue;
    for (int n = 0; n < 4500; ++n) {
      const Texture& texture = textures[n % std::size(textures)];
      TexelRun run;
      run.texels = texture.texels->data();
      run.greys = texture.greys;
      run.stride = 64;
      // One span in five samples a single texel all along, as a plain quad does.
      const bool oneTexel = Pick(rng, 5) == 0;
      run.du = oneTexel ? 0 : Pick(rng, 40000);
      run.dv = oneTexel || Pick(rng, 2) ? 0 : Pick(rng, 40000) - 10000;
      for (uint32_t& k : run.tint) k = Pick(rng, 2) ? 256u : static_cast<uint32_t>(Pick(rng, 257));
      std::vector<uint32_t> one(100), wide(100);
      for (size_t i = 0; i < one.size(); ++i) one[i] = wide[i] = static_cast<uint32_t>(rng()) | 0xFF000000u;
      TexelSpan span;
      span.x0 = Pick(rng, 50);
      span.x1 = span.x0 + Pick(rng, 50);
      span.u = ((Pick(rng, 8) + 2) << 16) | Pick(rng, 65536);
      span.v = ((Pick(rng, 8) + 20) << 16) | Pick(rng, 65536);
      span.pixels = one.data();
      TexelRun full = run;
      full.greys = nullptr;
      PaintSpans(TexelLoop::OneByOne, full, &span, 1);
      span.pixels = wide.data();
      PaintSpans(loop, run, &span, 1);
      ASSERT_EQ(one, wide) << "loop " << static_cast<int>(loop) << ", span " << n;
    }
  }
}

}  // namespace
}  // namespace wl
