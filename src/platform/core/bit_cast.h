#pragma once
// std::bit_cast, or the compiler's own built-in where the C++ library has no <bit> version
// of it (the browser build's).
#include <bit>
#include <type_traits>

namespace wl {

template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

}  // namespace wl
