#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "ui_test_scene.h"

namespace wl {
namespace {

using testing::UiTestScene;

// Writes down every pointer event it gets.
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public DragHandler {
 public:
  void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
  void OnDrag(PointerEventData& e) override {
    log.push_back("drag");
    lastDrag = e.position;
  }
  std::vector<std::string> log;
  Vector2 lastDrag;
};

using Log = std::vector<std::string>;

TEST(EventSystemTest, TopmostElementTakesThePressAndBlocksWhatIsBeneath) {
  UiTestScene ui;
  GameObject* below = ui.Element("below", {500, 500}, {200, 200});
  GameObject* above = ui.Element("above", {550, 500}, {200, 200});  // later sibling: on top
  auto* rb = ui.Add<Recorder>(below);
  auto* ra = ui.Add<Recorder>(above);
  ui.Click({520, 500});  // inside both
  EXPECT_EQ(ra->log, (Log{"down", "up", "click"}));
  EXPECT_TRUE(rb->log.empty());
  ui.Click({420, 500});  // only the lower one is there
  EXPECT_EQ(rb->log, (Log{"down", "up", "click"}));

  // A plain image that takes raycasts covers the button under it although it handles nothing.
  GameObject* cover = ui.Element("cover", {500, 500}, {400, 400});
  (void)cover;
  rb->log.clear();
  ra->log.clear();
  ui.Click({520, 500});
  EXPECT_TRUE(ra->log.empty());
  EXPECT_TRUE(rb->log.empty());
  // ...unless it is not a raycast target.
  cover->GetComponent<Image>()->raycastTarget = false;
  ui.Click({520, 500});
  EXPECT_EQ(ra->log, (Log{"down", "up", "click"}));
}

TEST(EventSystemTest, HigherSortingCanvasWinsAndHandlersAreFoundOnAncestors) {
  UiTestScene ui;
  GameObject* low = ui.Element("low", {300, 300}, {200, 200});
  auto* rl = ui.Add<Recorder>(low);
  GameObject* overlay = nullptr;
  ui.scene.Build([&] {
    overlay = ui.scene.CreateGameObject("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 5;
    overlay->AddComponent<CanvasScaler>();
  });
  GameObject* panel = ui.Element("panel", {300, 300}, {200, 200}, nullptr);
  panel->transform()->SetParent(overlay->transform(), false);
  auto* rp = ui.Add<Recorder>(panel);
  GameObject* label = ui.Element("label", {0, 0}, {50, 50}, panel);  // a child with no handler
  (void)label;
  ui.Click({300, 300});
  EXPECT_EQ(rp->log, (Log{"down", "up", "click"}));  // reached through the child's parent
  EXPECT_TRUE(rl->log.empty());
}

TEST(EventSystemTest, ClickNeedsDownAndUpOnTheSameElement) {
  UiTestScene ui;
  auto* a = ui.Add<Button>(ui.Element("a", {300, 300}, {200, 200}));
  auto* b = ui.Add<Button>(ui.Element("b", {800, 300}, {200, 200}));
  int clicksA = 0, clicksB = 0;
  a->onClick.AddListener([&] { ++clicksA; });
  b->onClick.AddListener([&] { ++clicksB; });
  ui.Press({300, 300});
  ui.MoveTo({800, 300});
  ui.Release({800, 300});
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(clicksB, 0);
  ui.Press({300, 300});
  ui.MoveTo({320, 310});  // wobbling within the button is still a click
  ui.Release({320, 310});
  EXPECT_EQ(clicksA, 1);
  // Down and up reported in one frame (a quick tap) still clicks.
  ui.Frame([] {
    Input::PointerDown(Input::kMousePointerId, {800, 300});
    Input::PointerUp(Input::kMousePointerId, {800, 300});
  });
  EXPECT_EQ(clicksB, 1);
  // A button that is not interactable catches the pointer but does not click.
  b->SetInteractable(false);
  ui.Click({800, 300});
  EXPECT_EQ(clicksB, 1);
}

TEST(EventSystemTest, DragStaysWithTheControlItBeganOn) {
  UiTestScene ui;
  auto* pad = ui.Add<Recorder>(ui.Element("pad", {300, 300}, {200, 200}));
  auto* other = ui.Add<Recorder>(ui.Element("other", {900, 300}, {200, 200}));
  ui.Press({300, 300});
  ui.MoveTo({600, 300});  // off the pad
  ui.MoveTo({900, 300});  // over the other control
  ui.Release({900, 300});
  EXPECT_EQ(pad->log, (Log{"down", "drag", "drag", "up"}));  // no click: released elsewhere
  EXPECT_EQ(pad->lastDrag, Vector2(900, 300));
  EXPECT_TRUE(other->log.empty());
}

TEST(EventSystemTest, ScrollingFromAButtonCancelsItsPress) {
  UiTestScene ui;
  GameObject* view = ui.Element("view", {960, 540}, {800, 300});
  ui.Add<RectMask>(view);
  auto* scroll = ui.Add<ScrollRect>(view);
  GameObject* content = ui.Element("content", {800, 0}, {2400, 300}, view);
  scroll->content = content->GetComponent<RectTransform>();
  auto* button = ui.Add<Button>(ui.Element("icon", {-1000, 0}, {150, 150}, content));
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  scroll->SetHorizontalNormalizedPosition(0.0f);
  Rect iconRect = button->GetComponent<RectTransform>()->canvasRect();
  Vector2 at = iconRect.center();
  float before = content->GetComponent<RectTransform>()->anchoredPosition.x;

  ui.Press(at);
  ui.MoveTo(at + Vector2{-5, 0});  // below the drag threshold: still a press
  EXPECT_TRUE(button->isPressed());
  ui.MoveTo(at + Vector2{-60, 0});  // now the scroll view takes it
  EXPECT_FALSE(button->isPressed());
  ui.Release(at + Vector2{-60, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_LT(content->GetComponent<RectTransform>()->anchoredPosition.x, before);

  // Content scrolled out of the view's mask cannot be pressed.
  auto* hidden = ui.Add<Button>(ui.Element("hidden", {900, 0}, {150, 150}, content));
  hidden->onClick.AddListener([&] { ++clicks; });
  scroll->StopMovement();
  scroll->SetHorizontalNormalizedPosition(0.0f);
  Vector2 outside = hidden->GetComponent<RectTransform>()->canvasRect().center();
  ASSERT_GT(outside.x, 1360);
  ui.Click(outside);
  EXPECT_EQ(clicks, 0);
}

TEST(EventSystemTest, ControlDestroyedWhilePressedIsForgotten) {
  UiTestScene ui;
  GameObject* o = ui.Element("doomed", {300, 300}, {200, 200});
  auto* button = ui.Add<Button>(o);
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  ui.Press({300, 300});
  ui.scene.Destroy(o);
  ui.MoveTo({310, 300});
  ui.Release({310, 300});
  EXPECT_EQ(clicks, 0);
  // A listener that destroys its own button mid-click is safe too.
  GameObject* o2 = ui.Element("self", {300, 300}, {200, 200});
  auto* b2 = ui.Add<Button>(o2);
  b2->onClick.AddListener([&] {
    ui.scene.Destroy(o2);
    ++clicks;
  });
  ui.Click({300, 300});
  EXPECT_EQ(clicks, 1);
}

TEST(EventSystemTest, InactiveElementsTakeNoPointer) {
  UiTestScene ui;
  GameObject* back = ui.Element("back", {300, 300}, {200, 200});
  auto* rb = ui.Add<Recorder>(back);
  GameObject* screen = ui.Element("screen", {300, 300}, {400, 400});
  ui.Add<Recorder>(screen);
  screen->SetActive(false);  // a switched-off screen neither catches nor blocks
  ui.Click({300, 300});
  EXPECT_EQ(rb->log, (Log{"down", "up", "click"}));
}

}  // namespace
}  // namespace wl
