#pragma once
// The templates (prefabs) of the objects that come and go during play: snakes, body pieces
// and pellets. Each returns a builder; the sizes, radii and drawing orders come from Tuning.
//
// Snake:  root "Snake" (Snake, MaskScript)
//           head "Head" (SnakeHead, SpriteRenderer "snake_head", trigger SphereCollider, tag "Snake")
//             "Sensor" (AI, trigger SphereCollider): the computer snake's feelers
//             "Crown" (SpriteRenderer "crown"), hidden until the snake leads
//             "Mask", "Hat", "Smiley" (SpriteRenderers set by the mask in use)
// Piece:  root "Piece" (Piece, SphereCollider, tag "Snake")
//           "Body" → "BodySprite" (SpriteRenderer "snake_body"; its order is the piece's index + 1)
//           "Glow" (SpriteRenderer "sprint_glow", shown only while the snake sprints)
// Pellet: root "Pellet" (Food, SpriteRenderer "pellet", SphereCollider, tag "Food")
#include "platform/core/scene.h"
#include "scene/tuning.h"

namespace wl {

// isPlayer marks the head of the player's snake; pooled snakes are computer snakes. nameTag:
// a computer snake carries its name tag (a canvas of its own); a match without screens has none.
Template MakeSnakeTemplate(const Tuning& tuning, bool isPlayer, bool nameTag = true);
Template MakePieceTemplate(const Tuning& tuning);
Template MakePelletTemplate(const Tuning& tuning);

}  // namespace wl
