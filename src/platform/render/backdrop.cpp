/*
 * Remembers the run of large commands that opens a draw list, so a caller can tell whether it is
 * unchanged since the last list. LeadingCount measures the run, and Matches compares it with the
 * stored copy, replacing the copy and clearing ready_ on any difference. After Forget the next
 * Matches returns false.
 */
#include "platform/render/backdrop.h"

#include <algorithm>
#include <cmath>

namespace wl {
namespace {

bool Same(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool Same(const DrawCommand& a, const DrawCommand& b) {
  return a.kind == b.kind && a.sprite == b.sprite && a.text == b.text && a.clip == b.clip && a.x == b.x && a.y == b.y &&
         a.halfWidth == b.halfWidth && a.halfHeight == b.halfHeight && a.cos == b.cos && a.sin == b.sin &&
         a.u0 == b.u0 && a.v0 == b.v0 && a.u1 == b.u1 && a.v1 == b.v1 && a.tile == b.tile && Same(a.color, b.color);
}

// The part of the picture the command's bounding box reaches, in pixels.
double Reach(const DrawCommand& c, int width, int height) {
  // Half extents of the rotated rectangle's bounding box: half sizes 10 and 2 at a quarter turn
  // (cos 0, sin 1) give rx 2 and ry 10.
  double rx = std::fabs(c.halfWidth * c.cos) + std::fabs(c.halfHeight * c.sin);
  double ry = std::fabs(c.halfWidth * c.sin) + std::fabs(c.halfHeight * c.cos);
  if (c.kind == DrawKind::Pattern) rx = ry = c.halfWidth;  // tiles over a disc of that radius
  double w = std::min<double>(width, c.x + rx) - std::max(0.0, c.x - rx);
  double h = std::min<double>(height, c.y + ry) - std::max(0.0, c.y - ry);
  return w > 0 && h > 0 ? w * h : 0.0;
}

}  // namespace

// Stops at the first command that fails, so the run keeps its drawing order. In a 100 by 60
// picture a command must reach at least 3000 square pixels.
size_t Backdrop::LeadingCount(const DrawList& list) {
  const double half = 0.5 * static_cast<double>(list.width) * static_cast<double>(list.height);
  size_t n = 0;
  for (const DrawCommand& c : list.commands) {
    if (c.kind == DrawKind::Text || c.clip >= 0 || Reach(c, list.width, list.height) < half) break;
    ++n;
  }
  return n;
}

bool Backdrop::Matches(const DrawList& list, size_t count) {
  // count must not exceed list.commands.size(), since both the comparison and the copy read that
  // many commands.
  bool same = count > 0 && count == commands_.size() && list.width == width_ && list.height == height_ &&
              Same(list.background, background_) &&
              std::equal(commands_.begin(), commands_.end(), list.commands.begin(),
                         [](const DrawCommand& a, const DrawCommand& b) { return Same(a, b); });
  if (same) return true;
  ready_ = false;
  commands_.assign(list.commands.begin(), list.commands.begin() + static_cast<std::ptrdiff_t>(count));
  width_ = list.width;
  height_ = list.height;
  background_ = list.background;
  return false;
}

void Backdrop::Forget() {
  ready_ = false;
  commands_.clear();
}

}  // namespace wl
