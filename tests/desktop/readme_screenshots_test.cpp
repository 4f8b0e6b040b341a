// Draws the README's screenshots of every screen at two window sizes, from a scripted game,
// when WRENLOOP_SCREENSHOTS_DIR names the folder to write them to (docs/ of the repository):
//
//   WRENLOOP_SCREENSHOTS_DIR=$PWD/docs build/release/wrenloop_tests --gtest_filter='ReadmeScreenshots.*'
//
// Without it the test is skipped. The script only sets the stage (the player's snake starts
// next to the crowned snake, so the crown is in the picture, and with some length); the game
// plays itself.
#if WRENLOOP_HAS_SDL
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/auto_pilot.h"
#include "desktop/desktop_player.h"
#include "look/color_pallette.h"
#include "look/color_selection_manager.h"
#include "look/mask_gui_script.h"
#include "look/mask_selector.h"
#include "match/game_manager.h"
#include "platform/backend/sdl/offscreen_renderer.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "population/population.h"
#include "scene/art/game_art.h"
#include "scene/service_screens.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "support/scenario.h"

namespace wl {
namespace {

bool On(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

Snake* Crowned() {
  for (Snake* snake : Population::instance->allSnakes) {
    if (!snake->isPlayer && snake->crownObject != nullptr && snake->crownObject->activeSelf()) return snake;
  }
  return nullptr;
}

TEST(ReadmeScreenshots, EveryScreenAtEachWindowShape) {
  const char* dir = std::getenv("WRENLOOP_SCREENSHOTS_DIR");
  if (dir == nullptr || *dir == '\0') GTEST_SKIP() << "WRENLOOP_SCREENSHOTS_DIR is not set";
  const struct { int width, height; } sizes[] = {{1920, 1080}, {1280, 720}, {600, 1000}, {2560, 1080}};
  for (const auto& size : sizes) {
    const std::string suffix = "-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
    auto save = [&](OffscreenRenderer& shot, const std::string& name) {
      EXPECT_TRUE(shot.SavePng(std::string(dir) + "/" + name + suffix)) << name;
    };
    OffscreenRenderer shot;
    ASSERT_TRUE(shot.Open(size.width, size.height, PaintGameArt));
    ScenarioOptions options;
    options.seed = 11;
    Scenario s(ReturningPlayer(options));
    DesktopPlayer p(s);
    GameManager* gm = GameManager::instance;

    p.Frames(70);
    save(shot, "loading");

    ASSERT_TRUE(p.FramesUntil([&] { return On(s.objects().menuUI); }, 60 * 20));
    p.Frames(60 * 6);
    save(shot, "menu");

    // A run continued with a few hundred points, so the player's snake has some length; it
    // starts beside the crowned snake's head.
    gm->lastSnakePoints = 420;
    ASSERT_TRUE(p.FramesUntil([&] { return Crowned() != nullptr; }, 600));
    Snake* king = Crowned();
    const Vector3 kingHead = king->snakeHead->transform()->position();
    const Vector3 side = Vector3::Cross(king->snakeHead->transform()->forward(), Vector3::up()).normalized();
    for (Transform* point : s.objects().playerSpawnPoints) point->SetPosition(kingHead + side * 9.0f);
    p.Click(s.objects().playButton->gameObject());
    ASSERT_TRUE(p.FramesUntil([&] { return Snake::player != nullptr && Snake::player->isLoaded; }, 300));
    p.Frames(30);
    save(shot, "match");

    // Into the crowned snake's body.
    const size_t middle = king->snakePieces.size() / 2;
    if (!king->dieing && middle > 0) {
      Snake::player->snakeHead->transform()->SetPosition(king->snakePieces[middle]->transform()->position());
    } else {
      Snake::player->DeathRoutine();
    }
    ASSERT_TRUE(p.FramesUntil([&] { return On(gm->gameOverCanvas); }, 300));
    // The game over's house ad, closed as soon as it lets itself be.
    GameObject* close = s.objects().services.interstitialClose->gameObject();
    ASSERT_TRUE(p.FramesUntil([&] { return On(close); }, 300));
    p.Click(close);
    p.Frames(20);
    save(shot, "gameover");
  }
  Screen::SetSize(1920, 1080);
}

// The duel at 1280 x 720, played by the pilot: its ready countdown, the duel under way with
// its scoreboard, and the won screen once the clock has run out.
TEST(ReadmeScreenshots, TheDuel) {
  const char* dir = std::getenv("WRENLOOP_SCREENSHOTS_DIR");
  if (dir == nullptr || *dir == '\0') GTEST_SKIP() << "WRENLOOP_SCREENSHOTS_DIR is not set";
  auto save = [&](OffscreenRenderer& shot, const std::string& name) {
    EXPECT_TRUE(shot.SavePng(std::string(dir) + "/" + name + "-1280x720.png")) << name;
  };
  OffscreenRenderer shot;
  ASSERT_TRUE(shot.Open(1280, 720, PaintGameArt));
  ScenarioOptions options;
  options.seed = 11;
  Scenario s(ReturningPlayer(options));
  DesktopPlayer p(s);
  GameManager* gm = GameManager::instance;
  s.scene().CreateGameObject("AutoPilot")->AddComponent<AutoPilot>()->Drive(s.objects().playerSnake);
  ASSERT_TRUE(p.FramesUntil([&] { return On(s.objects().menuUI); }, 60 * 20));
  p.Click(s.objects().duelButton->gameObject());
  ASSERT_TRUE(p.FramesUntil([&] { return On(gm->duelReadyCount); }, 60 * 5));
  p.Frames(20);
  save(shot, "duel-ready");
  ASSERT_TRUE(p.FramesUntil([&] { return On(gm->duelTimer); }, 60 * 3));
  p.Frames(60 * 30);
  save(shot, "duel");
  ASSERT_TRUE(p.FramesUntil([&] { return On(gm->gameOverDuelCanvas); }, 60 * 40));
  ASSERT_TRUE(On(gm->duelWonImage)) << "the pilot lost this one; pick another seed";
  p.Frames(20);
  save(shot, "duel-won");
  Screen::SetSize(1920, 1080);
}

// The look screens, each as a player opens it, and a match seen close: the crowned leader
// and masked computer snakes around the player's masked snake, in a small arena so they
// crowd together.
TEST(ReadmeScreenshots, TheLookScreensAndAMatchSeenClose) {
  const char* dir = std::getenv("WRENLOOP_SCREENSHOTS_DIR");
  if (dir == nullptr || *dir == '\0') GTEST_SKIP() << "WRENLOOP_SCREENSHOTS_DIR is not set";
  OffscreenRenderer shot;
  ASSERT_TRUE(shot.Open(1280, 720, PaintGameArt));
  auto save = [&](const std::string& name) {
    EXPECT_TRUE(shot.SavePng(std::string(dir) + "/" + name + "-1280x720.png")) << name;
  };
  ScenarioOptions options;
  options.seed = 3;
  options.tuning.spawnCircleLenght = 45.0f;
  options.tuning.noMaskPercent = 0.0f;
  Scenario s(ReturningPlayer(options));
  DesktopPlayer p(s);
  const LookScreens& looks = s.objects().looks;
  ASSERT_TRUE(p.FramesUntil([&] { return On(s.objects().menuUI); }, 60 * 20));
  p.Frames(60 * 3);

  p.Click(looks.masksButton->gameObject());
  p.Frames(30);
  save("masks-animals");
  p.Click(looks.maskScreen->herosButton->gameObject());
  p.Frames(30);
  save("masks-heroes");
  p.Click(looks.maskScreen->charactersButton->gameObject());
  p.Frames(30);
  save("masks-characters");

  // Three rings off the palette, a little transparency, and a fox.
  // The colour screen comes with an interstitial: closed as soon as it can be.
  p.Click(s.scene().Find("ToColoursButton"));
  GameObject* closeAd = s.objects().services.interstitialClose->gameObject();
  ASSERT_TRUE(p.FramesUntil([&] { return On(closeAd); }, 60 * 5));
  p.Click(closeAd);
  p.Frames(10);
  ColorSelectionManager* colours = looks.colourScreen;
  auto clickAt = [&](GameObject* o, float u, float v) {
    const RectTransform* rt = o->GetComponent<RectTransform>();
    const Rect r = rt->canvasRect();
    const Vector2 at = rt->canvas()->CanvasToScreen({r.x + r.width * u, r.y + r.height * v});
    p.Frame([&] { Input::PointerDown(Input::kMousePointerId, at); });
    p.Frame([&] { Input::PointerUp(Input::kMousePointerId, at); });
  };
  const struct {
    const char* toggle;
    const char* ring;
    float u, v;
  } picks[] = {{nullptr, "Ring1", 0.56f, 0.55f},
               {"RingToggle2", "Ring2", 0.12f, 0.62f},
               {"RingToggle3", "Ring3", 0.9f, 0.75f}};
  for (const auto& pick : picks) {
    if (pick.toggle != nullptr) p.Click(s.scene().Find(pick.toggle));
    p.Click(s.scene().Find(pick.ring));
    clickAt(looks.palette->gameObject(), pick.u, pick.v);
  }
  clickAt(colours->transparencySlider->gameObject(), 0.2f, 0.5f);
  p.Frames(30);
  save("colours");
  p.Click(s.scene().Find("ToMasksButton"));
  p.Click(looks.maskScreen->animalsButton->gameObject());
  p.Click(s.scene().Find("PageRight"));
  p.Frames(40);
  p.Click(looks.maskScreen->allMaskSelector[5]->gameObject());  // the fox
  p.Click(s.scene().Find("MaskBack"));
  p.Frames(60);
  save("looks");

  // Into the crowd, beside the crowned snake.
  GameManager::instance->lastSnakePoints = 260;
  ASSERT_TRUE(p.FramesUntil([&] { return Crowned() != nullptr; }, 600));
  Snake* king = Crowned();
  const Vector3 kingHead = king->snakeHead->transform()->position();
  const Vector3 side = Vector3::Cross(king->snakeHead->transform()->forward(), Vector3::up()).normalized();
  for (Transform* point : s.objects().playerSpawnPoints) point->SetPosition(kingHead + side * 8.0f);
  p.Click(s.objects().playButton->gameObject());
  ASSERT_TRUE(p.FramesUntil([&] { return Snake::player != nullptr && Snake::player->isLoaded; }, 300));
  ASSERT_TRUE(p.FramesUntil([&] { return Snake::player->snakePieces.size() >= 8; }, 300));
  p.Frames(10);
  save("match-closeup");
  Screen::SetSize(1920, 1080);
}

}  // namespace
}  // namespace wl
#endif
