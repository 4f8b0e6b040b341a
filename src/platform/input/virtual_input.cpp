/*
 * Keeps the named axes in a registry that each thread has for itself, so an axis registered on one
 * thread is not visible from another. Registering and writing both stamp the axis from one shared
 * counter, which LastWrite reports. Only RegisterAxis inserts entries; the other lookups leave
 * unknown names absent.
 */
#include "platform/input/virtual_input.h"

#include <map>

#include "platform/core/log.h"
#include "platform/math/mathf.h"

namespace wl {
namespace {

struct Axis {
  const void* owner = nullptr;
  float value = 0.0f;
  uint64_t written = 0;
};

struct Registry {
  // The transparent comparator lets find and contains take a string_view without building a
  // std::string.
  std::map<std::string, Axis, std::less<>> axes;
  uint64_t writes = 0;
};

Registry& Axes() {
  static thread_local Registry registry;
  return registry;
}

}  // namespace

bool VirtualInput::RegisterAxis(std::string_view name, const void* owner) {
  Registry& r = Axes();
  auto it = r.axes.find(name);
  if (it != r.axes.end() && it->second.owner != owner) {
    Log::Warning("There is already a virtual axis named " + std::string(name) + " registered.");
    return false;
  }
  // Registering again with the same owner keeps the current value but takes a new stamp.
  r.axes[std::string(name)] = Axis{owner, it != r.axes.end() ? it->second.value : 0.0f, ++r.writes};
  return true;
}

void VirtualInput::UnregisterAxis(std::string_view name, const void* owner) {
  auto& axes = Axes().axes;
  auto it = axes.find(name);
  // The owner check keeps a control whose claim was refused from removing the holder's axis.
  if (it != axes.end() && it->second.owner == owner) axes.erase(it);
}

bool VirtualInput::AxisExists(std::string_view name) { return Axes().axes.contains(name); }

void VirtualInput::SetAxis(std::string_view name, float value) {
  Registry& r = Axes();
  auto it = r.axes.find(name);
  if (it == r.axes.end()) return;
  it->second.value = Mathf::Clamp(value, -1.0f, 1.0f);
  it->second.written = ++r.writes;
}

float VirtualInput::GetAxis(std::string_view name) {
  const auto& axes = Axes().axes;
  auto it = axes.find(name);
  return it != axes.end() ? it->second.value : 0.0f;
}

uint64_t VirtualInput::LastWrite(std::string_view name) {
  const auto& axes = Axes().axes;
  auto it = axes.find(name);
  return it != axes.end() ? it->second.written : 0;
}

// The write counter is kept, so stamps after a reset stay above those a reader remembered from
// before.
void VirtualInput::Reset() { Axes().axes.clear(); }

}  // namespace wl
