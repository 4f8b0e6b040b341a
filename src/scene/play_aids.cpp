#include "scene/play_aids.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "population/edge_cue.h"
#include "population/minimap.h"
#include "population/name_tags.h"
#include "scene/ui_kit.h"

namespace wl {
namespace {

using namespace ui::anchor;

// Below the home button (its top at 180 under the screen's top, 96 tall). On the widest
// window, 21:9, the canvas is 935 units tall and the steering control reaches 390 up from
// the bottom, so the map ends 45 units above it.
constexpr Vector2 kMinimapPosition{32.0f, -300.0f};
constexpr float kMinimapSize = 200.0f;
// What a name tag must never cover: the panels and controls of the match screens.
constexpr const char* kHudParts[] = {"PointsPanel",
                                     "Speed",
                                     "InGameHomeButton",
                                     "ScoreboardCanvasPanel",
                                     "ScoreboardCanvasOwnPanel",
                                     "ScoreboardCanvas_DuelPanel",
                                     "LeftJoyStick",
                                     "RightJoyStick",
                                     "SprintButton",
                                     "Minimap",
                                     "EdgeHint"};

// Active or not.
GameObject* Descendant(GameObject* root, const std::string& name) {
  for (Transform* t : root->transform()->children()) {
    if (t->gameObject()->name == name) return t->gameObject();
    if (GameObject* deeper = Descendant(t->gameObject(), name)) return deeper;
  }
  return nullptr;
}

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

Minimap* BuildMinimap(Scene& scene, GameObject* hud) {
  GameObject* area =
      ui::Node(scene, "Minimap", hud, kTopLeft, kTopLeft, kMinimapPosition, {kMinimapSize, kMinimapSize});
  auto* minimap = area->AddComponent<Minimap>();
  GameObject* map = ui::FullNode(scene, "MinimapDisc", area);
  ui::AddImage(map, "ui_circle", ui::kGlass.WithAlpha(0.5f));
  ui::AddImage(ui::FullNode(scene, "MinimapRim", map), "ui_ring_thin", ui::kDanger.WithAlpha(0.75f));
  minimap->map = map->GetComponent<RectTransform>();
  GameObject* player = ui::Node(scene, "MinimapPlayer", map, kCentre, kCentre, {0, 0}, {18, 18});
  ui::AddImage(player, "ui_circle", ui::kPlayerRow);
  minimap->playerMark = player->GetComponent<RectTransform>();
  // The crown stands on the leader's place.
  GameObject* leader = ui::Node(scene, "MinimapLeader", map, kCentre, {0.5f, 0.15f}, {0, 0}, {34, 34});
  ui::AddImage(leader, "icon_crown", ui::kBonus);
  minimap->leaderMark = leader->GetComponent<RectTransform>();
  return minimap;
}

NameTags* BuildNameTags(Scene& scene, const Tuning& t, GameObject* hud, GameObject* matchCanvas) {
  GameObject* o = scene.CreateGameObject("NameTags", hud->transform());
  auto* tags = o->AddComponent<NameTags>();
  tags->range = t.nameTagRange;
  tags->maxWidth = t.nameTagWidth;
  tags->headRadius = t.headSize * 0.5f;
  for (const char* name : kHudParts) {
    if (GameObject* part = Descendant(matchCanvas, name)) tags->hud.push_back(part->GetComponent<RectTransform>());
  }
  return tags;
}

}  // namespace wl
