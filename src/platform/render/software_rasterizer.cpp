#include "platform/render/software_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include "platform/core/prefetch.h"
#include "platform/render/pattern_tiles.h"
#include "platform/render/sprite_sheet.h"

namespace wl {
namespace {

uint32_t Byte(float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Copies n pixels in place: the stretches between the sprites are short and many, too many
// for a call each.
void CopyPixels(uint32_t* to, const uint32_t* from, int n) {
  int k = 0;
#if defined(__SSE2__) || defined(_M_X64)
  for (; k + 4 <= n; k += 4) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k)));
  }
#endif
  for (; k < n; ++k) to[k] = from[k];
}

}  // namespace

SoftwareRasterizer::SoftwareRasterizer(const SpriteSheet* sheet, int threads)
    : sheet_(sheet), workers_(threads), scratch_(static_cast<size_t>(workers_.threads())) {}

SoftwareRasterizer::~SoftwareRasterizer() = default;

void SoftwareRasterizer::PrepareSheet() {
  int count = sheet_ ? sheet_->count() : 0;
  if (static_cast<int>(sprites_.size()) == count) return;
  sprites_.resize(static_cast<size_t>(count));
  white_ = sheet_ ? sheet_->Find("ui_white") : -1;
  backdrop_.Forget();
}

const RasterSprite& SoftwareRasterizer::Sprite(int index) {
  std::unique_ptr<RasterSprite>& slot = sprites_[static_cast<size_t>(index)];
  if (!slot) slot = std::make_unique<RasterSprite>(RasterSprite::From(sheet_->pixels(), sheet_->region(index)));
  return *slot;
}

bool SoftwareRasterizer::ClipOf(const DrawList& list, const DrawCommand& c, PixelBounds& out) const {
  out = full_;
  if (c.clip < 0 || c.clip >= static_cast<int>(list.clips.size())) return true;
  const ClipRect& cr = list.clips[static_cast<size_t>(c.clip)];
  out = {std::max(0, cr.x), std::max(0, cr.y), std::min(full_.x1, cr.x + cr.width),
         std::min(full_.y1, cr.y + cr.height)};
  return out.x0 < out.x1 && out.y0 < out.y1;
}

void SoftwareRasterizer::AddQuad(const DrawCommand& c, int sprite, float u0, float v0, float u1, float v1, float alpha,
                                 const PixelBounds& clip) {
  quads_.emplace_back();
  if (!quads_.back().Make(c, Sprite(sprite), sheet_->pixels(), u0, v0, u1, v1, alpha, clip)) quads_.pop_back();
}

void SoftwareRasterizer::AddSprite(const DrawCommand& c, const PixelBounds& clip) {
  if (!sheet_) return;
  if (c.sprite >= 0) {
    if (c.sprite >= sheet_->count()) return;
    const SpriteRegion& r = sheet_->region(c.sprite);
    AddQuad(c, c.sprite, r.x + c.u0 * r.width, r.y + c.v0 * r.height, r.x + c.u1 * r.width, r.y + c.v1 * r.height, 1.0f,
            clip);
    return;
  }
  // A plain quad shows the middle texel of the white sprite, tinted.
  if (white_ < 0) return;
  const SpriteRegion& r = sheet_->region(white_);
  float mu = r.x + r.width * 0.5f, mv = r.y + r.height * 0.5f;
  AddQuad(c, white_, mu, mv, mu, mv, 1.0f, clip);
}

void SoftwareRasterizer::AddPattern(const DrawCommand& c, const PixelBounds& clip) {
  if (!sheet_ || c.sprite < 0 || c.sprite >= sheet_->count() || c.tile <= 1.0f) return;
  const SpriteRegion& r = sheet_->region(c.sprite);
  ForEachPatternTile(c, r, static_cast<float>(clip.x0), static_cast<float>(clip.y0), static_cast<float>(clip.x1),
                     static_cast<float>(clip.y1), [&](const DrawCommand& tile) {
                       // One fade per tile, from its centre: tiles are small against the disc.
                       float fade = PatternFade(c, tile.x, tile.y);
                       if (fade <= 0.0f) return;
                       AddQuad(tile, c.sprite, static_cast<float>(r.x), static_cast<float>(r.y),
                               static_cast<float>(r.x + r.width), static_cast<float>(r.y + r.height), fade, clip);
                     });
}

void SoftwareRasterizer::SortIntoBands(int height) {
  height_ = height;
  const size_t bands = static_cast<size_t>((height + kBandRows - 1) / kBandRows);
  bandStart_.assign(bands + 1, 0);
  auto bandsOf = [](const RasterQuad& q, size_t& b0, size_t& b1) {
    b0 = static_cast<size_t>(q.rowBegin() / kBandRows);
    b1 = static_cast<size_t>((q.rowEnd() - 1) / kBandRows) + 1;
  };
  size_t b0, b1;
  for (const RasterQuad& q : quads_) {
    bandsOf(q, b0, b1);
    for (size_t b = b0; b < b1; ++b) ++bandStart_[b + 1];
  }
  for (size_t b = 0; b < bands; ++b) bandStart_[b + 1] += bandStart_[b];
  bandQuads_.resize(bandStart_[bands]);
  planStart_.assign(bandStart_[bands], 0);
  planCount_.assign(bandStart_[bands], 0);
  next_.assign(bandStart_.begin(), bandStart_.end() - 1);  // the fill cursor for now
  for (size_t i = 0; i < quads_.size(); ++i) {
    bandsOf(quads_[i], b0, b1);
    for (size_t b = b0; b < b1; ++b) bandQuads_[next_[b]++] = static_cast<uint32_t>(i);
  }
  next_.assign(bandStart_.begin(), bandStart_.end() - 1);
  kept_.resize(bands);
}

void SoftwareRasterizer::BandRows(size_t band, int& y0, int& y1) const {
  y0 = static_cast<int>(band) * kBandRows;
  y1 = std::min(y0 + kBandRows, height_);
}

void SoftwareRasterizer::PlanBand(size_t band, size_t from, size_t to, uint32_t background, const PixelImage* under,
                                  PixelImage& target, BandScratch& scratch) {
  int y0, y1;
  BandRows(band, y0, y1);
  CoverBits& covered = scratch.covered;
  covered.Reset(target.width(), y1 - y0);
  size_t used = 0, keptUsed = 0;  // of the scratch, of the band's kept plans
  // The band's pixels, and the backdrop's under them, are fetched from memory a few lines
  // per quad while the quads are planned, so that clearing does not wait for them.
  auto* pixels = reinterpret_cast<uint32_t*>(target.data());
  const size_t width = static_cast<size_t>(target.width());
  const uint32_t* source = under ? reinterpret_cast<const uint32_t*>(under->data()) : nullptr;
  constexpr size_t kLine = 16;  // pixels to a cache line
  const size_t bandBegin = static_cast<size_t>(y0) * width, bandEnd = static_cast<size_t>(y1) * width;
  const size_t quadsHere = bandStart_[band + 1] - bandStart_[band];
  const size_t linesPerQuad = quadsHere ? ((bandEnd - bandBegin) / kLine + quadsHere - 1) / quadsHere : 0;
  size_t ahead = bandBegin;
  for (uint32_t i = bandStart_[band + 1]; i-- > bandStart_[band];) {
    for (size_t k = 0; k < linesPerQuad && ahead < bandEnd; ++k, ahead += kLine) {
      PrefetchToWrite(pixels + ahead);
      if (source) PrefetchToRead(source + ahead);
    }
    size_t q = bandQuads_[i];
    if (q >= to) continue;
    if (q < from) break;
    // Looking a quad or two ahead: their data come from memory while this one is planned.
    if (i >= bandStart_[band] + 2) Prefetch(&quads_[bandQuads_[i - 2]]);
    int first, end;
    quads_[q].RowsWithin(y0, y1, first, end);
    const size_t rows = static_cast<size_t>(std::max(end - first, 0));
    std::vector<TexelSpan>& store = q >= keptFrom_ ? kept_[band] : scratch.plans;
    size_t& at = q >= keptFrom_ ? keptUsed : used;
    if (store.size() < at + rows) store.resize(std::max(at + rows, store.size() * 2));
    planStart_[i] = static_cast<uint32_t>(at);
    planCount_[i] = static_cast<uint32_t>(quads_[q].Plan(covered, y0, y1, target, store.data() + at));
    at += planCount_[i];
  }
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = pixels + static_cast<size_t>(y) * width;
    const uint32_t* source =
        under ? reinterpret_cast<const uint32_t*>(under->data()) + static_cast<size_t>(y) * width : nullptr;
    covered.ForUncovered(y - y0, [&](int x0, int x1) {
      if (!source) {
        std::fill(row + x0, row + x1, background);
        return;
      }
      CopyPixels(row + x0, source + x0, x1 - x0);
    });
  }
}

void SoftwareRasterizer::PaintBand(size_t band, size_t to, const BandScratch& scratch) {
  for (uint32_t& i = next_[band]; i < bandStart_[band + 1] && bandQuads_[i] < to; ++i) {
    size_t q = bandQuads_[i];
    const TexelSpan* plans = (q >= keptFrom_ ? kept_[band] : scratch.plans).data() + planStart_[i];
    quads_[q].Paint(plans, static_cast<int>(planCount_[i]));
  }
}

void SoftwareRasterizer::PaintBandWithTexts(size_t band, const DrawList& list, const TextPainter& paintText,
                                            PixelImage& target, const BandScratch& scratch) {
  int y0, y1;
  BandRows(band, y0, y1);
  for (const TextStep& step : texts_) {
    PaintBand(band, step.quadsBefore, scratch);
    const DrawCommand& c = list.commands[step.command];
    ClipRect rows{0, y0, full_.x1, y1 - y0};
    if (c.clip >= 0 && c.clip < static_cast<int>(list.clips.size())) {
      const ClipRect& own = list.clips[static_cast<size_t>(c.clip)];
      const int top = std::max(y0, own.y), bottom = std::min(y1, own.y + own.height);
      rows = {own.x, top, own.width, bottom - top};
    }
    // The painter clips to the band's rows: a laid-out text may reach past its box.
    if (rows.height > 0 && rows.width > 0) paintText(list.texts[static_cast<size_t>(c.text)], c, target, &rows);
  }
  PaintBand(band, quads_.size(), scratch);
}

void SoftwareRasterizer::ForEachBand(size_t bands, bool share, const std::function<void(size_t, BandScratch&)>& work) {
  if (!share) {
    for (size_t b = 0; b < bands; ++b) work(b, scratch_[0]);
    return;
  }
  workers_.Run(bands, [&](size_t b, int thread) { work(b, scratch_[static_cast<size_t>(thread)]); });
}

void SoftwareRasterizer::Draw(const DrawList& list, PixelImage& target, const TextPainter& paintText,
                              const TextPreparer& prepareText) {
  if (target.width() != list.width || target.height() != list.height) target.Resize(list.width, list.height);
  PrepareSheet();
  full_ = {0, 0, target.width(), target.height()};
  quads_.clear();
  texts_.clear();
  const size_t count = list.commands.size();
  const size_t leading = Backdrop::LeadingCount(list);
  size_t backdropQuads = 0;
  for (size_t k = 0; k < count; ++k) {
    if (k == leading) backdropQuads = quads_.size();
    const DrawCommand& c = list.commands[k];
    PixelBounds clip;
    if (!ClipOf(list, c, clip)) continue;
    switch (c.kind) {
      case DrawKind::Sprite: AddSprite(c, clip); break;
      case DrawKind::Pattern: AddPattern(c, clip); break;
      case DrawKind::Text:
        if (paintText && c.text >= 0 && c.text < static_cast<int>(list.texts.size()))
          texts_.push_back({quads_.size(), k});
        break;
    }
  }
  if (leading == count) backdropQuads = quads_.size();
  const bool textsInBands = !texts_.empty() && prepareText;
  for (size_t k = 0; textsInBands && k < texts_.size(); ++k) {
    const DrawCommand& c = list.commands[texts_[k].command];
    prepareText(list.texts[static_cast<size_t>(c.text)], c);
  }
  // Plans of the quads painted before the first text live only while their band is worked
  // on; those after it are kept until their turn (unless the texts are painted in the bands
  // too, when every quad is painted while its band is worked on).
  keptFrom_ = texts_.empty() || textsInBands ? quads_.size() : texts_.front().quadsBefore;
  SortIntoBands(target.height());
  const size_t bands = bandStart_.size() - 1;
  const uint32_t bg =
      Byte(list.background.r) | Byte(list.background.g) << 8 | Byte(list.background.b) << 16 | 0xFF000000u;

  // The backdrop's quads are painted into its own picture (once), and the frame starts from
  // that wherever the rest leaves it showing.
  const bool useBackdrop = leading > 0 && backdrop_.Matches(list, leading);
  const size_t first = useBackdrop ? backdropQuads : 0;
  if (useBackdrop && !backdrop_.ready()) {
    PixelImage& picture = backdrop_.picture();
    if (picture.width() != target.width() || picture.height() != target.height())
      picture.Resize(target.width(), target.height());
    ForEachBand(bands, true, [&](size_t b, BandScratch& scratch) {
      PlanBand(b, 0, backdropQuads, bg, nullptr, picture, scratch);
      PaintBand(b, backdropQuads, scratch);
    });
    backdrop_.MarkReady();
  }
  for (size_t b = 0; b < bands; ++b) {
    while (next_[b] < bandStart_[b + 1] && bandQuads_[next_[b]] < first) ++next_[b];
  }

  const PixelImage* under = useBackdrop ? &backdrop_.picture() : nullptr;
  if (textsInBands) {
    ForEachBand(bands, true, [&](size_t b, BandScratch& scratch) {
      PlanBand(b, first, quads_.size(), bg, under, target, scratch);
      PaintBandWithTexts(b, list, paintText, target, scratch);
    });
    return;
  }

  // Texts are painted whole, so the quads go in runs between them, each run band by band.
  // The first run also plans the band (and paints everything, as the picture has to be
  // made whole); a later one is shared out only if it has enough quads to be worth waking
  // the threads for.
  constexpr size_t kQuadsToShare = 64;
  size_t begin = first;
  for (size_t step = 0; step <= texts_.size(); ++step) {
    const size_t end = step < texts_.size() ? texts_[step].quadsBefore : quads_.size();
    ForEachBand(bands, step == 0 || end - begin >= kQuadsToShare, [&](size_t b, BandScratch& scratch) {
      if (step == 0) PlanBand(b, first, quads_.size(), bg, under, target, scratch);
      PaintBand(b, end, scratch);
    });
    begin = std::max(begin, end);
    if (step < texts_.size()) {
      const DrawCommand& c = list.commands[texts_[step].command];
      const ClipRect* rect = c.clip >= 0 && c.clip < static_cast<int>(list.clips.size())
                                 ? &list.clips[static_cast<size_t>(c.clip)]
                                 : nullptr;
      paintText(list.texts[static_cast<size_t>(c.text)], c, target, rect);
    }
  }
}

}  // namespace wl
