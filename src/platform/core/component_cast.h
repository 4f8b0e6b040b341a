#pragma once
// ComponentCast<T>(component): what dynamic_cast<T*> gives, for a component made by
// AddComponent, at the cost of a pointer compare in nearly every case. The lookups by type
// (GetComponent, the event system's handlers, the draw list's graphics) run thousands of times
// a frame; a dynamic_cast walks the class tree and compares type names each time.
//
// Each component knows the key of its own class. A cast to that class is a static cast; a cast
// to a base or a side interface is asked of dynamic_cast once per pair of classes and thread,
// and the answer (no, or how far the pointer moves) kept: with no virtual bases, that distance
// is the same for every object of the class.
#include <cstddef>
#include <limits>
#include <type_traits>

#include "platform/core/component.h"

namespace wl {
namespace internal {

// One per class; only its address is used.
template <class T>
inline constexpr char kComponentTypeKey = 0;

template <class T>
class CastMemo {
 public:
  static T* Cast(Component* c) {
    const void* key = c->typeKey();
    for (int i = 0; i < count_; ++i) {
      if (entries_[i].key == key) return Apply(c, entries_[i].offset);
    }
    T* t = dynamic_cast<T*>(c);
    if (key != nullptr && count_ < kEntries) {
      entries_[count_++] = {key, t != nullptr ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNot};
    }
    return t;
  }

 private:
  static constexpr std::ptrdiff_t kNot = std::numeric_limits<std::ptrdiff_t>::min();
  static constexpr int kEntries = 48;  // classes met per target; past that, plain casts
  struct Entry {
    const void* key;
    std::ptrdiff_t offset;
  };
  static T* Apply(Component* c, std::ptrdiff_t offset) {
    return offset == kNot ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
  }
  static thread_local inline Entry entries_[kEntries];
  static thread_local inline int count_ = 0;
};

}  // namespace internal

template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    if (c == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
      if (c->typeKey() == &internal::kComponentTypeKey<T>) return static_cast<T*>(c);
      if constexpr (std::is_final_v<T>) return nullptr;
    }
    return internal::CastMemo<T>::Cast(c);
  }
}

template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace wl
