#include "platform/render/texel_run.h"

#include <cstddef>

#include "platform/render/texel_run_wide.h"

namespace wl {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// One pixel: the rule every loop follows.
void BlendPixel(uint32_t& d, uint32_t t, const uint32_t* tint) {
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

void PaintOneByOne(const TexelRun& run, const TexelSpan* spans, int count) {
  for (int i = 0; i < count; ++i) {
    const TexelSpan& s = spans[i];
    int32_t u = s.u, v = s.v;
    for (int x = s.x0; x < s.x1; ++x, u += run.du, v += run.dv) {
      BlendPixel(s.pixels[x], run.texels[static_cast<ptrdiff_t>(v >> 16) * run.stride + (u >> 16)], run.tint);
    }
  }
}

}  // namespace

bool Available(TexelLoop loop) {
  switch (loop) {
    case TexelLoop::OneByOne:
      return true;
    case TexelLoop::FourWide:
      return texel_run_wide::HasFourWide();
    case TexelLoop::EightWide:
      return texel_run_wide::HasEightWide();
  }
  return false;
}

TexelLoop BestTexelLoop() {
  static const TexelLoop best = Available(TexelLoop::EightWide) ? TexelLoop::EightWide
                                : Available(TexelLoop::FourWide) ? TexelLoop::FourWide
                                                                 : TexelLoop::OneByOne;
  return best;
}

void PaintSpans(const TexelRun& run, const TexelSpan* spans, int count) { PaintSpans(BestTexelLoop(), run, spans, count); }

void PaintSpans(TexelLoop loop, const TexelRun& run, const TexelSpan* spans, int count) {
  switch (loop) {
    case TexelLoop::EightWide:
      texel_run_wide::PaintEightWide(run, spans, count);
      return;
    case TexelLoop::FourWide:
      texel_run_wide::PaintFourWide(run, spans, count);
      return;
    case TexelLoop::OneByOne:
      PaintOneByOne(run, spans, count);
      return;
  }
}

}  // namespace wl
