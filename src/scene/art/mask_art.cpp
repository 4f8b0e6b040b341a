/*
 * Paints the numbered masks in catalogue order, each from an emoji glyph or from signed-distance
 * shapes. MakeMaskArt tries FromEmoji for the faces and hats and falls back to DrawnMask or Hat
 * when it gets an empty image; the smileys go straight to Smiley. Drawn faces are layered back to
 * front by Ears, Face, Markings, EyesFor and Mouth, with styles worked out from the index, so a
 * number gives the same drawing each time. Positions are fractions of the picture size, with y
 * growing downwards.
 */
#include "scene/art/mask_art.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/art/shape_painter.h"
#include "platform/core/log.h"

namespace wl::art {
namespace {

// In the mask screen's categories: animals 0..16, heroes 17..40, characters 41..63 (with
// the smileys and the hats after them). Faces only, so each reads as a face on a snake's head.
constexpr const char* kMaskEmoji[] = {
    // animals
    "🐶", "🐱", "🐭", "🐹", "🐰", "🦊", "🐻", "🐼", "🐨", "🐯", "🦁", "🐮", "🐷", "🐸", "🐵", "🐔", "🐧",
    // heroes
    "🧔", "👳", "🥷", "🧙", "🧝", "🧚", "🧜", "🧞", "👸", "🤴", "🤠", "👮", "💂", "👷", "👲", "🎅", "🤶",
    "👼", "🧛", "🤵", "👰", "🥸", "🤓", "😎",
    // characters
    "🤖", "👽", "👾", "👻", "💀", "🎃", "🤡", "👹", "👺", "😈", "👿", "🧟", "⛄", "🌝", "🌚", "🌞", "🥶", "🤢", "🤯",
    "🍩", "🍉", "⚽", "🏀"};
// A face's place in the table is its mask number, so an insertion or a swap changes the picture of
// existing masks. This checks the total of 64 only, not the order or where the three runs begin.
static_assert(std::size(kMaskEmoji) == kFirstSmiley, "one face for every mask before the smileys");
// In catalogue order: the first entry is mask 71 and the second is mask 72.
constexpr std::array<const char*, 2> kHatEmoji = {"🎩", "👒"};

constexpr std::array<unsigned, 16> kFur = {0xc8874a, 0xf2a65a, 0x9aa0a6, 0xe8d5b5, 0xffffff, 0xe67e22,
                                           0x7b5233, 0x2d2d2d, 0x95a5a6, 0xf39c12, 0xd4a373, 0xf5f5f5,
                                           0xffb6c1, 0x6ab04c, 0x8e6e53, 0xff7675};

const Rgba kInk = Hex(0x1e1e24);

// A dark disc slightly larger than the face goes down first and leaves a soft rim around it. The
// shading is centred 0.3 r above the middle, so t is about 0.44 at the top edge and 0.81 at the
// bottom, which makes the chin darker than the brow.
void Face(PixelImage& img, float s, Rgba fur, float scale = 1.0f) {
  float c = s * 0.5f, r = s * 0.4f * scale;
  Paint(img, sdf::Circle(c, c, r + s * 0.02f), Hex(0x000000, 90), 2.0f);
  PaintShaded(
      img, sdf::Circle(c, c, r),
      [&](float x, float y) {
        float t = std::hypot(x - c, y - (c - r * 0.3f)) / (r * 1.6f);
        return Mix(fur, Mix(fur, Hex(0x000000), 0.35f), t);
      },
      1.2f);
}

// Has to run before Face, which covers the roots of the ears. The side factor of -1 or 1 mirrors
// each shape about the middle, and style 0 draws nothing.
void Ears(PixelImage& img, float s, int style, Rgba fur) {
  Rgba inner = Mix(fur, Hex(0xff9aa2), 0.55f);
  for (float side : {-1.0f, 1.0f}) {
    float ex = s * (0.5f + side * 0.27f);
    switch (style) {
      case 1:  // pointed
        Paint(img,
              sdf::Triangle(ex - side * s * 0.14f, s * 0.32f, ex + side * s * 0.1f, s * 0.06f, ex + side * s * 0.14f,
                            s * 0.36f),
              fur, 1.2f);
        Paint(img,
              sdf::Triangle(ex - side * s * 0.07f, s * 0.3f, ex + side * s * 0.08f, s * 0.13f, ex + side * s * 0.09f,
                            s * 0.32f),
              inner, 1.2f);
        break;
      case 2:  // round
        Paint(img, sdf::Circle(ex, s * 0.17f, s * 0.12f), fur, 1.2f);
        Paint(img, sdf::Circle(ex, s * 0.18f, s * 0.065f), inner, 1.2f);
        break;
      case 3:  // long
        Paint(img, sdf::Ellipse(ex - side * s * 0.06f, s * 0.13f, s * 0.07f, s * 0.16f), fur, 1.2f);
        Paint(img, sdf::Ellipse(ex - side * s * 0.06f, s * 0.14f, s * 0.035f, s * 0.11f), inner, 1.2f);
        break;
      case 4:  // horns
        Paint(img,
              sdf::Triangle(ex - side * s * 0.08f, s * 0.24f, ex + side * s * 0.12f, s * 0.03f, ex + side * s * 0.08f,
                            s * 0.28f),
              Hex(0xf0e0c0), 1.2f);
        break;
      case 5:  // antennae
        Paint(img, sdf::Segment(ex - side * s * 0.05f, s * 0.24f, ex + side * s * 0.04f, s * 0.07f, s * 0.018f), kInk,
              1.2f);
        Paint(img, sdf::Circle(ex + side * s * 0.04f, s * 0.07f, s * 0.045f), Hex(0xffd32a), 1.2f);
        break;
      default: break;
    }
  }
}

void EyesFor(PixelImage& img, float s, int style) {
  for (float side : {-1.0f, 1.0f}) {
    float ex = s * (0.5f + side * 0.15f), ey = s * 0.44f;
    switch (style) {
      case 0:
        Paint(img, sdf::Circle(ex, ey, s * 0.06f), kInk, 1.2f);
        Paint(img, sdf::Circle(ex - s * 0.015f, ey - s * 0.02f, s * 0.02f), Hex(0xffffff), 1.0f);
        break;
      case 1:  // big, glossy
        Paint(img, sdf::Ellipse(ex, ey, s * 0.085f, s * 0.1f), kInk, 1.2f);
        Paint(img, sdf::Circle(ex - s * 0.025f, ey - s * 0.035f, s * 0.03f), Hex(0xffffff), 1.0f);
        break;
      case 2:  // sleepy
        // Arc angles start at the right and grow clockwise on screen, so 0.3 to 2.84 is the lower
        // part of the circle and reads as a closed lid.
        Paint(img, sdf::Arc(ex, ey - s * 0.02f, s * 0.055f, 0.3f, 2.84f, s * 0.016f), kInk, 1.2f);
        break;
      default:  // cross brows
        Paint(img, sdf::Circle(ex, ey + s * 0.01f, s * 0.05f), kInk, 1.2f);
        Paint(img,
              sdf::Segment(ex - side * s * 0.07f, ey - s * 0.1f, ex + side * s * 0.05f, ey - s * 0.05f, s * 0.018f),
              kInk, 1.2f);
        break;
    }
  }
}

void Mouth(PixelImage& img, float s, int style, Rgba fur) {
  float c = s * 0.5f;
  switch (style) {
    case 0:  // muzzle and nose
      Paint(img, sdf::Ellipse(c, s * 0.62f, s * 0.14f, s * 0.1f), Mix(fur, Hex(0xffffff), 0.6f), 1.2f);
      Paint(img, sdf::Ellipse(c, s * 0.575f, s * 0.045f, s * 0.03f), kInk, 1.2f);
      // The two angles add up to about pi, which keeps the curve symmetric about the middle of the
      // face.
      Paint(img, sdf::Arc(c, s * 0.6f, s * 0.06f, 0.5f, 2.64f, s * 0.012f), kInk, 1.2f);
      break;
    case 1:  // beak
      Paint(img, sdf::Triangle(c - s * 0.08f, s * 0.56f, c + s * 0.08f, s * 0.56f, c, s * 0.7f), Hex(0xffa502), 1.2f);
      break;
    case 2:  // toothy grin
      Paint(img, sdf::Arc(c, s * 0.54f, s * 0.13f, 0.35f, 2.79f, s * 0.03f), kInk, 1.2f);
      Paint(img, sdf::RoundBox(c, s * 0.665f, s * 0.03f, s * 0.02f, s * 0.005f), Hex(0xffffff), 1.0f);
      break;
    case 3:  // snout
      Paint(img, sdf::Ellipse(c, s * 0.63f, s * 0.11f, s * 0.08f), Mix(fur, Hex(0xff9aa2), 0.5f), 1.2f);
      Paint(img, sdf::Circle(c - s * 0.035f, s * 0.63f, s * 0.018f), kInk, 1.0f);
      Paint(img, sdf::Circle(c + s * 0.035f, s * 0.63f, s * 0.018f), kInk, 1.0f);
      break;
    default:  // small smile
      Paint(img, sdf::Arc(c, s * 0.56f, s * 0.08f, 0.5f, 2.64f, s * 0.016f), kInk, 1.2f);
      break;
  }
}

// Goes between Face and EyesFor: the patches must lie on the fur but under the eyes. Style 0
// leaves the face plain.
void Markings(PixelImage& img, float s, int style, Rgba fur) {
  Rgba dark = Mix(fur, Hex(0x000000), 0.45f);
  float c = s * 0.5f;
  if (style == 1) {  // stripes on the brow
    // The lower ends are pulled in to 0.6 of the offset, from 0.08 to 0.048 of the size, so the
    // stripes converge towards the nose.
    for (float dx : {-0.08f, 0.0f, 0.08f}) {
      Paint(img, sdf::Segment(c + dx * s, s * 0.16f, c + dx * s * 0.6f, s * 0.27f, s * 0.02f), dark, 1.2f);
    }
  } else if (style == 2) {  // eye patches
    for (float side : {-1.0f, 1.0f})
      Paint(img, sdf::Ellipse(c + side * s * 0.15f, s * 0.45f, s * 0.1f, s * 0.085f), dark, 1.5f);
  }
}

// Returns an empty image when there is no painter, when the painter reports failure or when its
// glyph is empty; callers take that as the sign to draw the picture themselves. The glyph is
// centred and then shifted down by offsetY of the size. For a hat at size 128, inner is 79, the
// margin 24 and the shift 20, so it covers rows 44 to 122.
PixelImage FromEmoji(const EmojiPainter& emoji, const char* utf8, int size, float scale, float offsetY) {
  if (!emoji) return {};
  int inner = static_cast<int>(size * scale);
  PixelImage glyph;
  if (!emoji(utf8, inner, glyph) || glyph.empty()) return {};
  PixelImage img(size, size);
  img.BlendScaled(glyph, (size - inner) / 2, (size - inner) / 2 + static_cast<int>(offsetY * size), inner, inner);
  return img;
}

}  // namespace

// A hero: a face of one of four skin tones under hair or a hood of one of six colours, and
// every other one a mask band over the eyes.
PixelImage DrawnHero(int index, int size) {
  static constexpr std::array<unsigned, 4> kSkin = {0xf6d2b4, 0xe0ac84, 0xb57a50, 0x7a4b2a};
  static constexpr std::array<unsigned, 6> kHair = {0x2d2d2d, 0x8a4b20, 0xf1c232, 0xc0392b, 0x2e86de, 0x6c3483};
  PixelImage img(size, size);
  const float s = static_cast<float>(size), c = s * 0.5f;
  // The divisors differ so that neighbours do not share every feature. Hero 17 gets skin 1, hair 2
  // and a band; hero 18 gets skin 2, hair 3 and no band.
  const Rgba skin = Hex(kSkin[static_cast<size_t>(index) % kSkin.size()]);
  const Rgba hair = Hex(kHair[static_cast<size_t>(index / 2) % kHair.size()]);
  Face(img, s, skin);
  // Hair (or a hood) over the top of the head.
  Paint(img,
        Intersect(sdf::Circle(c, c, s * 0.41f), [&](float, float y) { return y - s * (0.3f + 0.04f * (index % 3)); }),
        hair, 1.2f);
  if (index % 2 == 1) Paint(img, sdf::RoundBox(c, s * 0.44f, s * 0.3f, s * 0.075f, s * 0.05f), hair, 1.2f);
  // Painted after the band so that the eyes lie on top of it. Heroes with a band keep the plain
  // eyes; the others change style with each block of four numbers.
  EyesFor(img, s, index % 2 == 1 ? 0 : (index / 4) % 4);
  Mouth(img, s, 4, skin);
  return img;
}

PixelImage DrawnMask(int index, int size) {
  if (index >= kFirstHero && index < kFirstCharacter) return DrawnHero(index, size);
  PixelImage img(size, size);
  float s = static_cast<float>(size);
  Rgba fur = Hex(kFur[static_cast<size_t>(index) % kFur.size()]);
  // Each feature cycles at its own pace, which varies the combinations. Mask 7, for example, gets
  // ears 1, eyes 1, mouth 3 and marks 2.
  int ears = index % 6, eyes = (index / 6) % 4, mouth = (index / 2) % 5, marks = (index / 3) % 3;
  // Characters are creatures: tinted towards green and violet.
  if (index >= kFirstCharacter) fur = Mix(fur, Hex(index % 2 == 0 ? 0x27ae60 : 0x8e44ad), 0.45f);
  Ears(img, s, ears, fur);
  Face(img, s, fur);
  Markings(img, s, marks, fur);
  EyesFor(img, s, eyes);
  Mouth(img, s, mouth, fur);
  return img;
}

// The face is kept white to light grey and the features near black, so that a tint colours the
// face and leaves the features dark. Expects an index from kFirstSmiley to kLastSmiley; the last
// one, kind 6, is drawn by the default case.
PixelImage Smiley(int index, int size) {
  PixelImage img(size, size);
  float s = static_cast<float>(size), c = s * 0.5f;
  PaintShaded(
      img, sdf::Circle(c, c, s * 0.44f),
      [&](float x, float y) {
        float t = std::hypot(x - c, y - c * 0.8f) / (s * 0.6f);
        // The squared falloff keeps the middle bright: at the bottom edge t is 0.9, which gives a
        // grey of about 198.
        return Grey(static_cast<int>(255 - 70 * t * t));
      },
      1.2f);
  Rgba ink = Hex(0x26262c);
  int kind = index - kFirstSmiley;
  float ey = s * 0.4f;
  auto eye = [&](float side) { Paint(img, sdf::Ellipse(c + side * s * 0.14f, ey, s * 0.045f, s * 0.07f), ink, 1.2f); };
  switch (kind) {
    case 0:  // smile
      eye(-1);
      eye(1);
      Paint(img, sdf::Arc(c, s * 0.5f, s * 0.2f, 0.45f, 2.69f, s * 0.03f), ink, 1.2f);
      break;
    case 1:  // laugh
      Paint(img, sdf::Arc(c - s * 0.14f, ey + s * 0.03f, s * 0.05f, 3.5f, 5.9f, s * 0.02f), ink, 1.2f);
      Paint(img, sdf::Arc(c + s * 0.14f, ey + s * 0.03f, s * 0.05f, 3.5f, 5.9f, s * 0.02f), ink, 1.2f);
      // The half-plane keeps the part of the disc below 0.56 of the height, which makes an open
      // mouth with a flat top.
      Paint(img, Intersect(sdf::Circle(c, s * 0.55f, s * 0.2f), [&](float, float y) { return s * 0.56f - y; }), ink,
            1.2f);
      // The tongue is clipped to a circle 0.02 smaller than the mouth around the same centre, so a
      // rim of ink remains below it.
      Paint(img, Intersect(sdf::Circle(c, s * 0.64f, s * 0.1f), sdf::Circle(c, s * 0.55f, s * 0.18f)), Hex(0xe06070),
            1.2f);
      break;
    case 2:  // wink
      eye(-1);
      Paint(img, sdf::Segment(c + s * 0.09f, ey, c + s * 0.2f, ey, s * 0.02f), ink, 1.2f);
      // Ending at 2.4 instead of 2.64 stops the left side early and makes the smile lopsided.
      Paint(img, sdf::Arc(c, s * 0.5f, s * 0.18f, 0.5f, 2.4f, s * 0.03f), ink, 1.2f);
      break;
    case 3:  // shades
      for (float side : {-1.0f, 1.0f})
        Paint(img, sdf::RoundBox(c + side * s * 0.14f, ey, s * 0.12f, s * 0.07f, s * 0.04f), ink, 1.2f);
      Paint(img, sdf::Segment(c - s * 0.05f, ey - s * 0.02f, c + s * 0.05f, ey - s * 0.02f, s * 0.015f), ink, 1.2f);
      Paint(img, sdf::Arc(c + s * 0.03f, s * 0.58f, s * 0.12f, 0.4f, 2.2f, s * 0.025f), ink, 1.2f);
      break;
    case 4:  // tongue
      eye(-1);
      eye(1);
      Paint(img, sdf::Segment(c - s * 0.15f, s * 0.62f, c + s * 0.15f, s * 0.62f, s * 0.025f), ink, 1.2f);
      Paint(img, sdf::RoundBox(c + s * 0.05f, s * 0.7f, s * 0.06f, s * 0.08f, s * 0.06f), Hex(0xe0607a), 1.2f);
      break;
    case 5:  // surprised
      eye(-1);
      eye(1);
      Paint(img, sdf::Ring(c, s * 0.66f, s * 0.07f, s * 0.025f), ink, 1.2f);
      break;
    default:  // in love
      for (float side : {-1.0f, 1.0f}) {
        float hx = c + side * s * 0.15f;
        // The lobes reach 0.035 + 0.042 = 0.077 to either side, exactly half the triangle's base,
        // so the outline has no step at the sides.
        auto heart = Union(Union(sdf::Circle(hx - s * 0.035f, ey - s * 0.015f, s * 0.042f),
                                 sdf::Circle(hx + s * 0.035f, ey - s * 0.015f, s * 0.042f)),
                           sdf::Triangle(hx - s * 0.077f, ey, hx + s * 0.077f, ey, hx, ey + s * 0.08f));
        Paint(img, heart, Hex(0xc0304a), 1.2f);
      }
      Paint(img, sdf::Arc(c, s * 0.5f, s * 0.2f, 0.45f, 2.69f, s * 0.03f), ink, 1.2f);
      break;
  }
  return img;
}

// Chooses by the parity of the mask number, which gives 71 the top hat and 72 the straw hat, the
// same order as kHatEmoji. With the centre at 0.66 and a radius of up to 0.31, the hat ends at
// 0.97 of the height and is not cut off.
PixelImage Hat(int index, int size) {
  PixelImage img(size, size);
  float s = static_cast<float>(size), c = s * 0.5f, cy = s * 0.66f;
  if (index % 2 == 1) {  // top hat, from above
    Paint(img, sdf::Circle(c, cy, s * 0.31f), Hex(0x000000, 90), 3.0f);
    Paint(img, sdf::Circle(c, cy, s * 0.29f), Hex(0x2b2b33), 1.2f);
    Paint(img, sdf::Ring(c, cy, s * 0.195f, s * 0.03f), Hex(0xd63031), 1.2f);
    PaintShaded(
        img, sdf::Circle(c, cy, s * 0.17f),
        [&](float x, float y) {
          // The offsets move the light spot up and to the left of the crown's centre.
          return Mix(Hex(0x4a4a55), Hex(0x18181d), std::hypot(x - c + s * 0.05f, y - cy + s * 0.05f) / (s * 0.22f));
        },
        1.2f);
  } else {  // straw hat with a ribbon
    PaintShaded(
        img, sdf::Circle(c, cy, s * 0.31f),
        [&](float x, float y) {
          float t = std::hypot(x - c, y - cy) / (s * 0.31f);
          return Mix(Hex(0xf7d794), Hex(0xd9a441), t);
        },
        1.2f);
    Paint(img, sdf::Ring(c, cy, s * 0.18f, s * 0.035f), Hex(0xe84393), 1.2f);
    Paint(img, sdf::Circle(c, cy, s * 0.15f), Hex(0xf3c96b), 1.2f);
    // The knot lies 0.2 of the size from the centre, since 0.16 and 0.12 are the sides of that
    // right triangle, which puts it on the ribbon ring.
    Paint(img, sdf::Circle(c + s * 0.16f, cy + s * 0.12f, s * 0.05f), Hex(0xe84393), 1.2f);
  }
  return img;
}

std::vector<SpriteArt> MakeMaskArt(const EmojiPainter& emoji, int size) {
  std::vector<SpriteArt> out;
  int emojiUsed = 0;
  for (int i = 0; i < kMaskCount; ++i) {
    PixelImage img;
    if (i < kFirstSmiley) {
      img = FromEmoji(emoji, kMaskEmoji[i], size, 0.9f, 0.0f);
      // The fallback is decided mask by mask, so a font that lacks some glyphs still yields a full
      // set, mixing emoji and drawn faces.
      if (img.empty())
        img = DrawnMask(i, size);
      else
        ++emojiUsed;
    } else if (i <= kLastSmiley) {
      img = Smiley(i, size);
    } else {
      img = FromEmoji(emoji, kHatEmoji[static_cast<size_t>(i - kLastSmiley - 1)], size, 0.62f, 0.16f);
      if (img.empty())
        img = Hat(i, size);
      else
        ++emojiUsed;
    }
    SpriteArt art{"mask_" + std::to_string(i), std::move(img)};
    art.smallerCopies = true;
    out.push_back(std::move(art));
  }
  // Logged once, and only when not a single glyph could be used; a font with partial coverage goes
  // unreported.
  if (emojiUsed == 0) Log::Info("Masks: no colour emoji font, drawing the masks instead");
  return out;
}

}  // namespace wl::art
