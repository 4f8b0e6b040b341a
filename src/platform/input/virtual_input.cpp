#include "platform/input/virtual_input.h"

#include <map>

#include "platform/core/log.h"
#include "platform/math/mathf.h"

namespace wl {
namespace {

struct Axis {
  const void* owner = nullptr;
  float value = 0.0f;
};

std::map<std::string, Axis, std::less<>>& Axes() {
  static thread_local std::map<std::string, Axis, std::less<>> axes;
  return axes;
}

}  // namespace

bool VirtualInput::RegisterAxis(std::string_view name, const void* owner) {
  auto it = Axes().find(name);
  if (it != Axes().end() && it->second.owner != owner) {
    Log::Warning("There is already a virtual axis named " + std::string(name) + " registered.");
    return false;
  }
  Axes()[std::string(name)] = Axis{owner, it != Axes().end() ? it->second.value : 0.0f};
  return true;
}

void VirtualInput::UnregisterAxis(std::string_view name, const void* owner) {
  auto it = Axes().find(name);
  if (it != Axes().end() && it->second.owner == owner) Axes().erase(it);
}

bool VirtualInput::AxisExists(std::string_view name) { return Axes().find(name) != Axes().end(); }

void VirtualInput::SetAxis(std::string_view name, float value) {
  auto it = Axes().find(name);
  if (it != Axes().end()) it->second.value = Mathf::Clamp(value, -1.0f, 1.0f);
}

float VirtualInput::GetAxis(std::string_view name) {
  auto it = Axes().find(name);
  return it != Axes().end() ? it->second.value : 0.0f;
}

void VirtualInput::Reset() { Axes().clear(); }

}  // namespace wl
