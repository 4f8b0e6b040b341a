#pragma once
// The building blocks every screen is laid out with, so they share one look: dark glassy
// panels with rounded corners, white bold type with a soft shadow over the arena, and
// buttons coloured by what they do (green goes on, slate goes back, gold is the bonus).
// Positions and sizes are canvas units of the 1920 x 1080 reference layout.
#include <string>

#include "platform/core/scene.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/ui/text_anchor.h"

namespace wl {

class Button;
class GameObject;
class Image;
class InputField;
class Slider;
class Text;

namespace ui {

// The palette.
inline constexpr Color kInk = Color::FromBytes(18, 20, 28);         // the camera's night blue
inline constexpr Color kGlass = Color::FromBytes(14, 17, 27, 200);  // panels over the arena
inline constexpr Color kCard = Color::FromBytes(22, 26, 40, 240);   // dialogs
inline constexpr Color kVeil = Color::FromBytes(8, 10, 16, 110);    // dims the arena under a menu
inline constexpr Color kShade = Color::FromBytes(8, 10, 16, 170);   // dims it under a dialog
inline constexpr Color kText = Color::FromBytes(246, 247, 251);
inline constexpr Color kMuted = Color::FromBytes(160, 168, 190);
inline constexpr Color kGo = Color::FromBytes(46, 204, 113);           // play, replay
inline constexpr Color kBack = Color::FromBytes(72, 84, 112);          // home
inline constexpr Color kBonus = Color::FromBytes(255, 184, 48);        // continue, sprint
inline constexpr Color kDanger = Color::FromBytes(255, 77, 109);       // game over
inline constexpr Color kFocus = Color::FromBytes(255, 255, 255, 200);  // keyboard focus ring
inline constexpr Color kField = Color::FromBytes(44, 50, 68);          // text fields, opaque
inline constexpr Color kPlayerRow = Color::FromBytes(120, 240, 160);   // the player on the scoreboard

// Windows narrower than this (width / height) get the screens' tall layout: side columns go
// under the middle. Wider ones show the reference layout whole, shrunk if need be.
inline constexpr float kNarrowAspect = 0.75f;
// The tall layout's frame: a column as wide as a phone's canvas and twice as tall as it is
// wide, fitted whole (so every screen's frames share one scale on a tall window).
inline constexpr Vector2 kTallFrame{1000, 2000};

// The points of a parent's rectangle an element is pinned to, as fractions of its size.
namespace anchor {
inline constexpr Vector2 kCentre{0.5f, 0.5f};
inline constexpr Vector2 kTop{0.5f, 1.0f};
inline constexpr Vector2 kBottom{0.5f, 0.0f};
inline constexpr Vector2 kLeft{0.0f, 0.5f};
inline constexpr Vector2 kRight{1.0f, 0.5f};
inline constexpr Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr Vector2 kTopRight{1.0f, 1.0f};
inline constexpr Vector2 kBottomLeft{0.0f, 0.0f};
}  // namespace anchor

// A laid-out element: anchors (both at `anchor`), pivot, position and size.
GameObject* Node(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                 Vector2 position, Vector2 size);
// An element over its whole parent inside the screen's safe area (platform/ui/safe_area.h):
// what holds a screen's controls, its backdrop left outside to run under a notch.
GameObject* SafeNode(Scene& scene, const std::string& name, GameObject* parent);
// An element stretched over its whole parent: a screen, a backdrop.
GameObject* FullNode(Scene& scene, const std::string& name, GameObject* parent, bool active = true);
// A canvas scaled from the reference resolution, drawn in `sortingOrder`.
GameObject* MakeCanvas(Scene& scene, const std::string& name, int sortingOrder);

Image* AddImage(GameObject* o, const std::string& sprite, Color color, bool catchesPointer = false);
// A rounded "ui_panel" (or "ui_pill", "ui_button") stretched by its nine slices; `corner`
// is the corner radius in canvas units.
Image* AddRounded(GameObject* o, const std::string& sprite, Color color, float corner, bool catchesPointer = false);
// A rounded panel with a soft drop shadow under it (the shadow is a sibling drawn first).
GameObject* Panel(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                  Vector2 position, Vector2 size, Color color, float corner = 28.0f);

Text* Label(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot, Vector2 position,
            Vector2 size, const std::string& text, int fontSize, TextAnchor alignment, Color color = kText,
            bool bold = false);
Image* Icon(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, float size,
            const std::string& sprite, Color color = kText);

// A button with an optional icon before its caption. `focusRing` (optional) gets the outline
// the keyboard navigation shows around it: a sibling made first, so it lies underneath.
struct ButtonParts {
  Button* button = nullptr;
  GameObject* focusRing = nullptr;
};
ButtonParts MakeButton(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                       Vector2 size, const std::string& caption, const std::string& icon, Color fill,
                       int fontSize = 44);
// A round button holding only an icon.
ButtonParts MakeRoundButton(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                            Vector2 position, float size, const std::string& icon, Color fill);

// A one-line text field on a pill, with a placeholder shown while it is empty.
struct FieldParts {
  InputField* field = nullptr;
  GameObject* focusRing = nullptr;
};
FieldParts MakeTextField(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                         Vector2 size, const std::string& placeholder, int characterLimit);

// A horizontal slider on a pill track: a green fill up to the value and a round handle.
Slider* MakeSlider(Scene& scene, const std::string& name, GameObject* parent, Vector2 position, Vector2 size);

// The place (and size) an element takes on a tall window instead (platform/ui/narrow_placement.h),
// in its parent's units; call it once the element is laid out. A button's focus ring goes with
// it, keeping its offset.
void NarrowPlace(GameObject* o, Vector2 position, Vector2 size, float scale = 1.0f);
void NarrowPlace(const ButtonParts& button, Vector2 position);
// A Panel's, with its shadow.
void NarrowPlacePanel(GameObject* panel, Vector2 position, Vector2 size);

// How to use a screen, one line for each kind of device (see menus/input_hint.h): the label
// shows the line of the device in use. An empty touch line hides the label on a touch screen.
struct HintLines {
  std::string keys, touch, gamepad, pointer;
};
// The result screens' line: a game over, a duel's end.
inline const HintLines kResultHint{"\u2190 \u2192 choose  \u00b7  Enter selects  \u00b7  Esc goes home", "",
                                   "\u2190 \u2192 on the pad choose  \u00b7  A selects  \u00b7  B goes home", ""};
Text* HintLabel(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                Vector2 position, Vector2 size, const HintLines& lines, int fontSize);

// The snake of the title screens: a wave of body discs with a head, drawn in the interface.
void SnakeEmblem(Scene& scene, GameObject* parent, Vector2 anchor, Vector2 position, float pieceSize, Color head,
                 Color body);

}  // namespace ui
}  // namespace wl
