#pragma once
// A line on the menu that tells the player this run keeps nothing, and why: the save could not
// be read (it is left as it was), or the data folder is not safe to write in. Hidden while
// saving works.
#include "platform/core/behaviour.h"

namespace wl {

class Text;

class SaveNotice : public Behaviour {
 public:
  Text* label = nullptr;  // on an object of its own, shown only with something to say

  void OnEnable() override;
};

}  // namespace wl
