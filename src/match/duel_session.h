#pragma once
// The duel as the match runs it: the duel object (activating it sets a duel up, see
// DuelModeController), how a duel is decided and recorded, and
// how its arena is cleared of bots. The screens it shows are the screen routing's.
namespace wl {

class DuelModeController;
class GameObject;
class Population;
class SnakeManager;

class DuelSession {
 public:
  GameObject* duelModeObject = nullptr;

  DuelModeController* controller() const;
  bool objectActive() const;
  // The first decision of a duel stands.
  void RecordWon() const;
  void RecordLost() const;
  // Sets a fresh duel up: the object is switched off (if on) and on again.
  void Restart() const;
  // Every bot leaves the arena for good (they are discarded, not pooled).
  void ClearArena(SnakeManager* pool, Population* population) const;
  // Every bot but `winner` leaves the arena.
  void ClearArenaExcept(GameObject* winner, SnakeManager* pool, Population* population) const;

 private:
  // Out of every list, then destroyed.
  static void DiscardBot(GameObject* bot, SnakeManager* pool, Population* population);
};

}  // namespace wl
