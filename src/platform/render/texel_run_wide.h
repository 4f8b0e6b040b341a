#pragma once
// The wide loops behind PaintSpans (texel_run.h), each in its own file so that each can be
// built for its instruction set. They follow the one-pixel rule in texel_run.cpp exactly.
#include "platform/render/texel_run.h"

namespace wl::texel_run_wide {

// SSE2, four pixels at a time; present on every x86-64 build.
bool HasFourWide();
void PaintFourWide(const TexelRun& run, const TexelSpan* spans, int count);

// AVX2, eight pixels at a time; present where the compiler can build it and the processor
// runs it.
bool HasEightWide();
void PaintEightWide(const TexelRun& run, const TexelSpan* spans, int count);

}  // namespace wl::texel_run_wide
