#pragma once
// The one-line account of a run that the program prints when it exits: frames, snakes alive,
// pellets on the field, the player's points and how often the player's snake died, and how
// the duels went, and whether it played online. The component counts the deaths by watching the game-over screen come
// up.
#include <cstdint>
#include <string>

#include "platform/core/behaviour.h"

namespace wl {

class DuelModeController;
class OnlineMatch;
class Scene;

class RunSummary : public Behaviour {
 public:
  int32_t playerDeaths = 0;

  // "frames 216000, snakes alive 31, pellets 587, player points 412, player deaths 9", and
  // once a duel has been set up ", duels 3 (won 1, tie-won 1, lost 1), last duel lost at
  // 23.4 s with 112 points", then ", another in progress" while the next one is on.
  static std::string Line(const Scene& scene, int64_t frames);
  // The duel part of the line; empty when no duel was ever set up.
  static std::string DuelPart(const DuelModeController* duel);
  // ", online, snapshots 1042" once the run joined an online arena; empty otherwise.
  static std::string OnlinePart(const OnlineMatch* online);

  void Update() override;

 private:
  bool gameOverShown_ = false;
};

}  // namespace wl
