/*
 * Turns one per-thread random sequence into integers, floats and points. InitState fills the
 * calling thread's four state words, NextBits advances them, and the other draws go through
 * NextBits. A replay therefore needs the same seed, set on the thread that draws, and the same
 * calls in the same order. Integer ranges and points redraw rejected values, so the number of
 * draws per call varies.
 */
#include "platform/core/random.h"

#include <cmath>

namespace wl {
namespace {

// xoshiro128** seeded through splitmix64: small, fast, and the same on every platform,
// unlike the standard library's distributions.
struct State {
  // Nonzero start words, so a thread that never calls InitState still draws, and gets the same
  // sequence each time.
  uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x6A09E667u};
};

State& Rng() {
  static thread_local State state;
  return state;
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Uniform in [0, n) without modulo bias.
uint32_t Below(uint32_t n) {
  // The top 32 bits of the product are the result: for n = 6, bits 0x80000001 give 0x300000006, so
  // 3.
  uint64_t m = static_cast<uint64_t>(Random::NextBits()) * n;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < n) {
    // This is 2^32 mod n, 4 for n = 6. Redrawing products whose low half is 0 to 3 leaves each
    // result equally many inputs. It is below n, so the division can wait until low < n.
    uint32_t threshold = static_cast<uint32_t>(-n) % n;
    while (low < threshold) {
      m = static_cast<uint64_t>(Random::NextBits()) * n;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<uint32_t>(m >> 32);
}

}  // namespace

void Random::InitState(uint64_t seed) {
  State& st = Rng();
  uint64_t x = seed;
  for (int i = 0; i < 4; i += 2) {
    uint64_t v = SplitMix(x);
    st.s[i] = static_cast<uint32_t>(v);
    st.s[i + 1] = static_cast<uint32_t>(v >> 32);
  }
  // From an all-zero state NextBits would return 0 forever.
  if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
}

uint32_t Random::NextBits() {
  uint32_t* s = Rng().s;
  uint32_t result = Rotl(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (minInclusive == maxExclusive) return minInclusive;
  if (minInclusive < maxExclusive) {
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
  }
  // Range(5, 2) has span 3 and gives 3, 4 or 5. As above, the 64-bit subtraction keeps far-apart
  // bounds from overflowing int.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(minInclusive) - maxExclusive);
  return static_cast<int>(maxExclusive + 1 + static_cast<int64_t>(Below(span)));
}

float Random::value() {
  // 24 bits over 2^24 - 1 steps reaches both 0 and 1 exactly.
  return static_cast<float>(NextBits() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float minInclusive, float maxInclusive) {
  float t = value();
  float r = minInclusive + (maxInclusive - minInclusive) * t;
  // Guard the ends against rounding so both bounds stay reachable and never exceeded.
  float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
  float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
  return r < lo ? lo : (r > hi ? hi : r);
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    // Braces evaluate left to right, so x, y and z take their draws in the same order on every
    // compiler. Redrawing the cube's corners keeps the points uniform in the sphere.
    Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 p = insideUnitSphere();
    float m = p.sqrMagnitude();
    // Points within about 0.001 of the centre are redrawn, which keeps the division away from a
    // zero length.
    if (m > 1e-6f) return p / std::sqrt(m);
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

}  // namespace wl
