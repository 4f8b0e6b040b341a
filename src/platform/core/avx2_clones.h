#pragma once
// Builds a function twice, for AVX2 and for the baseline x86-64, and lets the loader pick the
// one the processor runs: for loops the compiler vectorises, eight lanes instead of four. Both
// do the same arithmetic (AVX2 brings no fused multiply-add), so they give the same results.
// GCC only: clang refuses clones of a member function declared without them (and clang-tidy,
// which parses as clang, then sees one plain function). Not under ThreadSanitizer either: it
// instruments the loader's picker too, which then runs before the sanitizer has started.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define WL_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define WL_AVX2_CLONES
#endif
