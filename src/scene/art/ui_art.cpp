/*
 * Paints the interface's boxes, discs, joystick parts and icons from distance functions, which are
 * negative inside a shape and positive outside. The helpers each fill one square image, and
 * MakeUiArt pairs those images with sprite names in the list it returns. Coordinates are pixels
 * with y growing downwards, so "above" means a smaller y. Most pictures are white or grey with
 * varying alpha, and shapes stop short of the picture's edge to leave their soft rim some room.
 */
#include "scene/art/ui_art.h"

#include <cmath>

#include "platform/art/shape_painter.h"

namespace wl::art {
namespace {

constexpr float kPi = 3.14159265f;

PixelImage Rounded(int size, float radius, bool sheen) {
  PixelImage img(size, size);
  float c = size * 0.5f, h = size * 0.5f - 1.0f;
  PaintShaded(
      img, sdf::RoundBox(c, c, h, h, radius),
      [&](float, float y) {
        if (!sheen) return Grey(255);
        // A faint light top edge and darker bottom edge give buttons some body.
        if (y < radius * 0.6f) return Grey(255);
        // With size 96 and radius 30 the light band is the top 18 pixels and the dark one the
        // bottom 18.
        if (y > size - radius * 0.6f) return Grey(214);
        return Grey(240);
      },
      1.2f);
  return img;
}

// A rounded box's rim alone, with a faint fill: an option that is not chosen.
PixelImage RoundedOutline(int size, float radius, float width) {
  PixelImage img(size, size);
  float c = size * 0.5f, h = size * 0.5f - 1.0f;
  auto box = sdf::RoundBox(c, c, h, h, radius);
  Paint(img, box, Grey(255, 40), 1.2f);
  // The expression is negative from the box's edge to `width` pixels inside it, so the rim grows
  // inwards and never past the box. It is painted after the faint fill so that it lies on top.
  Paint(
      img, [box, width](float x, float y) { return std::fabs(box(x, y) + width * 0.5f) - width * 0.5f; }, Grey(255),
      1.2f);
  return img;
}

PixelImage ShadowBox(int size, float radius, float blur) {
  PixelImage img(size, size);
  // The box is drawn in by the blur on every side, which gives the fade room to end within the
  // picture.
  float c = size * 0.5f, h = size * 0.5f - blur;
  auto box = sdf::RoundBox(c, c, h, h, radius);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float d = box(x + 0.5f, y + 0.5f);
      // With a blur of 22 the fade runs from 6.6 pixels inside the box to 15.4 outside, short of
      // the 22-pixel margin.
      float a = 1.0f - Smooth01((d + blur * 0.3f) / blur);
      img.Set(x, y, Grey(0, static_cast<int>(120 * a)));
    }
  }
  return img;
}

PixelImage Disc(int size) {
  PixelImage img(size, size);
  Paint(img, sdf::Circle(size * 0.5f, size * 0.5f, size * 0.5f - 1.0f), Grey(255), 1.2f);
  return img;
}

PixelImage RingImage(int size, float width) {
  PixelImage img(size, size);
  // The radius is that of the ring's middle line: for size 256 and width 20 it is 117, which puts
  // the outer edge at 127, one pixel inside the picture.
  Paint(img, sdf::Ring(size * 0.5f, size * 0.5f, size * 0.5f - width * 0.5f - 1.0f, width * 0.5f), Grey(255), 1.2f);
  return img;
}

PixelImage JoystickBase(int size) {
  PixelImage img(size, size);
  float c = size * 0.5f;
  PaintShaded(
      img, sdf::Circle(c, c, c - 2.0f),
      [&](float x, float y) {
        float t = std::hypot(x - c, y - c) / c;
        // Alpha climbs with the square of the distance, from 40 in the centre to nearly 100 at the
        // rim, so the middle stays clear.
        return Grey(255, static_cast<int>(40 + 60 * t * t));
      },
      1.5f);
  // Middle radius c - 5 plus half-width 3 ends at c - 2, exactly the disc's own edge.
  Paint(img, sdf::Ring(c, c, c - 5.0f, 3.0f), Grey(255, 200), 1.5f);
  for (int k = 0; k < 4; ++k) {  // direction ticks
    float a = k * kPi * 0.5f;
    // (dx, dy) points outwards and (-dy, dx) across it. At size 256 each tick has its tip about
    // 110 pixels from the centre and its base about 95.
    float dx = std::cos(a), dy = std::sin(a);
    Paint(img,
          sdf::Triangle(c + dx * c * 0.86f, c + dy * c * 0.86f, c + dx * c * 0.74f - dy * c * 0.08f,
                        c + dy * c * 0.74f + dx * c * 0.08f, c + dx * c * 0.74f + dy * c * 0.08f,
                        c + dy * c * 0.74f - dx * c * 0.08f),
          Grey(255, 170), 1.2f);
  }
  return img;
}

PixelImage JoystickKnob(int size) {
  PixelImage img(size, size);
  float c = size * 0.5f, r = c - 3.0f;
  // The shadow goes first and 2 pixels lower, so it shows under the knob; the radius of c - 3
  // keeps it within the picture.
  Paint(img, sdf::Circle(c, c + 2.0f, r), Grey(0, 70), 3.0f);
  PaintShaded(
      img, sdf::Circle(c, c, r - 1.0f),
      [&](float x, float y) {
        // Shading is measured from a point above the centre, so the knob looks lit from above:
        // nearly 255 there, about 203 at the lowest edge.
        float t = std::hypot(x - c, y - c * 0.7f) / (r * 1.5f);
        return Grey(static_cast<int>(255 - 60 * t));
      },
      1.2f);
  return img;
}

// The shape may be any callable from (x, y) to a distance. It is not scaled to `size`: the icons
// below are laid out by hand on a 96-pixel grid, so a different size needs new coordinates.
template <class Shape>
PixelImage Icon(int size, Shape shape) {
  PixelImage img(size, size);
  Paint(img, shape, Grey(255), 1.2f);
  return img;
}

}  // namespace

std::vector<SpriteArt> MakeUiArt() {
  std::vector<SpriteArt> out;
  out.push_back({"ui_panel", Rounded(96, 30.0f, false), 32});
  out.push_back({"ui_button", Rounded(96, 30.0f, true), 32});
  out.push_back({"ui_button_outline", RoundedOutline(96, 30.0f, 5.0f), 32});
  // Radius 31 equals the half-width 64 / 2 - 1, which rounds the box into a full circle.
  out.push_back({"ui_pill", Rounded(64, 31.0f, false), 31});
  // 56 is the blur margin of 22 plus the corner radius of 34, the point where the box's corner
  // ends; change it along with either of them.
  out.push_back({"ui_shadow", ShadowBox(128, 34.0f, 22.0f), 56});
  // Discs and rings are drawn from a few dozen pixels (the minimap) to a few hundred (the
  // joystick, the duel's countdown): large enough not to be blown up into steps, and with
  // filtered smaller copies so that a small one is not picked apart into broken arcs.
  const auto round = [&out](std::string name, PixelImage image) {
    SpriteArt art(std::move(name), std::move(image));
    art.smallerCopies = true;
    out.push_back(std::move(art));
  };
  round("ui_circle", Disc(256));
  round("ui_ring", RingImage(256, 20.0f));
  round("ui_ring_thin", RingImage(256, 6.0f));
  PixelImage white(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) white.Set(x, y, Grey(255));
  }
  out.push_back({"ui_white", std::move(white)});
  out.push_back({"joystick_base", JoystickBase(256)});
  out.push_back({"joystick_knob", JoystickKnob(128)});

  // The centre of the 96-pixel grid and the base stroke, which single icons thicken or thin a
  // little.
  const float c = 48.0f, w = 6.0f;
  out.push_back({"icon_play", Icon(96, sdf::Triangle(30, 20, 30, 76, 78, 48))});
  // The door's cut-out reaches y = 83 while the walls end at 82, so the doorway is open at the
  // bottom.
  out.push_back(
      {"icon_home", Icon(96, Union(sdf::Triangle(c, 14, 12, 48, 84, 48),
                                   Subtract(sdf::RoundBox(c, 62, 24, 20, 3), sdf::RoundBox(c, 70, 7, 13, 2))))});
  out.push_back({"icon_settings", Icon(96, Subtract(
                                               [&](float x, float y) {
                                                 float a = std::atan2(y - c, x - c);
                                                 // The cosine makes eight teeth between radius 30 and
                                                 // 37. Doubling it before the smoothing steepens the
                                                 // flanks and flattens the tops and gaps.
                                                 float r = 30.0f + 7.0f * Smooth01(std::cos(a * 8.0f) * 2.0f + 0.5f);
                                                 return std::hypot(x - c, y - c) - r;
                                               },
                                               sdf::Circle(c, c, 13)))});
  out.push_back(
      {"icon_back", Icon(96, Union(sdf::Segment(22, c, 74, c, w + 1),
                                   Union(sdf::Segment(22, c, 44, 26, w + 1), sdf::Segment(22, c, 44, 70, w + 1))))});
  // The arc leaves a gap of about 85 degrees on the left; the triangle sits on its upper end as
  // the arrowhead.
  out.push_back(
      {"icon_replay", Icon(96, Union(sdf::Arc(c, c, 28, -2.2f, 2.6f, w), sdf::Triangle(20, 16, 40, 30, 18, 40)))});
  out.push_back({"icon_trophy",
                 Icon(96, Union(Union(Intersect(sdf::Circle(c, 26, 28), [](float, float y) { return y - 58.0f; }),
                                      Union(sdf::RoundBox(c, 62, 6, 12, 2), sdf::RoundBox(c, 78, 18, 5, 2))),
                                Union(sdf::Arc(22, 34, 10, 1.4f, 4.8f, 4), sdf::Arc(74, 34, 10, -1.66f, 1.74f, 4))))});
  out.push_back(
      {"icon_close", Icon(96, Union(sdf::Segment(24, 24, 72, 72, w + 1), sdf::Segment(72, 24, 24, 72, w + 1)))});
  // Shared by both sound icons, so the speaker does not shift when one replaces the other.
  auto speaker = Union(sdf::RoundBox(26, c, 10, 12, 2), sdf::Triangle(26, c, 52, 18, 52, 78));
  out.push_back({"icon_sound_on", Icon(96, Union(speaker, Union(sdf::Arc(50, c, 16, -0.9f, 0.9f, 4),
                                                                sdf::Arc(50, c, 30, -0.9f, 0.9f, 4))))});
  out.push_back({"icon_sound_off", Icon(96, Union(speaker, Union(sdf::Segment(62, 34, 84, 62, 4.5f),
                                                                 sdf::Segment(84, 34, 62, 62, 4.5f))))});
  out.push_back({"icon_left", Icon(96, Union(sdf::Segment(60, 18, 32, c, w + 2), sdf::Segment(32, c, 60, 78, w + 2)))});
  out.push_back(
      {"icon_right", Icon(96, Union(sdf::Segment(36, 18, 64, c, w + 2), sdf::Segment(64, c, 36, 78, w + 2)))});
  out.push_back({"icon_star", Icon(96, [&](float x, float y) {
                   float a = std::atan2(y - c - 3, x - c) + kPi * 0.5f;
                   // k swings between 0 and 1 five times round the circle. The large offset keeps
                   // fmod's argument positive, as a negative one would give a negative remainder.
                   float k = std::fabs(std::fmod(a * 5.0f / (2.0f * kPi) + 100.5f, 1.0f) - 0.5f) * 2.0f;
                   // The radius goes from 18 in the notches to 40 at the tips; the power above 1
                   // narrows the tips.
                   float r = 18.0f + 22.0f * std::pow(k, 2.2f);
                   // Along slanted sides the radial difference overstates the true distance, so it
                   // is scaled down to keep the edge soft there.
                   return (std::hypot(x - c, y - c - 3) - r) * 0.6f;
                 })});
  // The second triangle is the first turned half round about the centre (48, 48); they overlap
  // between y = 42 and 54, which joins the bolt.
  out.push_back(
      {"icon_bolt", Icon(96, Union(sdf::Triangle(56, 8, 24, 54, 50, 54), sdf::Triangle(40, 88, 72, 42, 46, 42)))});
  out.push_back({"icon_video", Icon(96, Union(sdf::RoundBox(40, c, 26, 20, 6), sdf::Triangle(62, c, 86, 28, 86, 68)))});
  out.push_back({"icon_share",
                 Icon(96, Union(Union(Union(sdf::Circle(70, 24, 11), sdf::Circle(70, 72, 11)), sdf::Circle(26, c, 11)),
                                Union(sdf::Segment(26, c, 70, 24, 4), sdf::Segment(26, c, 70, 72, 4))))});
  out.push_back(
      {"icon_check", Icon(96, Union(sdf::Segment(20, 50, 40, 70, w + 2), sdf::Segment(40, 70, 78, 28, w + 2)))});
  // The shoulders are a large circle cut flat at y = 84. Their top at 54 leaves 8 pixels below the
  // head, which ends at 46.
  out.push_back(
      {"icon_person", Icon(96, Union(sdf::Circle(c, 30, 16),
                                     Intersect(sdf::Circle(c, 90, 36), [](float, float y) { return y - 84.0f; })))});
  // Three triangles stand on y = 72 with overlapping feet, and the band from 66 to 82 covers the
  // joints.
  out.push_back(
      {"icon_crown", Icon(96, Union(Union(sdf::Triangle(14, 72, 22, 24, 44, 72), sdf::Triangle(30, 72, c, 16, 66, 72)),
                                    Union(sdf::Triangle(52, 72, 74, 24, 82, 72), sdf::RoundBox(c, 74, 34, 8, 2))))});
  // With y downwards, -pi to 0 is the upper half circle. Its ends at x = 32 and 64 run on into
  // legs down to 52, past the body's top at 44, so no gap shows.
  auto shackle = Union(sdf::Arc(c, 40, 16, -kPi, 0.0f, 5),
                       Union(sdf::Segment(32, 40, 32, 52, 5), sdf::Segment(64, 40, 64, 52, 5)));
  out.push_back(
      {"icon_lock", Icon(96, Union(shackle, Subtract(sdf::RoundBox(c, 64, 28, 20, 5), sdf::Circle(c, 62, 6))))});
  // The dome is cut at y = 66, the middle of the rim bar, which hides the cut.
  out.push_back(
      {"icon_bell", Icon(96, Union(Union(Intersect(sdf::Circle(c, 46, 27), [](float, float y) { return y - 66.0f; }),
                                         sdf::RoundBox(c, 66, 34, 5, 3)),
                                   Union(sdf::Circle(c, 78, 7), sdf::Circle(c, 16, 5))))});
  // The blades cross in the centre; each short guard crosses its blade at a right angle near the
  // grip, where a disc ends it.
  out.push_back({"icon_swords",
                 Icon(96, Union(Union(Union(sdf::Segment(22, 74, 72, 24, w - 1), sdf::Segment(74, 74, 24, 24, w - 1)),
                                      Union(sdf::Segment(23, 59, 37, 73, w - 1), sdf::Segment(59, 73, 73, 59, w - 1))),
                                Union(sdf::Circle(17, 79, 6), sdf::Circle(79, 79, 6))))});
  // Both hands start at the dial's own centre (48, 54), set below the picture's to make room for
  // the button on top.
  out.push_back(
      {"icon_timer", Icon(96, Union(Union(sdf::Ring(c, 54, 30, 5), sdf::RoundBox(c, 13, 10, 5, 2)),
                                    Union(sdf::Segment(c, 54, c, 36, 4.5f), sdf::Segment(c, 54, 62, 62, 4.5f))))});
  out.push_back({"icon_marker", Icon(96, sdf::Triangle(14, 26, 82, 26, c, 82))});
  return out;
}

}  // namespace wl::art
