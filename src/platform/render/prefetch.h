#pragma once
// Asks the processor to start fetching the memory at `p`, for a loop that knows what it
// will read a few steps on; nothing where the compiler has no way to say it.
namespace wl {

inline void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}

}  // namespace wl
