/*
 * Builds the interface's canvases, panels, labels, buttons, fields and sliders in code. Node and
 * the stretched FullNode create the objects, AddImage and AddRounded give them a picture, and the
 * larger makers combine these. Later siblings are drawn over earlier ones, so a shadow or focus
 * ring is created before the control it belongs to. Both are siblings of that control, not
 * children, so whatever moves the control must move them too; the NarrowPlace functions for
 * buttons and panels do this. A panel's shadow is found again only by its name.
 */
#include "scene/ui_kit.h"

#include <algorithm>
#include <cmath>

#include "menus/input_hint.h"
#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/narrow_placement.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace wl::ui {
namespace {

// Border widths of the rounded sprites in their own pixels (see the interface art).
constexpr float kPanelBorder = 32.0f;
constexpr float kPillBorder = 31.0f;
// Width of the keyboard focus outline around a control.
constexpr float kRingWidth = 6.0f;

// Any sprite but the pill is measured with the panel's border, the button and shadow sprites
// included.
float BorderOf(const std::string& sprite) { return sprite == "ui_pill" ? kPillBorder : kPanelBorder; }

// Makes the hidden outline that lies behind a control and sticks out by kRingWidth on each side.
// It takes the control's own anchor, pivot, position and size; with pivot (0, 0) and size 200 x
// 100 the ring's centre lands (100, 50) from the position given. Call it before creating the
// control, or the ring would cover it.
GameObject* FocusRing(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                      Vector2 position, Vector2 size, const std::string& sprite, float corner) {
  // Centred on the control whatever its pivot: the outline grows the same on every side.
  const Vector2 centreShift{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
  GameObject* ring = Node(scene, name + "Focus", parent, anchor, {0.5f, 0.5f}, position + centreShift,
                          size + Vector2{2 * kRingWidth, 2 * kRingWidth});
  // The corner grows by the ring's width as well, so the outline keeps an even thickness round the
  // bends.
  AddRounded(ring, sprite, kFocus, corner + kRingWidth);
  ring->SetActive(false);
  return ring;
}

// Slightly darker and lighter versions of a fill, for the button's pressed and hover states.
void TintStates(Button* button) {
  button->normalColor = Color::white();
  button->highlightedColor = Color(1.08f, 1.08f, 1.08f, 1.0f);
  button->pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
  button->disabledColor = Color(0.55f, 0.55f, 0.55f, 0.6f);
}

}  // namespace

// The base of the fixed-size elements here. A null parent is allowed and leaves the object at the
// top of the scene.
GameObject* Node(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                 Vector2 position, Vector2 size) {
  GameObject* o = scene.CreateGameObject(name, parent != nullptr ? parent->transform() : nullptr);
  o->AddComponent<RectTransform>()->Set(anchor, pivot, position, size);
  return o;
}

// Fills its parent instead of taking a position and size. Unlike Node it needs a parent, as the
// pointer is used unchecked.
GameObject* FullNode(Scene& scene, const std::string& name, GameObject* parent, bool active) {
  GameObject* o = scene.CreateGameObject(name, parent->transform());
  o->AddComponent<RectTransform>()->Stretch();
  o->SetActive(active);
  return o;
}

GameObject* SafeNode(Scene& scene, const std::string& name, GameObject* parent) {
  GameObject* o = FullNode(scene, name, parent, true);
  o->AddComponent<SafeArea>();
  return o;
}

// The scaler's reference makes positions and sizes below this canvas units of a 1920 x 1080
// layout, not screen pixels.
GameObject* MakeCanvas(Scene& scene, const std::string& name, int sortingOrder) {
  GameObject* o = scene.CreateGameObject(name);
  o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  o->AddComponent<CanvasScaler>()->referenceResolution = {1920, 1080};
  return o;
}

Image* AddImage(GameObject* o, const std::string& sprite, Color color, bool catchesPointer) {
  auto* image = o->AddComponent<Image>();
  image->sprite = sprite;
  image->color = color;
  image->raycastTarget = catchesPointer;
  return image;
}

Image* AddRounded(GameObject* o, const std::string& sprite, Color color, float corner, bool catchesPointer) {
  Image* image = AddImage(o, sprite, color, catchesPointer);
  image->type = ImageType::Sliced;
  // The ratio of the wanted corner to the border in the sprite's art: a corner of 28 on a border
  // of 32 gives 0.875. A sprite with another border needs its own case in BorderOf.
  image->pixelsPerUnitMultiplier = corner / BorderOf(sprite);
  return image;
}

// Returns the panel alone; the shadow stays reachable as the sibling named name + "Shadow", which
// NarrowPlacePanel relies on. Keep that suffix the same in both places, and panel names unique
// under one parent.
GameObject* Panel(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                  Vector2 position, Vector2 size, Color color, float corner) {
  const float spread = 26.0f;
  // Centred a little below the panel, whatever the panel's pivot.
  const Vector2 centre = position + Vector2{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
  // The shadow reaches 26 units past the panel on each side and sits 8 lower, so it shows 34 below
  // and 18 above.
  GameObject* shadow = Node(scene, name + "Shadow", parent, anchor, {0.5f, 0.5f}, centre + Vector2{0, -8},
                            size + Vector2{2 * spread, 2 * spread});
  AddRounded(shadow, "ui_shadow", Color(1, 1, 1, 0.9f), corner + spread);
  GameObject* panel = Node(scene, name, parent, anchor, pivot, position, size);
  AddRounded(panel, "ui_panel", color, corner);
  return panel;
}

Text* Label(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot, Vector2 position,
            Vector2 size, const std::string& text, int fontSize, TextAnchor alignment, Color color, bool bold) {
  auto* label = Node(scene, name, parent, anchor, pivot, position, size)->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->color = color;
  label->bold = bold;
  // The text shadow is on for each label made here; a caller that wants flat text turns it off
  // afterwards, as the text field's placeholder does.
  label->shadow = true;
  return label;
}

void NarrowPlace(GameObject* o, Vector2 position, Vector2 size, float scale) {
  auto* place = o->AddComponent<NarrowPlacement>();
  place->narrowScale = scale;
  place->Set(position, size);
}

// The position is meant for the button's face. The ring is shifted by the same distance rather
// than put at the same position, because a round button's pivot may differ from its ring's: a face
// going from (0, -100) to (0, -300) moves both by (0, -200). Sizes stay as they are.
void NarrowPlace(const ButtonParts& button, Vector2 position) {
  const RectTransform* face = button.button->GetComponent<RectTransform>();
  const Vector2 move = position - face->anchoredPosition;
  for (GameObject* o : {button.button->gameObject(), button.focusRing}) {
    if (o == nullptr) continue;
    const RectTransform* rect = o->GetComponent<RectTransform>();
    NarrowPlace(o, rect->anchoredPosition + move, rect->sizeDelta);
  }
}

// Applies the panel's change of position and size to its shadow as differences, which keeps the
// shadow's offset and spread: a panel going from 600 x 400 to 500 x 700 takes its shadow from 652
// x 452 to 552 x 752. The panel must have a parent, since the shadow is looked for among its
// siblings.
void NarrowPlacePanel(GameObject* panel, Vector2 position, Vector2 size) {
  const RectTransform* rect = panel->GetComponent<RectTransform>();
  const Vector2 move = position - rect->anchoredPosition, grow = size - rect->sizeDelta;
  for (Transform* sibling : panel->transform()->parent()->children()) {
    GameObject* shadow = sibling->gameObject();
    if (shadow->name != panel->name + "Shadow") continue;
    const RectTransform* under = shadow->GetComponent<RectTransform>();
    NarrowPlace(shadow, under->anchoredPosition + move, under->sizeDelta + grow);
  }
  NarrowPlace(panel, position, size);
}

Text* HintLabel(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                Vector2 position, Vector2 size, const HintLines& lines, int fontSize) {
  // The label starts out with the keyboard line; the InputHint beside it holds the label and the
  // lines for the other kinds of input.
  Text* text = Label(scene, name, parent, anchor, pivot, position, size, lines.keys, fontSize,
                     TextAnchor::MiddleCenter, kMuted);
  auto* hint = text->gameObject()->AddComponent<InputHint>();
  hint->label = text;
  hint->keys = lines.keys;
  hint->touch = lines.touch;
  hint->gamepad = lines.gamepad;
  hint->pointer = lines.pointer;
  return text;
}

Image* Icon(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, float size,
            const std::string& sprite, Color color) {
  Image* image = AddImage(Node(scene, name, parent, anchor, {0.5f, 0.5f}, position, {size, size}), sprite, color);
  // The box is square, so art of another shape is fitted inside it rather than stretched.
  image->preserveAspect = true;
  return image;
}

ButtonParts MakeButton(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                       Vector2 size, const std::string& caption, const std::string& icon, Color fill, int fontSize) {
  ButtonParts parts;
  // Capped at half the height, where the ends are fully round: a button 40 high gets a corner of
  // 20, one 100 high gets 28.
  const float corner = std::min(28.0f, size.y * 0.5f);
  parts.focusRing = FocusRing(scene, name, parent, anchor, {0.5f, 0.5f}, position, size, "ui_button", corner);
  GameObject* o = Node(scene, name, parent, anchor, {0.5f, 0.5f}, position, size);
  AddRounded(o, "ui_button", fill, corner, true);
  parts.button = o->AddComponent<Button>();
  TintStates(parts.button);
  // Icon and caption sit together in the middle: the icon takes the left of the group.
  const float iconSize = size.y * 0.46f;
  const float gap = icon.empty() ? 0.0f : iconSize * 0.5f;
  // An estimate from the caption's length, not a measurement; it only decides how far left the
  // icon goes. With height 100, font size 40 and "PLAY", the icon is 46, the gap 23 and the text
  // about 105.6, a group of 174.6, so the icon's centre is at -64.3.
  const float approxTextWidth = static_cast<float>(caption.size()) * fontSize * 0.66f;
  const float groupWidth = (icon.empty() ? 0.0f : iconSize + gap) + approxTextWidth;
  if (!icon.empty()) {
    Icon(scene, name + "Icon", o, {0.5f, 0.5f}, {-groupWidth * 0.5f + iconSize * 0.5f, 0}, iconSize, icon);
  }
  // Half of what the icon and gap take up, so the caption's centre moves right by 34.5 in the same
  // example. Without an icon it stays in the middle.
  const float textShift = icon.empty() ? 0.0f : (iconSize + gap) * 0.5f;
  Label(scene, name + "Label", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {textShift, 0}, {size.x, size.y}, caption, fontSize,
        TextAnchor::MiddleCenter, kText, true);
  return parts;
}

// Takes a pivot, unlike MakeButton, so it can be placed by a corner; the ring is therefore centred
// separately. With pivot (1, 0) and size 100 the centre lies (-50, 50) from the position.
ButtonParts MakeRoundButton(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                            Vector2 position, float size, const std::string& icon, Color fill) {
  ButtonParts parts;
  const Vector2 centreShift{(0.5f - pivot.x) * size, (0.5f - pivot.y) * size};
  GameObject* ring = Node(scene, name + "Focus", parent, anchor, {0.5f, 0.5f}, position + centreShift,
                          {size + 2 * kRingWidth, size + 2 * kRingWidth});
  // A circle scaled evenly stays round, so the ring and the face use plain images without sliced
  // corners.
  AddImage(ring, "ui_circle", kFocus);
  ring->SetActive(false);
  parts.focusRing = ring;
  GameObject* o = Node(scene, name, parent, anchor, pivot, position, {size, size});
  AddImage(o, "ui_circle", fill, true);
  parts.button = o->AddComponent<Button>();
  TintStates(parts.button);
  Icon(scene, name + "Icon", o, {0.5f, 0.5f}, {0, 0}, size * 0.5f, icon);
  return parts;
}

FieldParts MakeTextField(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                         Vector2 size, const std::string& placeholder, int characterLimit) {
  FieldParts parts;
  const float corner = size.y * 0.5f;
  parts.focusRing = FocusRing(scene, name, parent, anchor, {0.5f, 0.5f}, position, size, "ui_pill", corner);
  GameObject* o = Node(scene, name, parent, anchor, {0.5f, 0.5f}, position, size);
  // Opaque, so the focus ring under it shows only round its edge: seen through a see-through
  // field the white ring turned the field light grey behind the white text.
  AddRounded(o, "ui_pill", kField, corner, true);
  InputField* field = parts.field = o->AddComponent<InputField>();
  field->characterLimit = characterLimit;
  // Each round end is half the height wide, so one full height comes off the width: 400 x 80
  // leaves 320 x 80. The entry and the placeholder share this box.
  const Vector2 inner = size - Vector2{size.y, 0};  // clear of the round ends
  field->textComponent = Label(scene, name + "Text", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, inner, "",
                               static_cast<int>(size.y * 0.46f), TextAnchor::MiddleCenter, kText, true);
  field->textComponent->wrap = false;
  Text* hint = Label(scene, name + "Placeholder", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, inner, placeholder,
                     static_cast<int>(size.y * 0.42f), TextAnchor::MiddleCenter, kMuted);
  hint->shadow = false;
  field->placeholder = hint->gameObject();
  return parts;
}

Slider* MakeSlider(Scene& scene, const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
  const Vector2 centre{0.5f, 0.5f};
  GameObject* track = Node(scene, name, parent, centre, centre, position, size);
  // The track catches the pointer over its whole length, not just at the handle.
  AddRounded(track, "ui_pill", Color(1, 1, 1, 0.16f), size.y * 0.5f, true);
  auto* slider = track->AddComponent<Slider>();
  GameObject* fillArea = FullNode(scene, "FillArea", track, true);
  GameObject* fill = FullNode(scene, "Fill", fillArea, true);
  AddRounded(fill, "ui_pill", kGo, size.y * 0.5f);
  GameObject* handleArea = FullNode(scene, "HandleArea", track, true);
  // Anchored to the left middle of its area and half as tall again as the track: on a track 20
  // high the handle is 30 and stands out 5 above and below.
  GameObject* handle = Node(scene, "Handle", handleArea, {0, 0.5f}, centre, {0, 0}, {size.y * 1.5f, size.y * 1.5f});
  AddImage(handle, "joystick_knob", Color::white());
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->handleRect = handle->GetComponent<RectTransform>();
  return slider;
}

// The position is the centre of the head, not of the whole emblem: the body trails to the left,
// its last piece centred 5.58 piece sizes away.
void SnakeEmblem(Scene& scene, GameObject* parent, Vector2 anchor, Vector2 position, float pieceSize, Color head,
                 Color body) {
  // Tail first, so each piece lies over the one behind it and the head over all.
  constexpr int kPieces = 9;
  // Less than a full piece, so neighbours overlap and the body has no gaps.
  const float step = pieceSize * 0.62f;
  for (int i = kPieces; i >= 1; --i) {
    const float x = position.x - i * step;
    // The wave is zero at i = 0, where the head sits, so the body runs into it smoothly; it swings
    // up to 0.45 of a piece either way.
    const float y = position.y + std::sin(i * 0.75f) * pieceSize * 0.45f;
    // Tapers towards the tail: the piece behind the head is drawn at 0.965 of the size, the ninth
    // at 0.685.
    const float shrink = 1.0f - 0.035f * static_cast<float>(i);
    const Color c = i % 2 == 0 ? Color::Lerp(body, Color::white(), 0.18f) : body;
    AddImage(Node(scene, "EmblemBody" + std::to_string(i), parent, anchor, {0.5f, 0.5f}, {x, y},
                  {pieceSize * shrink, pieceSize * shrink}),
             "snake_body", c);
  }
  Image* headImage = AddImage(Node(scene, "EmblemHead", parent, anchor, {0.5f, 0.5f}, position,
                                   {pieceSize * 1.08f, pieceSize * 1.08f}),
                              "snake_head", head);
  // The head sprite looks along +y of its picture; turned, it looks ahead along the wave.
  headImage->gameObject()->transform()->SetLocalRotation(Quaternion::Euler(0, 0, -90));
}

}  // namespace wl::ui
