#pragma once
// Which groups of four pixels along the rows of one band are sure to be painted opaque by
// commands later in the frame than the one at hand. The frame's commands are gone through
// last to first, each asking what of its rows still shows and then noting what it covers
// itself, so that each is later painted only where it can be seen: in a busy arena most of
// the floor, the glows and the snakes' pieces lie under other pieces.
//
// Groups rather than pixels, as the painting loop works in fours anyway; a group only partly
// covered counts as showing, which is harmless (what covers part of it overwrites that part
// later).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wl {

class CoverBits {
 public:
  static constexpr int kGroup = 4;  // pixels per group

  // Nothing covered, for rows of `width` pixels.
  void Reset(int width, int rows);
  // Narrows pixels [x0, x1) of row r (x0 >= 0) to the stretch from its first to its last
  // group not covered; false when all are.
  bool Uncovered(int r, int& x0, int& x1) const {
    if (x0 >= x1) return false;
    const unsigned g0 = static_cast<unsigned>(x0) / kGroup, g1 = static_cast<unsigned>(x1 - 1) / kGroup;  // inclusive
    if (g0 / 64 != g1 / 64) return UncoveredAcrossWords(r, x0, x1);
    // Within one word, as nearly every sprite's row is.
    uint64_t clear = (~bits_[Word(r, g0)] >> (g0 % 64)) & Ones(g1 - g0 + 1);
    if (clear == 0) return false;
    const int a = static_cast<int>(g0 + static_cast<unsigned>(std::countr_zero(clear))) * kGroup;
    const int b = static_cast<int>(g0 + 64 - static_cast<unsigned>(std::countl_zero(clear))) * kGroup;
    x0 = a > x0 ? a : x0;
    x1 = b < x1 ? b : x1;
    return true;
  }
  // Covers the groups lying wholly inside pixels [x0, x1) of row r (x0 >= 0).
  void Cover(int r, int x0, int x1) {
    // Only the groups wholly inside; the row's last group may be short.
    const unsigned g0 = (static_cast<unsigned>(x0) + kGroup - 1) / kGroup;
    const unsigned g1 =
        x1 >= width_ ? static_cast<unsigned>(groups_) : static_cast<unsigned>(x1) / kGroup;  // exclusive
    if (g0 >= g1) return;
    if (g0 / 64 != (g1 - 1) / 64) {
      CoverAcrossWords(r, g0, g1);
      return;
    }
    bits_[Word(r, g0)] |= Ones(g1 - g0) << (g0 % 64);
  }
  // Uncovered(r, x0, x1), then Cover(r, c0, c1): a round sprite's row asks what of its
  // visible chord shows and covers its opaque chord, nearly always in the one word.
  bool UncoveredThenCover(int r, int& x0, int& x1, int c0, int c1) {
    const unsigned g0 = static_cast<unsigned>(x0) / kGroup, g1 = static_cast<unsigned>(x1 - 1) / kGroup;
    const unsigned k0 = (static_cast<unsigned>(c0) + kGroup - 1) / kGroup;
    const unsigned k1 = c1 >= width_ ? static_cast<unsigned>(groups_) : static_cast<unsigned>(c1) / kGroup;
    const unsigned word = g0 / 64;
    const bool covers = k0 < k1;
    if (x0 >= x1 || g1 / 64 != word || (covers && (k0 / 64 != word || (k1 - 1) / 64 != word))) {
      bool shown = Uncovered(r, x0, x1);
      if (c0 < c1) Cover(r, c0, c1);
      return shown;
    }
    uint64_t& bits = bits_[Word(r, g0)];
    const uint64_t before = bits;
    if (covers) bits = before | Ones(k1 - k0) << (k0 % 64);
    const uint64_t clear = Ones(g1 - g0 + 1) << (g0 % 64) & ~before;
    if (clear == 0) return false;
    const int base = static_cast<int>(word * 64);
    const int a = (base + std::countr_zero(clear)) * kGroup, b = (base + 64 - std::countl_zero(clear)) * kGroup;
    x0 = a > x0 ? a : x0;
    x1 = b < x1 ? b : x1;
    return true;
  }
  // Calls onStretch(x0, x1) for each stretch of pixels of row r not covered.
  template <class OnStretch>
  void ForUncovered(int r, OnStretch&& onStretch) const;

 private:
  // n (1..64) low bits set.
  static uint64_t Ones(unsigned n) { return ~uint64_t{0} >> (64 - n); }
  bool UncoveredAcrossWords(int r, int& x0, int& x1) const;
  void CoverAcrossWords(int r, unsigned g0, unsigned g1);
  template <class OnStretch>
  void End(int g0, int g1, OnStretch& onStretch) const;
  size_t Word(int r, unsigned g) const {
    return static_cast<size_t>(r) * static_cast<size_t>(words_) + static_cast<size_t>(g / 64);
  }

  int width_ = 0, groups_ = 0, words_ = 0;
  std::vector<uint64_t> bits_;
};

template <class OnStretch>
void CoverBits::ForUncovered(int r, OnStretch&& onStretch) const {
  // Word by word: runs of clear bits, found with bit counts.
  const uint64_t* words = &bits_[Word(r, 0)];
  int start = -1;  // group where the current clear run began
  for (int w = 0; w < words_; ++w) {
    uint64_t bits = words[w];
    int base = w * 64;
    int at = 0;
    while (at < 64) {
      uint64_t rest = at == 0 ? bits : bits >> at;
      if (start < 0) {
        // Looking for a clear bit.
        uint64_t clear = ~rest;
        if (at > 0) clear &= ~uint64_t{0} >> at;
        if (clear == 0) break;
        at += std::countr_zero(clear);
        start = base + at;
      } else {
        // Looking for a set bit to end the run.
        if (rest == 0) break;
        at += std::countr_zero(rest);
        End(start, base + at, onStretch);
        start = -1;
      }
    }
  }
  if (start >= 0) End(start, groups_, onStretch);
}

template <class OnStretch>
void CoverBits::End(int g0, int g1, OnStretch& onStretch) const {
  if (g1 > groups_) g1 = groups_;
  if (g0 >= g1) return;
  int x1 = g1 * kGroup < width_ ? g1 * kGroup : width_;
  onStretch(g0 * kGroup, x1);
}

}  // namespace wl
