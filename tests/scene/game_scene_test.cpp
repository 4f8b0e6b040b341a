#include "scene/game_scene.h"

#include <gtest/gtest.h>

#include "food/food.h"
#include "look/lookn_feel_display.h"
#include "platform/core/game_object.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "population/ai.h"
#include "scene/art/world_art.h"
#include "scene/templates.h"
#include "snake/color_template.h"
#include "snake/mask_script.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "snake/snake_manager.h"
#include "support/scenario.h"

namespace wl {
namespace {

TEST(GameSceneTest, TheSceneHoldsWhatTheGameReachesForByName) {
  Scenario s;
  const GameSceneObjects& o = s.objects();
  ASSERT_NE(o.mainCamera, nullptr);
  EXPECT_EQ(Camera::main(), o.mainCamera);
  EXPECT_NEAR(o.mainCamera->transform()->eulerAngles().x, 90.0f, 1e-3f) << "looks straight down";
  EXPECT_EQ(o.arenaGround->GetComponent<SpriteRenderer>()->sprite, "arena_ground");
  EXPECT_GE(o.arenaGround->GetComponent<SpriteRenderer>()->size, 2.0f * s.tuning().spawnCircleLenght);

  // Computer snakes draw any template but the last; the player's is number 7, with three rings,
  // and is the one the look keeper holds.
  ASSERT_GE(o.colorTemplates.size(), 9u);
  EXPECT_EQ(FindObjectsOfType<ColorTemplate>(), o.colorTemplates);
  EXPECT_EQ(o.colorTemplates[7], o.playerColorTemplate);
  EXPECT_EQ(o.playerColorTemplate->colors.size(), 3u);
  EXPECT_EQ(o.looknFeel->selectedColorTemplate, o.playerColorTemplate);
  for (ColorTemplate* t : o.colorTemplates) EXPECT_FALSE(t->colors.empty());

  EXPECT_FALSE(o.playerSnakeObject->activeSelf()) << "a match activates it";
  EXPECT_TRUE(o.playerSnake->snakeHead->IsPlayer);
  EXPECT_EQ(o.playerSnake->spawnPoints.size(), s.tuning().playerSpawnPoints.size());
  EXPECT_EQ(SnakeManager::instance->totalSnakes, 35);
}

TEST(GameSceneTest, SnakeTemplateHasAHeadWithATriggerASensorAndHiddenDecorations) {
  Scene scene;
  GameObject* root = scene.Instantiate(MakeSnakeTemplate(Tuning{}, false), Vector3::zero(), Quaternion::identity());
  Snake* snake = root->GetComponent<Snake>();
  ASSERT_NE(snake, nullptr);
  SnakeHead* head = snake->snakeHead;
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->transform()->parent(), root->transform());
  EXPECT_EQ(head->gameObject()->tag, "Snake");
  EXPECT_EQ(head->spriteRenderer->sprite, "snake_head_plain");
  EXPECT_TRUE(head->sc->isTrigger());
  EXPECT_EQ(head->snakeParameters, snake);
  EXPECT_FALSE(head->IsPlayer);
  // The sensor sits two levels below the root, where the steering looks for its snake.
  ASSERT_NE(snake->aiModule, nullptr);
  EXPECT_EQ(snake->aiModule->transform()->parent()->parent(), root->transform());
  EXPECT_TRUE(snake->aiModule->GetComponent<SphereCollider>()->isTrigger());
  EXPECT_EQ(snake->aiModule->tag(), "Untagged") << "other sensors must not take it for a snake";
  EXPECT_EQ(snake->crownObject->GetComponent<SpriteRenderer>()->sprite, "crown");
  EXPECT_FALSE(snake->crownObject->activeSelf());
  EXPECT_NE(root->GetComponent<MaskScript>(), nullptr);
  EXPECT_EQ(root->GetComponent<MaskScript>()->Mask, snake->mask);
  EXPECT_EQ(root->GetComponent<MaskScript>()->Hat, snake->hat);
  // The eyes are their own sprite over the head, so a mask can hide them.
  GameObject* eyes = root->GetComponent<MaskScript>()->Eyes;
  ASSERT_NE(eyes, nullptr);
  EXPECT_EQ(eyes->transform()->parent(), head->transform());
  EXPECT_EQ(eyes->GetComponent<SpriteRenderer>()->sprite, "snake_head_eyes");
  EXPECT_GT(eyes->GetComponent<SpriteRenderer>()->sortingOrder, head->spriteRenderer->sortingOrder);
}

TEST(GameSceneTest, PieceAndPelletTemplatesCarryTheirSpritesCollidersAndTags) {
  Scene scene;
  const Tuning t;
  GameObject* pieceObject = scene.Instantiate(MakePieceTemplate(t), Vector3::zero(), Quaternion::identity());
  Piece* piece = pieceObject->GetComponent<Piece>();
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(pieceObject->tag, "Snake");
  EXPECT_FALSE(piece->sc->isTrigger());
  EXPECT_EQ(piece->spriteRenderer->sprite, "snake_body");
  // The colouring sets the drawing order on the first child's first child: the body sprite.
  EXPECT_EQ(pieceObject->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<SpriteRenderer>(),
            piece->spriteRenderer);
  EXPECT_EQ(piece->glow->sprite, "sprint_glow");
  EXPECT_FALSE(piece->glow->gameObject()->activeSelf());

  GameObject* pelletObject = scene.Instantiate(MakePelletTemplate(t), Vector3::zero(), Quaternion::identity());
  Food* pellet = pelletObject->GetComponent<Food>();
  ASSERT_NE(pellet, nullptr);
  EXPECT_EQ(pelletObject->tag, "Food");
  EXPECT_EQ(pellet->spriteRenderer->sprite, "pellet");
  EXPECT_FALSE(pellet->col->isTrigger());
  // Even the biggest field pellet's core (power 6, scale 7) is smaller than a head at scale 1.
  EXPECT_LT(t.pelletSize * art::kPelletCoreFraction * 7.0f, t.headSize);
}

// A head at scale 1 passing beside a body piece or a pellet touches it once their drawn
// edges meet (a pellet's bright core; its glow reaches further).
TEST(GameSceneTest, AHeadAtScaleOneTouchesWhatItsSpriteTouches) {
  const Tuning t;
  struct Case {
    Template tmpl;
    float scale;      // the object's own scale
    float drawnSize;  // its sprite's size at scale 1
  };
  const Case cases[] = {{MakePieceTemplate(t), 1.0f, t.pieceSize},
                        {MakePelletTemplate(t), 3.0f, t.pelletSize * art::kPelletCoreFraction},
                        {MakePelletTemplate(t), 7.0f, t.pelletSize * art::kPelletCoreFraction}};
  for (const Case& c : cases) {
    Scene scene;
    GameObject* head = nullptr;
    int touched = 0;
    struct Counter : Component {
      int* n = nullptr;
      void OnTriggerEnter(SphereCollider&) override { ++*n; }
    };
    scene.Build([&] {
      head = scene.CreateGameObject("Head");
      head->AddComponent<Counter>()->n = &touched;
      auto* sc = head->AddComponent<SphereCollider>();
      sc->SetRadius(t.headColliderRadius);
      sc->SetTrigger(true);
    });
    const float edges = 0.5f * (t.headSize + c.drawnSize * c.scale);
    GameObject* other = scene.Instantiate(c.tmpl, {edges * 1.15f, 0, 0}, Quaternion::identity());
    other->transform()->SetLocalScale({c.scale, c.scale, c.scale});
    scene.Frame(0.02f);
    EXPECT_EQ(touched, 0) << other->name << " at scale " << c.scale << ", apart";
    other->transform()->SetPosition({edges * 0.9f, 0, 0});
    scene.Frame(0.02f);
    EXPECT_EQ(touched, 1) << other->name << " at scale " << c.scale << ", just inside the drawn edges";
  }
}

}  // namespace
}  // namespace wl
