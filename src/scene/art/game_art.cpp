/*
 * Collects the world, mask, interface and look sprites into one list in that order, then hands the
 * whole list over to the packer, which returns the finished sheet.
 */
#include "scene/art/game_art.h"

#include "platform/art/atlas_packer.h"
#include "scene/art/look_art.h"
#include "scene/art/mask_art.h"
#include "scene/art/ui_art.h"
#include "scene/art/world_art.h"

namespace wl {

SpriteSheet BuildGameArt(const ArtOptions& options) {
  std::vector<art::SpriteArt> all = art::MakeWorldArt();
  for (auto& s : art::MakeMaskArt(options.emoji, options.maskSize)) all.push_back(std::move(s));
  for (auto& s : art::MakeUiArt()) all.push_back(std::move(s));
  for (auto& s : art::MakeLookArt()) all.push_back(std::move(s));
  return art::PackSprites(std::move(all));
}

}  // namespace wl
