#pragma once
// The loops behind PaintSpans (texel_run.h): the rule for one pixel, which every loop
// follows exactly, and the wide loops, each in its own file so that each can be built for
// its instruction set.
#include <cstdint>

#include "platform/render/texel_run.h"

namespace wl::texel_run_wide {

// One pixel: texel t, tinted, over pixel d. The rule every loop follows exactly.
inline void BlendTexel(uint32_t& d, uint32_t t, const uint32_t* tint) {
  constexpr uint32_t kOpaque = 0xFF000000u;
  if (t < 0x01000000u) return;  // fully transparent texel
  uint32_t a = ((t >> 24) * tint[3]) >> 8;
  if (a == 0) return;
  uint32_t r = ((t & 0xFFu) * tint[0]) >> 8;
  uint32_t g = (((t >> 8) & 0xFFu) * tint[1]) >> 8;
  uint32_t b = (((t >> 16) & 0xFFu) * tint[2]) >> 8;
  if (a >= 255) {
    d = r | (g << 8) | (b << 16) | kOpaque;
    return;
  }
  // Red and blue blend together in one word, green on its own.
  uint32_t ia = 255 - a;
  uint32_t rb = ((r | (b << 16)) * a + (d & 0x00FF00FFu) * ia) >> 8;
  uint32_t gg = (g * a + ((d >> 8) & 0xFFu) * ia) >> 8;
  d = (rb & 0x00FF00FFu) | ((gg & 0xFFu) << 8) | kOpaque;
}

// SSE2, four pixels at a time; present on every x86-64 build.
bool HasFourWide();
void PaintFourWide(const TexelRun& run, const TexelSpan* spans, int count);

// AVX2, eight pixels at a time; present where the compiler can build it and the processor
// runs it.
bool HasEightWide();
void PaintEightWide(const TexelRun& run, const TexelSpan* spans, int count);

}  // namespace wl::texel_run_wide
