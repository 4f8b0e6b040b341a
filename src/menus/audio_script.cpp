/*
 * Applies the stored sound settings at start and schedules a reminder at quit, both from a single
 * instance. Awake claims the instance pointer or retires the duplicate, and OnDestroy frees it so
 * that a later object can claim it. SetSavedVolume and ApplyEffectsSwitch read the preferences on
 * each call, so calling them again picks up a changed setting.
 */
#include "menus/audio_script.h"

#include <algorithm>
#include <cmath>

#include "debug/debugger.h"
#include "match/game_utils.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_services.h"

namespace wl {

constinit thread_local AudioScript* AudioScript::instance = nullptr;

Notification AudioScript::Reminder() {
  Notification n;
  n.id = 1;
  n.delaySeconds = 82800;  // 23 hours
  n.title = "Wrenloop";
  n.text = "Hi there, come back and beat your record";
  n.color = Color::FromBytes(255, 68, 68, 255);
  n.sound = true;
  n.vibration = true;
  n.lights = true;
  n.largeIcon = "app_icon";
  n.mode = Notification::Mode::Inexact;
  return n;
}

void AudioScript::Awake() {
  if (instance != nullptr && instance != this) {
    Destroy(gameObject());
    SetEnabled(false);  // no Start, no quit step: the first one does both
    return;
  }
  instance = this;
}

void AudioScript::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the first one.
  if (instance == this) instance = nullptr;
}

void AudioScript::SetSavedVolume() {
  float volume = 1.0f;
  if (PlayerPrefs::HasKey(GameUtils::PREFS_SOUND_TOGGLE)) {
    // The switch outranks the volume: switched off gives 0 even with 0.4 stored, switched on gives
    // 0.4, or 1 when no volume is stored.
    if (PlayerPrefs::GetInt(GameUtils::PREFS_SOUND_TOGGLE, 1) != 1) {
      volume = 0.0f;
    } else if (PlayerPrefs::HasKey(GameUtils::PREFS_SOUND_VOLUME)) {
      volume = PlayerPrefs::GetFloat(GameUtils::PREFS_SOUND_VOLUME, 1.0f);
    }
  }
  // Finiteness is tested first because std::clamp lets a NaN through; NaN and infinities become
  // full volume.
  volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  if (bgMusic != nullptr) bgMusic->SetVolume(volume);
}

void AudioScript::ApplyEffectsSwitch() {
  Audio::mixer().SetEffectsVolume(PlayerPrefs::GetInt(GameUtils::PREFS_EFFECTS_TOGGLE, 1) != 0 ? 1.0f : 0.0f);
}

void AudioScript::Start() {
  SetSavedVolume();
  ApplyEffectsSwitch();
  // The callback captures nothing of this object, so it does not depend on the object still
  // existing when the answer arrives.
  GameServices::SignIn([](bool success) {
    if (success) return;
    if (Debugger::instance != nullptr) Debugger::instance->DebugLog("Authentication failed");
  });
}

void AudioScript::OnApplicationQuit() {
  if (instance != this) return;
  if (!LocalNotifications::Current().Schedule(Reminder())) Log::Warning("Reminder: could not be scheduled");
}

}  // namespace wl
