#pragma once
// The game's short sounds, made by code: a soft blip for a pellet eaten (three pitches, taken
// in turn, so a trail of pellets does not drone), a bright two-note chime for a kill, a
// falling sigh for the player's death and a small tick for a button. All are quiet, start and
// end at silence, and stay under a third of full scale.
#include <array>

#include "platform/audio/audio_clip.h"

namespace wl {

struct GameSounds {
  std::array<ClipHandle, 3> eat;
  ClipHandle kill;
  ClipHandle death;
  ClipHandle button;

  static GameSounds Make(int sampleRate = 44100);
};

}  // namespace wl
