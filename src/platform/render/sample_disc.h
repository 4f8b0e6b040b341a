#pragma once
// Where along each row of a quad the samples come within some radius (in texels) of a
// point of the sheet: the round sprites' visible and opaque discs (RasterSprite). Along a
// row the samples move in a straight line, so this is a chord of the disc.
#include "platform/render/quad_scan.h"

namespace wl {

// A stretch of a row in real pixel coordinates; empty when first > last.
struct RowRange {
  double first = 1, last = 0;
  bool empty() const { return first > last; }
};

class SampleDisc {
 public:
  SampleDisc() = default;
  SampleDisc(const SampleMap& map, float cx, float cy);
  // The pixels x of row y whose sample lies within `radius`.
  RowRange Chord(int y, double radius) const;
  // The chords of rows y0 .. y0 + n − 1 as whole pixels within [lo, hi): x0[i] .. x1[i],
  // empty when x0[i] == x1[i]. `widen` takes a hair more than the chord (pixels whose sample
  // may lie in the disc); otherwise a hair less (those whose sample surely does). All rows
  // in one go, with no branches, as this runs for every row of every round sprite.
  void Spans(int y0, int n, double radius, bool widen, int lo, int hi, int* x0, int* x1) const;
  // Both chords of the sprite's discs for rows y0 .. y0 + n − 1, as Spans gives them: what
  // may show (a hair wider) within `show` texels and what is surely in (a hair narrower)
  // within `solid` (< 0: none). Four rows at a time where the processor allows, so the
  // arrays need room for n rounded up to a multiple of four.
  void Spans2(int y0, int n, double show, double solid, int lo, int hi, int* show0, int* show1, int* solid0,
              int* solid1) const;
  // Narrows [y0, y1) to the rows that have a chord.
  void Rows(double radius, int& y0, int& y1) const;
  double centreU() const { return cu_; }
  double centreV() const { return cv_; }

 private:
  bool still_ = false;                                 // the sample does not move along a row
  double still0_[2] = {0, 0}, stillStep_[2] = {0, 0};  // then: row ay's sample from the point, and its change per row
  double centre0_ = 0, centreStep_ = 0;                // x of the chord's middle on row ay, and its change per row
  double miss0_ = 0, missStep_ = 0;                    // how far (texels) the row's line passes from the point
  double pixelsPerTexel_ = 0;                          // along a row
  double cu_ = 0, cv_ = 0;
  [[maybe_unused]] int ax_ = 0;  // read by the SSE2 path only
  int ay_ = 0;
};

}  // namespace wl
