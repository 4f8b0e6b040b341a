#pragma once
// The mask catalogue. A mask number indexes `masks` (-1 is none): the last `hatCount`
// entries are hats, 64..70 are smileys, everything else covers the face. Where both rules
// apply the hat rule wins.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace wl {

class MaskManager : public Behaviour {
 public:
  static constinit thread_local MaskManager* instance;
  std::vector<std::string> masks;  // sprite ids, "mask_<n>"
  int hatCount = 2;

  static constexpr int kFirstSmiley = 64;
  static constexpr int kLastSmiley = 70;

  // A third of the time any entry, a third anything but a hat, a third a hat.
  int GetRandomMask() const;
  bool IsHat(int maskNo) const;
  static bool IsSmiley(int maskNo);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace wl
