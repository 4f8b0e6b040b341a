#include "progress/text_effect.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/math/quaternion.h"

namespace wl {

constinit thread_local TextEffect* TextEffect::_instance = nullptr;

void TextEffect::Awake() { _instance = this; }

void TextEffect::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void TextEffect::ShowAnEffect() {
  // Never past the list: with fewer than three texts the draw is among those there are.
  const int choices = std::min(3, static_cast<int>(textEffects.size()));
  if (choices == 0) return;
  const GameObject* chosen = textEffects[static_cast<size_t>(Random::Range(0, choices))];
  shakes_.resize(textEffects.size());
  for (size_t i = 0; i < textEffects.size(); ++i) {
    GameObject* text = textEffects[i];
    if (text == nullptr) continue;
    if (text != chosen) {
      text->SetActive(false);
      continue;
    }
    text->SetActive(true);
    // One shake at a time: a text shown again starts over from upright.
    Tween::Kill(shakes_[i], true);
    ShakeSettings shake;
    shake.duration = 2.0f;
    shake.strength = {0.0f, 0.0f, 45.0f};
    shake.vibrato = 5;
    shake.randomness = 20.0f;
    shake.fadeOut = false;
    shakes_[i] = Tween::ShakeRotation(text->transform(), shake);
  }
  Invoke("DisableALlEffects", 3.0f, [this] { DisableALlEffects(); });
}

void TextEffect::DisableALlEffects() {
  for (GameObject* text : textEffects) {
    if (text == nullptr) continue;
    text->transform()->SetLocalRotation(Quaternion::identity());
    text->SetActive(false);
  }
}

}  // namespace wl
