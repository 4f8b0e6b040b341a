/*
 * Finds the snake component on a human's current snake object, or nullptr without one.
 */
#include "match/human_player.h"

#include "platform/core/game_object.h"
#include "snake/snake.h"

namespace wl {

Snake* HumanPlayer::snake() const { return snakeObject != nullptr ? snakeObject->GetComponent<Snake>() : nullptr; }

}  // namespace wl
