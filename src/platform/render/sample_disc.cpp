#include "platform/render/sample_disc.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include "platform/render/fast_floor.h"

namespace wl {
namespace {

constexpr double kTexelUnit = 65536.0;  // 16.16 texel coordinates

}  // namespace

SampleDisc::SampleDisc(const SampleMap& map, float cx, float cy) : cu_(cx), cv_(cy), ax_(map.ax), ay_(map.ay) {
  // Samples are p0 + i·a + j·b texels from the point, for i pixels from the anchor column
  // and j rows from the anchor row.
  double p0u = map.u / kTexelUnit - cx, p0v = map.v / kTexelUnit - cy;
  double au = map.dux / kTexelUnit, av = map.dvx / kTexelUnit;
  double bu = map.duy / kTexelUnit, bv = map.dvy / kTexelUnit;
  double a2 = au * au + av * av;
  if (a2 <= 0.0) {
    // The same sample all along a row: the chord is the whole row or nothing.
    still_ = true;
    still0_[0] = p0u;
    still0_[1] = p0v;
    stillStep_[0] = bu;
    stillStep_[1] = bv;
    return;
  }
  double len = std::sqrt(a2);
  // Nearest approach of row j's line at i = −(p0 + j·b)·a / |a|², passing (p0 + j·b) × a / |a| away.
  centre0_ = map.ax - (p0u * au + p0v * av) / a2;
  centreStep_ = -(bu * au + bv * av) / a2;
  miss0_ = (p0u * av - p0v * au) / len;
  missStep_ = (bu * av - bv * au) / len;
  pixelsPerTexel_ = 1.0 / len;
}

RowRange SampleDisc::Chord(int y, double radius) const {
  double j = y - ay_;
  if (still_) {
    double pu = still0_[0] + j * stillStep_[0], pv = still0_[1] + j * stillStep_[1];
    if (pu * pu + pv * pv <= radius * radius) return {-1e18, 1e18};
    return {};
  }
  double miss = miss0_ + j * missStep_;
  double room = radius * radius - miss * miss;
  if (room < 0.0) return {};
  double half = std::sqrt(room) * pixelsPerTexel_, centre = centre0_ + j * centreStep_;
  return {centre - half, centre + half};
}

void SampleDisc::Spans(int y0, int n, double radius, bool widen, int lo, int hi, int* x0, int* x1) const {
  // The chords come from floating point, hence the hair.
  const double hair = widen ? 0.01 : -0.01, r2 = radius * radius;
  if (still_) {
    for (int i = 0; i < n; ++i) {
      double j = y0 + i - ay_;
      double pu = still0_[0] + j * stillStep_[0], pv = still0_[1] + j * stillStep_[1];
      bool in = pu * pu + pv * pv <= r2;
      x0[i] = lo;
      x1[i] = in ? hi : lo;
    }
    return;
  }
  const double dlo = lo, dhi = hi;
  for (int i = 0; i < n; ++i) {
    double j = y0 + i - ay_;
    double miss = miss0_ + j * missStep_;
    double room = r2 - miss * miss;
    double half = std::sqrt(std::max(room, 0.0)) * pixelsPerTexel_, centre = centre0_ + j * centreStep_;
    // ceil(first) and floor(last) + 1, kept within [lo, hi].
    double first = std::min(std::max(centre - half - hair, dlo), dhi);
    double last = std::min(std::max(centre + half + hair, dlo - 1.0), dhi - 1.0);
    int a = static_cast<int>(first), b = static_cast<int>(last);
    a += first > a ? 1 : 0;
    b -= last < b ? 1 : 0;
    b += 1;
    x0[i] = a;
    x1[i] = room >= 0.0 && b > a ? b : a;
  }
}

void SampleDisc::Spans2(int y0, int n, double show, double solid, int lo, int hi, int* show0, int* show1, int* solid0,
                        int* solid1) const {
  int i = 0;
#if defined(__SSE2__) || defined(_M_X64)
  if (!still_) {
    // The same sums as Spans, four rows at a time in single precision, counted from the
    // anchor column so the numbers stay small: far finer than the discs' margin of a texel.
    const __m128 m0 = _mm_set1_ps(static_cast<float>(miss0_)), ms = _mm_set1_ps(static_cast<float>(missStep_));
    const __m128 c0 = _mm_set1_ps(static_cast<float>(centre0_ - ax_)),
                 cs = _mm_set1_ps(static_cast<float>(centreStep_));
    const __m128 ppt = _mm_set1_ps(static_cast<float>(pixelsPerTexel_)), zero = _mm_setzero_ps(),
                 one = _mm_set1_ps(1.0f);
    const __m128 flo = _mm_set1_ps(static_cast<float>(lo - ax_)), fhi = _mm_set1_ps(static_cast<float>(hi - ax_));
    const __m128i anchor = _mm_set1_epi32(ax_);
    auto chord = [&](__m128 centre, __m128 miss2, double radius, float hair, int* a, int* b) {
      __m128 room = _mm_sub_ps(_mm_set1_ps(static_cast<float>(radius * radius)), miss2);
      __m128 half = _mm_mul_ps(_mm_sqrt_ps(_mm_max_ps(room, zero)), ppt);
      const __m128 h = _mm_set1_ps(hair);
      __m128 first = _mm_min_ps(_mm_max_ps(_mm_sub_ps(_mm_sub_ps(centre, half), h), flo), fhi);
      __m128 last =
          _mm_min_ps(_mm_max_ps(_mm_add_ps(_mm_add_ps(centre, half), h), _mm_sub_ps(flo, one)), _mm_sub_ps(fhi, one));
      // Truncate, then step to ceil(first) and floor(last) + 1.
      __m128i ia = _mm_cvttps_epi32(first), ib = _mm_cvttps_epi32(last);
      ia = _mm_sub_epi32(ia, _mm_castps_si128(_mm_cmpgt_ps(first, _mm_cvtepi32_ps(ia))));
      ib = _mm_add_epi32(_mm_add_epi32(ib, _mm_castps_si128(_mm_cmplt_ps(last, _mm_cvtepi32_ps(ib)))),
                         _mm_set1_epi32(1));
      __m128i keep = _mm_and_si128(_mm_castps_si128(_mm_cmpge_ps(room, zero)), _mm_cmpgt_epi32(ib, ia));
      ib = _mm_or_si128(_mm_and_si128(keep, ib), _mm_andnot_si128(keep, ia));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(a), _mm_add_epi32(ia, anchor));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(b), _mm_add_epi32(ib, anchor));
    };
    const __m128 steps = _mm_setr_ps(0, 1, 2, 3);
    // The last few rows go four wide as well: the arrays have room for up to three more.
    for (; i < n; i += 4) {
      __m128 j = _mm_add_ps(_mm_set1_ps(static_cast<float>(y0 + i - ay_)), steps);
      __m128 miss = _mm_add_ps(m0, _mm_mul_ps(j, ms)), centre = _mm_add_ps(c0, _mm_mul_ps(j, cs));
      __m128 miss2 = _mm_mul_ps(miss, miss);
      chord(centre, miss2, show, 0.01f, show0 + i, show1 + i);
      if (solid >= 0.0) chord(centre, miss2, solid, -0.01f, solid0 + i, solid1 + i);
    }
  }
#endif
  if (i < n) {
    Spans(y0 + i, n - i, show, true, lo, hi, show0 + i, show1 + i);
    if (solid >= 0.0) Spans(y0 + i, n - i, solid, false, lo, hi, solid0 + i, solid1 + i);
  }
  if (solid < 0.0) {
    for (int k = 0; k < n; ++k) solid0[k] = solid1[k] = lo;
  }
}

void SampleDisc::Rows(double radius, int& y0, int& y1) const {
  if (still_ || missStep_ == 0.0) return;
  // |miss0 + j·missStep| <= radius, a row more each way for rounding.
  double ja = (-radius - miss0_) / missStep_, jb = (radius - miss0_) / missStep_;
  if (ja > jb) std::swap(ja, jb);
  ja = std::clamp(ja, -1e12, 1e12);
  jb = std::clamp(jb, -1e12, 1e12);
  double lo = std::max(static_cast<double>(y0), FastFloor(ay_ + ja) - 1.0);
  double hi = std::min(static_cast<double>(y1), FastCeil(ay_ + jb) + 2.0);
  y0 = static_cast<int>(lo);
  y1 = std::max(y0, static_cast<int>(hi));
}

}  // namespace wl
