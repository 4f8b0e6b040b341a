// A player's walk through the look screens, with the mouse, from the menu to the next match
// and on to the next start of the program: the snake wears what was chosen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "look/color_pallette.h"
#include "look/look_screens_fixture.h"
#include "look/mask_gui_script.h"
#include "look/mask_selector.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "snake/color_template.h"
#include "snake/mask_script.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {
namespace {

struct ChosenLook {
  Color ring1, ring2, ring3;
  std::string mask;
};

// Colour texts keep seven significant digits, so a colour read back may differ in its last bit.
void ExpectNear(Color a, Color b, const std::string& what) {
  EXPECT_NEAR(a.r, b.r, 1e-6f) << what;
  EXPECT_NEAR(a.g, b.g, 1e-6f) << what;
  EXPECT_NEAR(a.b, b.b, 1e-6f) << what;
  EXPECT_NEAR(a.a, b.a, 1e-6f) << what;
}

// Plays until the player's snake has its body, and checks what it wears.
void ExpectSnakeWears(LookScreensFixture& f, const ChosenLook& look) {
  GameManager::instance->lastSnakePoints = 300;  // a continued run: long enough to show the rings
  f.Click(f.s().objects().playButton->gameObject());
  ASSERT_TRUE(f.player().FramesUntil(
      [] { return Snake::player != nullptr && Snake::player->isLoaded && Snake::player->snakePieces.size() >= 6; },
      600));
  Snake* me = Snake::player;
  auto* masks = me->GetComponent<MaskScript>();
  EXPECT_TRUE(On(masks->Mask));
  EXPECT_EQ(masks->Mask->GetComponent<SpriteRenderer>()->sprite, look.mask);
  EXPECT_FALSE(On(masks->Eyes)) << "the mask covers the eyes";
  ExpectNear(me->snakeHead->spriteRenderer->color, look.ring1, "head");
  const Color rings[] = {look.ring1, look.ring2, look.ring3};
  ASSERT_GE(me->snakePieces.size(), 6u);
  for (size_t i = 0; i < me->snakePieces.size(); ++i) {
    const Color c = me->snakePieces[i]->spriteRenderer->color;
    ExpectNear(c.WithAlpha(1.0f), rings[i % 3], "piece " + std::to_string(i));
    EXPECT_NEAR(c.a, 0.6f, 0.006f) << "piece " << i;
  }
}

TEST(LookWalkTest, AMaskThreeColoursAndFortyPercentAreWornInTheNextMatchAndAfterARestart) {
  const std::string dir = ::testing::TempDir() + "wrenloop_look_walk";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/prefs.txt";
  auto onDisk = [&](PreferenceStore& prefs) { prefs.Load(path); };
  ChosenLook look;
  {
    LookScreensFixture f(onDisk);
    f.OpenColours();
    GameObject* palette = f.looks().palette->gameObject();
    const struct {
      const char* toggle;
      const char* ring;
      float u;
      Color* keep;
    } picks[] = {{nullptr, "Ring1", 0.02f, &look.ring1},
                 {"RingToggle2", "Ring2", 0.36f, &look.ring2},
                 {"RingToggle3", "Ring3", 0.68f, &look.ring3}};
    for (const auto& pick : picks) {
      if (pick.toggle != nullptr) f.Click(pick.toggle);
      f.Click(pick.ring);
      f.ClickAt(palette, pick.u, 0.6f);
      *pick.keep = f.looks().palette->ColorAt(pick.u, 0.6f);
    }
    f.ClickAt(f.Find("TransparencySlider"), 0.4f, 0.5f);
    EXPECT_EQ(f.Find("TransparencyValue")->GetComponent<Text>()->text, "40%");
    f.Click("ToMasksButton");
    MaskSelector* fox = f.looks().maskScreen->allMaskSelector[1];
    look.mask = fox->maskImageHolder->sprite;
    f.Click(fox->gameObject());
    f.Click("MaskBack");
    ASSERT_TRUE(On(f.s().objects().menuUI));
    ExpectSnakeWears(f, look);
    EXPECT_FALSE(f.s().prefs().dirty()) << "every choice reached the disk as it was made";
  }
  // The program starts again on the same save.
  LookScreensFixture again(onDisk);
  ExpectNear(again.preview()->color1, look.ring1, "ring 1");
  ExpectNear(again.preview()->color2, look.ring2, "ring 2");
  ExpectNear(again.preview()->color3, look.ring3, "ring 3");
  EXPECT_EQ(again.preview()->maskRenderer->sprite, look.mask);
  ExpectSnakeWears(again, look);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wl
