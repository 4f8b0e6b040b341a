#pragma once
// One sprite quad of a frame, made ready for the software rasterizer: where it lands, which
// texels it reads and how it tints them, and the discs of its sprite, so that it can be
// planned (what of it shows, given what later quads cover) and painted a band of rows at a
// time.
#include <cstdint>

#include "platform/render/cover_bits.h"
#include "platform/render/draw_list.h"
#include "platform/render/pixel_image.h"
#include "platform/render/quad_scan.h"
#include "platform/render/raster_sprite.h"
#include "platform/render/sample_disc.h"
#include "platform/render/texel_run.h"

namespace wl {

class RasterQuad {
 public:
  RasterQuad() = default;

  // Quad `c` showing the sheet's texels [u0, u1) x [v0, v1), which lie in `sprite` (or, for
  // a quad reaching past it, somewhere on the sheet), tinted by its colour with the alpha
  // times `alpha`, inside `clip`. False when nothing of it can show.
  bool Make(const DrawCommand& c, const RasterSprite& sprite, const PixelImage& sheet, float u0, float v0, float u1,
            float v1, float alpha, const PixelBounds& clip);

  // Rows [rowBegin, rowEnd) hold all of it that can show.
  int rowBegin() const { return rows_[0]; }
  int rowEnd() const { return rows_[1]; }
  // The quad's rows within the band of rows [y0, y1): [first, end).
  void RowsWithin(int y0, int y1, int& first, int& end) const {
    first = y0 > rows_[0] ? y0 : rows_[0];
    end = y1 < rows_[1] ? y1 : rows_[1];
  }
  // For each of its rows within [y0, y1) (see RowsWithin), what of it shows past what later
  // quads cover (`covered`, rows counted from y0): the stretches of `target` to paint, one
  // per row that shows, into `plans`. Then adds what it surely paints opaque itself. Returns
  // how many stretches it wrote, at most the rows within.
  int Plan(CoverBits& covered, int y0, int y1, PixelImage& target, TexelSpan* plans) const;
  // Paints the stretches planned.
  void Paint(const TexelSpan* plans, int count) const { PaintSpans(run_, plans, count); }

 private:
  // Which pixels of a chord to take: any whose sample may lie in the disc, or only those
  // whose sample surely does.
  enum class Chords { MayShow, SurelyIn };

  // Calls onRow(y, x0, x1) for the rows [y0, y1) of the quad, cut down to the chord of
  // `disc` (if any) of `radius`.
  template <class OnRow>
  void VisitRows(int y0, int y1, const SampleDisc* disc, double radius, Chords chords, OnRow&& onRow) const;

  QuadScan scan_;
  SampleDisc disc_;
  TexelRun run_;
  int left_ = 0, top_ = 0;               // of the texture read, on the sheet
  const RasterSprite* shape_ = nullptr;  // nullptr: no discs to go by
  bool covers_ = false;                  // paints some pixels opaque for sure
  bool widen_ = false;                   // rows may grow to whole groups of four (see RasterSprite)
  bool chordRows_ = false;               // a row is the chord of the visible disc
  int clipX0_ = 0, clipX1_ = 0;
  int rows_[2] = {0, 0};
};

}  // namespace wl
