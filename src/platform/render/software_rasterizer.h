#pragma once
// Draws a DrawList into a picture on the CPU, fast enough for a busy arena at 1920x1080 on
// one core. It is the desktop's fallback when there is no GPU, and the offscreen path behind
// screenshots. The picture is the same as painting every command everywhere, in order.
//
// Where the speed comes from:
// - Painting only what shows. A first pass goes through the quads last to first, noting what
//   each surely covers and planning each to paint only what no later one covers (CoverBits);
//   then only what nothing covers is cleared, and the quads are painted, first to last, as
//   planned. In a busy arena most of the floor, the glows and the snakes' pieces lie under
//   other pieces.
// - Bands. Both passes go a band of rows at a time, each band through the quads that reach
//   it, so the band's pixels stay in the cache while they are worked on.
// - Rows cut to the sprite. Round sprites are walked only over the chord of each row their
//   visible texels can reach (RasterSprite, SampleDisc).
// - Four or eight pixels at a time, in integers (TexelRun), texels fetched nearest.
// - The floor kept. While the camera holds still, the floor's picture is kept from the last
//   frame (Backdrop) and copied where it shows.
// - Threads. Bands are planned and painted each on its own, so a few threads (BandWorkers)
//   share them out; the picture is the same whatever their number.
//
// Texts are left to `paintText` (the backend lays them out with its font); without it they
// are skipped. Given `prepareText` too, every text is first prepared (laid out) on the
// calling thread, and then painted band by band in its place among the quads, on the band
// threads like them; otherwise each text is painted whole, on the calling thread, between
// runs of quads, which leaves the other threads waiting. The sheet must not change once
// drawing has begun: the rasterizer keeps its own copy of each sprite's texels.
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/backdrop.h"
#include "platform/render/band_workers.h"
#include "platform/render/cover_bits.h"
#include "platform/render/draw_list.h"
#include "platform/render/pixel_image.h"
#include "platform/render/raster_quad.h"
#include "platform/render/raster_sprite.h"

namespace wl {

class SpriteSheet;

class SoftwareRasterizer {
 public:
  // Paints one text command into `target`, inside `clip` (nullptr: the whole picture).
  using TextPainter =
      std::function<void(const DrawText& text, const DrawCommand& c, PixelImage& target, const ClipRect* clip)>;
  // Readies one text command for painting. With it, `paintText` is called from several
  // threads at once, for disjoint bands of rows (the clip), and must only read what the
  // preparation made.
  using TextPreparer = std::function<void(const DrawText& text, const DrawCommand& c)>;

  // Paints with `threads` threads in all (see BandWorkers), the caller's included.
  explicit SoftwareRasterizer(const SpriteSheet* sheet, int threads = BandWorkers::DefaultThreads());
  ~SoftwareRasterizer();
  SoftwareRasterizer(const SoftwareRasterizer&) = delete;
  SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

  int threads() const { return workers_.threads(); }

  // Resizes `target` to the list's size, clears it to the background and draws.
  void Draw(const DrawList& list, PixelImage& target, const TextPainter& paintText = {},
            const TextPreparer& prepareText = {});

 private:
  static constexpr int kBandRows = 32;

  // A text command, painted once the quads before it are.
  struct TextStep {
    size_t quadsBefore = 0;
    size_t command = 0;
  };
  // What each thread plans a band with: the band's cover, and the plans that live only
  // while the band is worked on.
  struct BandScratch {
    CoverBits covered;
    std::vector<TexelSpan> plans;
  };

  void PrepareSheet();
  const RasterSprite& Sprite(int index);
  bool ClipOf(const DrawList& list, const DrawCommand& c, PixelBounds& out) const;
  void AddSprite(const DrawCommand& c, const PixelBounds& clip);
  void AddPattern(const DrawCommand& c, const PixelBounds& clip);
  void AddQuad(const DrawCommand& c, int sprite, float u0, float v0, float u1, float v1, float alpha,
               const PixelBounds& clip);
  void SortIntoBands(int height);
  void BandRows(size_t band, int& y0, int& y1) const;
  // Plans band b's quads [from, to), last to first, then clears what none of them covers
  // (copies it from `under`, if given).
  void PlanBand(size_t band, size_t from, size_t to, uint32_t background, const PixelImage* under, PixelImage& target,
                BandScratch& scratch);
  // Paints band b's quads up to `to` as planned (into the picture they were planned for),
  // moving next_[b] past them; `scratch` is the one the band was planned with, if any of
  // them are planned there.
  void PaintBand(size_t band, size_t to, const BandScratch& scratch);
  // Paints band b's quads and texts in order, each text within the band's rows.
  void PaintBandWithTexts(size_t band, const DrawList& list, const TextPainter& paintText, PixelImage& target,
                          const BandScratch& scratch);
  // Calls work(band, scratch) for every band, spread over the threads when there is enough
  // to share.
  void ForEachBand(size_t bands, bool share, const std::function<void(size_t, BandScratch&)>& work);

  const SpriteSheet* sheet_;
  std::vector<std::unique_ptr<RasterSprite>> sprites_;  // made when first drawn
  int white_ = -1;                                      // "ui_white", for plain quads
  BandWorkers workers_;
  std::vector<BandScratch> scratch_;  // one per thread
  Backdrop backdrop_;
  PixelBounds full_;
  // This frame's quads in drawing order, the texts between them, and for each band the
  // quads that reach it (bandQuads_[bandStart_[b] .. bandStart_[b + 1])), in order, with
  // their planned stretches (planCount_[i] of them from planStart_[i] on, in the planning
  // thread's scratch for quads before keptFrom_, in the band's kept_ for the rest), and the
  // next of them to paint.
  std::vector<RasterQuad> quads_;
  std::vector<TextStep> texts_;
  std::vector<uint32_t> bandStart_, bandQuads_, planStart_, planCount_, next_;
  std::vector<std::vector<TexelSpan>> kept_;
  size_t keptFrom_ = 0;
  int height_ = 0;
};

}  // namespace wl
