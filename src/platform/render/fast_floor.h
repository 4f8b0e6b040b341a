#pragma once
// floor and ceil of finite values within ±1e15, without a call into the maths library (the
// plain x86-64 instruction set has no instruction for them): they run for every quad and
// every band of a frame.
#include <cstdint>

namespace wl {

inline double FastFloor(double v) {
  double t = static_cast<double>(static_cast<int64_t>(v));
  return t > v ? t - 1.0 : t;
}

inline double FastCeil(double v) {
  double t = static_cast<double>(static_cast<int64_t>(v));
  return t < v ? t + 1.0 : t;
}

}  // namespace wl
