/*
 * Edits the player's ring colours and transparency and keeps both in PlayerPrefs. The toggle
 * methods write a ring's availability there and call SetColorRingAvailability, which reads it back
 * and sets the flags, the button pictures and the preview; SetColorToRing ends in the same call. A
 * ring has to be selected before it is coloured, as a colour with no ring selected is dropped. The
 * slider holds transparency from 0 to 1, while the preview is given its complement.
 */
#include "look/color_selection_manager.h"

#include <cmath>
#include <string>

#include "look/color_text.h"
#include "look/lookn_feel_display.h"
#include "look/ring_color_selector.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/math/mathf.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace wl {
namespace {

void Show(GameObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

Color ColorOf(const Image* image) { return image != nullptr ? image->color : Color::white(); }

void SetPicture(Image* image, const std::string& sprite) {
  if (image != nullptr) image->sprite = sprite;
}

// A stored fraction outside 0..1 (a damaged save) is read back into range.
float StoredTransparency() {
  const float stored = PlayerPrefs::GetFloat("PlayerTransparency", 0.0f);
  // NaN fails both comparisons and so reaches the repair, where it becomes 0; 1.7 becomes 1 and
  // -0.2 becomes 0. The repaired value is saved, so the warning does not come back on the next
  // read.
  if (stored >= 0.0f && stored <= 1.0f) return stored;
  const float fixed = std::isnan(stored) ? 0.0f : Mathf::Clamp01(stored);
  Log::Warning("Stored PlayerTransparency " + std::to_string(stored) + " is outside 0..1; using " +
               std::to_string(fixed));
  PlayerPrefs::SetFloat("PlayerTransparency", fixed);
  PlayerPrefs::Save();
  return fixed;
}

}  // namespace

constinit thread_local ColorSelectionManager* ColorSelectionManager::_instance = nullptr;

void ColorSelectionManager::Awake() {
  _instance = this;
  PlayerPrefs::Save();
}

void ColorSelectionManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

float ColorSelectionManager::Fraction() const {
  return transparencySlider != nullptr ? Mathf::Clamp01(transparencySlider->value()) : 0.0f;
}

void ColorSelectionManager::OnEnable() {
  if (messageToUser != nullptr) messageToUser->text = kSelectRingMessage;
  for (const char* key : {"SecondColorAvailability", "ThirdColorAvailability"}) {
    if (!PlayerPrefs::HasKey(key)) {
      PlayerPrefs::SetInt(key, 0);
      PlayerPrefs::Save();
    }
  }
  if (transparencySlider != nullptr) {
    transparencySlider->interactable = true;
    if (PlayerPrefs::HasKey("PlayerTransparency")) transparencySlider->SetValue(StoredTransparency());
  }
  // The buttons take the preview's colours before the availability is worked out, because
  // SetColorRingAvailability sends the buttons' colours back to the preview and would otherwise
  // send old ones.
  if (LooknFeelDisplay* preview = LooknFeelDisplay::_instance) {
    SetSelectorColor(preview->color1, preview->color2, preview->color3);
  }
  SetColorRingAvailability();
  ResetHighlighter(0);
}

void ColorSelectionManager::Start() {
  if (transparencySlider != nullptr) {
    // Added in Start rather than OnEnable, so reopening the screen does not add a second listener.
    transparencySlider->onValueChanged.AddListener([this](float) {
      SliderValueChangeCheck();
      StoreTransparency();
    });
  }
  SliderValueChangeCheck();
}

void ColorSelectionManager::Update() {
  if (messageToUser != nullptr)
    messageToUser->text = selectedColorRing == nullptr ? kSelectRingMessage : kPickColorMessage;
  const Image* buttons[3] = {firstAssignedColor, secondAssignedColor, thirdAssignedColor};
  for (int i = 0; i < 3; ++i) {
    // The null test matters: with nothing selected, a button left unset would otherwise compare
    // equal and be marked.
    const bool selected = selectedColorRing != nullptr && selectedColorRing == buttons[i];
    if (markFaces[i] != nullptr && markFaces[i]->activeSelf() != selected) markFaces[i]->SetActive(selected);
  }
}

void ColorSelectionManager::OnDisable() { StoreTransparency(); }

void ColorSelectionManager::StoreTransparency() {
  if (transparencySlider == nullptr) return;
  PlayerPrefs::SetFloat("PlayerTransparency", Fraction());
  PlayerPrefs::Save();
}

void ColorSelectionManager::SliderValueChangeCheck() {
  const float fraction = Fraction();
  // A fraction of 0.3 reads 30% and gives the preview 0.7.
  const int percent = Mathf::RoundToInt(fraction * 100.0f);
  if (transparencyValueHolder != nullptr) transparencyValueHolder->text = std::to_string(percent) + "%";
  if (LooknFeelDisplay::_instance != nullptr) LooknFeelDisplay::_instance->SetTransparency(1.0f - fraction);
}

void ColorSelectionManager::SetSelectedColorRing(int n) {
  Image* buttons[3] = {firstAssignedColor, secondAssignedColor, thirdAssignedColor};
  GameObject* marks[3] = {ring1, ring2, ring3};
  if (n < 1 || n > 3) return;
  selectedColorRing = buttons[n - 1];
  for (int i = 0; i < 3; ++i) Show(marks[i], i == n - 1);
}

void ColorSelectionManager::SetColorToRing(Color colour) {
  if (selectedColorRing == nullptr) return;
  selectedColorRing->color = colour;
  const auto* ring = selectedColorRing->GetComponent<RingColorSelector>();
  static const char* const kKeys[3] = {"First_ColorValue", "Second_ColorValue", "Third_ColorValue"};
  // A ring number outside 1 to 3 still colours the button, but nothing is stored.
  if (ring != nullptr && ring->ringNumber >= 1 && ring->ringNumber <= 3) {
    PlayerPrefs::SetString(kKeys[ring->ringNumber - 1], ToColorText(colour));
    PlayerPrefs::Save();
  }
  SetColorRingAvailability();
}

// The second ring is settled first because turning it off also writes 0 for the third, which is
// read just after; the third can therefore not stay on alone. A ring found off while selected is
// deselected, so a later colour pick cannot reach it.
void ColorSelectionManager::SetColorRingAvailability() {
  if (PlayerPrefs::GetInt("SecondColorAvailability", 0) != 0) {
    canUseColorOfSecondRing = true;
    SetPicture(secondRingToggleButton, toggleOnButtonSprite);
    PlayerPrefs::SetInt("SecondColorAvailability", 1);
  } else {
    canUseColorOfSecondRing = false;
    if (secondRing != nullptr) secondRing->DeactivateHighlighter();
    if (selectedColorRing != nullptr && selectedColorRing == secondAssignedColor) selectedColorRing = nullptr;
    SetPicture(secondRingToggleButton, toggleOffButtonSprite);
    PlayerPrefs::SetInt("SecondColorAvailability", 0);
    PlayerPrefs::SetInt("ThirdColorAvailability", 0);
  }
  PlayerPrefs::Save();
  if (PlayerPrefs::GetInt("ThirdColorAvailability", 0) != 0) {
    canUseColorOfThirdRing = true;
    SetPicture(thirdRingToggleButton, toggleOnButtonSprite);
    PlayerPrefs::SetInt("ThirdColorAvailability", 1);
  } else {
    canUseColorOfThirdRing = false;
    if (thirdRing != nullptr) thirdRing->DeactivateHighlighter();
    if (selectedColorRing != nullptr && selectedColorRing == thirdAssignedColor) selectedColorRing = nullptr;
    SetPicture(thirdRingToggleButton, toggleOffButtonSprite);
    PlayerPrefs::SetInt("ThirdColorAvailability", 0);
  }
  PlayerPrefs::Save();

  const Color c1 = ColorOf(firstAssignedColor);
  // A ring that is off shows the first ring's colour in the preview, while its own button keeps
  // its colour: with only the second on, the preview gets first, second, first.
  const Color c2 = canUseColorOfSecondRing ? ColorOf(secondAssignedColor) : c1;
  const Color c3 = canUseColorOfThirdRing ? ColorOf(thirdAssignedColor) : c1;
  if (LooknFeelDisplay* preview = LooknFeelDisplay::_instance) {
    preview->SetSnakeColorInDisplay(c1, c2, c3);
    preview->SetTransparency(1.0f - StoredTransparency());
  }
}

void ColorSelectionManager::SecondColorRingToggleButtonClicked() {
  if (canUseColorOfSecondRing) {
    // The third ring goes off first, while canUseColorOfSecondRing is still true: its click
    // handler switches nothing once the second is off. That flag changes only in
    // SetColorRingAvailability, so the value written below takes effect at the final call.
    if (canUseColorOfThirdRing) ThirdColorRingToggleButtonClicked();
    SetPicture(secondRingToggleButton, toggleOffButtonSprite);
    PlayerPrefs::SetInt("SecondColorAvailability", 0);
  } else {
    SetPicture(secondRingToggleButton, toggleOnButtonSprite);
    PlayerPrefs::SetInt("SecondColorAvailability", 1);
  }
  PlayerPrefs::Save();
  SetColorRingAvailability();
}

void ColorSelectionManager::ThirdColorRingToggleButtonClicked() {
  // The third ring can be switched only while the second is on; otherwise the click just refreshes
  // the screen from the stored values.
  if (canUseColorOfSecondRing) {
    if (canUseColorOfThirdRing) {
      SetPicture(thirdRingToggleButton, toggleOffButtonSprite);
      PlayerPrefs::SetInt("ThirdColorAvailability", 0);
    } else {
      SetPicture(thirdRingToggleButton, toggleOnButtonSprite);
      PlayerPrefs::SetInt("ThirdColorAvailability", 1);
    }
    PlayerPrefs::Save();
  }
  SetColorRingAvailability();
}

void ColorSelectionManager::SetSelectorColor(Color c1, Color c2, Color c3) {
  if (firstAssignedColor != nullptr) firstAssignedColor->color = c1;
  if (secondAssignedColor != nullptr) secondAssignedColor->color = c2;
  if (thirdAssignedColor != nullptr) thirdAssignedColor->color = c3;
}

// All go off before one is lit, so at most one stays lit; a number outside 1 to 3, such as the 0
// from OnEnable, lights none.
void ColorSelectionManager::ResetHighlighter(int n) {
  RingColorSelector* rings[3] = {firstRing, secondRing, thirdRing};
  for (RingColorSelector* ring : rings) {
    if (ring != nullptr) ring->DeactivateHighlighter();
  }
  if (n >= 1 && n <= 3 && rings[n - 1] != nullptr) rings[n - 1]->ActivateHighlighter();
}

void ColorSelectionManager::onBackClick() {
  Show(mainMenuCanvas, true);
  // Deactivating the screen brings on OnDisable, which stores the slider's value.
  gameObject()->SetActive(false);
}

}  // namespace wl
