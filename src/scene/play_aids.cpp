#include "scene/play_aids.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene/ui_kit.h"
#include "snake/edge_cue.h"

namespace wl {
namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};

}  // namespace

EdgeCue* BuildEdgeCue(Scene& scene, const Tuning& t, GameObject* hud) {
  GameObject* o = scene.CreateGameObject("EdgeCue");
  auto* cue = o->AddComponent<EdgeCue>();
  for (int i = 0; i < t.edgeCuePieces; ++i) {
    GameObject* piece = scene.CreateGameObject("EdgeGlow" + std::to_string(i), o->transform());
    auto* r = piece->AddComponent<SpriteRenderer>();
    r->sprite = "rim_glow";
    r->sortingOrder = t.edgeCueOrder;
    cue->glow.push_back(r);
  }
  cue->glowSpacing = t.edgeCueSpacing;
  cue->glowLength = t.edgeCueSpacing * 1.6f;  // neighbours overlap over their faded ends (the art's 3/8)
  cue->glowWidth = t.edgeCueWidth;
  cue->glowColor = t.edgeCueColor;

  // Under the player's head, where the eye already is, clear of the corners' controls.
  GameObject* hint = ui::Node(scene, "EdgeHint", hud, kCentre, kCentre, {0, -190}, {620, 66});
  Image* pill = ui::AddRounded(hint, "ui_pill", ui::kGlass, 33);
  Text* line = ui::Label(scene, "EdgeHintText", hint, kCentre, kCentre, {0, 0}, {600, 66},
                         "Edge of the arena: turning back", 30, TextAnchor::MiddleCenter, ui::kText, true);
  line->wrap = false;
  cue->hint = hint;
  cue->hintGraphics = {pill, line};
  return cue;
}

}  // namespace wl
