#pragma once
// Named float axes that a steering control owns: it registers an axis, writes it, and
// unregisters it when it goes away; anyone reads it by name. Reading an axis nobody has
// registered gives 0, so the snake simply goes straight when no control is up.
#include <cstdint>
#include <string>
#include <string_view>

namespace wl {

class VirtualInput {
 public:
  // Returns false (and changes nothing) if `owner` is not the first to claim the name while
  // another owner still holds it.
  static bool RegisterAxis(std::string_view name, const void* owner);
  static void UnregisterAxis(std::string_view name, const void* owner);
  static bool AxisExists(std::string_view name);
  // Writes clamp to -1..1; a write to an unregistered axis is ignored.
  static void SetAxis(std::string_view name, float value);
  static float GetAxis(std::string_view name);
  // When the axis was last written or registered, as a count that only grows (across every
  // axis); 0 for an axis nobody holds. A reader tells a fresh write from a value left over.
  static uint64_t LastWrite(std::string_view name);
  // Forgets every axis (a new scene starts clean).
  static void Reset();
};

}  // namespace wl
