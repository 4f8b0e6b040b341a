#pragma once
// One frame's drawing, made from the scene and handed to a renderer: quads of sheet sprites
// in drawing order (world sprites, then each canvas), text boxes and clip rects. Coordinates
// are screen pixels from the top-left corner, y down, as rasterisers count them.
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/ui/text_anchor.h"

namespace wl {

enum class DrawKind : unsigned char {
  Sprite,   // a sheet sprite (or part of one) on a rotated quad
  Text,     // texts[text] in the quad's rect
  Pattern,  // sheet sprite `sprite` repeated in tiles of `tile` pixels over a disc of radius halfWidth
};

struct DrawCommand {
  DrawKind kind = DrawKind::Sprite;
  int sprite = -1;  // index in the SpriteSheet; -1 a plain white quad
  int text = -1;
  int clip = -1;       // index in clips, -1 none
  float x = 0, y = 0;  // centre
  float halfWidth = 0, halfHeight = 0;
  float cos = 1, sin = 0;                // rotation on screen, clockwise
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // part of the sprite, as fractions of it
  float tile = 0;
  Color color = Color::white();
};

struct DrawText {
  std::string text;
  float fontPixels = 16;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool wrap = true;
  bool shadow = false;
};

struct ClipRect {
  int x = 0, y = 0, width = 0, height = 0;
};

class DrawList {
 public:
  int width = 0, height = 0;
  Color background = Color::black();
  std::vector<DrawCommand> commands;
  std::vector<DrawText> texts;
  std::vector<ClipRect> clips;
  int worldSpritesConsidered = 0;  // enabled sprite renderers seen
  int worldSpritesCulled = 0;      // of those, outside the view

  void Clear() {
    commands.clear();
    texts.clear();
    clips.clear();
    worldSpritesConsidered = worldSpritesCulled = 0;
  }
};

}  // namespace wl
