// Names under the heads of the snakes near the player: which snakes get one, where it hangs,
// how a long name is cut, and that a tag never covers the scoreboard, the controls or the
// other panels of the match screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_fit.h"
#include "platform/ui/text_measure.h"
#include "population/minimap.h"
#include "population/name_tags.h"
#include "population/population.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "support/scenario.h"

namespace wl {
namespace {

bool Shown(const Snake& snake) { return snake.txtName != nullptr && snake.txtName->activeInHierarchy(); }

Rect Pixels(const RectTransform& rt) {
  const float s = rt.canvas()->scaleFactor();
  const Rect r = rt.canvasRect();
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

float GroundDistance(const Snake& a, const Snake& b) {
  const Vector3 d = a.snakeHead->transform()->position() - b.snakeHead->transform()->position();
  return Vector3{d.x, 0.0f, d.z}.magnitude();
}

// A match whose player starts beside the crowned snake's head, so one tag is surely near.
struct TaggedMatch {
  Scenario s;
  Snake* player = nullptr;
  Snake* king = nullptr;
  NameTags* tags = nullptr;
  TaggedMatch() {
    EXPECT_TRUE(s.StepUntilMenu());
    EXPECT_TRUE(s.StepUntil([&] { return (king = Minimap::Leader()) != nullptr; }, 600));
    const Transform* head = king->snakeHead->transform();
    const Vector3 side = Vector3::Cross(head->forward(), Vector3::up()).normalized();
    for (Transform* point : s.objects().playerSpawnPoints) point->SetPosition(head->position() + side * 9.0f);
    player = s.StartMatch();
    s.Steer(side.x, side.z);  // away from the crowned snake
    EXPECT_TRUE(s.StepUntil([&] { return player->isLoaded; }, 120));
    s.StepFrame();
    tags = s.objects().match.nameTags;
  }
};

TEST(NameTagsTest, ANearbySnakeHasItsNameUnderItsHeadAndFarOnesHaveNone) {
  TaggedMatch m;
  ASSERT_TRUE(Shown(*m.king));
  const Text* label = NameTags::Label(*m.king);
  EXPECT_EQ(label->text, m.king->snakeName);
  // Centred under the head, its top just below the head's rim.
  const Camera* camera = Camera::main();
  const Vector3 head = camera->WorldToScreenPoint(m.king->snakeHead->transform()->position());
  const Rect tag = Pixels(*label->rectTransform());
  EXPECT_NEAR(tag.center().x, head.x, 1.0f);
  const float rim = 0.5f * m.king->referenceScale * camera->pixelsPerUnit();
  EXPECT_LT(tag.yMax(), head.y - rim);
  EXPECT_GT(tag.yMax(), head.y - rim - 0.5f * camera->pixelsPerUnit());

  EXPECT_EQ(m.player->txtName, nullptr) << "the player knows its own name";
  int far = 0;
  for (const Snake* snake : Population::instance->allSnakes) {
    if (snake == m.player || GroundDistance(*snake, *m.player) <= m.tags->range) continue;
    ++far;
    EXPECT_FALSE(Shown(*snake)) << snake->snakeName;
  }
  EXPECT_GT(far, 0);
}

TEST(NameTagsTest, ALongNameEndsInAnEllipsisWithinTheTagsWidth) {
  TaggedMatch m;
  for (const std::string& name : {std::string(30, 'W'), std::string("antonio demaciado antonio demaciado")}) {
    m.king->snakeName = name;
    m.s.StepFrame();
    const Text* label = NameTags::Label(*m.king);
    EXPECT_TRUE(label->text.ends_with(kEllipsis)) << label->text;
    EXPECT_LE(LabelTextWidth(*label, label->text), m.tags->maxWidth);
  }
}

// Moves a snake, head and body, to where its tag would hang over the middle of `part`.
void PutUnder(Snake& snake, const RectTransform& part) {
  const Camera* camera = Camera::main();
  const float tagHalf = 0.5f * Pixels(*NameTags::Label(snake)->rectTransform()).height;
  const float above = (0.5f * snake.referenceScale + 0.25f) * camera->pixelsPerUnit() + tagHalf;
  const Vector2 centre = Pixels(part).center();
  Vector3 at = camera->ScreenToWorldPoint({centre.x, centre.y + above, 0.0f});
  at.y = 0.0f;
  snake.snakeHead->transform()->SetPosition(at);
  for (Piece* piece : snake.snakePieces) piece->transform()->SetPosition(at);
}

TEST(NameTagsTest, NoTagCoversThePanelsOrControlsAtAnyWindowShape) {
  const struct { int width, height; } shapes[] = {{600, 1000}, {1280, 720}, {2560, 1080}};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    Screen::SetSize(shape.width, shape.height);
    TaggedMatch m;
    m.s.StepSeconds(4.0f);  // the home button has come
    int parts = 0;
    for (const RectTransform* part : m.tags->hud) {
      if (!part->gameObject()->activeInHierarchy()) continue;
      ++parts;
      PutUnder(*m.king, *part);
      m.s.StepFrame();
      EXPECT_FALSE(Shown(*m.king)) << "under " << part->gameObject()->name;
    }
    EXPECT_GE(parts, 5);
  }
  Screen::SetSize(1920, 1080);
}

TEST(NameTagsTest, TagsGoWhenThePlayersSnakeDies) {
  TaggedMatch m;
  ASSERT_TRUE(Shown(*m.king));
  m.player->DeathRoutine();
  m.s.StepFrame();
  for (const Snake* snake : Population::instance->allSnakes) EXPECT_FALSE(Shown(*snake)) << snake->snakeName;
}

}  // namespace
}  // namespace wl
