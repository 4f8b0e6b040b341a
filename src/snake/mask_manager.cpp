/*
 * Publishes the live mask catalogue through a per-thread pointer and sorts or draws mask numbers
 * by their place in it.
 */
#include "snake/mask_manager.h"

#include "platform/core/random.h"

namespace wl {

constinit thread_local MaskManager* MaskManager::instance = nullptr;

void MaskManager::Awake() { instance = this; }

void MaskManager::OnDestroy() {
  // A manager destroyed after another has awoken must not unregister the newer one.
  if (instance == this) instance = nullptr;
}

int MaskManager::GetRandomMask() const {
  int length = static_cast<int>(masks.size());
  if (length == 0) return -1;  // an empty catalogue has nothing to wear
  int r = Random::Range(0, hatCount + 1);
  // With 100 entries and hatCount 2, this draws 98..99 and the next case 0..97.
  if (r == 2) return Random::Range(length - hatCount, length);
  if (r == 1) return Random::Range(0, length - hatCount);
  if (r == 0) return Random::Range(0, length);
  return -1;
}

bool MaskManager::IsHat(int maskNo) const { return maskNo >= static_cast<int>(masks.size()) - hatCount; }

bool MaskManager::IsSmiley(int maskNo) { return maskNo >= kFirstSmiley && maskNo <= kLastSmiley; }

}  // namespace wl
