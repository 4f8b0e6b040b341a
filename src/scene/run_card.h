#pragma once
// The story of the run on the game-over card: the player's place on the board, the kills,
// how long the snake lived and held the crown, and who ended it ("eaten by NAME" when a
// smaller head met the player's, "hit NAME's body" when the player ran into one). The place
// is the one the board showed last while the snake lived; the times are those the match
// controller closed at the death.
#include "platform/core/behaviour.h"

namespace wl {

class GameObject;
class Text;

class RunCard : public Behaviour {
 public:
  GameObject* card = nullptr;  // the game-over screen it fills while shown
  Text* cause = nullptr;
  Text* rank = nullptr;
  Text* kills = nullptr;
  Text* survival = nullptr;
  Text* timeFirst = nullptr;

  // "eaten by NAME", "hit NAME's body", or empty.
  static std::string CauseLine(const std::string& name, bool headOn);

  void LateUpdate() override;

 private:
  int place_ = 0;  // the living player's last place on the board
};

}  // namespace wl
