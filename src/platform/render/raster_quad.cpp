#include "platform/render/raster_quad.h"

#include <algorithm>
#include <cstdlib>

namespace wl {
namespace {

int Tint(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 256.0f + 0.5f); }

// floor(v) and ceil(v) kept within [lo, hi], for the chords found in floating point; plain
// conversions, as these run for every row.
int FloorWithin(double v, int lo, int hi) {
  if (!(v > lo)) return lo;
  if (v >= hi) return hi;
  int i = static_cast<int>(v);
  return i - (v < i ? 1 : 0);
}
int CeilWithin(double v, int lo, int hi) {
  if (!(v > lo)) return lo;
  if (v >= hi) return hi;
  int i = static_cast<int>(v);
  return i + (v > i ? 1 : 0);
}

// Cuts [x0, x1) down to the pixels of a chord; false when none are left. A hair wider for
// what may show, a hair narrower for what is surely in: the chords come from floating point.
bool Cut(const RowRange& chord, bool widen, int& x0, int& x1) {
  if (chord.empty()) return false;
  constexpr double kHair = 0.01;
  double hair = widen ? kHair : -kHair;
  int a = CeilWithin(chord.first - hair, x0, x1);
  int b = FloorWithin(chord.last + hair, x0 - 1, x1 - 1) + 1;
  if (a >= b) return false;
  x0 = a;
  x1 = b;
  return true;
}

}  // namespace

bool RasterQuad::Make(const DrawCommand& c, const RasterSprite& sprite, const PixelImage& sheet, float u0, float v0,
                      float u1, float v1, float alpha, const PixelBounds& clip) {
  run_.tint[0] = static_cast<uint32_t>(Tint(c.color.r));
  run_.tint[1] = static_cast<uint32_t>(Tint(c.color.g));
  run_.tint[2] = static_cast<uint32_t>(Tint(c.color.b));
  run_.tint[3] = static_cast<uint32_t>(Tint(c.color.a * alpha));
  if (run_.tint[3] == 0) return false;
  scan_ = QuadScan(c, u0, v0, u1, v1, clip);
  if (scan_.empty()) return false;
  if (scan_.umin() >= sprite.left && scan_.umax() < sprite.left + sprite.width && scan_.vmin() >= sprite.top &&
      scan_.vmax() < sprite.top + sprite.height) {
    run_.texels = sprite.texels.data();
    run_.stride = sprite.stride();
    left_ = sprite.left - RasterSprite::kPad;
    top_ = sprite.top - RasterSprite::kPad;
    shape_ = &sprite;
  } else if (scan_.umin() >= 0 && scan_.vmin() >= 0 && scan_.umax() < sheet.width() && scan_.vmax() < sheet.height()) {
    // Texel fractions outside 0..1 reach past the sprite: read the sheet itself.
    run_.texels = reinterpret_cast<const uint32_t*>(sheet.data());
    run_.stride = sheet.width();
    left_ = top_ = 0;
    shape_ = nullptr;
  } else {
    return false;
  }
  if (shape_ && shape_->visibleRadius < 0.0f) return false;  // nothing in it shows
  run_.du = scan_.du();
  run_.dv = scan_.dv();
  rows_[0] = scan_.bounds().y0;
  rows_[1] = scan_.bounds().y1;
  if (shape_) {
    disc_ = SampleDisc(scan_, shape_->centerX, shape_->centerY);
    disc_.Rows(shape_->visibleRadius, rows_[0], rows_[1]);
  }
  covers_ = shape_ && run_.tint[3] == 256 && shape_->opaqueRadius > 0.0f;
  // Widening reaches up to three pixels past a row's ends, so up to three steps past the
  // sprite's texels: into the clear border, if the quad shows the whole sprite (rather than
  // a slice of it, whose neighbours are not clear) and steps are short enough.
  auto whole = [](float a, float b, int lo, int size) {
    return (a == lo && b == lo + size) || (b == lo && a == lo + size);
  };
  int64_t reach = 3 * (static_cast<int64_t>(std::abs(run_.du)) + std::abs(run_.dv));
  widen_ = shape_ && whole(u0, u1, sprite.left, sprite.width) && whole(v0, v1, sprite.top, sprite.height) &&
           reach < static_cast<int64_t>(RasterSprite::kPad - 1) * 65536;
  clipX0_ = clip.x0;
  clipX1_ = clip.x1;
  return rows_[0] < rows_[1];
}

template <class OnRow>
void RasterQuad::VisitRows(int y0, int y1, const SampleDisc* disc, double radius, Chords chords,
                           OnRow&& onRow) const {
  const PixelBounds& box = scan_.bounds();
  y0 = std::max(y0, box.y0);
  y1 = std::min(y1, box.y1);
  auto whole = [&](int y, const QuadRow& row) { onRow(y, row.x0, row.x1); };
  if (!disc) {
    scan_.Rows(y0, y1, whole);
    return;
  }
  disc->Rows(radius, y0, y1);
  const bool widen = chords == Chords::MayShow;
  if (scan_.Holds(disc->centreU(), disc->centreV(), radius)) {
    // Every sample in the disc is inside the quad: the chord alone is the row.
    constexpr int kBatch = 32;
    int x0[kBatch], x1[kBatch];
    for (int y = y0; y < y1; y += kBatch) {
      int n = std::min(kBatch, y1 - y);
      disc->Spans(y, n, radius, widen, box.x0, box.x1, x0, x1);
      for (int i = 0; i < n; ++i) {
        if (x0[i] < x1[i]) onRow(y + i, x0[i], x1[i]);
      }
    }
    return;
  }
  scan_.Rows(y0, y1, [&](int y, const QuadRow& row) {
    int x0 = row.x0, x1 = row.x1;
    if (Cut(disc->Chord(y, radius), widen, x0, x1)) onRow(y, x0, x1);
  });
}

void RasterQuad::Plan(CoverBits& covered, int y0, int y1, RowPlan* plans) const {
  int first, end;
  RowsWithin(y0, y1, first, end);
  for (int y = first; y < end; ++y) plans[y - first] = {};
  // Each row: what shows of it past what later quads cover, then what it covers itself.
  auto show = [&](int y, int x0, int x1) {
    if (!covered.Uncovered(y - y0, x0, x1)) return;
    if (widen_) {
      // To whole groups of four: the loop then never paints a part group.
      x0 = std::max(clipX0_, x0 & ~(CoverBits::kGroup - 1));
      x1 = std::min(clipX1_, (x1 + CoverBits::kGroup - 1) & ~(CoverBits::kGroup - 1));
    }
    plans[y - first] = {x0, x1, x0, x0};
  };
  const bool limited = covers_ && shape_->opaqueRadius != RasterSprite::kNoLimit;
  if (limited && scan_.Holds(shape_->centerX, shape_->centerY, shape_->visibleRadius)) {
    // A round sprite inside its quad (the snakes' pieces): both chords of a row at once.
    const PixelBounds& box = scan_.bounds();
    int r0 = std::max(first, box.y0), r1 = std::min(end, box.y1);
    disc_.Rows(shape_->visibleRadius, r0, r1);
    constexpr int kBatch = 32;
    int s0[kBatch], s1[kBatch], o0[kBatch], o1[kBatch];
    for (int y = r0; y < r1; y += kBatch) {
      int n = std::min(kBatch, r1 - y);
      disc_.Spans2(y, n, shape_->visibleRadius, shape_->opaqueRadius, box.x0, box.x1, s0, s1, o0, o1);
      for (int i = 0; i < n; ++i) {
        if (s0[i] < s1[i]) {
          show(y + i, s0[i], s1[i]);
          RowPlan& p = plans[y + i - first];
          // The surely opaque part, in whole fours from x0 so the painting loop stays in step.
          int a = std::max(o0[i], p.x0), b = std::min(o1[i], p.x1);
          if (p.x0 < p.x1 && a < b) {
            int solid0 = p.x0 + (a - p.x0 + CoverBits::kGroup - 1) / CoverBits::kGroup * CoverBits::kGroup;
            int solid1 = solid0 + std::max(0, b - solid0) / CoverBits::kGroup * CoverBits::kGroup;
            if (solid0 < solid1) {
              p.solid0 = solid0;
              p.solid1 = solid1;
            }
          }
        }
        if (o0[i] < o1[i]) covered.Cover(y + i - y0, o0[i], o1[i]);
      }
    }
    return;
  }
  VisitRows(first, end, shape_ ? &disc_ : nullptr, shape_ ? shape_->visibleRadius : 0.0, Chords::MayShow, show);
  if (!covers_) return;
  VisitRows(first, end, limited ? &disc_ : nullptr, shape_->opaqueRadius, Chords::SurelyIn,
            [&](int y, int x0, int x1) { covered.Cover(y - y0, x0, x1); });
}

void RasterQuad::Paint(PixelImage& target, int y0, int y1, const RowPlan* plans) const {
  int first, end;
  RowsWithin(y0, y1, first, end);
  auto* pixels = reinterpret_cast<uint32_t*>(target.data());
  const size_t width = static_cast<size_t>(target.width());
  // Rows go to the painting loop in batches, which sets up for the quad once per batch.
  constexpr int kBatch = 32;
  TexelSpan spans[kBatch];
  int count = 0;
  for (int y = first; y < end; ++y) {
    const RowPlan& p = plans[y - first];
    if (p.x0 >= p.x1) continue;
    TexelSpan& s = spans[count];
    s.pixels = pixels + static_cast<size_t>(y) * width;
    s.x0 = p.x0;
    s.x1 = p.x1;
    s.solid0 = p.solid0;
    s.solid1 = p.solid1;
    scan_.SampleAt(p.x0, y, s.u, s.v);
    s.u -= left_ << 16;
    s.v -= top_ << 16;
    if (++count == kBatch) {
      PaintSpans(run_, spans, count);
      count = 0;
    }
  }
  PaintSpans(run_, spans, count);
}

}  // namespace wl
