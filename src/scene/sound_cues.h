#pragma once
// The game's short sounds, cued by what happens rather than by the code that makes it happen:
// each frame it looks at the player's snake and the match controller and plays a blip when
// the player's points went up (a pellet eaten; at most one every minGap seconds, the three
// pitches in turn), a chime when the player's kill count went up, and a falling sigh when the
// player's snake starts to die; every button of the scene ticks when pressed. The effects
// channel's volume (their own switch in the settings) decides whether any of it is heard.
#include <cstdint>

#include "platform/core/behaviour.h"
#include "scene/sound/game_sounds.h"

namespace wl {

class Scene;

class SoundCues : public Behaviour {
 public:
  GameSounds sounds;
  float minGap = 0.07f;

  // Adds the tick to every button the scene holds now, shown or not.
  void HookButtons(Scene& scene);
  void PlayButton();

  void Update() override;

 private:
  bool tracking_ = false;
  int32_t lastPoints_ = 0;
  int32_t lastKills_ = 0;
  bool wasDying_ = false;
  float sinceBlip_ = 1.0f;
  size_t nextEat_ = 0;
};

}  // namespace wl
