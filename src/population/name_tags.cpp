/*
 * Rebuilds the set of visible name tags each frame. LateUpdate passes the listed computer snakes
 * that have a tag to Place, which checks state and distance, fits the text, moves the label and
 * only then tests the result against the screen and the hud. Tags that pass go into a fresh list;
 * those found only in the previous list, shown_, are switched off. HideAll relies on the same
 * shown_ when the component is disabled.
 */
#include "population/name_tags.h"

#include <algorithm>

#include "food/match_terms.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_fit.h"
#include "platform/ui/text_measure.h"
#include "population/population.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {
namespace {

// Canvas units beside the name, so the front end's own fit never cuts it again.
constexpr float kPadding = 6.0f;

bool InPlay(const Snake* snake) {
  return snake != nullptr && snake->isActiveAndEnabled() && snake->isLoaded && !snake->dieing &&
         snake->snakeHead != nullptr;
}

// In screen pixels, so rects of different canvases compare.
Rect PixelRect(const RectTransform& rt) {
  // A canvas rect is in that canvas's own units; multiplying by its scaleFactor gives pixels. A
  // tag and a hud part sit on different canvases, so comparing their raw rects would be
  // meaningless.
  const Canvas* canvas = rt.canvas();
  const float s = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
  const Rect r = rt.canvasRect();
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

}  // namespace

Text* NameTags::Label(const Snake& snake) {
  return snake.txtName != nullptr ? snake.txtName->GetComponentInChildren<Text>(true) : nullptr;
}

void NameTags::OnDisable() { HideAll(); }

void NameTags::HideAll() {
  for (GameObject* tag : shown_) tag->SetActive(false);
  shown_.clear();
}

void NameTags::LateUpdate() {
  const Snake* player = Snake::player;
  const Camera* camera = Camera::main();
  const bool inMatch =
      InPlay(player) && camera != nullptr && Population::instance != nullptr && !MatchTerms::BoundDuelModeOn();
  // Stays empty outside a match, so the loop over shown_ below then switches off every tag of the
  // last frame.
  std::vector<GameObject*> shown;
  if (inMatch) {
    for (const Snake* snake : Population::instance->allSnakes) {
      if (snake == player || snake->txtName == nullptr || !Place(*snake, *player, *camera)) continue;
      // Place has already moved the label by now, so a tag coming back into range does not appear
      // at its old spot first.
      if (!snake->txtName->activeSelf()) snake->txtName->SetActive(true);
      shown.push_back(snake->txtName);
    }
  }
  // Tags of snakes that left play or came out of range since the last frame.
  for (GameObject* tag : shown_) {
    if (std::find(shown.begin(), shown.end(), tag) == shown.end()) tag->SetActive(false);
  }
  shown_ = std::move(shown);
}

bool NameTags::Place(const Snake& snake, const Snake& player, const Camera& camera) const {
  if (!InPlay(&snake)) return false;
  const Vector3 head = snake.snakeHead->transform()->position();
  const Vector3 own = player.snakeHead->transform()->position();
  if (Vector3{head.x - own.x, 0.0f, head.z - own.z}.magnitude() > range) return false;
  Text* label = Label(snake);
  if (label == nullptr) return false;
  RectTransform* rt = label->rectTransform();
  const Canvas* canvas = rt != nullptr ? rt->canvas() : nullptr;
  if (canvas == nullptr) return false;

  // As wide as the name it shows, so only what is drawn keeps clear of the interface.
  label->text =
      FitTextToWidth(snake.snakeName, maxWidth, [label](std::string_view s) { return LabelTextWidth(*label, s); });
  rt->sizeDelta.x = LabelTextWidth(*label, label->text) + kPadding;
  const Vector3 centre = camera.WorldToScreenPoint(head);
  // At scale 2 with the default radius and gap this is 0.5 * 2 + 0.25 = 1.25 world units; at 40
  // pixels per unit the label sits 50 pixels below the head's centre.
  const float below = (headRadius * snake.referenceScale + gap) * camera.pixelsPerUnit();
  rt->anchoredPosition = canvas->ScreenToCanvas({centre.x, centre.y - below});
  const Rect r = PixelRect(*rt);
  // A tag partly off the screen still counts as on it; only one wholly outside is refused.
  const bool onScreen = r.xMax() > 0.0f && r.x < Screen::width() && r.yMax() > 0.0f && r.y < Screen::height();
  return onScreen && !CoversHud(*rt);
}

bool NameTags::CoversHud(const RectTransform& label) const {
  const Rect tag = PixelRect(label);
  for (const RectTransform* part : hud) {
    if (part == nullptr || !part->gameObject()->activeInHierarchy()) continue;
    const Rect o = Rect::Intersect(tag, PixelRect(*part));
    if (o.width > 0.0f && o.height > 0.0f) return true;
  }
  return false;
}

}  // namespace wl
