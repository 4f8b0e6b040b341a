#include "platform/render/texel_run_wide.h"

#include <cstddef>

// SSE2 is part of every x86-64 processor (and of 32-bit x86 builds that ask for it).
#if defined(__SSE2__) || defined(_M_X64)
#define WL_FOUR_WIDE 1
#include <emmintrin.h>
#endif

namespace wl::texel_run_wide {

#if WL_FOUR_WIDE
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// The texels along one span, four pixels at a time. It keeps its own copies of the run's
// numbers: the pixels being painted could, as far as the compiler knows, overlap the run,
// which would have it reload them after every store.
//
// A flat row (dv == 0, as for every unturned sprite) stays on one texture row. A slanted one
// works out its four texel indices together: with (v >> 16) in the high and (u >> 16) in the
// low half of each 32-bit lane, one multiply-add of 16-bit pairs by (stride, 1) gives
// y·stride + x, as long as coordinates and stride stay below 32768.
template <bool kFlat>
class Sampler {
 public:
  explicit Sampler(const TexelRun& r) : texels_(r.texels), stride_(r.stride), du_(r.du) {
    if (!kFlat) {
      ramp_[0] = _mm_setr_epi32(0, r.du, StepTimes(r.du, 2), StepTimes(r.du, 3));
      ramp_[1] = _mm_setr_epi32(0, r.dv, StepTimes(r.dv, 2), StepTimes(r.dv, 3));
      step_[0] = _mm_set1_epi32(StepTimes(r.du, 4));
      step_[1] = _mm_set1_epi32(StepTimes(r.dv, 4));
      pairs_ = _mm_set1_epi32(static_cast<int>((static_cast<uint32_t>(stride_) << 16) | 1u));
    }
  }
  // From pixel x0 of the span on.
  void Start(const TexelSpan& s) {
    if (kFlat) {
      line_ = texels_ + static_cast<ptrdiff_t>(s.v >> 16) * stride_;
      u_ = s.u;
    } else {
      us_ = _mm_add_epi32(_mm_set1_epi32(s.u), ramp_[0]);
      vs_ = _mm_add_epi32(_mm_set1_epi32(s.v), ramp_[1]);
    }
  }
  // The texels of the next four pixels (only the first n are read; the rest are clear).
  void Next(uint32_t* t, int n = 4) {
    if (kFlat) {
      for (int k = 0; k < 4; ++k) t[k] = k < n ? line_[(u_ + k * du_) >> 16] : 0u;
      u_ = Stepped(u_, StepTimes(du_, 4));
      return;
    }
    __m128i yx =
        _mm_or_si128(_mm_and_si128(vs_, _mm_set1_epi32(static_cast<int>(0xFFFF0000u))), _mm_srli_epi32(us_, 16));
    alignas(16) int32_t at[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_madd_epi16(yx, pairs_));
    for (int k = 0; k < 4; ++k) t[k] = k < n ? texels_[at[k]] : 0u;
    us_ = _mm_add_epi32(us_, step_[0]);
    vs_ = _mm_add_epi32(vs_, step_[1]);
  }

 private:
  const uint32_t* texels_;
  const uint32_t* line_ = nullptr;
  ptrdiff_t stride_;
  int32_t du_, u_ = 0;
  __m128i us_ = _mm_setzero_si128(), vs_ = _mm_setzero_si128(), pairs_ = _mm_setzero_si128();
  __m128i ramp_[2] = {_mm_setzero_si128(), _mm_setzero_si128()};
  __m128i step_[2] = {_mm_setzero_si128(), _mm_setzero_si128()};
};

__m128i Select(__m128i mask, __m128i ifSet, __m128i otherwise) {
  return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, otherwise));
}

__m128i Load4(const uint32_t* t) {
  return _mm_setr_epi32(static_cast<int>(t[0]), static_cast<int>(t[1]), static_cast<int>(t[2]), static_cast<int>(t[3]));
}

// Four pixels at once, in 16-bit lanes: products of 8-bit values with 0..256 stay below
// 65536, so the integer rule above comes out exactly.
class Blender {
 public:
  explicit Blender(const TexelRun& run) {
    short r = static_cast<short>(run.tint[0]), g = static_cast<short>(run.tint[1]);
    short b = static_cast<short>(run.tint[2]), a = static_cast<short>(run.tint[3]);
    tint_ = _mm_setr_epi16(r, g, b, a, r, g, b, a);
    white_ = run.tint[0] == 256 && run.tint[1] == 256 && run.tint[2] == 256;
    opaqueTint_ = run.tint[3] == 256;
  }

  // Whether texels whose AND is `all` come out opaque whatever is under them.
  bool Covers(uint32_t all) const { return opaqueTint_ && all >= kOpaque; }

  // Texels t over pixels d; `all` is the four texels ANDed together.
  __m128i Over(__m128i t, uint32_t all, __m128i d) const {
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    if (Covers(all)) {
      // Nothing to blend. Untinted, opaque texels are their own result (the whole floor is
      // such a copy).
      if (white_) return t;
      return _mm_or_si128(_mm_packus_epi16(TintLanes(_mm_unpacklo_epi8(t, zero)),
                                           TintLanes(_mm_unpackhi_epi8(t, zero))),
                          opaque);
    }
    __m128i lo = TintLanes(_mm_unpacklo_epi8(t, zero)), hi = TintLanes(_mm_unpackhi_epi8(t, zero));
    // Each pixel's alpha, copied across its four lanes.
    __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, 0xFF), 0xFF);
    __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, 0xFF), 0xFF);
    const __m128i c255 = _mm_set1_epi16(255);
    __m128i dlo = _mm_unpacklo_epi8(d, zero), dhi = _mm_unpackhi_epi8(d, zero);
    __m128i blo = _mm_add_epi16(_mm_mullo_epi16(lo, alo), _mm_mullo_epi16(dlo, _mm_sub_epi16(c255, alo)));
    __m128i bhi = _mm_add_epi16(_mm_mullo_epi16(hi, ahi), _mm_mullo_epi16(dhi, _mm_sub_epi16(c255, ahi)));
    __m128i blended = _mm_packus_epi16(_mm_srli_epi16(blo, 8), _mm_srli_epi16(bhi, 8));
    __m128i tinted = _mm_packus_epi16(lo, hi);
    __m128i alpha = _mm_srli_epi32(tinted, 24);
    __m128i full = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    __m128i none = _mm_cmpeq_epi32(alpha, zero);
    __m128i out = _mm_or_si128(Select(full, tinted, blended), opaque);
    return Select(none, d, out);
  }

 private:
  __m128i TintLanes(__m128i lanes) const { return _mm_srli_epi16(_mm_mullo_epi16(lanes, tint_), 8); }

  __m128i tint_;
  bool white_ = false, opaqueTint_ = false;
};

template <bool kFlat>
void PaintSpan(const Blender& blend, Sampler<kFlat>& sample, const TexelSpan& span) {
  sample.Start(span);
  uint32_t* const pixels = span.pixels;
  int x = span.x0;
  const int x1 = span.x1;
  uint32_t t[4];
  for (; x + 4 <= x1; x += 4) {
    sample.Next(t);
    const uint32_t all = t[0] & t[1] & t[2] & t[3], any = t[0] | t[1] | t[2] | t[3];
    if (any < 0x01000000u) continue;  // four clear texels: the soft rims
    auto* dst = reinterpret_cast<__m128i*>(pixels + x);
    // Texels that cover what is under them do not need it read.
    __m128i d = blend.Covers(all) ? _mm_setzero_si128() : _mm_loadu_si128(dst);
    _mm_storeu_si128(dst, blend.Over(Load4(t), all, d));
  }
  if (x >= x1) return;
  // The last one to three pixels, through a four-pixel scratch copy.
  const int n = x1 - x;
  sample.Next(t, n);
  if ((t[0] | t[1] | t[2] | t[3]) < 0x01000000u) return;
  uint32_t px[4] = {0, 0, 0, 0};
  for (int k = 0; k < n; ++k) px[k] = pixels[x + k];
  __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(px), blend.Over(Load4(t), 0, d));
  for (int k = 0; k < n; ++k) pixels[x + k] = px[k];
}

template <bool kFlat>
void PaintAll(const TexelRun& run, const TexelSpan* spans, int count) {
  const Blender blend(run);
  Sampler<kFlat> sample(run);
  for (int i = 0; i < count; ++i) {
    if (spans[i].x0 < spans[i].x1) PaintSpan(blend, sample, spans[i]);
  }
}

}  // namespace

bool HasFourWide() { return true; }

void PaintFourWide(const TexelRun& run, const TexelSpan* spans, int count) {
  if (run.dv == 0)
    PaintAll<true>(run, spans, count);
  else
    PaintAll<false>(run, spans, count);
}

#else

bool HasFourWide() { return false; }
void PaintFourWide(const TexelRun&, const TexelSpan*, int) {}

#endif

}  // namespace wl::texel_run_wide
