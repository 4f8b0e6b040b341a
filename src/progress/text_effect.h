#pragma once
// The praise texts that flash when the player's snake takes another one out: one of them,
// drawn at random, shows and shakes for a moment; every text is hidden again 3 s after the
// kill that showed one. A kill within those 3 s switches to a newly drawn text, and the hide
// scheduled by the earlier kill still comes 3 s after that kill, cutting the new text short.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/tween/tween.h"

namespace wl {

class GameObject;

class TextEffect : public Behaviour {
 public:
  static constinit thread_local TextEffect* _instance;
  // The praise texts; the choice is among the first three (or all, when there are fewer).
  std::vector<GameObject*> textEffects;

  void ShowAnEffect();
  // Hides every praise text, turned upright again.
  void DisableALlEffects();

  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<TweenHandle> shakes_;  // by entry: the shake it wears
};

}  // namespace wl
