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
  __m256i rampU, rampV, stepU, stepV, pairs, tint, lanes;
  bool white, opaqueTint;
};

WL_AVX2 Quad8 Prepare(const TexelRun& run) {
  Quad8 q;
  q.texels = reinterpret_cast<const int*>(run.texels);
  q.lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  q.rampU = _mm256_mullo_epi32(q.lanes, _mm256_set1_epi32(run.du));
  q.rampV = _mm256_mullo_epi32(q.lanes, _mm256_set1_epi32(run.dv));
  q.stepU = _mm256_set1_epi32(8 * run.du);
  q.stepV = _mm256_set1_epi32(8 * run.dv);
  q.pairs = _mm256_set1_epi32(static_cast<int>((static_cast<uint32_t>(run.stride) << 16) | 1u));
  short r = static_cast<short>(run.tint[0]), g = static_cast<short>(run.tint[1]);
  short b = static_cast<short>(run.tint[2]), a = static_cast<short>(run.tint[3]);
  q.tint = _mm256_setr_epi16(r, g, b, a, r, g, b, a, r, g, b, a, r, g, b, a);
  q.white = run.tint[0] == 256 && run.tint[1] == 256 && run.tint[2] == 256;
  q.opaqueTint = run.tint[3] == 256;
  return q;
}

WL_AVX2_INLINE __m256i Select(__m256i mask, __m256i ifSet, __m256i otherwise) { return _mm256_blendv_epi8(otherwise, ifSet, mask); }

// (channel · tint) >> 8 in 16-bit lanes.
WL_AVX2_INLINE __m256i TintLanes(const Quad8& q, __m256i lanes) { return _mm256_srli_epi16(_mm256_mullo_epi16(lanes, q.tint), 8); }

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

// One span's walk, eight pixels at a time.
struct Walk8 {
  __m256i us, vs;
  int* dst;
  int left;  // pixels still to paint
};

WL_AVX2_INLINE Walk8 Start(const Quad8& q, const TexelSpan& s) {
  return {_mm256_add_epi32(_mm256_set1_epi32(s.u), q.rampU), _mm256_add_epi32(_mm256_set1_epi32(s.v), q.rampV),
          reinterpret_cast<int*>(s.pixels + s.x0), s.x1 - s.x0};
}

// Starts fetching the texels of the walk's next eight pixels (or fewer, at its end).
WL_AVX2_INLINE __m256i Fetch(const Quad8& q, Walk8& w, __m256i& live) {
  const __m256i high = _mm256_set1_epi32(static_cast<int>(0xFFFF0000u));
  __m256i at = _mm256_madd_epi16(_mm256_or_si256(_mm256_and_si256(w.vs, high), _mm256_srli_epi32(w.us, 16)), q.pairs);
  w.us = _mm256_add_epi32(w.us, q.stepU);
  w.vs = _mm256_add_epi32(w.vs, q.stepV);
  if (w.left >= 8) {
    live = _mm256_set1_epi32(-1);
    return _mm256_i32gather_epi32(q.texels, at, 4);
  }
  live = _mm256_cmpgt_epi32(_mm256_set1_epi32(w.left), q.lanes);
  return _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), q.texels, at, live, 4);
}

// Paints the fetched texels t over the walk's next eight pixels, and steps on.
WL_AVX2_INLINE void Put(const Quad8& q, Walk8& w, __m256i t, __m256i live) {
  const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int* dst = w.dst;
  const bool whole = w.left >= 8;
  w.dst += 8;
  w.left -= 8;
  if (_mm256_testz_si256(t, alphaBytes)) return;  // eight clear texels: the soft rims
  if (whole) {
    // Texels that cover what is under them do not need it read.
    bool covers = q.opaqueTint && _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(t, alphaBytes), alphaBytes)) == -1;
    __m256i d = covers ? _mm256_setzero_si256() : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), Over(q, t, d, covers));
    return;
  }
  // The last one to seven pixels: the other lanes neither read nor written.
  __m256i d = _mm256_maskload_epi32(dst, live);
  _mm256_maskstore_epi32(dst, live, Over(q, t, d, false));
}

// A span in pieces of up to kPiece pixels: first every gather of the piece, then the
// blending. A gather takes a long while to come back; fired off one after another, they
// come back together instead of each holding up the blend after it.
constexpr int kPiece = 256;

WL_AVX2 void PaintSpan(const Quad8& q, const TexelSpan& s) {
  alignas(32) int texels[kPiece];
  Walk8 w = Start(q, s);
  while (w.left > 0) {
    const int piece = w.left < kPiece ? w.left : kPiece;
    Walk8 fetch = w;
    fetch.left = piece;
    __m256i live;
    for (int k = 0; k < piece; k += 8) {
      _mm256_store_si256(reinterpret_cast<__m256i*>(texels + k), Fetch(q, fetch, live));
      fetch.left -= 8;
    }
    Walk8 put = w;
    put.left = piece;
    for (int k = 0; k < piece; k += 8) {
      live = _mm256_cmpgt_epi32(_mm256_set1_epi32(put.left), q.lanes);
      Put(q, put, _mm256_load_si256(reinterpret_cast<const __m256i*>(texels + k)), live);
    }
    w.us = fetch.us;
    w.vs = fetch.vs;
    w.dst = put.dst;
    w.left -= piece;
  }
}

WL_AVX2 void PaintAll(const TexelRun& run, const TexelSpan* spans, int count) {
  const Quad8 q = Prepare(run);
  for (int i = 0; i < count; ++i) PaintSpan(q, spans[i]);
}

}  // namespace

bool HasEightWide() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

void PaintEightWide(const TexelRun& run, const TexelSpan* spans, int count) { PaintAll(run, spans, count); }

#else

bool HasEightWide() { return false; }
void PaintEightWide(const TexelRun&, const TexelSpan*, int) {}

#endif

}  // namespace wl::texel_run_wide
