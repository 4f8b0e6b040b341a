#include "platform/math/mathf.h"

#include <limits>

namespace wl::Mathf {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = 1.57079632679489661923;
// pi / 2 in two parts, the first with its low bits clear, so k * kHalfPiHigh is exact for the
// quarter turns a float angle can hold.
constexpr double kHalfPiHigh = 1.57079632673412561417;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;

// sin and cos of r, |r| <= pi / 4: their Taylor series to the 17th and 16th power, whose
// remainder is far below a float's last bit.
double SinNear(double r) {
  const double r2 = r * r;
  double p = 1.0 / 355687428096000.0;  // 1/17!
  p = p * r2 - 1.0 / 1307674368000.0;
  p = p * r2 + 1.0 / 6227020800.0;
  p = p * r2 - 1.0 / 39916800.0;
  p = p * r2 + 1.0 / 362880.0;
  p = p * r2 - 1.0 / 5040.0;
  p = p * r2 + 1.0 / 120.0;
  p = p * r2 - 1.0 / 6.0;
  return r + r * r2 * p;
}

double CosNear(double r) {
  const double r2 = r * r;
  double p = 1.0 / 20922789888000.0;  // 1/16!
  p = p * r2 - 1.0 / 87178291200.0;
  p = p * r2 + 1.0 / 479001600.0;
  p = p * r2 - 1.0 / 3628800.0;
  p = p * r2 + 1.0 / 40320.0;
  p = p * r2 - 1.0 / 720.0;
  p = p * r2 + 1.0 / 24.0;
  p = p * r2 - 0.5;
  return 1.0 + r2 * p;
}

// sin (quarter 0) or cos (quarter 1) of x, by whole quarter turns and what is left.
double SinOrCos(double x, int quarter) {
  const double k = std::nearbyint(x / kHalfPi);
  const double r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
  const int q = (static_cast<int>(std::fmod(k, 4.0)) + 4 + quarter) & 3;
  switch (q) {
    case 0: return SinNear(r);
    case 1: return CosNear(r);
    case 2: return -SinNear(r);
    default: return -CosNear(r);
  }
}

// atan of 0 <= t <= 1: onto |u| <= tan(pi / 12) by atan(t) = pi / 6 + atan((t√3 − 1) / (√3 + t)),
// then its series to the 25th power.
double AtanUnit(double t) {
  constexpr double kSqrt3 = 1.73205080756887729353;
  constexpr double kTanPi12 = 0.26794919243112270647;
  double base = 0.0;
  if (t > kTanPi12) {
    t = (t * kSqrt3 - 1.0) / (kSqrt3 + t);
    base = kPi / 6.0;
  }
  const double t2 = t * t;
  double p = 0.0;
  for (int k = 25; k >= 3; k -= 2) p = (k % 4 == 1 ? 1.0 : -1.0) / k + p * t2;
  return base + t + t * t2 * p;
}

// The natural log of a finite x > 0: x = m · 2^e with m in [√½, √2), and
// log m = 2 atanh((m − 1) / (m + 1)) by its series.
double Log(double x) {
  int e = 0;
  double m = std::frexp(x, &e);  // [0.5, 1)
  if (m < 0.70710678118654752440) {
    m *= 2.0;
    --e;
  }
  const double z = (m - 1.0) / (m + 1.0), z2 = z * z;
  double p = 0.0;
  for (int k = 21; k >= 3; k -= 2) p = 1.0 / k + p * z2;
  return e * kLn2High + (2.0 * z + 2.0 * z * z2 * p + e * kLn2Low);
}

// e^x by whole powers of two and e^r, |r| <= ln 2 / 2, from its series.
double Exp(double x) {
  if (x > 709.0) return std::numeric_limits<double>::infinity();
  if (x < -745.0) return 0.0;
  const double k = std::nearbyint(x / 0.69314718055994530942);
  const double r = (x - k * kLn2High) - k * kLn2Low;
  // 1 + r(1 + r/2(1 + r/3(...))), to the 13th power.
  double h = 1.0;
  for (int n = 13; n >= 1; --n) h = 1.0 + r * h / n;
  return std::ldexp(h, static_cast<int>(k));
}

}  // namespace

float Sin(float radians) {
  if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(SinOrCos(radians, 0));
}

float Cos(float radians) {
  if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(SinOrCos(radians, 1));
}

float Atan2(float y, float x) {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
  const double ay = std::fabs(static_cast<double>(y)), ax = std::fabs(static_cast<double>(x));
  double a;
  if (ay == 0.0 && ax == 0.0)
    a = 0.0;
  else if (std::isinf(ay) && std::isinf(ax))
    a = kPi / 4.0;
  else if (ay <= ax)
    a = AtanUnit(ay / ax);
  else
    a = kHalfPi - AtanUnit(ax / ay);
  if (std::signbit(x)) a = kPi - a;
  return static_cast<float>(std::signbit(y) ? -a : a);
}

float Asin(float v) {
  const double x = std::clamp(static_cast<double>(v), -1.0, 1.0);
  return Atan2(static_cast<float>(x), static_cast<float>(std::sqrt((1.0 - x) * (1.0 + x))));
}

float Acos(float v) {
  const double x = std::clamp(static_cast<double>(v), -1.0, 1.0);
  return Atan2(static_cast<float>(std::sqrt((1.0 - x) * (1.0 + x))), static_cast<float>(x));
}

float Pow(float base, float exponent) {
  if (exponent == 0.0f) return 1.0f;
  if (base == 0.0f) return exponent > 0.0f ? 0.0f : std::numeric_limits<float>::infinity();
  if (!(base > 0.0f) || !std::isfinite(base) || !std::isfinite(exponent)) return std::pow(base, exponent);
  return static_cast<float>(Exp(static_cast<double>(exponent) * Log(base)));
}

}  // namespace wl::Mathf
