#pragma once
// The colour screen: three ring buttons showing the colours of rings 1, 2 and 3, a palette
// that gives the selected ring a colour, toggles that switch rings 2 and 3 on and off (ring 3
// only while ring 2 is on; a ring that is off wears ring 1's colour), and a slider for how
// see-through the body is, shown as a percentage. Every change is stored, and saved, at once
// and shown on the look preview, whose colour template the player's snake is drawn with.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/math/color.h"

namespace wl {

class GameObject;
class Image;
class RingColorSelector;
class Slider;
class Text;

class ColorSelectionManager : public Behaviour {
 public:
  static constinit thread_local ColorSelectionManager* _instance;

  GameObject* mainMenuCanvas = nullptr;
  Slider* transparencySlider = nullptr;  // the transparency fraction, 0 = opaque
  Text* transparencyValueHolder = nullptr;
  bool canUseColorOfFirstRing = true;
  bool canUseColorOfSecondRing = false;
  bool canUseColorOfThirdRing = false;
  Image* firstAssignedColor = nullptr;  // the ring buttons, each with a RingColorSelector
  Image* secondAssignedColor = nullptr;
  Image* thirdAssignedColor = nullptr;
  RingColorSelector* firstRing = nullptr;
  RingColorSelector* secondRing = nullptr;
  RingColorSelector* thirdRing = nullptr;
  Image* selectedColorRing = nullptr;  // the ring button being edited, or none
  GameObject* ring1 = nullptr;         // marks of the selected ring
  GameObject* ring2 = nullptr;
  GameObject* ring3 = nullptr;
  // What each mark shows, inside it: drawn only while its ring is the one selected, so a mark
  // left on after the selection was cleared (its ring switched off) shows nothing.
  GameObject* markFaces[3] = {nullptr, nullptr, nullptr};
  std::string toggleOffButtonSprite;
  std::string toggleOnButtonSprite;
  Image* secondRingToggleButton = nullptr;
  Image* thirdRingToggleButton = nullptr;
  Text* messageToUser = nullptr;

  static constexpr const char* kSelectRingMessage = "Select Color Ring from Right Box";
  static constexpr const char* kPickColorMessage = "Tap/Drag to select color";

  void SetColorToRing(Color colour);
  void SetSelectedColorRing(int colorRingNumber);
  void SetColorRingAvailability();
  void SetSelectorColor(Color c1, Color c2, Color c3);
  void ResetHighlighter(int highlightedRingNumber);
  void SliderValueChangeCheck();
  void SecondColorRingToggleButtonClicked();
  void ThirdColorRingToggleButtonClicked();
  void onBackClick();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The slider's value as a fraction 0..1, whatever range the slider has.
  float Fraction() const;
  void StoreTransparency();
};

}  // namespace wl
