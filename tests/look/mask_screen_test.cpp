// The mask screen: its categories as pages of four icons, the pager over the whole catalogue,
// and what a choice stores and shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "look/look_screens_fixture.h"
#include "look/mask_gui_script.h"
#include "look/mask_selector.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/gamepad_button.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/horizontal_scroll_snap.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "snake/mask_manager.h"

namespace wl {
namespace {

// The icons on each page now in the holder, page by page.
std::vector<int> PageSizes(const MaskGUIScript* m) {
  std::vector<int> sizes;
  for (Transform* page : m->maskSelectorIconHolder->transform()->children()) {
    // Pages marked for destruction can still be children of the holder until the frame ends, so
    // they are left out; otherwise a count taken right after a rebuild would mix old pages with
    // new.
    if (!page->gameObject()->destroyRequested()) sizes.push_back(page->childCount());
  }
  return sizes;
}

// Keeps the order in which the icons are listed, so a comparison with Range also catches icons
// that are out of order.
std::vector<int> Ids(const MaskGUIScript* m) {
  std::vector<int> ids;
  for (const MaskSelector* s : m->allMaskSelector) ids.push_back(s->maskID);
  return ids;
}

// Both ends are included: Range(0, 16) gives 17 numbers. A last below first gives an empty list.
std::vector<int> Range(int first, int last) {
  std::vector<int> out;
  for (int i = first; i <= last; ++i) out.push_back(i);
  return out;
}

// The three categories split the 73 numbers without gaps: 0 to 16, 17 to 40 and 41 to 72, which is
// 17, 24 and 32 icons. At four to a page, 17 animals need four full pages and one with a single
// icon. The highlights work in reverse: a tab's is shown while that tab is not selected.
TEST(MaskScreenTest, AnimalsComeFirstOnFivePagesAndEveryItemHasACategory) {
  LookScreensFixture f;
  f.OpenMasks();
  MaskGUIScript* m = MaskGUIScript::_instance;
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(PageSizes(m), (std::vector<int>{4, 4, 4, 4, 1}));
  EXPECT_EQ(Ids(m), Range(0, 16));
  EXPECT_FALSE(On(m->animalUnselectedHighlight));
  EXPECT_TRUE(On(m->herosUnselectedHighlight));
  f.player().Frames(3);
  EXPECT_EQ(m->scrollRect->GetComponent<HorizontalScrollSnap>()->pageCount(), 5) << "the snap took up the pages";

  // A set, so a number offered by two categories counts once. Its size can equal the catalogue's
  // only if no item was left out.
  std::set<int> reached;
  auto reach = [&] {
    for (int id : Ids(m)) reached.insert(id);
  };
  reach();
  f.Click(m->herosButton->gameObject());
  EXPECT_EQ(Ids(m), Range(17, 40));
  EXPECT_EQ(PageSizes(m), (std::vector<int>{4, 4, 4, 4, 4, 4}));
  EXPECT_FALSE(On(m->herosUnselectedHighlight));
  EXPECT_TRUE(On(m->animalUnselectedHighlight));
  reach();
  f.Click(m->charactersButton->gameObject());
  EXPECT_EQ(Ids(m), Range(41, 72)) << "the smileys and the hats too";
  reach();
  EXPECT_EQ(reached.size(), MaskManager::instance->masks.size());
}

// Counts the icons that went, and that none goes twice.
struct GoneCounter : Component {
  // Shared by all the icons, so it must be put back to 0 before the first build of a test.
  static inline int gone = 0;
  // Belongs to one icon, and so catches a second OnDestroy on the same object, which the shared
  // total alone could not pin down.
  bool went = false;
  void OnDestroy() override {
    EXPECT_FALSE(went);
    went = true;
    ++gone;
  }
};

// The screen is reached through looks() because its icon template has to be wrapped before it
// opens; then the icons of the first build carry a counter as well.
TEST(MaskScreenTest, ARebuildDestroysTheOldPagesWithTheirIconsEachOnce) {
  LookScreensFixture f;
  MaskGUIScript* m = f.looks().maskScreen;
  // A copy of the first template, which the new one calls. Calling m->maskSelectorIcon from inside
  // the replacement would call itself without end.
  const Template icon = m->maskSelectorIcon;
  m->maskSelectorIcon = [icon](Scene& scene) {
    GameObject* o = icon(scene);
    o->AddComponent<GoneCounter>();
    return o;
  };
  GoneCounter::gone = 0;
  f.OpenMasks();
  for (int round = 0; round < 3; ++round) {
    m->CharactersMaskSelectionCategoryClicked();
    m->AnimalsMaskSelectionCategoryClicked();
    // Lets the destructions asked for in this round take place before the next one starts.
    f.player().Frames(1);
  }
  // In each round the characters replace 17 animals and the animals then replace 32 characters, so
  // 49 icons go. Three rounds make 147, and the 17 animals built last remain.
  EXPECT_EQ(GoneCounter::gone, 3 * (17 + 32)) << "every icon but the last build's went, with its page";
  EXPECT_EQ(m->maskSelectorIconHolder->transform()->childCount(), 5);
  EXPECT_EQ(PageSizes(m), (std::vector<int>{4, 4, 4, 4, 1}));
  for (MaskSelector* s : m->allMaskSelector) EXPECT_FALSE(s->gameObject()->destroyRequested());
}

// The pager is a tab of its own: while a category shows, the pager is away, and the every-mask
// tab puts the pager in the category row's place, so no mask shows twice; it walks on from
// where it was.
TEST(MaskScreenTest, TheEveryMaskTabShowsThePagerInPlaceOfTheCategoryRow) {
  LookScreensFixture f;
  f.OpenMasks();
  MaskGUIScript* m = MaskGUIScript::_instance;
  auto state = [&] {
    std::string out = On(m->categoryView) ? "row" : "";
    out += On(m->pagerView) ? "pager" : "";
    for (const GameObject* overlay : {m->everyMaskUnselectedHighlight, m->herosUnselectedHighlight,
                                      m->animalUnselectedHighlight, m->characterUnselectedHighlight}) {
      out += overlay->activeSelf() ? "." : "*";
    }
    return out;
  };
  EXPECT_EQ(state(), "row..*.") << "animals first";
  f.Click("EveryMaskButton");
  EXPECT_EQ(state(), "pager*...");
  f.Click("PagerRight");
  EXPECT_EQ(m->currIndex, 4);
  EXPECT_EQ(m->showmasks[0]->sprite, "mask_4");
  f.Click("HerosButton");
  EXPECT_EQ(state(), "row.*..");
  EXPECT_EQ(f.s().scene().Find("PagerSlot0"), nullptr) << "the pager is away";
  f.Click("EveryMaskButton");
  EXPECT_EQ(m->currIndex, 4) << "the pager keeps its place while the screen lives";
  EXPECT_EQ(m->showmasks[0]->sprite, "mask_4");
}

// The screen object stays inactive and the paging methods are called directly, so only they change
// the slots. Ten items give starts of 0, 4 and 8, the last with two slots filled.
TEST(MaskScreenTest, ThePagerWalksTheCatalogueFourAtATime) {
  Scene scene;
  MaskGUIScript* m = nullptr;
  std::vector<Image*> slots;
  scene.Build([&] {
    auto* catalogue = scene.CreateGameObject("masks")->AddComponent<MaskManager>();
    for (int i = 0; i < 10; ++i) catalogue->masks.push_back("mask_" + std::to_string(i));
    GameObject* screen = scene.CreateGameObject("screen");
    screen->SetActive(false);
    m = screen->AddComponent<MaskGUIScript>();
    for (int s = 0; s < 4; ++s) m->showmasks.push_back(scene.CreateGameObject("slot")->AddComponent<Image>());
  });
  // Each step: the first slot's number, then what the four slots show ("" for a clear slot).
  auto shown = [&] {
    std::string out = std::to_string(m->currIndex) + ":";
    // Cuts off the five letters of "mask_". Ten items keep each number to one digit, so every slot
    // takes exactly one place in the text.
    for (Image* slot : m->showmasks) out += slot->color.a > 0.0f ? slot->sprite.substr(5) : "_";
    return out;
  };
  // The repeated rows are the ends: a right click at 8 and a left click at 0 must change nothing.
  // The steps build on one another, so their order matters.
  const struct {
    void (MaskGUIScript::*page)();
    const char* expected;
  } steps[] = {{&MaskGUIScript::onRightClick, "4:4567"}, {&MaskGUIScript::onRightClick, "8:89__"},
               {&MaskGUIScript::onRightClick, "8:89__"}, {&MaskGUIScript::onLeftClick, "4:4567"},
               {&MaskGUIScript::onLeftClick, "0:0123"},  {&MaskGUIScript::onLeftClick, "0:0123"}};
  for (const auto& step : steps) {
    (m->*step.page)();
    EXPECT_EQ(shown(), step.expected);
  }
}

TEST(MaskScreenTest, ChoosingAMaskStoresAndSavesItAndShowsItOnThePreview) {
  LookScreensFixture f;
  f.OpenMasks();
  MaskGUIScript* m = MaskGUIScript::_instance;
  LooknFeelDisplay* p = f.preview();
  f.Click(m->allMaskSelector[2]->gameObject());
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerMask", -1), 2);
  EXPECT_FALSE(f.s().prefs().dirty()) << "saved at once";
  EXPECT_EQ(GameManager::instance->playerMaskNo, 2);
  EXPECT_EQ(p->maskRenderer->sprite, "mask_2");
  EXPECT_FALSE(On(p->eyes));
  EXPECT_EQ(PlayerPrefs::GetInt("PREFS_MASK_CHANGED", 0), 0) << "chosen here, so not a change from the store";

  // A pager slot chooses the item it shows; the pager is the every-mask tab's.
  f.Click("EveryMaskButton");
  f.Click("PagerRight");
  f.Click("PagerSlot2");
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerMask", -1), 6);

  f.Click("NoMaskButton");
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerMask", 0), -1);
  EXPECT_FALSE(f.s().prefs().dirty());
  EXPECT_EQ(GameManager::instance->playerMaskNo, -1);
  EXPECT_EQ(p->maskRenderer->sprite, m->nomaskImage);
  EXPECT_EQ(p->maskRenderer->color, p->color1);
  EXPECT_TRUE(On(p->eyes));
}

// Both screens are open at once here, so Escape must be answered by the upper one alone, and going
// home must close the one beneath it too.
TEST(MaskScreenTest, BackGoesHomeAndTheColoursTabOpensTheColourScreenOverIt) {
  LookScreensFixture f;
  f.OpenMasks();
  f.Click("ToColoursButton");
  EXPECT_TRUE(On(f.looks().skinsCanvas));
  EXPECT_TRUE(On(f.looks().maskCanvas)) << "under the colour screen";
  f.CloseTheAd();
  // Escape takes the colour screen's way back, not the covered mask screen's.
  f.player().PressKey(KeyCode::Escape);
  EXPECT_TRUE(On(f.s().objects().menuUI));
  EXPECT_FALSE(On(f.looks().maskCanvas));
  EXPECT_FALSE(On(f.looks().skinsCanvas));
  f.OpenMasks();
  f.Click("MaskBack");
  EXPECT_TRUE(On(f.s().objects().menuUI));
  EXPECT_FALSE(On(f.looks().maskCanvas));
}

// Two presses reach the first icon and nine more the tenth, which has number 9. Pages count from 0
// and hold four, so 9 / 4 puts it on page 2.
TEST(MaskScreenTest, TheKeysWalkTheIconsPageByPageAndEnterChooses) {
  LookScreensFixture f;
  f.OpenMasks();
  MaskGUIScript* m = MaskGUIScript::_instance;
  auto* snap = m->scrollRect->GetComponent<HorizontalScrollSnap>();
  // From the animals tab, past the characters tab, onto the icons: the tenth is on page three.
  for (int i = 0; i < 2 + 9; ++i) f.player().PressKey(KeyCode::RightArrow);
  // Gives the scroll a second to settle on the page before it is asked which one it is on.
  f.player().Frames(60);
  EXPECT_EQ(snap->CurrentPage(), 2);
  f.player().PressKey(KeyCode::Return);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerMask", -1), 9);
}

TEST(MaskScreenTest, TheGamepadChoosesAMaskAndGoesBack) {
  LookScreensFixture f;
  f.OpenMasks();
  // The button goes down in one frame and up in the next, so each call is a separate press.
  auto press = [&](GamepadButton button) {
    f.player().Frame([&] { Input::GamepadButtonDown(button); });
    f.player().Frame([&] { Input::GamepadButtonUp(button); });
  };
  // Input is shared by all the tests, so the pad is disconnected again at the end.
  Input::SetGamepadConnected(true);
  // From the animals tab: past the characters tab to the second icon, chosen with South.
  for (int i = 0; i < 3; ++i) press(GamepadButton::DpadRight);
  press(GamepadButton::South);
  // Two presses reach icon 0 and the third icon 1.
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerMask", -1), 1);
  press(GamepadButton::East);
  EXPECT_TRUE(On(f.s().objects().menuUI));
  EXPECT_FALSE(On(f.looks().maskCanvas));
  Input::SetGamepadConnected(false);
}

}  // namespace
}  // namespace wl
