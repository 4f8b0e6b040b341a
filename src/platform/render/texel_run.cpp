/*
 * Picks a span-painting loop by what the machine supports and hands it the whole batch of spans;
 * the one-pixel loop here needs no vector instructions.
 */
#include "platform/render/texel_run.h"

#include <cstddef>

#include "platform/render/texel_run_wide.h"

namespace wl {
namespace {

void PaintOneByOne(const TexelRun& run, const TexelSpan* spans, int count) {
  for (int i = 0; i < count; ++i) {
    const TexelSpan& s = spans[i];
    int32_t u = s.u, v = s.v;
    for (int x = s.x0; x < s.x1; ++x, u = Stepped(u, run.du), v = Stepped(v, run.dv)) {
      // The high halves of v and u give row and column, dropping the fraction: with stride 64, v =
      // 0x00018000 and u = 0x00024000 read texel 1 · 64 + 2 = 66.
      texel_run_wide::BlendTexel(s.pixels[x], run.texels[static_cast<ptrdiff_t>(v >> 16) * run.stride + (u >> 16)],
                                 run.tint);
    }
  }
}

}  // namespace

bool Available(TexelLoop loop) {
  switch (loop) {
    case TexelLoop::OneByOne: return true;
    case TexelLoop::FourWide: return texel_run_wide::HasFourWide();
    case TexelLoop::EightWide: return texel_run_wide::HasEightWide();
  }
  return false;
}

TexelLoop BestTexelLoop() {
  // Tried widest first, once per run of the program: the static keeps the answer, so later calls
  // skip the checks.
  static const TexelLoop best = Available(TexelLoop::EightWide)  ? TexelLoop::EightWide
                                : Available(TexelLoop::FourWide) ? TexelLoop::FourWide
                                                                 : TexelLoop::OneByOne;
  return best;
}

void PaintSpans(const TexelRun& run, const TexelSpan* spans, int count) {
  PaintSpans(BestTexelLoop(), run, spans, count);
}

void PaintSpans(TexelLoop loop, const TexelRun& run, const TexelSpan* spans, int count) {
  switch (loop) {
    case TexelLoop::EightWide: texel_run_wide::PaintEightWide(run, spans, count); return;
    case TexelLoop::FourWide: texel_run_wide::PaintFourWide(run, spans, count); return;
    case TexelLoop::OneByOne: PaintOneByOne(run, spans, count); return;
  }
}

}  // namespace wl
