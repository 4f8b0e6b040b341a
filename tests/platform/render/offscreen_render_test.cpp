// Draws a tiny scene with the SDL software renderer into a picture: no display needed.
#if WRENLOOP_HAS_SDL
#include <gtest/gtest.h>

#include "platform/backend/sdl/offscreen_renderer.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scene/art/game_art.h"

namespace wl {
namespace {

// Each colour is read at a point well inside its shape, or well clear of both shapes, so soft
// edges cannot decide the outcome.
TEST(OffscreenRenderTest, TintedSpritesAndImagesLandWhereTheSceneSays) {
  OffscreenRenderer shot;
  ASSERT_TRUE(shot.Open(200, 100, PaintGameArt));
  Scene scene;
  scene.Build([&] {
    GameObject* cam = scene.CreateGameObject("cam");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 50, 0});
    cam->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    auto* c = cam->AddComponent<Camera>();
    c->orthographicSize = 5;  // 10 px per unit
    c->backgroundColor = Color::FromBytes(10, 20, 30);
    GameObject* body = scene.CreateGameObject("body");
    body->transform()->SetPosition({-5, 0, 0});  // 50 px left of the centre
    auto* r = body->AddComponent<SpriteRenderer>();
    r->sprite = "snake_body";
    // Three units at 10 px each span 30 px, from about 35 to 65 both ways around the centre at
    // (50, 50).
    r->size = 3;
    r->color = Color::red();
    GameObject* co = scene.CreateGameObject("canvas");
    co->AddComponent<Canvas>();
    GameObject* box = scene.CreateGameObject("box", co->transform());
    box->AddComponent<RectTransform>()->Set({1, 0}, {1, 0}, {0, 0}, {20, 20});  // bottom-right corner
    box->AddComponent<Image>()->color = Color::blue();
  });
  shot.Render();
  PixelImage img = shot.Capture();
  ASSERT_EQ(img.width(), 200);
  Rgba bg = img.Get(100, 10);
  // Alpha is compared with itself, so only the three colour channels count.
  EXPECT_EQ(bg, (Rgba{10, 20, 30, bg.a}));
  Rgba body = img.Get(50, 50);
  // The tint multiplies the sprite's own shading, so red is held to a range and not to an exact
  // value.
  EXPECT_GT(body.r, 180);
  EXPECT_LT(body.g, 40);
  Rgba box = img.Get(195, 95);
  EXPECT_GT(box.b, 200);
  EXPECT_LT(box.r, 40);
  // Screen's size is static and outlives the scene, so it is put back to the size the draw list
  // tests use.
  Screen::SetSize(1920, 1080);
}

}  // namespace
}  // namespace wl
#endif
