#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list_builder.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_sheet.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace wl {
namespace {

// A camera over the origin showing 20 world units top to bottom: 54 px per unit at 1920x1080.
class DrawListTest : public ::testing::Test {
 protected:
  DrawListTest() {
    Screen::SetSize(1920, 1080);
    for (const char* id : {"a", "b", "c", "panel"}) {
      SpriteRegion r;
      r.name = id;
      r.width = r.height = 64;
      r.border = std::string(id) == "panel" ? 16 : 0;
      sheet.Add(r);
    }
    scene.Build([&] {
      GameObject* cam = scene.CreateGameObject("cam");
      cam->tag = "MainCamera";
      cam->transform()->SetPosition({0, 50, 0});
      cam->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
      cam->AddComponent<Camera>()->orthographicSize = 10;
    });
  }
  SpriteRenderer* Sprite(const char* id, Vector3 at, int order, float size = 1.0f) {
    SpriteRenderer* r = nullptr;
    scene.Build([&] {
      GameObject* o = scene.CreateGameObject(id);
      o->transform()->SetPosition(at);
      r = o->AddComponent<SpriteRenderer>();
      r->sprite = id;
      r->sortingOrder = order;
      r->size = size;
    });
    return r;
  }
  DrawList Build() {
    DrawList list;
    DrawListBuilder(&sheet).Build(list);
    return list;
  }
  SpriteSheet sheet;
  Scene scene;
};

TEST_F(DrawListTest, SortedBySortingOrderThenCreationOrder) {
  Sprite("a", {0, 0, 0}, 5);
  Sprite("b", {1, 0, 0}, -3);
  Sprite("c", {2, 0, 0}, 5);
  SpriteRenderer* late = Sprite("a", {3, 0, 0}, -3);
  DrawList list = Build();
  ASSERT_EQ(list.commands.size(), 4u);
  // b(-3), late a(-3), a(5), c(5): ties keep the order they were made in.
  EXPECT_EQ(list.commands[0].sprite, sheet.Find("b"));
  EXPECT_NEAR(list.commands[1].x, 960 + 3 * 54, 1e-3);
  EXPECT_EQ(list.commands[2].sprite, sheet.Find("a"));
  EXPECT_EQ(list.commands[3].sprite, sheet.Find("c"));
  // Re-enabling does not change a renderer's place among its ties.
  late->SetEnabled(false);
  late->SetEnabled(true);
  EXPECT_NEAR(Build().commands[1].x, 960 + 3 * 54, 1e-3);
}

TEST_F(DrawListTest, PlacesSizesAndTurnsSpritesThroughTheCamera) {
  SpriteRenderer* r = Sprite("a", {2, 0, 1}, 0, 1.5f);
  r->transform()->SetLocalScale({2, 1, 3});
  r->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // heading +X: the sprite's top points right
  DrawList list = Build();
  ASSERT_EQ(list.commands.size(), 1u);
  const DrawCommand& c = list.commands[0];
  EXPECT_NEAR(c.x, 960 + 2 * 54, 1e-3);
  EXPECT_NEAR(c.y, 540 - 1 * 54, 1e-3);  // +Z is up the screen, and the list counts y down
  EXPECT_NEAR(c.halfWidth, 2 * 1.5f * 54 * 0.5f, 1e-3);
  EXPECT_NEAR(c.halfHeight, 3 * 1.5f * 54 * 0.5f, 1e-3);
  EXPECT_NEAR(c.sin, 1.0f, 1e-5);
  EXPECT_NEAR(c.cos, 0.0f, 1e-5);
}

TEST_F(DrawListTest, LeavesOutWhatIsOffScreenDisabledOrUnknown) {
  Sprite("a", {0, 0, 0}, 0);
  Sprite("a", {20, 0, 0}, 0);           // 960 + 1080 px: off the right edge
  Sprite("a", {18.3f, 0, 0}, 0, 2.0f);  // centre off screen, its edge reaches in: kept
  Sprite("a", {0, 0, -11}, 0);          // below the bottom edge
  SpriteRenderer* off = Sprite("b", {0, 0, 0}, 0);
  off->SetEnabled(false);
  SpriteRenderer* hidden = Sprite("b", {0, 0, 0}, 0);
  hidden->gameObject()->SetActive(false);
  SpriteRenderer* clear = Sprite("b", {0, 0, 0}, 0);
  clear->color.a = 0.0f;
  Sprite("nope", {0, 0, 0}, 0);  // no such sprite: logged, skipped
  DrawList list = Build();
  EXPECT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.worldSpritesCulled, 2);
  scene.Destroy(hidden->gameObject());
  scene.Destroy(off->gameObject());
  EXPECT_EQ(Build().commands.size(), 2u);
}

TEST_F(DrawListTest, CanvasesDrawOverTheWorldWithSlicesTextAndClips) {
  Sprite("a", {0, 0, 0}, 1000);
  scene.Build([&] {
    GameObject* co = scene.CreateGameObject("canvas");
    co->AddComponent<Canvas>();
    GameObject* view = scene.CreateGameObject("view", co->transform());
    view->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {100, 100}, {400, 200});
    view->AddComponent<RectMask>();
    auto* panel = view->AddComponent<Image>();
    panel->sprite = "panel";
    panel->type = ImageType::Sliced;
    GameObject* label = scene.CreateGameObject("label", view->transform());
    label->AddComponent<RectTransform>()->Stretch();
    label->AddComponent<Text>()->text = "Hello";
  });
  DrawList list = Build();
  ASSERT_EQ(list.commands.size(), 1u + 9u + 1u);
  EXPECT_EQ(list.commands[0].clip, -1);  // the world sprite first, despite its high order
  // The sliced panel's corner keeps its 16 px; the middle stretches.
  EXPECT_NEAR(list.commands[1].halfWidth, 8, 1e-3);
  EXPECT_NEAR(list.commands[5].halfWidth, (400 - 32) * 0.5f, 1e-3);
  const DrawCommand& text = list.commands.back();
  EXPECT_EQ(text.kind, DrawKind::Text);
  EXPECT_EQ(list.texts[static_cast<size_t>(text.text)].text, "Hello");
  ASSERT_EQ(list.clips.size(), 1u);
  EXPECT_EQ(text.clip, 0);
  // The view's rect in pixels from the top-left: x 100, y 1080 - 300.
  EXPECT_EQ(list.clips[0].x, 100);
  EXPECT_EQ(list.clips[0].y, 780);
  EXPECT_EQ(list.clips[0].width, 400);
}

}  // namespace
}  // namespace wl
