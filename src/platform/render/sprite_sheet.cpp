/*
 * Numbers regions in the order they are added and maps names to those numbers.
 */
#include "platform/render/sprite_sheet.h"

namespace wl {

int SpriteSheet::Add(SpriteRegion region) {
  int index = static_cast<int>(regions_.size());
  // Reads the name before the move below can empty it.
  byName_[region.name] = index;
  regions_.push_back(std::move(region));
  return index;
}

int SpriteSheet::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it != byName_.end() ? it->second : -1;
}

}  // namespace wl
