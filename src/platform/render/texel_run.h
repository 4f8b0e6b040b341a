#pragma once
// The software rasterizer's inner loop: painting stretches of the rows of one quad from its
// sprite's texels, tinted and blended over what is there. Samples always lie on the texture
// (QuadScan keeps them inside the quad's texel rectangle, RasterSprite's border around it).
#include <cstdint>

namespace wl {

// What a quad's rows share: the texture, the step from pixel to pixel and the tint.
struct TexelRun {
  const uint32_t* texels = nullptr;  // texel (0, 0) of the texture read, at most 32767 texels on a side
  int stride = 0;                    // texels from one texture row to the next
  // The same texture as (grey, alpha) byte pairs, where every texel that shows is grey (as
  // the arena's tinted sprites are), with one pair to spare at the end; nullptr otherwise. A
  // loop may read these instead: the same texels in half the memory, so that a small
  // sprite's texels stay in the nearest cache.
  const uint16_t* greys = nullptr;
  int32_t du = 0, dv = 0;                   // 16.16 sample step per pixel along a row
  uint32_t tint[4] = {256, 256, 256, 256};  // red, green, blue, alpha in 0..256
};

// k pixel steps of a 16.16 coordinate, and a coordinate moved on by a step, wrapping as the
// vector lanes do. A quad squeezed to a pixel or two on screen has a step of thousands of
// texels, so the steps worked out for pixels past its span's end run out of 32 bits; they are
// never sampled, but an overflow of a signed int would be undefined.
constexpr int32_t StepTimes(int32_t step, int k) {
  return static_cast<int32_t>(static_cast<uint32_t>(step) * static_cast<uint32_t>(k));
}
constexpr int32_t Stepped(int32_t coordinate, int32_t step) {
  return static_cast<int32_t>(static_cast<uint32_t>(coordinate) + static_cast<uint32_t>(step));
}

// One stretch of a row: pixels [x0, x1) of `pixels`, whose pixel x0 samples (u, v) (16.16,
// relative to the run's texels).
struct TexelSpan {
  uint32_t* pixels = nullptr;  // the target's row, RGBA bytes as little-endian words
  int x0 = 0, x1 = 0;
  int32_t u = 0, v = 0;
};

// The ways of painting spans, all giving the same pixels: one pixel at a time (any
// machine), four at a time with SSE2 (every x86-64), eight at a time with AVX2 (most x86-64
// made since 2013, found out when the program runs).
enum class TexelLoop { OneByOne, FourWide, EightWide };

bool Available(TexelLoop loop);
// The widest loop this machine has.
TexelLoop BestTexelLoop();

// Paints each span with the best loop. Each pixel, with texel t:
//   a = alpha(t)·tint.a / 256, and each colour c = c(t)·tint.c / 256;
//   a = 0 leaves the pixel, a = 255 writes the colour, anything between blends it in as
//   (colour·a + pixel·(255 − a)) / 256. The result is always opaque.
void PaintSpans(const TexelRun& run, const TexelSpan* spans, int count);
// The same with the given loop, which must be available.
void PaintSpans(TexelLoop loop, const TexelRun& run, const TexelSpan* spans, int count);

}  // namespace wl
