#include "platform/render/cover_bits.h"

#include <algorithm>
#include <bit>

namespace wl {

void CoverBits::Reset(int width, int rows) {
  width_ = width;
  groups_ = (width + kGroup - 1) / kGroup;
  words_ = (groups_ + 63) / 64;
  bits_.assign(static_cast<size_t>(words_) * static_cast<size_t>(std::max(rows, 0)), 0);
}

bool CoverBits::UncoveredAcrossWords(int r, int& x0, int& x1) const {
  const unsigned g0 = static_cast<unsigned>(x0) / kGroup, g1 = static_cast<unsigned>(x1 - 1) / kGroup;  // inclusive
  // The first clear bit from g0 on, word by word.
  unsigned first = 0;
  bool found = false;
  for (unsigned g = g0; g <= g1; g = (g / 64 + 1) * 64) {
    uint64_t clear = ~bits_[Word(r, g)] >> (g % 64);
    if (clear != 0) {
      first = g + static_cast<unsigned>(std::countr_zero(clear));
      found = true;
      break;
    }
  }
  if (!found || first > g1) return false;
  // And the last, from g1 back; `first` is one, so the search stops there at the latest.
  unsigned last = first;
  for (unsigned g = g1;; g = (g / 64) * 64 - 1) {
    uint64_t clear = ~bits_[Word(r, g)] << (63 - g % 64);
    if (clear != 0) {
      last = g - static_cast<unsigned>(std::countl_zero(clear));
      break;
    }
  }
  x0 = std::max(x0, static_cast<int>(first) * kGroup);
  x1 = std::min(x1, static_cast<int>(last + 1) * kGroup);
  return true;
}

void CoverBits::CoverAcrossWords(int r, unsigned g0, unsigned g1) {
  for (unsigned g = g0; g < g1;) {
    unsigned bit = g % 64, n = std::min(64 - bit, g1 - g);
    uint64_t mask = (n == 64 ? ~uint64_t{0} : ((uint64_t{1} << n) - 1)) << bit;
    bits_[Word(r, g)] |= mask;
    g += n;
  }
}

}  // namespace wl
