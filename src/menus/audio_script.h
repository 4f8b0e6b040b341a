#pragma once
// The one keeper of the sound for the whole run: at start it sets the background music's
// volume from the stored settings (and the effects from their switch), and signs in to the
// game services ("Authentication failed" on the status line when that fails); when the game
// quits it schedules the reminder that invites the player back a day later. A second
// AudioScript destroys its own object at once, so all of this happens once a run.
#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/services/local_notifications.h"

namespace wl {

class AudioSource;

class AudioScript : public Behaviour {
 public:
  static constinit thread_local AudioScript* instance;
  int32_t reviewCount = 0;
  AudioSource* bgMusic = nullptr;

  // The reminder scheduled at quit.
  static Notification Reminder();

  // Volume 1; 0 when the music is stored off; else the stored volume (clamped to 0..1).
  void SetSavedVolume();
  // The effects at full when their switch is on or was never set, else silent.
  static void ApplyEffectsSwitch();

  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
};

}  // namespace wl
