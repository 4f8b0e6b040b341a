#pragma once
// Asks the processor to start fetching the memory at `p`, for a loop that knows what it
// will read a few steps on; nothing where the compiler has no way to say it. `forWrite` is
// for memory about to be written; `nearest` false keeps it in the outer caches, for memory
// needed a while later.
namespace wl {

template <bool forWrite = false, bool nearest = true>
inline void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(p, forWrite ? 1 : 0, nearest ? 3 : 2);
#else
  (void)p;
#endif
}

inline void PrefetchToWrite(const void* p) { Prefetch<true, false>(p); }
inline void PrefetchToRead(const void* p) { Prefetch<false, false>(p); }

}  // namespace wl
