#include "platform/render/texel_run_wide.h"

#include <cstddef>

// Built for AVX2 function by function (the rest of the program stays plain x86-64), and
// used only when the processor says it has it.
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define WL_EIGHT_WIDE 1
#include <immintrin.h>
#define WL_AVX2 __attribute__((target("avx2")))
// The helpers of the loop must melt into it: called, they pass their vectors through memory.
#define WL_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline
#endif

namespace wl::texel_run_wide {

#if WL_EIGHT_WIDE
namespace {

// What a quad's spans share, in registers. Pixel k of a group of eight samples
// (u + k·du, v + k·dv); its texel index comes from one multiply-add of 16-bit pairs, as in
// the four-wide loop.
struct Quad8 {
  const int* texels;
  const int* greys;  // read two bytes apart: (grey, alpha) pairs
  __m256i rampU, rampV, stepU, stepV, pairs, tint;
  bool white, opaqueTint;
};

WL_AVX2 Quad8 Prepare(const TexelRun& run) {
  Quad8 q;
  q.texels = reinterpret_cast<const int*>(run.texels);
  q.greys = reinterpret_cast<const int*>(run.greys);
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  q.rampU = _mm256_mullo_epi32(lanes, _mm256_set1_epi32(run.du));
  q.rampV = _mm256_mullo_epi32(lanes, _mm256_set1_epi32(run.dv));
  q.stepU = _mm256_set1_epi32(StepTimes(run.du, 8));
  q.stepV = _mm256_set1_epi32(StepTimes(run.dv, 8));
  q.pairs = _mm256_set1_epi32(static_cast<int>((static_cast<uint32_t>(run.stride) << 16) | 1u));
  short r = static_cast<short>(run.tint[0]), g = static_cast<short>(run.tint[1]);
  short b = static_cast<short>(run.tint[2]), a = static_cast<short>(run.tint[3]);
  q.tint = _mm256_setr_epi16(r, g, b, a, r, g, b, a, r, g, b, a, r, g, b, a);
  q.white = run.tint[0] == 256 && run.tint[1] == 256 && run.tint[2] == 256;
  q.opaqueTint = run.tint[3] == 256;
  return q;
}

WL_AVX2_INLINE __m256i Select(__m256i mask, __m256i ifSet, __m256i otherwise) {
  return _mm256_blendv_epi8(otherwise, ifSet, mask);
}

// (channel · tint) >> 8 in 16-bit lanes.
WL_AVX2_INLINE __m256i TintLanes(const Quad8& q, __m256i lanes) {
  return _mm256_srli_epi16(_mm256_mullo_epi16(lanes, q.tint), 8);
}

// Texels t over pixels d, eight at a time; `covers` when every texel is opaque under an
// opaque tint. The unpacks and packs work within each 128-bit half, so pixels come back in
// their places.
WL_AVX2_INLINE __m256i Over(const Quad8& q, __m256i t, __m256i d, bool covers) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  if (covers && q.white) return t;
  __m256i lo = TintLanes(q, _mm256_unpacklo_epi8(t, zero)), hi = TintLanes(q, _mm256_unpackhi_epi8(t, zero));
  __m256i tinted = _mm256_packus_epi16(lo, hi);
  if (covers) return _mm256_or_si256(tinted, opaque);
  __m256i alo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(lo, 0xFF), 0xFF);
  __m256i ahi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(hi, 0xFF), 0xFF);
  const __m256i c255 = _mm256_set1_epi16(255);
  __m256i dlo = _mm256_unpacklo_epi8(d, zero), dhi = _mm256_unpackhi_epi8(d, zero);
  __m256i blo = _mm256_add_epi16(_mm256_mullo_epi16(lo, alo), _mm256_mullo_epi16(dlo, _mm256_sub_epi16(c255, alo)));
  __m256i bhi = _mm256_add_epi16(_mm256_mullo_epi16(hi, ahi), _mm256_mullo_epi16(dhi, _mm256_sub_epi16(c255, ahi)));
  __m256i blended = _mm256_packus_epi16(_mm256_srli_epi16(blo, 8), _mm256_srli_epi16(bhi, 8));
  __m256i alpha = _mm256_srli_epi32(tinted, 24);
  __m256i full = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255));
  __m256i none = _mm256_cmpeq_epi32(alpha, zero);
  __m256i out = _mm256_or_si256(Select(full, tinted, blended), opaque);
  return Select(none, d, out);
}

// The same for four pixels, in the low halves of the registers.
WL_AVX2_INLINE __m128i Over4(const Quad8& q, __m128i t, __m128i d) {
  const __m128i zero = _mm_setzero_si128(), tint = _mm256_castsi256_si128(q.tint);
  __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), tint), 8);
  __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), tint), 8);
  __m128i tinted = _mm_packus_epi16(lo, hi);
  __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, 0xFF), 0xFF);
  __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, 0xFF), 0xFF);
  const __m128i c255 = _mm_set1_epi16(255);
  __m128i dlo = _mm_unpacklo_epi8(d, zero), dhi = _mm_unpackhi_epi8(d, zero);
  __m128i blo = _mm_add_epi16(_mm_mullo_epi16(lo, alo), _mm_mullo_epi16(dlo, _mm_sub_epi16(c255, alo)));
  __m128i bhi = _mm_add_epi16(_mm_mullo_epi16(hi, ahi), _mm_mullo_epi16(dhi, _mm_sub_epi16(c255, ahi)));
  __m128i blended = _mm_packus_epi16(_mm_srli_epi16(blo, 8), _mm_srli_epi16(bhi, 8));
  __m128i alpha = _mm_srli_epi32(tinted, 24);
  __m128i full = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
  __m128i none = _mm_cmpeq_epi32(alpha, zero);
  __m128i out = _mm_or_si128(_mm_blendv_epi8(blended, tinted, full), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
  return _mm_blendv_epi8(out, d, none);
}

// Texels by index, from the full texels or from the grey pairs. A pair is read as four
// bytes (grey, alpha and the next pair) and its grey copied into red, green and blue.
WL_AVX2_INLINE __m256i GreyToTexel8(__m256i pairs) {
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, 1, 4, 4, 4, 5, 8, 8, 8, 9, 12, 12, 12, 13, 0, 0, 0, 1, 4, 4, 4, 5, 8,
                                          8, 8, 9, 12, 12, 12, 13);
  return _mm256_shuffle_epi8(pairs, spread);
}
template <bool kGrey>
WL_AVX2_INLINE __m256i Fetch8(const Quad8& q, __m256i at) {
  if (kGrey) return GreyToTexel8(_mm256_i32gather_epi32(q.greys, at, 2));
  return _mm256_i32gather_epi32(q.texels, at, 4);
}
template <bool kGrey>
WL_AVX2_INLINE __m128i Fetch4(const Quad8& q, __m128i at) {
  if (kGrey) return _mm256_castsi256_si128(GreyToTexel8(_mm256_castsi128_si256(_mm_i32gather_epi32(q.greys, at, 2))));
  return _mm_i32gather_epi32(q.texels, at, 4);
}
template <bool kGrey>
WL_AVX2_INLINE uint32_t Fetch1(const TexelRun& run, int at) {
  if (!kGrey) return run.texels[at];
  const uint32_t pair = run.greys[at];
  return (pair & 0xFFu) * 0x010101u | (pair >> 8) << 24;
}

// The last one to seven pixels of a span, whose texel indices are in `at`: four at once if
// there are as many, the rest one by one. Masked loads and stores would do them all in one
// go, but they are slow on some processors.
template <bool kGrey>
WL_AVX2_INLINE void PaintTail(const Quad8& q, const TexelRun& run, __m256i at, int* dst, int n) {
  __m128i near = _mm256_castsi256_si128(at);
  if (n >= 4) {
    __m128i t = Fetch4<kGrey>(q, near);
    auto* p = reinterpret_cast<__m128i*>(dst);
    _mm_storeu_si128(p, Over4(q, t, _mm_loadu_si128(p)));
    near = _mm256_extracti128_si256(at, 1);
    dst += 4;
    n -= 4;
  }
  alignas(16) int index[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(index), near);
  for (int k = 0; k < n; ++k) {
    BlendTexel(reinterpret_cast<uint32_t*>(dst)[k], Fetch1<kGrey>(run, index[k]), run.tint);
  }
}

template <bool kGrey>
WL_AVX2_INLINE void PaintSpan(const Quad8& q, const TexelRun& run, const TexelSpan& s) {
  const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i high = _mm256_set1_epi32(static_cast<int>(0xFFFF0000u));
  __m256i us = _mm256_add_epi32(_mm256_set1_epi32(s.u), q.rampU);
  __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(s.v), q.rampV);
  for (int x = s.x0; x < s.x1; x += 8) {
    const int n = s.x1 - x;
    __m256i at = _mm256_madd_epi16(_mm256_or_si256(_mm256_and_si256(vs, high), _mm256_srli_epi32(us, 16)), q.pairs);
    us = _mm256_add_epi32(us, q.stepU);
    vs = _mm256_add_epi32(vs, q.stepV);
    int* dst = reinterpret_cast<int*>(s.pixels + x);
    if (n >= 8) {
      __m256i t = Fetch8<kGrey>(q, at);
      if (_mm256_testz_si256(t, alphaBytes)) continue;  // eight clear texels: the soft rims
      // Texels that cover what is under them do not need it read.
      bool covers =
          q.opaqueTint && _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(t, alphaBytes), alphaBytes)) == -1;
      __m256i d = covers ? _mm256_setzero_si256() : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), Over(q, t, d, covers));
    } else {
      PaintTail<kGrey>(q, run, at, dst, n);
    }
  }
}

// A span that samples one texel all along (a plain quad, du = dv = 0, as a screen's dimming
// veil is): the texel is tinted once and blended over eight pixels at a time, with neither
// fetches nor tinting in the loop. The pixels are BlendTexel's.
WL_AVX2_INLINE void PaintOneTexel(const TexelRun& run, const TexelSpan& s, uint32_t t) {
  if (t < 0x01000000u) return;
  const uint32_t a = ((t >> 24) * run.tint[3]) >> 8;
  if (a == 0) return;
  const uint32_t r = ((t & 0xFFu) * run.tint[0]) >> 8, g = (((t >> 8) & 0xFFu) * run.tint[1]) >> 8;
  const uint32_t b = (((t >> 16) & 0xFFu) * run.tint[2]) >> 8;
  uint32_t* dst = s.pixels;
  int x = s.x0;
  if (a >= 255) {
    const uint32_t colour = r | (g << 8) | (b << 16) | 0xFF000000u;
    for (; x < s.x1; ++x) dst[x] = colour;
    return;
  }
  const short ia = static_cast<short>(255 - a);
  const short cr = static_cast<short>(r * a), cg = static_cast<short>(g * a), cb = static_cast<short>(b * a);
  const __m256i keep = _mm256_set1_epi16(ia);
  const __m256i add = _mm256_setr_epi16(cr, cg, cb, 0, cr, cg, cb, 0, cr, cg, cb, 0, cr, cg, cb, 0);
  const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  for (; x + 8 <= s.x1; x += 8) {
    auto* p = reinterpret_cast<__m256i*>(dst + x);
    const __m256i d = _mm256_loadu_si256(p);
    const __m256i dlo = _mm256_unpacklo_epi8(d, zero), dhi = _mm256_unpackhi_epi8(d, zero);
    const __m256i lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(dlo, keep), add), 8);
    const __m256i hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(dhi, keep), add), 8);
    _mm256_storeu_si256(p, _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
  }
  for (; x < s.x1; ++x) BlendTexel(dst[x], t, run.tint);
}

template <bool kGrey>
WL_AVX2 void PaintAll(const TexelRun& run, const TexelSpan* spans, int count) {
  if (run.du == 0 && run.dv == 0) {
    for (int i = 0; i < count; ++i) {
      const TexelSpan& s = spans[i];
      if (s.x0 < s.x1) PaintOneTexel(run, s, Fetch1<kGrey>(run, (s.v >> 16) * run.stride + (s.u >> 16)));
    }
    return;
  }
  const Quad8 q = Prepare(run);
  for (int i = 0; i < count; ++i) {
    if (spans[i].x0 < spans[i].x1) PaintSpan<kGrey>(q, run, spans[i]);
  }
}

}  // namespace

bool HasEightWide() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

void PaintEightWide(const TexelRun& run, const TexelSpan* spans, int count) {
  if (run.greys) {
    PaintAll<true>(run, spans, count);
  } else {
    PaintAll<false>(run, spans, count);
  }
}

#else

bool HasEightWide() { return false; }
void PaintEightWide(const TexelRun&, const TexelSpan*, int) {}

#endif

}  // namespace wl::texel_run_wide
