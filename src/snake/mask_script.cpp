/*
 * Turns a mask number into which head objects are active, then gives the chosen one its catalogue
 * sprite. A negative or unknown number leaves just the eyes. Each path sets all four objects, so
 * nothing of the previous mask stays on show.
 */
#include "snake/mask_script.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "snake/mask_manager.h"
#include "snake/player_look.h"

namespace wl {
namespace {

void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

SpriteRenderer* RendererOf(GameObject* o) { return o ? o->GetComponent<SpriteRenderer>() : nullptr; }

}  // namespace

void MaskScript::SetMask(int maskNo) {
  if (maskNo < 0) {
    Show(Eyes, true);
    Show(Hat, false);
    Show(Mask, false);
    Show(smiley, false);
    Log::DebugLine("MaskScript-Else called");
    return;
  }
  MaskManager* catalogue = MaskManager::instance;
  if (!catalogue || maskNo >= static_cast<int>(catalogue->masks.size())) {
    // A number the catalogue does not hold would index past it: wear nothing instead.
    Log::Warning("Mask number " + std::to_string(maskNo) + " is not in the mask catalogue; showing no mask");
    // Recurses once at most, since -1 returns in the first branch.
    SetMask(-1);
    return;
  }
  SpriteRenderer* target = nullptr;
  int length = static_cast<int>(catalogue->masks.size());
  // With 100 entries and hatCount 2, numbers 0..97 land here and 98..99 are hats.
  if (maskNo < length - catalogue->hatCount) {
    Show(Eyes, false);
    Show(Hat, false);
    if (!MaskManager::IsSmiley(maskNo)) {
      Show(Mask, true);
      Show(smiley, false);
      target = RendererOf(Mask);
    } else {
      Show(Mask, false);
      Show(smiley, true);
      // Smileys wear the player's ring 1 colour, on computer snakes too.
      if (const PlayerLook* look = PlayerLook::Current()) {
        if (SpriteRenderer* tint = RendererOf(smiley)) tint->color = look->color1;
      }
      // The sprite goes to the assigned renderer, while the tint above goes to the one found on
      // the smiley object.
      target = smileyRenderer;
    }
  } else {
    Show(Eyes, true);
    Show(Hat, true);
    Show(Mask, false);
    Show(smiley, false);
    target = RendererOf(Hat);
  }
  // Without a renderer only the visibility changes; the range check above keeps this index valid.
  if (target) target->sprite = catalogue->masks[static_cast<size_t>(maskNo)];
}

}  // namespace wl
