#include "scene/look_screens.h"

#include <array>
#include <string>
#include <vector>

#include "look/color_pallette.h"
#include "look/color_selection_manager.h"
#include "look/lookn_feel_display.h"
#include "look/mask_gui_script.h"
#include "look/mask_selector.h"
#include "look/ring_color_selector.h"
#include "match/game_manager.h"
#include "menus/back_key.h"
#include "menus/floater.h"
#include "menus/keyboard_navigation.h"
#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/ui/button.h"
#include "platform/ui/fit_inside.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/horizontal_scroll_snap.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scene/art/look_art.h"
#include "scene/ui_kit.h"
#include "snake/mask_manager.h"

namespace wl {
namespace {

using ui::Label;
using ui::Node;
using Item = KeyboardNavigation::Item;

using namespace ui::anchor;

// The look screens use the right of the screen; the board has the left.
constexpr float kScreenX = 300.0f;
// On a tall window the board stands in the middle of the column: under the menu's card, and
// between a look screen's upper controls (tabs and icons, the palette) and its lower ones.
constexpr Vector2 kTallBoardAt{-75, -260};
constexpr Color kStudio = Color::FromBytes(14, 16, 24, 246);  // the look screens' backdrop, over the arena
constexpr Color kTab = Color::FromBytes(124, 92, 255);        // category and screen tabs
constexpr Color kTile = Color::FromBytes(42, 48, 70);         // a mask icon's face
constexpr Color kPanel = Color::FromBytes(30, 34, 50);        // boxes on the look screens
constexpr const char* kPlainHead = "snake_head_plain";

void GoHome() {
  // The manager is looked up at the moment of the press, so the screens can be built before it
  // exists.
  if (GameManager::instance != nullptr) GameManager::instance->GoToHome();
}

// A focus outline for a control that is not made by the ui kit: a rounded plate under it.
GameObject* FocusPlate(Scene& scene, const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                       const std::string& sprite = "ui_button", float corner = 28.0f) {
  // The plate is 14 larger than its control each way, so 7 shows on every side: a 236 icon gets a
  // 250 plate. Create it before the control, or it will cover the control instead of framing it.
  GameObject* ring = Node(scene, name + "Focus", parent, kCentre, kCentre, position, size + Vector2{14, 14});
  if (sprite == "ui_circle") {
    ui::AddImage(ring, sprite, ui::kFocus);
  } else {
    // Adding the same 7 to the corner radius keeps the outline parallel to the control's curve; a
    // corner of 28 becomes 35.
    ui::AddRounded(ring, sprite, ui::kFocus, corner + 7.0f);
  }
  // Starts hidden; it reaches the keyboard navigation paired with the control that it frames.
  ring->SetActive(false);
  return ring;
}

// A root element for a template: made outside any canvas and placed under one by its user.
GameObject* TemplateRoot(Scene& scene, const std::string& name, Vector2 size) {
  GameObject* o = scene.CreateGameObject(name);
  o->AddComponent<RectTransform>()->Set(kCentre, kCentre, {0, 0}, size);
  return o;
}

// In the window's corner; on a tall window, where the banner spans the top, under it.
ui::ButtonParts BackButton(Scene& scene, GameObject* screen, const std::string& name) {
  ui::ButtonParts back =
      ui::MakeRoundButton(scene, name, screen, kTopLeft, kTopLeft, {40, -40}, 104, "icon_back", ui::kBack);
  ui::NarrowPlace(back, {40, -74});
  back.button->gameObject()->AddComponent<BackKey>();
  return back;
}

// The reference layout, whole: on a window narrower (or flatter) than 16:9 it shrinks to fit
// instead of running off the sides.
GameObject* Frame(Scene& scene, const std::string& name, GameObject* parent) {
  // Positions under a frame are measured from its middle in these 1920 by 1080 units, so x runs
  // from -960 to 960 and y from -540 to 540.
  GameObject* frame = Node(scene, name, parent, kCentre, kCentre, {0, 0}, {1920, 1080});
  frame->AddComponent<FitInside>();
  return frame;
}

// The look board's column, and the menu's looks controls under it: on a tall window they go
// under the menu's card instead of beside it.
GameObject* BoardFrame(Scene& scene, const Tuning& t, const std::string& name, GameObject* parent) {
  GameObject* frame = Frame(scene, name, parent);
  auto* fit = frame->GetComponent<FitInside>();
  fit->narrowAspect = ui::kNarrowAspect;
  fit->narrowSize = ui::kTallFrame;
  fit->narrowShift = kTallBoardAt - Vector2{t.lookBoardDefaultPos.x, t.lookBoardDefaultPos.y};
  return frame;
}

struct StudioParts {
  GameObject* screen = nullptr;  // switched on and off; carries the screen's components
  GameObject* safe = nullptr;    // the screen inside its safe area: holds the frame and the way back
  GameObject* frame = nullptr;   // holds the controls
};

// A look screen: its backdrop and its frame, the title centred over the screen's controls
// (at `titleX`). On a tall window the frame is the tall column, each control placed in it.
StudioParts Studio(Scene& scene, const std::string& name, GameObject* canvas, const std::string& title, float titleX,
                   Color backdrop = kStudio) {
  StudioParts parts;
  parts.screen = ui::FullNode(scene, name, canvas, false);
  ui::AddImage(parts.screen, "", backdrop, true);  // takes every press the screen's controls do not
  parts.safe = ui::SafeNode(scene, name + "SafeArea", parts.screen);
  parts.frame = Frame(scene, name + "Frame", parts.safe);
  auto* fit = parts.frame->GetComponent<FitInside>();
  fit->narrowAspect = ui::kNarrowAspect;
  fit->narrowSize = ui::kTallFrame;
  // Under the banner at the top of the screen.
  Text* heading = Label(scene, name + "Title", parts.frame, kCentre, kCentre, {titleX, 410}, {1100, 90}, title, 72,
                        TextAnchor::MiddleCenter, ui::kText, true);
  ui::NarrowPlace(heading->gameObject(), {0, 850}, {600, 90});
  return parts;
}

// The line under a look screen that says how to use it, whatever the device; `tallAt` is its
// middle in the tall column.
void LookHint(Scene& scene, const std::string& name, GameObject* frame, float x, float width, Vector2 tallAt,
              const ui::HintLines& lines) {
  Text* hint = ui::HintLabel(scene, name, frame, kBottom, kBottom, {x, 36}, {width, 40}, lines, 26);
  // The column is as wide as a phone: the line wraps there, in a larger type. Its foot is on
  // the frame's, half a reference height below the middle.
  constexpr float kScale = 1.15f, kHeight = 80.0f;
  ui::NarrowPlace(hint->gameObject(), {tallAt.x, tallAt.y + 540.0f - kHeight * kScale * 0.5f}, {760, kHeight}, kScale);
}

// ---- the look board and its preview ----

struct PreviewPart {
  GameObject* holder = nullptr;  // placed; the image bobs inside it
  Image* image = nullptr;
};

// A part of the preview snake. Its image stands a little above the holder's middle, so the
// floating effect, which bobs it down to just below the middle and back, keeps it centred.
PreviewPart PreviewImage(Scene& scene, const std::string& name, GameObject* parent, Vector2 at, float size,
                         const std::string& sprite) {
  PreviewPart part;
  part.holder = Node(scene, name + "Holder", parent, kCentre, kCentre, at, {size, size});
  part.image =
      ui::AddImage(Node(scene, name, part.holder, kCentre, kCentre, {0, 12}, {size, size}), sprite, Color::white());
  // Off until the preview switches it on, in turn with the other parts.
  part.image->gameObject()->AddComponent<Floater>()->SetEnabled(false);
  return part;
}

// Returns the board itself, not the frame around it, and hands its display component back through
// `out`. The board starts switched off while its frame stays on, so switching the returned object
// is enough to show it.
GameObject* BuildLookBoard(Scene& scene, const Tuning& t, GameObject* canvas, LooknFeelDisplay*& out) {
  GameObject* board = Node(scene, "LooknFeelBoard", BoardFrame(scene, t, "LookBoardFrame", canvas), kCentre, kCentre,
                           {t.lookBoardDefaultPos.x, t.lookBoardDefaultPos.y}, {540, 430});
  ui::AddRounded(board, "ui_panel", Color::FromBytes(22, 26, 40, 225),
                 36);  // the backdrop the match controller switches
  board->SetActive(false);
  Label(scene, "LookCaption", board, kCentre, kCentre, {0, 160}, {480, 44}, "YOUR SNAKE", 28, TextAnchor::MiddleCenter,
        ui::kMuted, true);
  GameObject* snake = Node(scene, "PreviewSnake", board, kCentre, kCentre, {0, -10}, {520, 220});

  auto* preview = out = board->AddComponent<LooknFeelDisplay>();
  preview->defaultSkin = kPlainHead;
  preview->defaultSkinColor = t.defaultSkinColor;
  preview->color1 = preview->color2 = preview->color3 = t.defaultSkinColor;

  // Tail first, so every segment lies over the one behind it and the head over all.
  Image** segments[6] = {&preview->firstColorRenderer,  &preview->secondColorRenderer, &preview->thirdColorRenderer,
                         &preview->fourthColorRenderer, &preview->fifthColorRenderer,  &preview->sixthColorRenderer};
  // Index 0 is the segment next to the head: 116 wide at x 86. Index 5 is the tail: 86 wide at x
  // -214. The step of 60 is smaller than any segment, so neighbours overlap, and the alternating 8
  // up and 8 down gives the body its wave.
  for (int i = 5; i >= 0; --i) {
    const float size = 116.0f - 6.0f * static_cast<float>(i);
    const float x = 86.0f - 60.0f * static_cast<float>(i);
    const float y = (i % 2 == 0 ? -8.0f : 8.0f);
    *segments[i] = PreviewImage(scene, "Segment" + std::to_string(i + 1), snake, {x, y}, size, "snake_body").image;
  }
  const float headSize = 144.0f;
  PreviewPart head = PreviewImage(scene, "Head", snake, {178, 0}, headSize, kPlainHead);
  preview->maskRenderer = head.image;
  // Eyes, smiley and hat are children of the head's image rather than of its holder, so they move
  // with it when it bobs.
  GameObject* face = head.image->gameObject();
  // The eyes look ahead, to the right, along the snake.
  preview->eyes = Node(scene, "Eyes", face, kCentre, kCentre, {0, 0}, {headSize, headSize});
  ui::AddImage(preview->eyes, "snake_head_eyes", Color::white());
  preview->eyes->transform()->SetLocalRotation(Quaternion::Euler(0, 0, -90));
  preview->smiley = Node(scene, "Smiley", face, kCentre, kCentre, {0, 0}, {headSize, headSize});
  preview->smiley_image = ui::AddImage(preview->smiley, "", Color::white());
  preview->smiley->SetActive(false);
  // Centred on the head's upper edge, 72 above its middle, so half of the hat's box stands clear
  // of the head.
  GameObject* hat = Node(scene, "Hat", face, kCentre, kCentre, {0, headSize * 0.5f}, {headSize, headSize});
  // The winner's hat, shown after a duel won, until the player picks a hat of their own.
  preview->hatRenderer = ui::AddImage(hat, "mask_" + std::to_string(t.maskCount - 1), Color::white());
  preview->hatRenderer->preserveAspect = true;
  hat->SetActive(false);
  return board;
}

// ---- the mask screen ----

// One page of icons: the scroll snap sizes it to the view, the row keeps its icons centred.
Template MaskPageTemplate() {
  // A template is a function and not a finished object: every call makes a new page. It captures
  // nothing, so it can run long after this function has returned.
  return [](Scene& scene) -> GameObject* {
    GameObject* page = TemplateRoot(scene, "MaskPage", {1080, 280});
    // Four icons of 236 and three gaps of 34 take 1046 of the page's 1080. Change the icon size,
    // the gap or the page width together, or the row no longer fits.
    page->AddComponent<HorizontalLayoutGroup>()->spacing = 34.0f;
    return page;
  };
}

// One icon: its focus outline, then the button with the item's picture and its MaskSelector.
Template MaskIconTemplate() {
  return [](Scene& scene) -> GameObject* {
    const Vector2 size{236, 236};
    GameObject* icon = TemplateRoot(scene, "MaskIcon", size);
    // The plate has to stay the icon's first child: it then lies behind the button, and the mask
    // screen's navigation fetches it with GetChild(0).
    FocusPlate(scene, "MaskIcon", icon, {0, 0}, size);
    GameObject* face = Node(scene, "MaskIconButton", icon, kCentre, kCentre, {0, 0}, size);
    // The last argument makes the face take presses. The picture above it is added without it, so
    // a press on the picture still reaches the button.
    ui::AddRounded(face, "ui_button", kTile, 30, true);
    auto* button = face->AddComponent<Button>();
    button->highlightedColor = Color(1.25f, 1.25f, 1.35f, 1.0f);
    auto* selector = face->AddComponent<MaskSelector>();
    selector->maskImageHolder =
        ui::AddImage(Node(scene, "MaskPicture", face, kCentre, kCentre, {0, 0}, {196, 196}), "", Color::white());
    selector->maskImageHolder->preserveAspect = true;
    // The raw pointer is sound because the selector sits on the same object as the button that
    // calls it.
    button->onClick.AddListener([selector] { selector->OnMaskSelection(); });
    return icon;
  };
}

// What a category tab hands on: the button, the cover and the label go to the MaskGUIScript, the
// focus plate to the navigation list.
struct Tab {
  Button* button = nullptr;
  GameObject* focus = nullptr;
  GameObject* unselected = nullptr;
  Text* label = nullptr;
};

// The tabs: the three categories and the pager's, in a row over the icons.
constexpr int kTabs = 4;
constexpr Vector2 kTabSize{255, 96};
constexpr float kTabStep = 275.0f, kTallTabY = 740.0f, kTallTabsScale = 0.88f;
// The row of icons (a category's pages, or the pager) and its arrows.
constexpr float kIconsY = 10.0f, kTallIconsY = 560.0f, kTallIconsScale = 0.7f, kTallArrowX = 432.0f;

Tab CategoryTab(Scene& scene, const std::string& name, GameObject* row, int index, const std::string& caption) {
  Tab tab;
  const float offset = static_cast<float>(index) - 0.5f * static_cast<float>(kTabs - 1);
  ui::ButtonParts parts =
      ui::MakeButton(scene, name, row, kCentre, {offset * kTabStep, 0}, kTabSize, caption, "", kTab, 34);
  tab.button = parts.button;
  tab.focus = parts.focusRing;
  tab.label = parts.button->gameObject()->GetComponentInChildren<Text>(true);
  // Drawn over the button while its category is not the one shown.
  tab.unselected = ui::FullNode(scene, name + "Unselected", parts.button->gameObject(), true);
  ui::AddRounded(tab.unselected, "ui_button", Color::FromBytes(20, 22, 34, 170), 28);
  return tab;
}

// The fixed controls on either side of the mask icons in the focus order. They are kept apart
// because the icons between them are read afresh from the script, while these do not change.
struct MaskScreenKeys {
  std::vector<Item> before, after;
};

// A round arrow beside the row of icons; on a tall window at the row's ends in the column.
ui::ButtonParts RowArrow(Scene& scene, const std::string& name, GameObject* view, float x, float size, bool right) {
  ui::ButtonParts arrow = ui::MakeRoundButton(scene, name, view, kCentre, kCentre, {kScreenX + x, kIconsY}, size,
                                              right ? "icon_right" : "icon_left", ui::kBack);
  ui::NarrowPlace(arrow, {right ? kTallArrowX : -kTallArrowX, kTallIconsY});
  return arrow;
}

// The pager: every mask of the catalogue, four at a time, in the row's place while its tab is
// picked.
void BuildMaskPager(Scene& scene, const Tuning& t, GameObject* view, MaskGUIScript* masks, MaskScreenKeys& keys) {
  ui::ButtonParts left = RowArrow(scene, "PagerLeft", view, -600, 96, false);
  left.button->onClick.AddListener([masks] { masks->onLeftClick(); });
  keys.after.push_back({left.button->gameObject(), left.focusRing});
  GameObject* slots = Node(scene, "PagerSlots", view, kCentre, kCentre, {kScreenX, kIconsY}, {1080, 280});
  ui::NarrowPlace(slots, {0, kTallIconsY}, {1080, 280}, kTallIconsScale);
  for (int s = 0; s < MaskGUIScript::kIconsPerPage; ++s) {
    const Vector2 at{-405.0f + 270.0f * static_cast<float>(s), 0};
    GameObject* focus = FocusPlate(scene, "PagerSlot" + std::to_string(s), slots, at, {236, 236});
    GameObject* slot = Node(scene, "PagerSlot" + std::to_string(s), slots, kCentre, kCentre, at, {236, 236});
    ui::AddRounded(slot, "ui_button", kTile, 30, true);
    auto* button = slot->AddComponent<Button>();
    button->highlightedColor = Color(1.25f, 1.25f, 1.35f, 1.0f);
    Image* picture =
        ui::AddImage(Node(scene, "PagerPicture" + std::to_string(s), slot, kCentre, kCentre, {0, 0}, {196, 196}),
                     "mask_" + std::to_string(s), s < t.maskCount ? Color::white() : Color::clear());
    picture->preserveAspect = true;
    masks->showmasks.push_back(picture);
    button->onClick.AddListener([masks, s] {
      const int n = masks->currIndex + s;
      if (MaskManager::instance != nullptr && n < static_cast<int>(MaskManager::instance->masks.size())) {
        masks->OnSelectClick(n);
      }
    });
    keys.after.push_back({slot, focus});
  }
  ui::ButtonParts right = RowArrow(scene, "PagerRight", view, 600, 96, true);
  right.button->onClick.AddListener([masks] { masks->onRightClick(); });
  keys.after.push_back({right.button->gameObject(), right.focusRing});
}

// A category's icons, a page of four at a time; drag or flick to the next page.
HorizontalScrollSnap* BuildCategoryRow(Scene& scene, GameObject* view, MaskGUIScript* masks, MaskScreenKeys& keys) {
  GameObject* scrollView = Node(scene, "MaskScroll", view, kCentre, kCentre, {kScreenX, kIconsY}, {1080, 280});
  ui::NarrowPlace(scrollView, {0, kTallIconsY}, {1080, 280}, kTallIconsScale);
  ui::AddImage(scrollView, "", Color::clear(), true);  // a drag between icons still scrolls
  scrollView->AddComponent<RectMask>();
  GameObject* holder = Node(scene, "MaskIconHolder", scrollView, {0, 0.5f}, {0, 0.5f}, {0, 0}, {1080, 280});
  auto* scroll = scrollView->AddComponent<ScrollRect>();
  scroll->content = holder->GetComponent<RectTransform>();
  auto* snap = scrollView->AddComponent<HorizontalScrollSnap>();
  masks->scrollRect = scroll;
  masks->maskSelectorIconHolder = holder;
  ui::ButtonParts pageLeft = RowArrow(scene, "PageLeft", view, -600, 84, false);
  pageLeft.button->onClick.AddListener([snap] { snap->PreviousScreen(); });
  ui::ButtonParts pageRight = RowArrow(scene, "PageRight", view, 600, 84, true);
  pageRight.button->onClick.AddListener([snap] { snap->NextScreen(); });
  keys.after.push_back({pageLeft.button->gameObject(), pageLeft.focusRing});
  keys.after.push_back({pageRight.button->gameObject(), pageRight.focusRing});
  return snap;
}

void BuildMaskTabs(Scene& scene, GameObject* screen, MaskGUIScript* masks, MaskScreenKeys& keys) {
  GameObject* row = Node(scene, "MaskTabs", screen, kCentre, kCentre, {kScreenX, 260}, {kTabs * kTabStep, 110});
  ui::NarrowPlace(row, {0, kTallTabY}, {kTabs * kTabStep, 110}, kTallTabsScale);
  // The whole catalogue first, then its three parts.
  Tab every = CategoryTab(scene, "EveryMaskButton", row, 0, "Every mask");
  Tab heroes = CategoryTab(scene, "HerosButton", row, 1, "Heroes");
  Tab animals = CategoryTab(scene, "AnimalsButton", row, 2, "Animals");
  Tab characters = CategoryTab(scene, "CharactersButton", row, 3, "Characters");
  masks->herosButton = heroes.button;
  masks->herosUnselectedHighlight = heroes.unselected;
  masks->herosText = heroes.label;
  masks->animalsButton = animals.button;
  masks->animalUnselectedHighlight = animals.unselected;
  masks->animalText = animals.label;
  masks->charactersButton = characters.button;
  masks->characterUnselectedHighlight = characters.unselected;
  masks->creatureText = characters.label;
  masks->everyMaskUnselectedHighlight = every.unselected;
  heroes.button->onClick.AddListener([masks] { masks->HerosMaskSelectionCategoryClicked(); });
  animals.button->onClick.AddListener([masks] { masks->AnimalsMaskSelectionCategoryClicked(); });
  characters.button->onClick.AddListener([masks] { masks->CharactersMaskSelectionCategoryClicked(); });
  every.button->onClick.AddListener([masks] { masks->EveryMaskClicked(); });
  for (const Tab* tab : {&every, &heroes, &animals, &characters})
    keys.before.push_back({tab->button->gameObject(), tab->focus});
}

GameObject* BuildMaskScreen(Scene& scene, const Tuning& t, GameObject* canvas, GameObject* menuUI,
                            MaskGUIScript*& out) {
  const StudioParts studio = Studio(scene, "MaskCanvas", canvas, "Masks", kScreenX);
  GameObject* const screen = studio.frame;
  auto* masks = out = studio.screen->AddComponent<MaskGUIScript>();
  masks->mainMenuCanvas = menuUI;
  masks->maskCanvas = studio.screen;
  masks->nomaskImage = kPlainHead;
  masks->animalsFirst = t.maskAnimalsFirst;
  masks->animalsLast = t.maskAnimalsLast;
  masks->herosFirst = t.maskHerosFirst;
  masks->herosLast = t.maskHerosLast;
  masks->charactersFirst = t.maskCharactersFirst;
  masks->charactersLast = t.maskCharactersLast;
  masks->maskSelectorIcon = MaskIconTemplate();
  masks->childPrefab = MaskPageTemplate();

  MaskScreenKeys keys;
  ui::ButtonParts back = BackButton(scene, studio.safe, "MaskBack");
  back.button->onClick.AddListener([masks] {
    masks->onBackClick();
    GoHome();
  });
  keys.before.push_back({back.button->gameObject(), back.focusRing});
  BuildMaskTabs(scene, screen, masks, keys);

  // The category's row and the pager's lie in one place; the tabs show one of them.
  masks->categoryView = ui::FullNode(scene, "MaskCategoryView", screen, true);
  masks->pagerView = ui::FullNode(scene, "MaskPagerView", screen, false);
  HorizontalScrollSnap* snap = BuildCategoryRow(scene, masks->categoryView, masks, keys);

  ui::ButtonParts none = ui::MakeButton(scene, "NoMaskButton", screen, kCentre, {kScreenX - 230, -180}, {400, 96},
                                        "No mask", "icon_nomask", ui::kBack, 38);
  ui::NarrowPlace(none, {-215, 370});
  none.button->onClick.AddListener([masks] { masks->OnSelectNoMask(); });
  ui::ButtonParts colours = ui::MakeButton(scene, "ToColoursButton", screen, kCentre, {kScreenX + 230, -180}, {400, 96},
                                           "Colours", "icon_palette", kTab, 38);
  ui::NarrowPlace(colours, {215, 370});
  colours.button->onClick.AddListener([] {
    if (GameManager::instance != nullptr) GameManager::instance->OnSkinsClick();
  });
  keys.after.push_back({none.button->gameObject(), none.focusRing});
  keys.after.push_back({colours.button->gameObject(), colours.focusRing});
  BuildMaskPager(scene, t, masks->pagerView, masks, keys);

  LookHint(scene, "MaskKeys", screen, kScreenX, 1200, {0, -560},
           {"Arrows or Tab move  \u00b7  Enter chooses  \u00b7  Esc goes back",
            "Tap a mask to wear it  \u00b7  swipe the row for more",
            "The pad moves  \u00b7  A chooses  \u00b7  B goes back", ""});

  auto* nav = studio.screen->AddComponent<KeyboardNavigation>();
  nav->firstSelected = 3;  // the animals tab, shown first
  const int iconsFrom = static_cast<int>(keys.before.size());
  nav->itemsSource = [masks, keys] {
    std::vector<Item> items = keys.before;
    for (MaskSelector* selector : masks->allMaskSelector) {
      GameObject* control = selector->gameObject();
      Transform* icon = control->transform()->parent();
      items.push_back({control, icon != nullptr ? icon->GetChild(0)->gameObject() : nullptr});
    }
    items.insert(items.end(), keys.after.begin(), keys.after.end());
    return items;
  };
  // A focused icon on another page brings its page into sight.
  nav->onFocus = [masks, snap, iconsFrom](int index) {
    const int icon = index - iconsFrom;
    if (icon < 0 || icon >= static_cast<int>(masks->allMaskSelector.size())) return;
    const int page = icon / MaskGUIScript::kIconsPerPage;
    if (page != snap->CurrentPage()) snap->GoToScreen(page);
  };
  return studio.screen;
}

// ---- the colour screen ----

struct RingParts {
  Image* button = nullptr;
  GameObject* focus = nullptr;
  RingColorSelector* selector = nullptr;
  GameObject* mark = nullptr;
  GameObject* markFace = nullptr;
  Image* toggle = nullptr;
  GameObject* toggleFocus = nullptr;
};

// One ring's row in the box: its number, its button and (for rings 2 and 3) its switch, in a
// slot of its own; the box stands them one above the other, or on a tall window side by side.
RingParts RingButton(Scene& scene, GameObject* box, int number, float y, float tallX, bool withToggle) {
  RingParts ring;
  const std::string n = std::to_string(number);
  GameObject* row = Node(scene, "RingSlot" + n, box, kCentre, kCentre, {0, y}, {340, 170});
  ui::NarrowPlace(row, {tallX, 0}, {340, 170});
  const Vector2 at{-40, 0};
  GameObject* glow = Node(scene, "RingHighlight" + n, row, kCentre, kCentre, at, {220, 220});
  ui::AddImage(glow, "snake_glow", ui::kBonus.WithAlpha(0.9f));
  ring.focus = FocusPlate(scene, "Ring" + n, row, at, {136, 136}, "ui_circle");
  GameObject* button = Node(scene, "Ring" + n, row, kCentre, kCentre, at, {136, 136});
  ring.button = ui::AddImage(button, "snake_body", Color::white(), true);
  // The badge of the ring the palette paints.
  ring.mark = Node(scene, "RingMark" + n, row, kCentre, kCentre, at + Vector2{48, -48}, {58, 58});
  ring.markFace = ui::FullNode(scene, "RingMarkFace" + n, ring.mark, false);
  ui::AddImage(ring.markFace, "ui_circle", ui::kBonus);
  ui::AddImage(Node(scene, "RingMarkIcon" + n, ring.markFace, kCentre, kCentre, {0, 0}, {34, 34}), "icon_check",
               ui::kInk);
  ring.mark->SetActive(false);
  auto* press = button->AddComponent<Button>();
  ring.selector = button->AddComponent<RingColorSelector>();
  ring.selector->ringNumber = number;
  ring.selector->highLighter = glow;
  RingColorSelector* selector = ring.selector;
  press->onClick.AddListener([selector] { selector->OnPointerClick(); });
  Label(scene, "RingNumber" + n, row, kCentre, kCentre, {-140, 0}, {60, 60}, n, 40, TextAnchor::MiddleCenter,
        ui::kMuted, true);
  if (withToggle) {
    const Vector2 toggleAt{105, 0};
    ring.toggleFocus = FocusPlate(scene, "RingToggle" + n, row, toggleAt, {112, 56}, "ui_pill", 28);
    GameObject* toggle = Node(scene, "RingToggle" + n, row, kCentre, kCentre, toggleAt, {112, 56});
    ring.toggle = ui::AddImage(toggle, "toggle_off", Color::white(), true);
    toggle->AddComponent<Button>();
  }
  return ring;
}

// The box on the right with the three rings; on a tall window a band under the look board.
void BuildRingBox(Scene& scene, GameObject* screen, ColorSelectionManager* colours, std::vector<Item>& items) {
  GameObject* box = ui::Panel(scene, "RingBox", screen, kCentre, kCentre, {735, 95}, {360, 560}, kPanel, 32);
  ui::NarrowPlacePanel(box, {0, -590}, {940, 200});
  RingParts rings[3] = {RingButton(scene, box, 1, 175, -310, false), RingButton(scene, box, 2, 0, -70, true),
                        RingButton(scene, box, 3, -175, 260, true)};
  colours->firstAssignedColor = rings[0].button;
  colours->secondAssignedColor = rings[1].button;
  colours->thirdAssignedColor = rings[2].button;
  colours->firstRing = rings[0].selector;
  colours->secondRing = rings[1].selector;
  colours->thirdRing = rings[2].selector;
  colours->ring1 = rings[0].mark;
  colours->ring2 = rings[1].mark;
  colours->ring3 = rings[2].mark;
  for (int i = 0; i < 3; ++i) colours->markFaces[i] = rings[i].markFace;
  colours->secondRingToggleButton = rings[1].toggle;
  colours->thirdRingToggleButton = rings[2].toggle;
  rings[1].toggle->GetComponent<Button>()->onClick.AddListener(
      [colours] { colours->SecondColorRingToggleButtonClicked(); });
  rings[2].toggle->GetComponent<Button>()->onClick.AddListener(
      [colours] { colours->ThirdColorRingToggleButtonClicked(); });
  items.push_back({rings[0].button->gameObject(), rings[0].focus});
  for (int i = 1; i < 3; ++i) {
    items.push_back({rings[i].button->gameObject(), rings[i].focus});
    items.push_back({rings[i].toggle->gameObject(), rings[i].toggleFocus});
  }
}

// The palette, and the hint over it: the column's middle, over the screen's controls; on a
// tall window above the look board.
void BuildPalette(Scene& scene, GameObject* screen, ColorSelectionManager* colours, ColorPallette*& paletteOut,
                  std::vector<Item>& items) {
  colours->messageToUser = Label(scene, "MessageToUser", screen, kCentre, kCentre, {130, 338}, {900, 56},
                                 ColorSelectionManager::kSelectRingMessage, 36, TextAnchor::MiddleCenter, ui::kText);
  ui::NarrowPlace(colours->messageToUser->gameObject(), {0, 760}, {900, 56});
  const Vector2 paletteAt{130, 110}, tallAt{0, 500}, paletteSize{800, 400};
  GameObject* paletteFocus = FocusPlate(scene, "Palette", screen, paletteAt, paletteSize, "ui_panel", 12);
  ui::NarrowPlace(paletteFocus, tallAt, paletteSize + Vector2{14, 14});
  // Its pivot is its lower-left corner, where the colours' (0, 0) is.
  GameObject* paletteObject =
      Node(scene, "ColorPallette", screen, kCentre, {0, 0}, paletteAt - paletteSize * 0.5f, paletteSize);
  ui::NarrowPlace(paletteObject, tallAt - paletteSize * 0.5f, paletteSize);
  ui::AddImage(paletteObject, "color_palette", Color::white(), true);
  auto* palette = paletteOut = paletteObject->AddComponent<ColorPallette>();
  palette->colorPlate = art::ColorPalettePicture();
  palette->cursorMark = Node(scene, "PaletteCursor", paletteObject, kCentre, kCentre, {0, 0}, {44, 44});
  ui::AddImage(palette->cursorMark, "ui_ring", Color(0, 0, 0, 0.55f));
  ui::AddImage(Node(scene, "PaletteCursorInner", palette->cursorMark, kCentre, kCentre, {0, 0}, {34, 34}), "ui_ring",
               Color::white());
  items.push_back({paletteObject, paletteFocus});
}

// How see-through the body is.
void BuildTransparency(Scene& scene, GameObject* screen, ColorSelectionManager* colours, std::vector<Item>& items) {
  Text* caption = Label(scene, "TransparencyCaption", screen, kCentre, kCentre, {-80, -150}, {460, 44},
                        "SEE-THROUGH BODY", 26, TextAnchor::MiddleLeft, ui::kMuted, true);
  ui::NarrowPlace(caption->gameObject(), {-60, -730}, {460, 44});
  GameObject* sliderFocus = FocusPlate(scene, "TransparencySlider", screen, {70, -210}, {580, 48}, "ui_pill", 24);
  ui::NarrowPlace(sliderFocus, {0, -780}, {594, 62});
  colours->transparencySlider = ui::MakeSlider(scene, "TransparencySlider", screen, {70, -210}, {580, 40});
  ui::NarrowPlace(colours->transparencySlider->gameObject(), {0, -780}, {580, 40});
  colours->transparencyValueHolder = Label(scene, "TransparencyValue", screen, kCentre, kCentre, {460, -210}, {160, 60},
                                           "0%", 40, TextAnchor::MiddleLeft, ui::kText, true);
  ui::NarrowPlace(colours->transparencyValueHolder->gameObject(), {390, -780}, {160, 60});
  items.push_back({colours->transparencySlider->gameObject(), sliderFocus});
}

GameObject* BuildColourScreen(Scene& scene, const Tuning& t, GameObject* canvas, GameObject* menuUI,
                              ColorSelectionManager*& out, ColorPallette*& paletteOut) {
  // Opaque: it hides the mask screen it is opened over. The title is over the palette's column.
  const StudioParts studio = Studio(scene, "SkinsCanvas", canvas, "Colours", 130, kStudio.WithAlpha(1.0f));
  GameObject* const screen = studio.frame;
  auto* colours = out = studio.screen->AddComponent<ColorSelectionManager>();
  colours->mainMenuCanvas = menuUI;
  colours->toggleOnButtonSprite = "toggle_on";
  colours->toggleOffButtonSprite = "toggle_off";
  std::vector<Item> items;

  ui::ButtonParts back = BackButton(scene, studio.safe, "ColoursBack");
  back.button->onClick.AddListener([colours] {
    colours->onBackClick();
    GoHome();
  });
  items.push_back({back.button->gameObject(), back.focusRing});
  BuildRingBox(scene, screen, colours, items);
  BuildPalette(scene, screen, colours, paletteOut, items);
  BuildTransparency(scene, screen, colours, items);

  ui::ButtonParts toMasks =
      ui::MakeButton(scene, "ToMasksButton", screen, kCentre, {130, -340}, {400, 96}, "Masks", "icon_mask", kTab, 38);
  ui::NarrowPlace(toMasks, {0, -880});
  toMasks.button->onClick.AddListener([] {
    if (GameManager::instance != nullptr) GameManager::instance->onMaskClick();
  });
  items.push_back({toMasks.button->gameObject(), toMasks.focusRing});

  LookHint(
      scene, "ColourKeys", screen, kScreenX, 1400, {0, -965},
      {"Tab moves  \u00b7  arrows and Enter pick on the palette  \u00b7  \u2190 \u2192 set the slider  \u00b7  Esc "
       "goes back",
       "Tap a ring, then tap the palette for its colour",
       "The pad moves  \u00b7  A picks on the palette  \u00b7  \u2190 \u2192 set the slider  \u00b7  B goes back", ""});
  auto* nav = studio.screen->AddComponent<KeyboardNavigation>();
  nav->items = items;
  nav->firstSelected = 1;
  nav->sliderStep = t.transparencyKeyStep;
  return studio.screen;
}

}  // namespace

// Each builder returns its root node and writes its main component to another field of `out`, so
// `out` is complete only once all three have run. Both screens receive the same `menuUI`.
void BuildLookScreens(Scene& scene, const Tuning& t, GameObject* menuCanvas, GameObject* menuUI, LookScreens& out) {
  // The colour screen lies over the mask screen when both are on; the board over both.
  out.maskCanvas = BuildMaskScreen(scene, t, menuCanvas, menuUI, out.maskScreen);
  out.skinsCanvas = BuildColourScreen(scene, t, menuCanvas, menuUI, out.colourScreen, out.palette);
  out.lnf = BuildLookBoard(scene, t, menuCanvas, out.preview);
}

LookControls BuildLookControls(Scene& scene, const Tuning& t, GameObject* menuScreen) {
  LookControls out;
  GameObject* menu = BoardFrame(scene, t, "LookControlsFrame", menuScreen);
  const float x = t.lookBoardDefaultPos.x, y = t.lookBoardDefaultPos.y - 285.0f;
  ui::ButtonParts colours = ui::MakeButton(scene, "ColoursButton", menu, kCentre, {x - 135, y}, {255, 92}, "Colours",
                                           "icon_palette", kTab, 34);
  colours.button->onClick.AddListener([] {
    if (GameManager::instance != nullptr) GameManager::instance->OnSkinsClick();
  });
  ui::ButtonParts masks =
      ui::MakeButton(scene, "MasksButton", menu, kCentre, {x + 135, y}, {255, 92}, "Masks", "icon_mask", kTab, 34);
  masks.button->onClick.AddListener([] {
    if (GameManager::instance != nullptr) GameManager::instance->onMaskClick();
  });
  // On a tall window, beside the board.
  ui::NarrowPlace(colours, {-250, -15});
  ui::NarrowPlace(masks, {-250, -125});
  out.colours = colours.button;
  out.coloursFocus = colours.focusRing;
  out.masks = masks.button;
  out.masksFocus = masks.focusRing;
  return out;
}

}  // namespace wl
