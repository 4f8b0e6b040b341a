#include "scene/art/world_art.h"

#include <algorithm>
#include <cmath>

#include "platform/art/shape_painter.h"

namespace wl::art {
namespace {

constexpr float kGroundEdgeFade = 8.0f;  // texels over which the floor's edge fades out

// A ball lit from the front: bright middle, darker rim, a soft sheen, in greys to be tinted.
PixelImage Ball(int size, float radiusFraction) {
  PixelImage img(size, size);
  float c = size * 0.5f, r = size * radiusFraction;
  PaintShaded(
      img, sdf::Circle(c, c, r),
      [&](float x, float y) {
        float t = std::hypot(x - c, y - c) / r;
        int v = static_cast<int>(255 - 95 * t * t);
        if (t > 0.86f) v -= static_cast<int>((t - 0.86f) / 0.14f * 60.0f);  // a darker rim sets pieces apart
        return Grey(v);
      },
      1.2f);
  // Sheen towards the front (the top of the sprite faces the snake's heading).
  PaintShaded(
      img, sdf::Ellipse(c, c - r * 0.38f, r * 0.5f, r * 0.3f),
      [&](float x, float y) {
        float t = std::hypot((x - c) / (r * 0.5f), (y - (c - r * 0.38f)) / (r * 0.3f));
        return Grey(255, static_cast<int>(110 * (1.0f - std::min(t, 1.0f))));
      },
      2.0f);
  return img;
}

PixelImage Eyes(int size) {
  PixelImage img(size, size);
  float c = size * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    float ex = c + side * size * 0.19f, ey = size * 0.31f, er = size * 0.125f;
    Paint(img, sdf::Circle(ex, ey, er + size * 0.018f), Hex(0x1b1b22, 200), 1.2f);
    Paint(img, sdf::Circle(ex, ey, er), Hex(0xffffff), 1.2f);
    // Pupils look ahead and a little outwards.
    float px = ex + side * er * 0.12f, py = ey - er * 0.3f;
    Paint(img, sdf::Circle(px, py, er * 0.58f), Hex(0x15151c), 1.2f);
    Paint(img, sdf::Circle(px - er * 0.2f, py - er * 0.22f, er * 0.2f), Hex(0xffffff, 230), 1.0f);
  }
  return img;
}

PixelImage SoftDisc(int size, int peakAlpha, float power) {
  PixelImage img(size, size);
  float c = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float t = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
      if (t >= 1.0f) continue;
      img.Set(x, y, Grey(255, static_cast<int>(peakAlpha * std::pow(1.0f - t, power))));
    }
  }
  return img;
}

// The halo round a sprinting body, drawn under it in its own colour: clear under the middle of
// the body's ball (0.47 of a piece, a piece 1/2.4 of the glow), brightest at the ball's edge,
// then fading to nothing: a band of light beside the body, never a sheet through its gaps and
// rims, and a see-through body is not filled in white.
PixelImage SprintGlow(int size) {
  PixelImage img(size, size);
  const float c = size * 0.5f, bodyEdge = 0.47f / 2.4f * 2.0f, clearInside = bodyEdge * 0.7f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float t = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
      if (t >= 1.0f || t <= clearInside) continue;
      float fade = t <= bodyEdge ? (t - clearInside) / (bodyEdge - clearInside)
                                 : std::pow(1.0f - (t - bodyEdge) / (1.0f - bodyEdge), 1.4f);
      img.Set(x, y, Grey(255, static_cast<int>(110.0f * fade)));
    }
  }
  return img;
}

PixelImage Pellet(int size) {
  PixelImage img = SoftDisc(size, 120, 1.4f);  // a wide glow round a small bright core
  float c = size * 0.5f, r = size * kPelletCoreFraction * 0.5f;
  PaintShaded(
      img, sdf::Circle(c, c, r),
      [&](float x, float y) {
        float t = std::hypot(x - c, y - c) / r;
        return Grey(static_cast<int>(255 - 40 * t));
      },
      1.2f);
  Paint(img, sdf::Circle(c - r * 0.3f, c - r * 0.35f, r * 0.35f), Grey(255, 200), 1.5f);
  return img;
}

PixelImage Shadow(int size) {
  PixelImage img(size, size);
  float c = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float t = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
      if (t >= 1.0f) continue;
      img.Set(x, y, Grey(0, static_cast<int>(150 * Smooth01((1.0f - t) * 1.6f))));
    }
  }
  return img;
}

PixelImage Crown(int size) {
  PixelImage img(size, size);
  float s = static_cast<float>(size);
  float base = s * 0.74f, top = s * 0.26f;
  auto body = Union(Union(sdf::Triangle(s * 0.12f, base, s * 0.2f, top + s * 0.06f, s * 0.42f, base),
                          sdf::Triangle(s * 0.32f, base, s * 0.5f, top - s * 0.02f, s * 0.68f, base)),
                    Union(sdf::Triangle(s * 0.58f, base, s * 0.8f, top + s * 0.06f, s * 0.88f, base),
                          sdf::RoundBox(s * 0.5f, s * 0.66f, s * 0.38f, s * 0.1f, s * 0.03f)));
  // Dark outline first, then the gold with a vertical sheen.
  Paint(
      img, [&](float x, float y) { return body(x, y) - s * 0.025f; }, Hex(0x8a4b00), 1.2f);
  PaintShaded(
      img, body,
      [&](float, float y) {
        float t = (y - top) / (base - top);
        return Mix(Hex(0xfff3a0), Hex(0xf2a600), t);
      },
      1.2f);
  Paint(img, sdf::RoundBox(s * 0.5f, s * 0.69f, s * 0.36f, s * 0.035f, s * 0.02f), Hex(0xd98a00), 1.0f);
  for (float bx : {0.2f, 0.5f, 0.8f}) {
    float by = bx == 0.5f ? top - s * 0.04f : top + s * 0.04f;
    Paint(img, sdf::Circle(s * bx, by, s * 0.055f), Hex(0x8a4b00), 1.0f);
    Paint(img, sdf::Circle(s * bx, by, s * 0.04f), Hex(0xfff6c0), 1.0f);
  }
  Paint(img, sdf::Circle(s * 0.5f, s * 0.62f, s * 0.055f), Hex(0xe5294b), 1.0f);
  Paint(img, sdf::Circle(s * 0.3f, s * 0.63f, s * 0.038f), Hex(0x2f80ed), 1.0f);
  Paint(img, sdf::Circle(s * 0.7f, s * 0.63f, s * 0.038f), Hex(0x27ae60), 1.0f);
  return img;
}

// The arena floor: a dark disc that lightens a little towards the middle, with a red haze
// inside the rim that warns where the arena ends. The floor is drawn many times its size, so
// it has no sharp line of its own: its edge fades out over several texels, and the bright
// rim line is drawn over it in short pieces (ArenaRim).
PixelImage Ground(int size) {
  PixelImage img(size, size);
  float c = size * 0.5f, r = size * 0.5f - 3.0f;
  PaintShaded(
      img, sdf::Circle(c, c, r - kGroundEdgeFade * 0.5f),
      [&](float x, float y) {
        float t = std::hypot(x - c, y - c) / r;
        Rgba inner = Hex(0x232a3b), outer = Hex(0x171b27);
        Rgba col = Mix(inner, outer, t * t);
        if (t > 0.955f) col = Mix(col, Hex(0x5a1830), std::min(1.0f, (t - 0.955f) / 0.03f));  // a red haze
        return col;
      },
      kGroundEdgeFade);
  return img;
}

// One piece of the arena's rim line, laid along the rim: even along its length so pieces
// join into one line, and across it a bright core with soft edges and a faint glow on both
// sides, so it is smooth at every zoom.
PixelImage RimLine(int length, int across) {
  PixelImage img(length, across);
  // The core's edges fade over about two screen pixels at the match's zoom.
  const float c = across * 0.5f, core = across * 0.16f, feather = across / 32.0f;
  for (int y = 0; y < across; ++y) {
    const float d = std::fabs(y + 0.5f - c);
    const float coreCover = std::clamp(0.5f + (core - d) / feather, 0.0f, 1.0f);
    const float glow = 0.35f * std::pow(std::max(0.0f, 1.0f - d / c), 1.5f);
    const float a = std::max(coreCover, glow);
    for (int x = 0; x < length; ++x) img.Set(x, y, Rgba{0xff, 0x4d, 0x6d, static_cast<uint8_t>(255.0f * a)});
  }
  return img;
}

// A piece of the bright arena rim that tells the player the edge is steering: a soft band
// across the middle, its ends faded over 3/8 of its length each, so pieces laid 5/8 of a
// length apart add up to one even line of light where they overlap.
PixelImage RimGlow(int width, int height) {
  PixelImage img(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float u = (x + 0.5f) / width, v = (y + 0.5f) / height;
      float ends = Smooth01(std::min(u, 1.0f - u) / 0.375f);
      float across = std::exp(-std::pow((v - 0.5f) / 0.17f, 2.0f));
      img.Set(x, y, Grey(255, static_cast<int>(255.0f * ends * across)));
    }
  }
  return img;
}

// One repeat of a honeycomb with pointy-topped cells: width √3·s, height 3·s.
PixelImage HexTile(int width, int height) {
  PixelImage img(width, height);
  float w = static_cast<float>(width), h = static_cast<float>(height);
  float s = (w / std::sqrt(3.0f) + h / 3.0f) * 0.5f;
  float inradius = s * std::sqrt(3.0f) * 0.5f;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      float best = 1e9f;
      // Nearest cell centre of the two interleaved lattices (wrapping at the tile's edges).
      for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
          for (int k = 0; k < 2; ++k) {
            float cx = i * w + (k ? w * 0.5f : 0.0f), cy = j * h + (k ? h * 0.5f : 0.0f);
            float dx = std::fabs(px - cx), dy = std::fabs(py - cy);
            best = std::min(best, std::max(dx, dx * 0.5f + dy * 0.8660254f));
          }
        }
      }
      float edge = inradius - best;  // distance to the cell's wall
      float line = 1.0f - Smooth01((edge - 1.2f) / 2.2f);
      float fill = Smooth01(1.0f - edge / inradius) * 0.35f;  // cells darken towards the middle
      int a = static_cast<int>(std::clamp(line * 34.0f + fill * 22.0f, 0.0f, 255.0f));
      img.Set(x, y, Grey(200, a));
    }
  }
  return img;
}

// The free-steering direction arrow: a chevron pointing up (the direction of travel).
PixelImage Arrow(int size) {
  PixelImage img(size, size);
  float s = static_cast<float>(size);
  auto chevron = Subtract(sdf::Triangle(s * 0.5f, s * 0.1f, s * 0.88f, s * 0.78f, s * 0.12f, s * 0.78f),
                          sdf::Triangle(s * 0.5f, s * 0.5f, s * 0.92f, s * 1.02f, s * 0.08f, s * 1.02f));
  Paint(
      img, [&](float x, float y) { return chevron(x, y) - s * 0.02f; }, Grey(0, 90), 3.0f);
  Paint(img, chevron, Grey(255), 1.2f);
  return img;
}

}  // namespace

std::vector<SpriteArt> MakeWorldArt() {
  std::vector<SpriteArt> out;
  // Snake parts, the crown and the masks are drawn small in the arena: they come with
  // smaller copies, so their rims and features stay clean at the arena's zoom.
  auto small = [&out](SpriteArt art) {
    art.smallerCopies = true;
    out.push_back(std::move(art));
  };
  small({"snake_body", Ball(96, 0.47f)});
  SpriteArt head{"snake_head", Ball(128, 0.47f)};
  head.overlay = "snake_head_eyes";
  out.push_back(std::move(head));
  small({"snake_head_eyes", Eyes(128)});
  // The head without its eyes, for heads whose eyes are their own object (a mask hides them).
  small({"snake_head_plain", Ball(128, 0.47f)});
  out.push_back({"snake_glow", SoftDisc(128, 190, 1.6f)});
  out.push_back({"sprint_glow", SprintGlow(128)});
  out.push_back({"pellet", Pellet(96)});
  out.push_back({"shadow", Shadow(64)});
  small({"crown", Crown(128)});
  SpriteArt ground{"arena_ground", Ground(1024)};
  ground.pattern = "arena_tile";
  ground.patternTiles = 56.0f;
  out.push_back(std::move(ground));
  out.push_back({"arena_tile", HexTile(110, 190)});
  out.push_back({"arrow", Arrow(128)});
  out.push_back({"rim_glow", RimGlow(128, 64)});
  SpriteArt rim{"arena_rim", RimLine(128, 128)};
  rim.smallerCopies = true;  // the duel's wide view draws it a few pixels across
  out.push_back(std::move(rim));
  return out;
}

}  // namespace wl::art
