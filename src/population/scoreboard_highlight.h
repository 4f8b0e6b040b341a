#pragma once
// Picks the player out on the scoreboard: the row that carries the player's snake's name
// is drawn in the player's colour, every other row in the normal one. While the player is
// not among the rows shown, an extra row under the board gives the player's place, name
// and points, taken from the ranking the rows were filled from. The population writes the board's rows; this only
// colours them and keeps the extra row, after the frame's updates.
#include <optional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/color.h"

namespace wl {

class GameObject;
class Text;

class ScoreboardHighlight : public Behaviour {
 public:
  std::vector<Text*> names;  // row i of both columns belongs together
  std::vector<Text*> scores;
  Color normalColor = Color::white();
  Color playerColor = Color::green();
  // The player's own row (optional): shown only while the player is off the board.
  GameObject* ownRow = nullptr;
  Text* ownPlace = nullptr;
  Text* ownName = nullptr;
  Text* ownScore = nullptr;
  // Online the server ranks the arena, and two people may go by one name: its place for the
  // player (1 = first; 0 while unranked) picks the row instead of the name. Empty offline.
  std::optional<int> serverPlace;

  // The player's place in the ranking the board was last refreshed from (1 = first); 0
  // while not ranked.
  static int PlayerPlace();

  void LateUpdate() override;
};

}  // namespace wl
