/*
 * Rounds the game's floats to the protocol's integers and turns them back. Every quantiser but the
 * heading's goes through QuantizeClamped and stops at the ends of its range; a heading wraps round
 * instead. The steps per unit are not sent with a value, so both directions of a pair must use the
 * same number.
 */
#include "online/protocol/quantization.h"

#include <algorithm>
#include <cmath>

namespace wl::protocol {

namespace {

// round(v * stepsPerUnit) clamped to 0..max; NaN becomes 0.
uint32_t QuantizeClamped(float v, float stepsPerUnit, uint32_t max) {
  const float scaled = v * stepsPerUnit;
  // Written as a negation so that NaN, which compares false, also returns here.
  if (!(scaled > 0.0f)) return 0;
  // Tested before rounding, so infinity and huge values never reach lround.
  if (scaled >= static_cast<float>(max)) return max;
  return static_cast<uint32_t>(std::lround(scaled));
}

}  // namespace

// scale_ is computed from range_, so range_ must stay declared first in the class. A radius of 150
// gives a range of 168.75 and about 194 steps a unit.
PositionQuantizer::PositionQuantizer(float arenaRadius)
    : range_(std::max(arenaRadius, 1.0f) * kRangeOverRadius), scale_(65535.0f / (2.0f * range_)) {}

uint16_t PositionQuantizer::QuantizeAxis(float v) const {
  return static_cast<uint16_t>(QuantizeClamped(v + range_, scale_, 65535));
}

float PositionQuantizer::Dequantize(uint16_t q) const { return static_cast<float>(q) / scale_ - range_; }

QuantizedPosition PositionQuantizer::Quantize(float x, float z) const { return {QuantizeAxis(x), QuantizeAxis(z)}; }

uint16_t QuantizeHeading(float degrees) {
  // Infinity would become NaN in the subtraction below, and converting NaN to an integer is
  // undefined.
  if (!std::isfinite(degrees)) return 0;
  const double turns = static_cast<double>(degrees) / 360.0;
  // Taking away the floor brings negative angles into one turn: -90 degrees is -0.25 turns, then
  // 0.75, then step 768.
  const double steps = std::round((turns - std::floor(turns)) * kHeadingSteps);
  // Rounding can reach a full turn: 359.9 degrees gives step 1024, which the remainder makes 0.
  return static_cast<uint16_t>(static_cast<uint32_t>(steps) % kHeadingSteps);
}

float DequantizeHeading(uint16_t heading) {
  return static_cast<float>(heading % kHeadingSteps) * (360.0f / static_cast<float>(kHeadingSteps));
}

float HeadingDegreesOf(float x, float z) {
  const float degrees = std::atan2(x, z) * (180.0f / 3.14159265358979f);
  return degrees < 0.0f ? degrees + 360.0f : degrees;
}

uint16_t QuantizeScale(float scale) {
  return static_cast<uint16_t>(QuantizeClamped(scale, 256.0f, kMaxQuantizedScale));
}
float DequantizeScale(uint16_t scale) { return static_cast<float>(scale) / 256.0f; }

uint16_t QuantizePelletValue(float value) {
  return static_cast<uint16_t>(QuantizeClamped(value, 16.0f, kMaxQuantizedPelletValue));
}
float DequantizePelletValue(uint16_t value) { return static_cast<float>(value) / 16.0f; }

uint8_t QuantizeTransparency(float fraction) { return static_cast<uint8_t>(QuantizeClamped(fraction, 255.0f, 255)); }
float DequantizeTransparency(uint8_t transparency) { return static_cast<float>(transparency) / 255.0f; }

uint16_t QuantizeViewHalfHeight(float units) {
  return static_cast<uint16_t>(QuantizeClamped(units, 16.0f, kMaxQuantizedViewHalfHeight));
}
float DequantizeViewHalfHeight(uint16_t q) { return static_cast<float>(q) / 16.0f; }
uint16_t QuantizeAspect(float widthOverHeight) {
  // A 16:9 screen, 1.778, becomes 455 and comes back as about 1.777.
  return static_cast<uint16_t>(QuantizeClamped(widthOverHeight, 256.0f, kMaxQuantizedAspect));
}
float DequantizeAspect(uint16_t q) { return static_cast<float>(q) / 256.0f; }

}  // namespace wl::protocol
