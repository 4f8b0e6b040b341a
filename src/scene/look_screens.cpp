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
constexpr Color kStudio = Color::FromBytes(14, 16, 24, 246);  // the look screens' backdrop, over the arena
constexpr Color kTab = Color::FromBytes(124, 92, 255);        // category and screen tabs
constexpr Color kTile = Color::FromBytes(42, 48, 70);         // a mask icon's face
constexpr Color kPanel = Color::FromBytes(30, 34, 50);        // boxes on the look screens
constexpr const char* kPlainHead = "snake_head_plain";

void GoHome() {
  if (GameManager::instance != nullptr) GameManager::instance->GoToHome();
}

// A focus outline for a control that is not made by the ui kit: a rounded plate under it.
GameObject* FocusPlate(Scene& scene, const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                       const std::string& sprite = "ui_button", float corner = 28.0f) {
  GameObject* ring = Node(scene, name + "Focus", parent, kCentre, kCentre, position, size + Vector2{14, 14});
  if (sprite == "ui_circle") {
    ui::AddImage(ring, sprite, ui::kFocus);
  } else {
    ui::AddRounded(ring, sprite, ui::kFocus, corner + 7.0f);
  }
  ring->SetActive(false);
  return ring;
}

// A root element for a template: made outside any canvas and placed under one by its user.
GameObject* TemplateRoot(Scene& scene, const std::string& name, Vector2 size) {
  GameObject* o = scene.CreateGameObject(name);
  o->AddComponent<RectTransform>()->Set(kCentre, kCentre, {0, 0}, size);
  return o;
}

ui::ButtonParts BackButton(Scene& scene, GameObject* screen, const std::string& name) {
  ui::ButtonParts back =
      ui::MakeRoundButton(scene, name, screen, kTopLeft, kTopLeft, {40, -40}, 104, "icon_back", ui::kBack);
  back.button->gameObject()->AddComponent<BackKey>();
  return back;
}

// The reference layout, whole: on a window narrower (or flatter) than 16:9 it shrinks to fit
// instead of running off the sides.
GameObject* Frame(Scene& scene, const std::string& name, GameObject* parent) {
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
  fit->narrowShift = {-t.lookBoardDefaultPos.x, -790.0f};
  return frame;
}

struct StudioParts {
  GameObject* screen = nullptr;  // switched on and off; carries the screen's components
  GameObject* frame = nullptr;   // holds the controls
};

StudioParts Studio(Scene& scene, const std::string& name, GameObject* canvas, const std::string& title,
                   Color backdrop = kStudio) {
  StudioParts parts;
  parts.screen = ui::FullNode(scene, name, canvas, false);
  ui::AddImage(parts.screen, "", backdrop, true);  // takes every press the screen's controls do not
  parts.frame = Frame(scene, name + "Frame", parts.screen);
  // On a tall window the board goes underneath: the screen takes the middle, a little up.
  auto* fit = parts.frame->GetComponent<FitInside>();
  fit->narrowAspect = ui::kNarrowAspect;
  fit->narrowShift = {-kScreenX, 120.0f};
  Label(scene, name + "Title", parts.frame, kCentre, kCentre, {kScreenX, 440}, {1100, 100}, title, 72,
        TextAnchor::MiddleCenter, ui::kText, true);
  return parts;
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
  for (int i = 5; i >= 0; --i) {
    const float size = 116.0f - 6.0f * static_cast<float>(i);
    const float x = 86.0f - 60.0f * static_cast<float>(i);
    const float y = (i % 2 == 0 ? -8.0f : 8.0f);
    *segments[i] = PreviewImage(scene, "Segment" + std::to_string(i + 1), snake, {x, y}, size, "snake_body").image;
  }
  const float headSize = 144.0f;
  PreviewPart head = PreviewImage(scene, "Head", snake, {178, 0}, headSize, kPlainHead);
  preview->maskRenderer = head.image;
  GameObject* face = head.image->gameObject();
  // The eyes look ahead, to the right, along the snake.
  preview->eyes = Node(scene, "Eyes", face, kCentre, kCentre, {0, 0}, {headSize, headSize});
  ui::AddImage(preview->eyes, "snake_head_eyes", Color::white());
  preview->eyes->transform()->SetLocalRotation(Quaternion::Euler(0, 0, -90));
  preview->smiley = Node(scene, "Smiley", face, kCentre, kCentre, {0, 0}, {headSize, headSize});
  preview->smiley_image = ui::AddImage(preview->smiley, "", Color::white());
  preview->smiley->SetActive(false);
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
  return [](Scene& scene) -> GameObject* {
    GameObject* page = TemplateRoot(scene, "MaskPage", {1080, 280});
    page->AddComponent<HorizontalLayoutGroup>()->spacing = 34.0f;
    return page;
  };
}

// One icon: its focus outline, then the button with the item's picture and its MaskSelector.
Template MaskIconTemplate() {
  return [](Scene& scene) -> GameObject* {
    const Vector2 size{236, 236};
    GameObject* icon = TemplateRoot(scene, "MaskIcon", size);
    FocusPlate(scene, "MaskIcon", icon, {0, 0}, size);
    GameObject* face = Node(scene, "MaskIconButton", icon, kCentre, kCentre, {0, 0}, size);
    ui::AddRounded(face, "ui_button", kTile, 30, true);
    auto* button = face->AddComponent<Button>();
    button->highlightedColor = Color(1.25f, 1.25f, 1.35f, 1.0f);
    auto* selector = face->AddComponent<MaskSelector>();
    selector->maskImageHolder =
        ui::AddImage(Node(scene, "MaskPicture", face, kCentre, kCentre, {0, 0}, {196, 196}), "", Color::white());
    selector->maskImageHolder->preserveAspect = true;
    button->onClick.AddListener([selector] { selector->OnMaskSelection(); });
    return icon;
  };
}

struct Tab {
  Button* button = nullptr;
  GameObject* focus = nullptr;
  GameObject* unselected = nullptr;
  Text* label = nullptr;
};

Tab CategoryTab(Scene& scene, const std::string& name, GameObject* screen, float x, const std::string& caption) {
  Tab tab;
  ui::ButtonParts parts = ui::MakeButton(scene, name, screen, kCentre, {x, 320}, {330, 96}, caption, "", kTab, 40);
  tab.button = parts.button;
  tab.focus = parts.focusRing;
  tab.label = parts.button->gameObject()->GetComponentInChildren<Text>(true);
  // Drawn over the button while its category is not the one shown.
  tab.unselected = ui::FullNode(scene, name + "Unselected", parts.button->gameObject(), true);
  ui::AddRounded(tab.unselected, "ui_button", Color::FromBytes(20, 22, 34, 170), 28);
  return tab;
}

struct MaskScreenKeys {
  std::vector<Item> before, after;
};

void BuildMaskPager(Scene& scene, const Tuning& t, GameObject* screen, MaskGUIScript* masks, MaskScreenKeys& keys) {
  Label(scene, "AllMasksCaption", screen, kCentre, kCentre, {kScreenX, -215}, {900, 40}, "EVERY MASK, FOUR AT A TIME",
        24, TextAnchor::MiddleCenter, ui::kMuted, true);
  ui::ButtonParts left = ui::MakeRoundButton(scene, "PagerLeft", screen, kCentre, kCentre, {kScreenX - 470, -320}, 96,
                                             "icon_left", ui::kBack);
  left.button->onClick.AddListener([masks] { masks->onLeftClick(); });
  keys.after.push_back({left.button->gameObject(), left.focusRing});
  for (int s = 0; s < MaskGUIScript::kIconsPerPage; ++s) {
    const Vector2 at{kScreenX - 255 + 170.0f * static_cast<float>(s), -320};
    GameObject* focus = FocusPlate(scene, "PagerSlot" + std::to_string(s), screen, at, {150, 150});
    GameObject* slot = Node(scene, "PagerSlot" + std::to_string(s), screen, kCentre, kCentre, at, {150, 150});
    ui::AddRounded(slot, "ui_button", kTile, 24, true);
    auto* button = slot->AddComponent<Button>();
    button->highlightedColor = Color(1.25f, 1.25f, 1.35f, 1.0f);
    Image* picture =
        ui::AddImage(Node(scene, "PagerPicture" + std::to_string(s), slot, kCentre, kCentre, {0, 0}, {124, 124}),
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
  ui::ButtonParts right = ui::MakeRoundButton(scene, "PagerRight", screen, kCentre, kCentre, {kScreenX + 470, -320}, 96,
                                              "icon_right", ui::kBack);
  right.button->onClick.AddListener([masks] { masks->onRightClick(); });
  keys.after.push_back({right.button->gameObject(), right.focusRing});
}

GameObject* BuildMaskScreen(Scene& scene, const Tuning& t, GameObject* canvas, GameObject* menuUI,
                            MaskGUIScript*& out) {
  const StudioParts studio = Studio(scene, "MaskCanvas", canvas, "Masks");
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
  ui::ButtonParts back = BackButton(scene, studio.screen, "MaskBack");  // in the window's corner
  back.button->onClick.AddListener([masks] {
    masks->onBackClick();
    GoHome();
  });
  keys.before.push_back({back.button->gameObject(), back.focusRing});

  Tab heroes = CategoryTab(scene, "HerosButton", screen, kScreenX - 360, "Heroes");
  Tab animals = CategoryTab(scene, "AnimalsButton", screen, kScreenX, "Animals");
  Tab characters = CategoryTab(scene, "CharactersButton", screen, kScreenX + 360, "Characters");
  masks->herosButton = heroes.button;
  masks->herosUnselectedHighlight = heroes.unselected;
  masks->herosText = heroes.label;
  masks->animalsButton = animals.button;
  masks->animalUnselectedHighlight = animals.unselected;
  masks->animalText = animals.label;
  masks->charactersButton = characters.button;
  masks->characterUnselectedHighlight = characters.unselected;
  masks->creatureText = characters.label;
  heroes.button->onClick.AddListener([masks] { masks->HerosMaskSelectionCategoryClicked(); });
  animals.button->onClick.AddListener([masks] { masks->AnimalsMaskSelectionCategoryClicked(); });
  characters.button->onClick.AddListener([masks] { masks->CharactersMaskSelectionCategoryClicked(); });
  for (const Tab* tab : {&heroes, &animals, &characters})
    keys.before.push_back({tab->button->gameObject(), tab->focus});

  // The category's icons, a page of four at a time; drag or flick to the next page.
  GameObject* view = Node(scene, "MaskScroll", screen, kCentre, kCentre, {kScreenX, 70}, {1080, 280});
  ui::AddImage(view, "", Color::clear(), true);  // a drag between icons still scrolls
  view->AddComponent<RectMask>();
  GameObject* holder = Node(scene, "MaskIconHolder", view, {0, 0.5f}, {0, 0.5f}, {0, 0}, {1080, 280});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = holder->GetComponent<RectTransform>();
  auto* snap = view->AddComponent<HorizontalScrollSnap>();
  masks->scrollRect = scroll;
  masks->maskSelectorIconHolder = holder;

  ui::ButtonParts pageLeft = ui::MakeRoundButton(scene, "PageLeft", screen, kCentre, kCentre, {kScreenX - 600, 70}, 84,
                                                 "icon_left", ui::kBack);
  pageLeft.button->onClick.AddListener([snap] { snap->PreviousScreen(); });
  ui::ButtonParts pageRight = ui::MakeRoundButton(scene, "PageRight", screen, kCentre, kCentre, {kScreenX + 600, 70},
                                                  84, "icon_right", ui::kBack);
  pageRight.button->onClick.AddListener([snap] { snap->NextScreen(); });
  keys.after.push_back({pageLeft.button->gameObject(), pageLeft.focusRing});
  keys.after.push_back({pageRight.button->gameObject(), pageRight.focusRing});

  ui::ButtonParts none = ui::MakeButton(scene, "NoMaskButton", screen, kCentre, {kScreenX - 230, -120}, {400, 96},
                                        "No mask", "icon_nomask", ui::kBack, 38);
  none.button->onClick.AddListener([masks] { masks->OnSelectNoMask(); });
  ui::ButtonParts colours = ui::MakeButton(scene, "ToColoursButton", screen, kCentre, {kScreenX + 230, -120}, {400, 96},
                                           "Colours", "icon_palette", kTab, 38);
  colours.button->onClick.AddListener([] {
    if (GameManager::instance != nullptr) GameManager::instance->OnSkinsClick();
  });
  keys.after.push_back({none.button->gameObject(), none.focusRing});
  keys.after.push_back({colours.button->gameObject(), colours.focusRing});
  BuildMaskPager(scene, t, screen, masks, keys);

  Label(scene, "MaskKeys", screen, kBottom, kBottom, {kScreenX, 36}, {1200, 40},
        "Arrows or Tab move  \u00b7  Enter chooses  \u00b7  Esc goes back", 26, TextAnchor::MiddleCenter, ui::kMuted);

  auto* nav = studio.screen->AddComponent<KeyboardNavigation>();
  nav->firstSelected = 2;  // the animals tab, shown first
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
  Image* toggle = nullptr;
  GameObject* toggleFocus = nullptr;
};

RingParts RingButton(Scene& scene, GameObject* box, int number, float y, bool withToggle) {
  RingParts ring;
  const std::string n = std::to_string(number);
  const Vector2 at{-40, y};
  GameObject* glow = Node(scene, "RingHighlight" + n, box, kCentre, kCentre, at, {220, 220});
  ui::AddImage(glow, "snake_glow", ui::kBonus.WithAlpha(0.9f));
  ring.focus = FocusPlate(scene, "Ring" + n, box, at, {136, 136}, "ui_circle");
  GameObject* button = Node(scene, "Ring" + n, box, kCentre, kCentre, at, {136, 136});
  ring.button = ui::AddImage(button, "snake_body", Color::white(), true);
  // The badge of the ring the palette paints.
  ring.mark = Node(scene, "RingMark" + n, box, kCentre, kCentre, at + Vector2{48, -48}, {58, 58});
  ui::AddImage(ring.mark, "ui_circle", ui::kBonus);
  ui::AddImage(Node(scene, "RingMarkIcon" + n, ring.mark, kCentre, kCentre, {0, 0}, {34, 34}), "icon_check", ui::kInk);
  ring.mark->SetActive(false);
  auto* press = button->AddComponent<Button>();
  ring.selector = button->AddComponent<RingColorSelector>();
  ring.selector->ringNumber = number;
  ring.selector->highLighter = glow;
  RingColorSelector* selector = ring.selector;
  press->onClick.AddListener([selector] { selector->OnPointerClick(); });
  Label(scene, "RingNumber" + n, box, kCentre, kCentre, {-150, y}, {60, 60}, n, 40, TextAnchor::MiddleCenter,
        ui::kMuted, true);
  if (withToggle) {
    const Vector2 toggleAt{105, y};
    ring.toggleFocus = FocusPlate(scene, "RingToggle" + n, box, toggleAt, {112, 56}, "ui_pill", 28);
    GameObject* toggle = Node(scene, "RingToggle" + n, box, kCentre, kCentre, toggleAt, {112, 56});
    ring.toggle = ui::AddImage(toggle, "toggle_off", Color::white(), true);
    toggle->AddComponent<Button>();
  }
  return ring;
}

GameObject* BuildColourScreen(Scene& scene, const Tuning& t, GameObject* canvas, GameObject* menuUI,
                              ColorSelectionManager*& out, ColorPallette*& paletteOut) {
  // Opaque: it hides the mask screen it is opened over.
  const StudioParts studio = Studio(scene, "SkinsCanvas", canvas, "Colours", kStudio.WithAlpha(1.0f));
  GameObject* const screen = studio.frame;
  auto* colours = out = studio.screen->AddComponent<ColorSelectionManager>();
  colours->mainMenuCanvas = menuUI;
  colours->toggleOnButtonSprite = "toggle_on";
  colours->toggleOffButtonSprite = "toggle_off";
  std::vector<Item> items;

  ui::ButtonParts back = BackButton(scene, studio.screen, "ColoursBack");  // in the window's corner
  back.button->onClick.AddListener([colours] {
    colours->onBackClick();
    GoHome();
  });
  items.push_back({back.button->gameObject(), back.focusRing});

  // The rings, in the box on the right.
  GameObject* box = ui::Panel(scene, "RingBox", screen, kCentre, kCentre, {735, 95}, {360, 560}, kPanel, 32);
  RingParts rings[3] = {RingButton(scene, box, 1, 175, false), RingButton(scene, box, 2, 0, true),
                        RingButton(scene, box, 3, -175, true)};
  colours->firstAssignedColor = rings[0].button;
  colours->secondAssignedColor = rings[1].button;
  colours->thirdAssignedColor = rings[2].button;
  colours->firstRing = rings[0].selector;
  colours->secondRing = rings[1].selector;
  colours->thirdRing = rings[2].selector;
  colours->ring1 = rings[0].mark;
  colours->ring2 = rings[1].mark;
  colours->ring3 = rings[2].mark;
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

  // The palette, and the hint over it.
  colours->messageToUser = Label(scene, "MessageToUser", screen, kCentre, kCentre, {130, 350}, {900, 56},
                                 ColorSelectionManager::kSelectRingMessage, 36, TextAnchor::MiddleCenter, ui::kText);
  const Vector2 paletteAt{130, 110}, paletteSize{800, 400};
  GameObject* paletteFocus = FocusPlate(scene, "Palette", screen, paletteAt, paletteSize, "ui_panel", 12);
  GameObject* paletteObject =
      Node(scene, "ColorPallette", screen, kCentre, {0, 0}, paletteAt - paletteSize * 0.5f, paletteSize);
  ui::AddImage(paletteObject, "color_palette", Color::white(), true);
  auto* palette = paletteOut = paletteObject->AddComponent<ColorPallette>();
  palette->colorPlate = art::ColorPalettePicture();
  palette->cursorMark = Node(scene, "PaletteCursor", paletteObject, kCentre, kCentre, {0, 0}, {44, 44});
  ui::AddImage(palette->cursorMark, "ui_ring", Color(0, 0, 0, 0.55f));
  ui::AddImage(Node(scene, "PaletteCursorInner", palette->cursorMark, kCentre, kCentre, {0, 0}, {34, 34}), "ui_ring",
               Color::white());
  items.push_back({paletteObject, paletteFocus});

  // How see-through the body is.
  Label(scene, "TransparencyCaption", screen, kCentre, kCentre, {-80, -150}, {460, 44}, "SEE-THROUGH BODY", 26,
        TextAnchor::MiddleLeft, ui::kMuted, true);
  GameObject* sliderFocus = FocusPlate(scene, "TransparencySlider", screen, {70, -210}, {580, 48}, "ui_pill", 24);
  colours->transparencySlider = ui::MakeSlider(scene, "TransparencySlider", screen, {70, -210}, {580, 40});
  colours->transparencyValueHolder = Label(scene, "TransparencyValue", screen, kCentre, kCentre, {460, -210}, {160, 60},
                                           "0%", 40, TextAnchor::MiddleLeft, ui::kText, true);
  items.push_back({colours->transparencySlider->gameObject(), sliderFocus});

  ui::ButtonParts toMasks =
      ui::MakeButton(scene, "ToMasksButton", screen, kCentre, {130, -340}, {400, 96}, "Masks", "icon_mask", kTab, 38);
  toMasks.button->onClick.AddListener([] {
    if (GameManager::instance != nullptr) GameManager::instance->onMaskClick();
  });
  items.push_back({toMasks.button->gameObject(), toMasks.focusRing});

  Label(scene, "ColourKeys", screen, kBottom, kBottom, {kScreenX, 36}, {1400, 40},
        "Tab moves  \u00b7  arrows and Enter pick on the palette  \u00b7  \u2190 \u2192 set the slider  \u00b7  "
        "Esc goes back",
        26, TextAnchor::MiddleCenter, ui::kMuted);
  auto* nav = studio.screen->AddComponent<KeyboardNavigation>();
  nav->items = items;
  nav->firstSelected = 1;
  nav->sliderStep = t.transparencyKeyStep;
  return studio.screen;
}

}  // namespace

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
  out.colours = colours.button;
  out.coloursFocus = colours.focusRing;
  out.masks = masks.button;
  out.masksFocus = masks.focusRing;
  return out;
}

}  // namespace wl
