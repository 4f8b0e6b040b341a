#pragma once
// The player's look on the menu canvas: the mask screen, the colour screen drawn over it, and
// the look board over both, with the look preview on it. The board stands beside the menu's
// card; the match controller moves it beside the colour screen and back (its Image is the
// board's backdrop). Both look screens leave the left of the screen to the board.
//
// The menu's looks controls open the colour screen (which comes with the mask screen under
// it) or the mask screen alone; each look screen has a tab to the other and a way back home.
#include "platform/core/scene.h"
#include "scene/tuning.h"

namespace wl {

class Button;
class ColorPallette;
class ColorSelectionManager;
class GameObject;
class LooknFeelDisplay;
class MaskGUIScript;

struct LookScreens {
  GameObject* maskCanvas = nullptr;
  GameObject* skinsCanvas = nullptr;  // the colour screen
  GameObject* lnf = nullptr;          // the look board
  LooknFeelDisplay* preview = nullptr;
  MaskGUIScript* maskScreen = nullptr;
  ColorSelectionManager* colourScreen = nullptr;
  ColorPallette* palette = nullptr;
  Button* coloursButton = nullptr;  // the menu's looks controls
  Button* masksButton = nullptr;
};

// Builds the look screens and the board into `out`, on `menuCanvas` after the menu `menuUI`
// (so they lie over it): call once the menu is made.
void BuildLookScreens(Scene& scene, const Tuning& tuning, GameObject* menuCanvas, GameObject* menuUI, LookScreens& out);

// The menu's looks controls: "Colours" and "Masks" under the look board's place.
struct LookControls {
  Button* colours = nullptr;
  GameObject* coloursFocus = nullptr;
  Button* masks = nullptr;
  GameObject* masksFocus = nullptr;
};
LookControls BuildLookControls(Scene& scene, const Tuning& tuning, GameObject* menu);

}  // namespace wl
