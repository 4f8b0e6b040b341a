#include "platform/render/software_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/render/sprite_sheet.h"

namespace wl {
namespace {

int Tint(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 256.0f + 0.5f); }

// Where along a row a quantity linear in x, q(x) = q0 + dq * x, lies in [0, limit).
void Span(float q0, float dq, float limit, float& lo, float& hi) {
  if (std::fabs(dq) < 1e-9f) {
    if (q0 < 0.0f || q0 >= limit) {
      lo = 1.0f;
      hi = 0.0f;
    }
    return;
  }
  float a = (0.0f - q0) / dq, b = (limit - q0) / dq;
  if (a > b) std::swap(a, b);
  lo = std::max(lo, a);
  hi = std::min(hi, b);
}

constexpr float kFadeStart = 0.88f, kFadeEnd = 0.965f;

}  // namespace

void SoftwareRasterizer::Draw(const DrawList& list, PixelImage& target, const TextPainter& paintText) const {
  if (target.width() != list.width || target.height() != list.height) target.Resize(list.width, list.height);
  auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  uint32_t bg = byte(list.background.r) | byte(list.background.g) << 8 | byte(list.background.b) << 16 | 0xFF000000u;
  auto* px = reinterpret_cast<uint32_t*>(target.data());
  std::fill(px, px + static_cast<size_t>(target.width()) * static_cast<size_t>(target.height()), bg);
  Clip full{0, 0, target.width(), target.height()};
  for (const DrawCommand& c : list.commands) {
    Clip clip = full;
    const ClipRect* cr = nullptr;
    if (c.clip >= 0 && c.clip < static_cast<int>(list.clips.size())) {
      cr = &list.clips[static_cast<size_t>(c.clip)];
      clip = {std::max(0, cr->x), std::max(0, cr->y), std::min(full.x1, cr->x + cr->width),
              std::min(full.y1, cr->y + cr->height)};
      if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) continue;
    }
    switch (c.kind) {
      case DrawKind::Sprite: {
        if (c.sprite < 0 || !sheet_) {
          int white = sheet_ ? sheet_->Find("ui_white") : -1;
          if (white < 0) break;
          const SpriteRegion& r = sheet_->region(white);
          float mu = r.x + r.width * 0.5f, mv = r.y + r.height * 0.5f;
          Quad(c, mu, mv, mu, mv, 1.0f, target, clip);
          break;
        }
        const SpriteRegion& r = sheet_->region(c.sprite);
        Quad(c, r.x + c.u0 * r.width, r.y + c.v0 * r.height, r.x + c.u1 * r.width, r.y + c.v1 * r.height, 1.0f,
             target, clip);
        break;
      }
      case DrawKind::Pattern:
        Pattern(c, target, clip);
        break;
      case DrawKind::Text:
        if (paintText && c.text >= 0 && c.text < static_cast<int>(list.texts.size())) {
          paintText(list.texts[static_cast<size_t>(c.text)], c, target, cr);
        }
        break;
    }
  }
}

void SoftwareRasterizer::Quad(const DrawCommand& c, float u0, float v0, float u1, float v1, float alpha,
                              PixelImage& target, const Clip& clip) const {
  if (c.halfWidth <= 0.0f || c.halfHeight <= 0.0f) return;
  const PixelImage& atlas = sheet_->pixels();
  const auto* tex = reinterpret_cast<const uint32_t*>(atlas.data());
  const int texW = atlas.width();
  auto* dst = reinterpret_cast<uint32_t*>(target.data());
  const int W = target.width();
  const int tr = Tint(c.color.r), tg = Tint(c.color.g), tb = Tint(c.color.b), ta = Tint(c.color.a * alpha);
  if (ta == 0) return;

  // Local coordinates of pixel (x, y): s along the quad's width, t along its height, in
  // [0, 2·half). Both are linear in x and y.
  const float ds_dx = c.cos, ds_dy = c.sin, dt_dx = -c.sin, dt_dy = c.cos;
  const float w2 = 2.0f * c.halfWidth, h2 = 2.0f * c.halfHeight;
  // Texels per unit of s and t (may be zero for a one-texel quad).
  const float su = (u1 - u0) / w2, tv = (v1 - v0) / h2;
  // Texel rectangle clamps, so a rim sample never reads the neighbour.
  const int umin = static_cast<int>(std::floor(std::min(u0, u1))), vmin = static_cast<int>(std::floor(std::min(v0, v1)));
  const int umax = std::max(umin, static_cast<int>(std::ceil(std::max(u0, u1))) - 1);
  const int vmax = std::max(vmin, static_cast<int>(std::ceil(std::max(v0, v1))) - 1);

  float reach = std::fabs(c.halfWidth * c.cos) + std::fabs(c.halfHeight * c.sin);
  float reachY = std::fabs(c.halfWidth * c.sin) + std::fabs(c.halfHeight * c.cos);
  int y0 = std::max(clip.y0, static_cast<int>(std::floor(c.y - reachY)));
  int y1 = std::min(clip.y1, static_cast<int>(std::ceil(c.y + reachY)));
  int xb0 = std::max(clip.x0, static_cast<int>(std::floor(c.x - reach)));
  int xb1 = std::min(clip.x1, static_cast<int>(std::ceil(c.x + reach)));
  if (y0 >= y1 || xb0 >= xb1) return;

  for (int y = y0; y < y1; ++y) {
    float py = y + 0.5f - c.y;
    // s(x) = s0 + ds_dx * (x + 0.5 - c.x) + halfWidth, and likewise t.
    float s0 = ds_dy * py + c.halfWidth - ds_dx * (c.x - 0.5f);
    float t0 = dt_dy * py + c.halfHeight - dt_dx * (c.x - 0.5f);
    float lo = static_cast<float>(xb0), hi = static_cast<float>(xb1);
    Span(s0, ds_dx, w2, lo, hi);
    Span(t0, dt_dx, h2, lo, hi);
    int xs = std::max(xb0, static_cast<int>(std::ceil(lo - 0.5f)));
    int xe = std::min(xb1, static_cast<int>(std::ceil(hi - 0.5f)));
    if (xs >= xe) continue;
    // Texel coordinates in 16.16 fixed point, stepped along the row.
    float fs = s0 + ds_dx * xs, ft = t0 + dt_dx * xs;
    int32_t u = static_cast<int32_t>((u0 + fs * su) * 65536.0f), v = static_cast<int32_t>((v0 + ft * tv) * 65536.0f);
    int32_t du = static_cast<int32_t>(ds_dx * su * 65536.0f), dv = static_cast<int32_t>(dt_dx * tv * 65536.0f);
    uint32_t* row = dst + static_cast<size_t>(y) * static_cast<size_t>(W);
    // The span keeps s and t inside the quad, so the texel stays inside the sprite but for
    // rounding at the ends: clamp those two, and walk the rest unchecked.
    auto inside = [&](int32_t uu, int32_t vv) {
      return (uu >> 16) >= umin && (uu >> 16) <= umax && (vv >> 16) >= vmin && (vv >> 16) <= vmax;
    };
    int n = xe - xs;
    bool safe = inside(u, v) && inside(u + du * (n - 1), v + dv * (n - 1));
    for (int x = xs; x < xe; ++x, u += du, v += dv) {
      int tx = u >> 16, ty = v >> 16;
      if (!safe) {
        tx = std::clamp(tx, umin, umax);
        ty = std::clamp(ty, vmin, vmax);
      }
      uint32_t t = tex[static_cast<size_t>(ty) * static_cast<size_t>(texW) + static_cast<size_t>(tx)];
      if (t < 0x01000000u) continue;  // fully transparent texel
      uint32_t a = ((t >> 24) * static_cast<uint32_t>(ta)) >> 8;
      if (a == 0) continue;
      uint32_t r = ((t & 0xFFu) * static_cast<uint32_t>(tr)) >> 8;
      uint32_t g = (((t >> 8) & 0xFFu) * static_cast<uint32_t>(tg)) >> 8;
      uint32_t b = (((t >> 16) & 0xFFu) * static_cast<uint32_t>(tb)) >> 8;
      if (a >= 255) {
        row[x] = r | (g << 8) | (b << 16) | 0xFF000000u;
        continue;
      }
      // Red and blue blend together in one word, green on its own.
      uint32_t d = row[x], ia = 255 - a;
      uint32_t rb = ((r | (b << 16)) * a + (d & 0x00FF00FFu) * ia) >> 8;
      uint32_t gg = (g * a + ((d >> 8) & 0xFFu) * ia) >> 8;
      row[x] = (rb & 0x00FF00FFu) | ((gg & 0xFFu) << 8) | 0xFF000000u;
    }
  }
}

void SoftwareRasterizer::Pattern(const DrawCommand& c, PixelImage& target, const Clip& clip) const {
  if (!sheet_ || c.sprite < 0 || c.tile <= 1.0f) return;
  const SpriteRegion& r = sheet_->region(c.sprite);
  float tw = c.tile, th = c.tile * static_cast<float>(r.height) / static_cast<float>(std::max(r.width, 1));
  float radius = c.halfWidth;
  float left = std::max(static_cast<float>(clip.x0), c.x - radius), right = std::min(static_cast<float>(clip.x1), c.x + radius);
  float top = std::max(static_cast<float>(clip.y0), c.y - radius), bottom = std::min(static_cast<float>(clip.y1), c.y + radius);
  if (left >= right || top >= bottom) return;
  int i0 = static_cast<int>(std::floor((left - c.x) / tw)), i1 = static_cast<int>(std::ceil((right - c.x) / tw));
  int j0 = static_cast<int>(std::floor((top - c.y) / th)), j1 = static_cast<int>(std::ceil((bottom - c.y) / th));
  for (int j = j0; j < j1; ++j) {
    for (int i = i0; i < i1; ++i) {
      DrawCommand tile;
      tile.x = c.x + (i + 0.5f) * tw;
      tile.y = c.y + (j + 0.5f) * th;
      tile.halfWidth = tw * 0.5f;
      tile.halfHeight = th * 0.5f;
      tile.color = c.color;
      // One fade per tile, from its centre: tiles are small against the disc.
      float t = std::hypot(tile.x - c.x, tile.y - c.y) / radius;
      float fade = 1.0f - std::clamp((t - kFadeStart) / (kFadeEnd - kFadeStart), 0.0f, 1.0f);
      if (fade <= 0.0f) continue;
      Quad(tile, static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.width),
           static_cast<float>(r.y + r.height), fade, target, clip);
    }
  }
}

}  // namespace wl
