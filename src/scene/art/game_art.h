#pragma once
// Every picture the game draws, painted by code at start-up into one SpriteSheet.
// Tinted sprites (snake_head, snake_body, snake_glow, sprint_glow, rim_glow, pellet, the
// smileys) are white and grey so a SpriteRenderer's colour gives them their colour; the rest
// (ground, crown, masks, hats, shadow, icons) carry their own colours.
//
// Sprite ids: "snake_head" (eyes as its untinted overlay "snake_head_eyes"), "snake_head_plain"
// (the same head without eyes), "snake_body", "snake_glow" (a soft glow), "sprint_glow" (the
// halo of a sprinting body), "pellet", "crown", "arena_ground" (with the repeating
// "arena_tile"), "rim_glow" (a piece of the lit arena rim), "shadow", "arrow",
// "mask_0".."mask_72" (64..70 smileys, 71 and 72 hats), and the sprites listed in ui_art.h
// and look_art.h.
#include "platform/art/sheet_painter.h"
#include "platform/render/sprite_sheet.h"

namespace wl {

struct ArtOptions {
  EmojiPainter emoji;  // the front end's; without one the masks are drawn faces
  int maskSize = 128;
};

SpriteSheet BuildGameArt(const ArtOptions& options = {});

// The game's art as a front end asks for it.
inline SpriteSheet PaintGameArt(const EmojiPainter& emoji) { return BuildGameArt({emoji}); }

}  // namespace wl
