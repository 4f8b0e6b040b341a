/*
 * Drives the look preview from the stored preferences and writes the resulting look back. Awake
 * registers the object, OnEnable starts the bobbing, and Start loads the rings, then the
 * transparency, and last the mask. Ring colours pass through SetSnakeColorInDisplay, which keeps
 * the ring fields, the images, the colour template and the stored look text in step. Pictures pass
 * through SetSnakeMaskOnDisplay, which takes the mask number from PlayerPrefs, so a caller has to
 * store the number before calling it.
 */
#include "look/lookn_feel_display.h"

#include <string>

#include "look/color_text.h"
#include "match/game_manager.h"
#include "menus/floater.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"
#include "progress/achievement_manager.h"
#include "snake/color_template.h"
#include "snake/mask_manager.h"

namespace wl {
namespace {

void Show(GameObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

void Tint(Image* image, Color color) {
  if (image != nullptr) image->color = color;
}

void Picture(Image* image, const std::string& sprite) {
  if (image != nullptr) image->sprite = sprite;
}

// The floating effect on a part of the preview, switched on or off.
void Floating(Image* image, bool on) {
  Floater* floater = image != nullptr ? image->GetComponent<Floater>() : nullptr;
  if (floater != nullptr) floater->SetEnabled(on);
}

}  // namespace

constinit thread_local LooknFeelDisplay* LooknFeelDisplay::_instance = nullptr;

void LooknFeelDisplay::Awake() {
  _instance = this;
  SetCurrent(this);
}

void LooknFeelDisplay::OnDestroy() {
  if (_instance == this) _instance = nullptr;
  // Cleared only while it still points here, so a display that registered later stays registered.
  if (Current() == this) SetCurrent(nullptr);
}

std::array<Image*, 6> LooknFeelDisplay::Segments() const {
  return {firstColorRenderer,  secondColorRenderer, thirdColorRenderer,
          fourthColorRenderer, fifthColorRenderer,  sixthColorRenderer};
}

void LooknFeelDisplay::OnEnable() {
  // Stops every part first, so the ripple does not begin with a floater that was left enabled.
  DeactivateAllAnimationComponent();
  // PlayerWon switches the hat object on or off here; ShowHat changes only its picture.
  if (hatRenderer != nullptr) Show(hatRenderer->gameObject(), PlayerPrefs::GetInt("PlayerWon", 0) == 1);
  StartCoroutine("StartAnimation", StartAnimation());
}

void LooknFeelDisplay::OnDisable() { DeactivateAllAnimationComponent(); }

int LooknFeelDisplay::StoredMaskNumber() {
  const int stored = PlayerPrefs::GetInt("PlayerMask", -1);
  const MaskManager* catalogue = MaskManager::instance;
  const int length = catalogue != nullptr ? static_cast<int>(catalogue->masks.size()) : 0;
  if (stored < -1) return -1;
  // With 73 masks a stored 80 becomes 0, the first mask. Without a catalogue, or with an empty
  // one, length is 0 and a stored 5 becomes -1.
  if (stored >= length) return length > 0 ? 0 : -1;
  return stored;
}

void LooknFeelDisplay::Start() {
  if (GameManager::instance != nullptr) GameManager::instance->GoToHome();

  // Ring 1 has to be read first because it overwrites all three rings, and ring 2 before ring 3
  // because it can set ring 3 back to ring 1.
  if (PlayerPrefs::HasKey("First_ColorValue")) {
    ExtractColor(PlayerPrefs::GetString("First_ColorValue"), 1);
  } else {
    color1 = color2 = color3 = defaultSkinColor;
    const std::string t = ToColorText(defaultSkinColor);
    PlayerPrefs::SetString("First_ColorValue", t);
    // Three equal texts run together have the form ToLookText gives for three equal rings, so the
    // two look texts can be compared.
    PlayerPrefs::SetString("PREFS_INITIAL_SNAKE_COLOUR", t + t + t);
    PlayerPrefs::Save();
  }
  if (PlayerPrefs::HasKey("Second_ColorValue")) ExtractColor(PlayerPrefs::GetString("Second_ColorValue"), 2);
  if (PlayerPrefs::HasKey("Third_ColorValue")) ExtractColor(PlayerPrefs::GetString("Third_ColorValue"), 3);
  if (!PlayerPrefs::HasKey("PlayerTransparency")) PlayerPrefs::SetFloat("PlayerTransparency", 0.0f);
  SetSnakeColorInDisplay(color1, color2, color3);
  // Has to follow the tinting, which replaces each image's whole colour, alpha included. A stored
  // fraction of 0.25 gives an alpha of 0.75.
  SetTransparency(1.0f - PlayerPrefs::GetFloat("PlayerTransparency", 0.0f));

  if (!PlayerPrefs::HasKey("PlayerMask")) {
    PlayerPrefs::SetInt("PlayerMask", -1);
    PlayerPrefs::Save();
    ChangeMaskColorAsFirstColor();
    return;
  }
  const int stored = PlayerPrefs::GetInt("PlayerMask", -1);
  Log::DebugLine("Got mask number ========================== #############: " + std::to_string(stored));
  const int n = StoredMaskNumber();
  if (n != stored) {
    // A number the catalogue cannot show: keep the one that is shown, so the next match agrees.
    Log::Warning("Stored PlayerMask " + std::to_string(stored) + " is not in the mask catalogue; using " +
                 std::to_string(n));
    PlayerPrefs::SetInt("PlayerMask", n);
    PlayerPrefs::Save();
  }
  // Any number but -1 is a valid index here, and the catalogue exists, because StoredMaskNumber
  // has checked both.
  if (n != -1) {
    SetSnakeMaskOnDisplay(MaskManager::instance->masks[static_cast<size_t>(n)]);
    return;
  }
  Show(eyes, true);
  ChangeMaskColorAsFirstColor();
}

void LooknFeelDisplay::ExtractColor(const std::string& colorCode, int colorNumber) {
  Log::DebugLine("################: " + colorCode);
  // A damaged text for ring 2 or 3 falls back to ring 1's colour, so the ring looks as if it were
  // switched off.
  const Color fallback = colorNumber == 1 ? defaultSkinColor : color1;
  const Color c = ParseColorText(colorCode, fallback);
  if (colorNumber == 1) {
    color1 = color2 = color3 = c;
  } else if (colorNumber == 2) {
    // While a ring is switched off its stored text is left alone and the ring keeps the colour it
    // already has.
    if (PlayerPrefs::GetInt("SecondColorAvailability", 0) == 1) {
      color2 = c;
      color3 = color1;
    }
  } else if (colorNumber == 3) {
    if (PlayerPrefs::GetInt("ThirdColorAvailability", 0) == 1) color3 = c;
  }
  SetSnakeColorInDisplay(color1, color2, color3);
}

void LooknFeelDisplay::SetSnakeColorInDisplay(Color firstColor, Color secondColor, Color thirdColor) {
  color1 = firstColor;
  color2 = secondColor;
  color3 = thirdColor;
  const Color rings[3] = {color1, color2, color3};
  const std::array<Image*, 6> segments = Segments();
  // Index 3, the fourth segment, gives 3 % 3 = 0 and so starts again with ring 1.
  for (size_t i = 0; i < segments.size(); ++i) Tint(segments[i], rings[i % 3]);
  if (smiley != nullptr) Tint(smiley->GetComponent<Image>(), color1);
  if (selectedColorTemplate != nullptr) {
    // The list is only ever lengthened; colours after the third stay as they are.
    if (selectedColorTemplate->colors.size() < 3) selectedColorTemplate->colors.resize(3, color1);
    for (size_t i = 0; i < 3; ++i) selectedColorTemplate->colors[i] = rings[i];
  }
  const bool hatShown = hatRenderer != nullptr && hatRenderer->gameObject()->activeInHierarchy();
  // Otherwise the head is wearing a mask picture, which keeps its own tint.
  if (PlayerPrefs::GetInt("PlayerMask", -1) == -1 || hatShown) Tint(maskRenderer, color1);
  PlayerPrefs::SetString("PREFS_CURRENT_SNAKE_COLOUR", ToLookText(color1, color2, color3));
  PlayerPrefs::Save();
}

void LooknFeelDisplay::SetTransparency(float transparencyValue) {
  if (maskRenderer != nullptr) maskRenderer->color.a = transparencyValue;
  for (Image* segment : Segments()) {
    if (segment != nullptr) segment->color.a = transparencyValue;
  }
  if (smiley != nullptr && firstColorRenderer != nullptr) {
    Tint(smiley->GetComponent<Image>(), firstColorRenderer->color.WithAlpha(transparencyValue));
  }
}

void LooknFeelDisplay::SetSnakeMaskOnDisplay(const std::string& maskImage) {
  const int n = PlayerPrefs::GetInt("PlayerMask", -1);
  GameManager* gm = GameManager::instance;
  if (gm != nullptr && n != gm->playerMaskNo) {
    PlayerPrefs::SetInt("PREFS_MASK_CHANGED", 1);
    PlayerPrefs::Save();
    if (AchievementManager::_instance != nullptr) AchievementManager::_instance->CheckIfColorAndMaskChanged();
  }
  // A mask picture is shown without the separate eyes. ShowHat turns them on again, because under
  // a hat the plain head is visible.
  Show(eyes, false);
  Log::DebugLine("Called in SetSnakeMaskOnDisplay " + std::to_string(n));
  const MaskManager* catalogue = MaskManager::instance;
  if (catalogue != nullptr && n >= 0 && catalogue->IsHat(n)) {
    Log::DebugLine("Coming to change hat " + std::to_string(n));
    ShowHat(maskImage);
  } else {
    // A number of -1 also ends here, which is how the no-mask picture reaches the head. White
    // shows the picture in its own colours.
    if (maskRenderer != nullptr) {
      maskRenderer->sprite = maskImage;
      maskRenderer->color = Color::white();
    }
    Log::DebugLine(" not Coming to change hat " + std::to_string(n));
  }
  // Hidden first, so that a smiley from the previous choice disappears when the new one is not a
  // smiley.
  Show(smiley, false);
  if (MaskManager::IsSmiley(n)) {
    Show(smiley, true);
    if (smiley != nullptr) Tint(smiley->GetComponent<Image>(), color1);
    Picture(smiley_image, maskImage);
  }
}

void LooknFeelDisplay::ShowHat(const std::string& hatImage) {
  if (maskRenderer != nullptr) {
    maskRenderer->sprite = defaultSkin;
    maskRenderer->color = color1;
  }
  Show(eyes, true);
  Picture(hatRenderer, hatImage);
}

void LooknFeelDisplay::ChangeMaskColorAsFirstColor() { Tint(maskRenderer, color1); }

void LooknFeelDisplay::DeactivateAllAnimationComponent() {
  Floating(maskRenderer, false);
  for (Image* segment : Segments()) Floating(segment, false);
}

Routine LooknFeelDisplay::StartAnimation() {
  // Head first, then each segment 0.2 s after the one before: a ripple from head to tail.
  Floating(maskRenderer, true);
  // The wait comes before each segment, so the first starts after about 0.2 s and the sixth after
  // about 1.2 s. An unassigned segment still takes up its 0.2 s.
  for (Image* segment : Segments()) {
    co_await WaitSeconds(0.2f);
    Floating(segment, true);
  }
}

}  // namespace wl
