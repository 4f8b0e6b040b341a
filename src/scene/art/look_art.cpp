/*
 * Paints the colour palette, the two switch states and three white icons, and returns them as
 * named sprites. The icons and switches are built from signed-distance shapes laid over a
 * transparent square or strip, while the palette is computed pixel by pixel through Hsl and
 * FromUnit. MakeLookArt uses the palette's default size, so its sprite matches what another caller
 * of ColorPalettePicture gets without arguments.
 */
#include "scene/art/look_art.h"

#include <algorithm>
#include <cmath>

#include "platform/art/shape_painter.h"

namespace wl::art {
namespace {

Rgba FromUnit(float r, float g, float b) {
  auto c = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {c(r), c(g), c(b), 255};
}

// Hue 0..1 around the wheel, lightness 0..1 (0.5 the full colour), saturation 1.
Rgba Hsl(float hue, float lightness) {
  // Hue 0 at lightness 0.5 gives a = 0.5: red has k = 0 and comes out 1, green (k = 8) and blue (k
  // = 4) come out 0.
  auto channel = [&](float offset) {
    float k = std::fmod(offset + hue * 12.0f, 12.0f);
    float a = std::min(lightness, 1.0f - lightness);
    return lightness - a * std::max(-1.0f, std::min({k - 3.0f, 9.0f - k, 1.0f}));
  };
  return FromUnit(channel(0.0f), channel(8.0f), channel(4.0f));
}

// Both states share one 128 by 64 track of radius 30. The knob's centre moves from x = 32 when off
// to x = 96 when on.
PixelImage Toggle(bool on) {
  const int w = 128, h = 64;
  PixelImage img(w, h);
  const float r = h * 0.5f - 2.0f;
  Paint(img, sdf::RoundBox(w * 0.5f, h * 0.5f, w * 0.5f - 2.0f, r, r), on ? Hex(0x2ecc71) : Hex(0x4b5370), 1.2f);
  const float kx = on ? w - h * 0.5f : h * 0.5f;
  Paint(img, sdf::Circle(kx, h * 0.5f + 1.5f, r - 5.0f), Hex(0x000000, 70), 2.5f);
  Paint(img, sdf::Circle(kx, h * 0.5f, r - 6.0f), on ? Hex(0xffffff) : Hex(0xc9cede), 1.2f);
  return img;
}

PixelImage PaletteIcon(int size) {
  PixelImage img(size, size);
  const float s = static_cast<float>(size), c = s * 0.5f;
  // The thumb hole and the three wells are cut out rather than painted, so whatever lies behind
  // the icon shows through them.
  auto board = Subtract(sdf::Ellipse(c, c, s * 0.42f, s * 0.36f), sdf::Circle(c + s * 0.18f, c + s * 0.14f, s * 0.08f));
  auto wells = Union(Union(sdf::Circle(c - s * 0.2f, c - s * 0.05f, s * 0.07f),
                           sdf::Circle(c - s * 0.05f, c - s * 0.2f, s * 0.07f)),
                     sdf::Circle(c + s * 0.15f, c - s * 0.15f, s * 0.07f));
  Paint(img, Subtract(board, wells), Grey(255), 1.2f);
  return img;
}

PixelImage MaskIcon(int size) {
  PixelImage img(size, size);
  const float s = static_cast<float>(size), c = s * 0.5f;
  auto face = Subtract(sdf::RoundBox(c, c, s * 0.4f, s * 0.2f, s * 0.18f),
                       Union(sdf::Ellipse(c - s * 0.17f, c - s * 0.02f, s * 0.1f, s * 0.07f),
                             sdf::Ellipse(c + s * 0.17f, c - s * 0.02f, s * 0.1f, s * 0.07f)));
  Paint(img,
        Subtract(face, sdf::Triangle(c - s * 0.08f, c + s * 0.22f, c + s * 0.08f, c + s * 0.22f, c, c + s * 0.08f)),
        Grey(255), 1.2f);
  return img;
}

PixelImage NoMaskIcon(int size) {
  PixelImage img(size, size);
  const float s = static_cast<float>(size), c = s * 0.5f;
  Paint(img,
        Union(sdf::Ring(c, c, s * 0.36f, s * 0.06f),
              sdf::Segment(c - s * 0.25f, c + s * 0.25f, c + s * 0.25f, c - s * 0.25f, s * 0.06f)),
        Grey(255), 1.2f);
  return img;
}

}  // namespace

PixelImage ColorPalettePicture(int width, int height) {
  PixelImage img(width, height);
  // At the default height 256 * 0.16 = 40.96 rounds to 41 grey rows, leaving 215 for the hues. At
  // least one row stays grey, and with a height of 1 the hue branch, which divides by hueRows, is
  // not entered.
  const int greyRows = std::max(1, static_cast<int>(std::lround(height * kPaletteGreyShare)));
  const int hueRows = height - greyRows;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = (x + 0.5f) / static_cast<float>(width);
      if (y < hueRows) {
        // Top row nearly white, bottom row of the colours nearly black.
        const float t = (y + 0.5f) / static_cast<float>(hueRows);
        img.Set(x, y, Hsl(u, 0.93f - 0.83f * t));
      } else {
        img.Set(x, y, FromUnit(1.0f - u, 1.0f - u, 1.0f - u));
      }
    }
  }
  return img;
}

std::vector<SpriteArt> MakeLookArt() {
  std::vector<SpriteArt> out;
  out.push_back({"color_palette", ColorPalettePicture()});
  out.push_back({"toggle_on", Toggle(true)});
  out.push_back({"toggle_off", Toggle(false)});
  out.push_back({"icon_palette", PaletteIcon(96)});
  out.push_back({"icon_mask", MaskIcon(96)});
  out.push_back({"icon_nomask", NoMaskIcon(96)});
  return out;
}

}  // namespace wl::art
