#pragma once
// Tells the player that the arena's edge has taken the steering: while the player's head is
// turned back at the rim (SnakeHead::turnedByEdge), the rim near the head glows brighter and
// a short hint shows. A player who keeps pressing outwards runs along the rim, turned back,
// steering out again, turned back again: the cue stays while the head is still near the rim
// and was turned back a little while ago, so it reads as one steady cue; once the head is
// well inside, or has not been turned back for a while, it fades.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/color.h"

namespace wl {

class GameObject;
class Graphic;
class SpriteRenderer;
class Transform;

class EdgeCue : public Behaviour {
 public:
  // Pieces of the bright rim, laid end to end along the edge, centred on the head's bearing;
  // each is a band sprite of size 1 that the cue stretches to glowLength by glowWidth.
  std::vector<SpriteRenderer*> glow;
  float glowSpacing = 6.0f;  // world units of rim between the centres of neighbouring pieces
  float glowLength = 8.0f;
  float glowWidth = 4.0f;
  Color glowColor = Color::white();
  // The hint, and the graphics in it that fade with the cue (each keeps its own colour).
  GameObject* hint = nullptr;
  std::vector<Graphic*> hintGraphics;
  float holdSeconds = 3.0f;
  float holdWithin = 3.0f;  // world units inside the rim the head may be while the cue holds
  float fadeInSeconds = 0.15f;
  float fadeOutSeconds = 0.4f;

  // 0 hidden .. 1 fully shown.
  float strength() const { return strength_; }

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // The player's living head, or nullptr.
  const Transform* PlayerHead() const;
  void Show(float bearingRadians, float radius);
  void Hide();

  float strength_ = 0.0f;
  float sinceTurned_ = 1e9f;  // seconds since the edge last turned the head back
  float bearing_ = 0.0f;
  std::vector<Color> hintColors_;
};

}  // namespace wl
