#pragma once
// The look preview, and the keeper of the player's look. It reads the stored look once, when
// it first starts; from then on its three ring colours are the live look: it copies them into
// the player's colour template (the one the player's snake is drawn with), writes the stored
// look text, and shows every change the colour and mask screens make on a little snake of
// interface images: a head (plain and tinted, or wearing a mask picture), its eyes, a smiley
// element, a hat, and six body segments ring 1, 2, 3, 1, 2, 3. While it is shown, the head and
// the segments bob one after another, head first. Ring 1 (`color1`) and the player's colour
// template (`selectedColorTemplate`) are the `PlayerLook` the snakes read.
#include <array>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"
#include "platform/math/color.h"
#include "snake/player_look.h"

namespace wl {

class GameObject;
class Image;

class LooknFeelDisplay : public Behaviour, public PlayerLook {
 public:
  static constinit thread_local LooknFeelDisplay* _instance;

  GameObject* smiley = nullptr;  // its Image is tinted with ring 1's colour
  Image* smiley_image = nullptr;
  Image* maskRenderer = nullptr;  // the head
  Image* hatRenderer = nullptr;
  std::string defaultSkin;  // the plain head's picture, worn under a hat
  Image* firstColorRenderer = nullptr;
  Image* secondColorRenderer = nullptr;
  Image* thirdColorRenderer = nullptr;
  Image* fourthColorRenderer = nullptr;
  Image* fifthColorRenderer = nullptr;
  Image* sixthColorRenderer = nullptr;
  Color defaultSkinColor = Color::white();
  Color color2 = Color::white();
  Color color3 = Color::white();
  GameObject* eyes = nullptr;

  void SetSnakeColorInDisplay(Color firstColor, Color secondColor, Color thirdColor);
  // The alpha of the head and the segments (1 - the transparency fraction).
  void SetTransparency(float transparencyValue);
  // Shows the picture of the stored mask number: a mask or a smiley on the head, or a hat.
  void SetSnakeMaskOnDisplay(const std::string& maskImage);
  void ChangeMaskColorAsFirstColor();
  void ShowHat(const std::string& hatImage);
  // Reads a stored colour text into ring 1 (which also sets rings 2 and 3), 2 or 3.
  void ExtractColor(const std::string& colorCode, int colorNumber);
  void DeactivateAllAnimationComponent();
  Routine StartAnimation();

  // The six segments, head to tail.
  std::array<Image*, 6> Segments() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The stored mask number, read back into the catalogue's range (-1 for none).
  static int StoredMaskNumber();
};

}  // namespace wl
