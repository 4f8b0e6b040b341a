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

// The same for memory that is to be written soon, and for memory needed a while later (it
// is kept in the outer caches rather than the nearest).
inline void PrefetchToWrite(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(p, 1, 2);
#else
  (void)p;
#endif
}

inline void PrefetchToRead(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(p, 0, 2);
#else
  (void)p;
#endif
}

}  // namespace wl
